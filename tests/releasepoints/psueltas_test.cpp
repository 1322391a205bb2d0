#include "releasepoints/Ccoord.h"
#include "releasepoints/Psueltas.h"

#include "points_fixture.h"
#include "support/main_window.h"
#include "register/window_helpers.h"
#include "platform/ui/openers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace registertest;
using pointstest::Point;

namespace {

class ReleasePoints : public pointstest::PointsTest {
protected:
    void SetUp() override
    {
        PointsTest::SetUp();
        loft(500000, 4000000, QString("30"));
    }

    // Three points; Ávila has no side, Burgos is "e" in lower case.
    void three()
    {
        avila = add({"Ávila", "Ávila", 350000.456, 4500000.0, "30", {}, 522015.0, "Fondo", "alta"});
        burgos = add({"Burgos", "Burgos", 440000.0, 4690000.0, "30", "e", 692602.0, "Fondo"});
        add({"L'Aldea", "Las Palmas", 440000.0, 3100000.0, "28", "O", 901998.0, "Gran Fondo"});
    }

    Psueltas* open()
    {
        w = new Psueltas;
        w->show();
        EXPECT_TRUE(ui::testing::waitActive(w));
        runPosted();
        return w;
    }

    // The enabled legend labels, as "1".."6".
    QStringList enabledLegend() const
    {
        QStringList out;
        for (QLabel* l : {w->Label10, w->Label11, w->Label12, w->Label13, w->Label14, w->Label15})
            if (l->isEnabled())
                out << l->text().left(1);
        return out;
    }
    // The boxes: name, province, X, Y, zone, category, distance, observations.
    QStringList boxes() const
    {
        return {w->Text2->text(), w->Text3->text(), w->Text4->text(), w->Text5->text(),
                w->Text6->text(), w->Combo1->currentText(), w->Text1->text(), w->Text8->text()};
    }
    void ctrl(int digit, Qt::KeyboardModifiers more = Qt::NoModifier)
    {
        press(w, Qt::Key(Qt::Key_0 + digit), Qt::ControlModifier | more);
    }

    testsupport::MainWindowStandIn main;
    QLabel* texto = main.texto;
    QPointer<Psueltas> w;
    long long avila = -1, burgos = -1;
    const QStringList all{"ps1", "ps2", "ps3", "ps4", "ps5", "ps6"};
};

TEST_F(ReleasePoints, OpensOnTheListWithTheFirstPointShown)
{
    three();
    open();
    EXPECT_EQ(w->windowTitle(), "Puntos de Sueltas");
    EXPECT_EQ(w->Label1->text(), "CONSULTA");
    EXPECT_EQ(column(w->ListView1), QStringList({"Ávila", "Burgos", "L'Aldea"}));
    EXPECT_EQ(column(w->ListView1, 2), QStringList({"350000,46", "440000,00", "440000,00"}));
    EXPECT_EQ(boxes(), QStringList({"Ávila", "Ávila", "350000,46", "4500000,00", "30", "Fondo", "522015", "alta"}));
    EXPECT_EQ(enabledButtons(w->Toolbar1), all);
    EXPECT_FALSE(w->Frame2->isEnabled());
    EXPECT_FALSE(w->Frame1->isVisible());
    EXPECT_EQ(texto->text(), "");

    // A click and the arrows show a point; Up on the first shows it again.
    clickItem(w->ListView1, 3);
    EXPECT_EQ(boxes().first(), "L'Aldea");
    press(w, Qt::Key_Up);
    EXPECT_EQ(boxes().first(), "Burgos");
    EXPECT_EQ(w->ListView1->selectedIndex(), 2);
    press(w, Qt::Key_Up);
    press(w, Qt::Key_Up);
    EXPECT_EQ(boxes().first(), "Ávila");
    EXPECT_EQ(w->ListView1->selectedIndex(), 1);

    // Escape closes and writes the closing text; the window is found by its name.
    press(w, Qt::Key_Escape);
    EXPECT_TRUE(w.isNull() || w->isUnloaded());
    EXPECT_EQ(texto->text(), "FEDERACION COLOMBOFILA ORTEVANA");
    whenUp("Psueltas", [](QWidget* window) { window->close(); });
    EXPECT_TRUE(ui::openWindow("Psueltas", ui::ShowMode::Modal));
}

TEST_F(ReleasePoints, AnEmptyTableLeavesNewAndClose)
{
    open();
    EXPECT_EQ(enabledButtons(w->Toolbar1), QStringList({"ps1", "ps6"}));
    EXPECT_EQ(enabledLegend(), QStringList({"1", "6"}));
    EXPECT_EQ(w->Text6->text(), "30");
    // Ctrl+3, 4 and 5 change nothing; Ctrl+2 resets the boxes with a zone of "0".
    for (int d : {3, 4, 5})
        ctrl(d);
    EXPECT_EQ(w->Label1->text(), "CONSULTA");
    EXPECT_FALSE(w->Frame3->isVisible());
    ctrl(2);
    EXPECT_EQ(boxes(), QStringList({"", "", "0", "0", "0", "", "", ""}));
    EXPECT_EQ(ui::testing::record().msgBoxes.size(), 0);
}

TEST_F(ReleasePoints, NewPointMeasuredWhenTheZoneIsLeft)
{
    three();
    open();
    ctrl(1);
    EXPECT_EQ(w->Label1->text(), "GRABAR");
    EXPECT_EQ(w->Frame2->title(), "Grabar Un Punto Nuevo");
    EXPECT_EQ(enabledButtons(w->Toolbar1), QStringList());
    EXPECT_EQ(enabledLegend(), QStringList());
    EXPECT_EQ(focused(w), "Text2");
    EXPECT_EQ(boxes(), QStringList({"", "", "", "", "30", "", "522015", ""}));

    QTest::keyClicks(w->Text2, "Talavera");
    press(w, Qt::Key_Return);  // Enter moves on
    EXPECT_EQ(focused(w), "Text3");
    QTest::keyClicks(w->Text3, "Toledo");
    tab();
    QTest::keyClicks(w->Text4, "440000,456");
    tab();
    EXPECT_EQ(w->Text4->text(), "440000,456");  // X is left as typed
    QTest::keyClicks(w->Text5, "4470000,456");
    tab();
    EXPECT_EQ(w->Text5->text(), "4470000,46");  // Y is rounded
    tab();
    EXPECT_EQ(w->Text1->text(), "473814");
    typeInto(w->Combo1, "Medio Fondo");
    click(w->Command1);
    EXPECT_EQ(w->Label1->text(), "CONSULTAR");
    EXPECT_EQ(enabledButtons(w->Toolbar1), all);
    EXPECT_FALSE(w->Frame2->isEnabled());
    EXPECT_EQ(stored().last(), "Talavera|Toledo|440000,456|4470000,46|30||473814|Medio Fondo|");
    EXPECT_EQ(column(w->ListView1), QStringList({"Ávila", "Burgos", "L'Aldea", "Talavera"}));
    EXPECT_EQ(boxes().first(), "Ávila");  // the refill shows the first point
}

// A point of another zone than the loft's is carried into the loft's zone and measured there:
// A Coruña (zone 29) from a loft near Alcalá de Henares (zone 30), 526773 m on the ellipsoid. A
// loft with coordinates and no zone measures no point of a zone, and the window says why the
// distance is 0 rather than showing the straight line across two grids.
TEST_F(ReleasePoints, PointOfAnotherZoneMeasuredOnTheLoftsGrid)
{
    loft(469114.19, 4481376.34);
    open();
    ctrl(1);
    typeText(w->Text2, QStringLiteral("A Coruña"));
    typeInto(w->Text4, "547687,12");
    typeInto(w->Text5, "4801304,01");
    typeInto(w->Text6, "29");
    ui::testing::clearRecord();
    tab();
    EXPECT_EQ(w->Text1->text(), "0");
    EXPECT_EQ(boxTexts(), QStringList({"La Configuración no tiene el Huso del Palomar, y sin él no se pueden medir las "
                                       "distancias de los Puntos de Suelta. Escriba el Huso del Palomar en "
                                       "Configuración."}));

    loft(469114.19, 4481376.34, QString("30"));
    ui::testing::clearRecord();
    typeInto(w->Text6, "29");
    tab();
    const QString carried = w->Text1->text();
    EXPECT_NEAR(carried.toDouble(), 526773, 526773 * 0.005) << carried.toStdString();
    // In the loft's own zone: the straight line between the coordinates.
    typeInto(w->Text6, "30");
    tab();
    EXPECT_EQ(w->Text1->text(), "329435");
    typeInto(w->Text6, "29");
    tab();
    EXPECT_EQ(w->Text1->text(), carried);
    click(w->Command1);
    EXPECT_EQ(stored().last(), QStringLiteral(u"A Coruña||547687,12|4801304,01|29||") + carried + "||");
    EXPECT_TRUE(boxTexts().isEmpty());
}

// A coordinate typed with a decimal point is the number the user means, not ten times more:
// measured so when the zone box is left, and stored so.
TEST_F(ReleasePoints, ACoordinateTypedWithADecimalPointIsTheNumberMeant)
{
    loft(486000.5, 4400000, QString("30"));
    open();
    ctrl(1);
    typeText(w->Text2, QStringLiteral("Mérida"));
    typeInto(w->Text4, "486000.5");
    typeInto(w->Text5, "4500000");
    tab();
    tab();
    EXPECT_EQ(w->Text1->text(), "100000");
    click(w->Command1);
    EXPECT_EQ(stored().last(), QStringLiteral(u"Mérida||486000,5|4500000|30||100000||"));
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(ReleasePoints, SaveRefusesABoxWithoutANumberAndMeasuresAStaleDistance)
{
    three();
    open();
    ctrl(1);
    QTest::keyClicks(w->Text2, "Nueva");
    tab();  // Aceptar is enabled when the name box is left with a name
    w->Text4->setText("6OOOOO");
    w->Text5->setText("4100000");
    click(w->Command1);
    EXPECT_EQ(lastBox().text, "La Abcisa ( X ) no es un número");
    EXPECT_EQ(lastBox().title, "Aviso");
    EXPECT_EQ(stored().size(), 3);
    EXPECT_EQ(w->Label1->text(), "GRABAR");
    EXPECT_EQ(focused(w), "Text4");

    // The distance box still shows Ávila's distance: it is measured again at the save.
    w->Text4->setText("600000");
    click(w->Command1);
    EXPECT_EQ(stored().last(), "Nueva||600000|4100000|30||141421||");

    // An empty name saves nothing and keeps the entry open.
    ctrl(1);
    tab();
    EXPECT_FALSE(w->Command1->isEnabled());
    w->Command1->click();
    EXPECT_EQ(stored().size(), 4);
    EXPECT_EQ(w->Label1->text(), "GRABAR");
    click(w->Command2);
    EXPECT_EQ(w->Label1->text(), "CONSULTAR");
    EXPECT_EQ(enabledButtons(w->Toolbar1), all);
}

// A number no place has is told as its box is left; the box keeps the focus, with what was
// typed, and nothing is stored until it is mended.
TEST_F(ReleasePoints, ABoxRefusesANumberNoPlaceHas)
{
    three();
    open();
    ctrl(1);
    QTest::keyClicks(w->Text2, "Lejos");
    tab();
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* message;
        const char* mended;
    };
    const Case cases[] = {
        {w->Text4, "1e20", "La Abcisa ( X ) tiene que estar entre -20.000.000 y 20.000.000 metros (se ha leído 1E+20)",
         "600000"},
        // The number as it was read, so that the user sees how the text was taken.
        {w->Text5, "44.813.757,3",
         "La Ordenada ( Y ) tiene que estar entre -10.000.000 y 10.000.000 metros (se ha leído 44.813.757,3)",
         "-10000000"},
        {w->Text6, "1e20", "El Huso tiene que ser un número entero entre 1 y 60 (se ha leído 1E+20)", "30"},
        {w->Text6, "99999999999", "El Huso tiene que ser un número entero entre 1 y 60 (se ha leído 99.999.999.999)",
         "30"},
        {w->Text6, "0", "El Huso tiene que ser un número entero entre 1 y 60 (se ha leído 0)", "30"},
        {w->Text1, "1e308", "La Distancia tiene que estar entre 0 y 40.000.000 metros (se ha leído 1E+308)", "0"},
        {w->Text1, "-1e20", "La Distancia tiene que estar entre 0 y 40.000.000 metros (se ha leído -1E+20)", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(c.box, c.typed);
        ui::testing::clearRecord();
        click(w->Command1);
        EXPECT_EQ(boxTexts(), QStringList({c.message}));
        EXPECT_EQ(focused(w), c.box->objectName());
        EXPECT_EQ(c.box->text(), c.typed);
        EXPECT_EQ(stored().size(), 3);
        EXPECT_EQ(w->Label1->text(), "GRABAR");
        typeInto(c.box, c.mended);
    }
    // The pole's northing is a place.
    click(w->Command1);
    EXPECT_EQ(stored().last(), "Lejos||600000|-10000000|30||0||");
}

TEST_F(ReleasePoints, ModifyWritesThePointItWasOpenedOn)
{
    three();
    add({"Burgos", "Otra", 1.0, 1.0, "30"});  // a second point of the same name
    open();
    w->ListView1->select(2);
    ctrl(3);
    EXPECT_EQ(w->Label1->text(), "MODIFICAR");
    EXPECT_EQ(w->Frame2->title(), "Modificar el Punto de Suelta");
    EXPECT_EQ(common::vars().wsuelta, "Burgos");
    // Coordinates as stored; the distance box keeps what it showed, the point's own.
    EXPECT_EQ(boxes(), QStringList({"Burgos", "Burgos", "440000", "4690000", "30", "Fondo", "692602", ""}));
    typeInto(w->Text3, "Castilla");
    click(w->Command1);
    EXPECT_EQ(stored()[1], "Burgos|Castilla|440000|4690000|30|e|692603|Fondo|");
    EXPECT_EQ(stored()[3], "Burgos|Otra|1|1|30||||");
    // The list selects the former position, and the boxes show its point.
    EXPECT_EQ(w->ListView1->selectedIndex(), 2);
    EXPECT_EQ(boxes().mid(0, 2), QStringList({"Burgos", "Castilla"}));

    // A point deleted meanwhile is not written again.
    w->ListView1->select(4);
    ctrl(3);
    db->exec("delete from psuelta where suelta = 'L''Aldea'");
    typeInto(w->Text8, "nota");
    click(w->Command1);
    EXPECT_EQ(lastBox().text, common::changedSinceShown(common::ShownRow(common::Listed::Point, 3, "L'Aldea")));
    EXPECT_EQ(stored().size(), 3);
    EXPECT_EQ(column(w->ListView1), QStringList({"Ávila", "Burgos", "Burgos"}));
    EXPECT_EQ(w->Label1->text(), "CONSULTAR");
}

// Going back into the name box, in a new point or a change, keeps what was typed.
TEST_F(ReleasePoints, TheNameBoxGoneBackIntoKeepsWhatWasTyped)
{
    three();
    open();
    for (int command : {1, 3}) {
        SCOPED_TRACE(command);
        ctrl(command);
        typeInto(w->Text2, "Zamora");
        typeInto(w->Text3, "Castilla");
        click(w->Text2);
        EXPECT_EQ(boxes().mid(0, 2), QStringList({"Zamora", "Castilla"}));
        click(w->Command2);
    }
}

TEST_F(ReleasePoints, DeleteAsksAndShowsThePointThatTakesItsPlace)
{
    three();
    open();
    clickItem(w->ListView1, 3);
    ui::testing::answerMsgBox(ui::MsgResult::No);
    ctrl(2);
    EXPECT_EQ(lastBox().text, "¿Desea Borrar la Suelta?\nPunto de Suelta L'Aldea");
    EXPECT_EQ(lastBox().title, "Atención");
    EXPECT_EQ(lastBox().buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(stored().size(), 3);
    EXPECT_EQ(w->Label1->text(), "CONSULTAR");

    // The name with an apostrophe is deleted like any other.
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    ctrl(2);
    EXPECT_EQ(column(w->ListView1), QStringList({"Ávila", "Burgos"}));
    EXPECT_EQ(stored().size(), 2);
    w->ListView1->select(1);
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    ctrl(2);
    EXPECT_EQ(column(w->ListView1), QStringList({"Burgos"}));
    EXPECT_EQ(boxes(), QStringList({"Burgos", "Burgos", "440000,00", "4690000,00", "30", "Fondo", "692602", ""}));

    // The last one: the window resets to "1 Grabar" and "6 Salir".
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    ctrl(2);
    EXPECT_EQ(stored().size(), 0);
    EXPECT_EQ(enabledButtons(w->Toolbar1), QStringList({"ps1", "ps6"}));
    EXPECT_EQ(enabledLegend(), QStringList({"1", "6"}));
    EXPECT_EQ(boxes(), QStringList({"", "", "0", "0", "0", "", "692602", ""}));
}

// The races of a point keep it through a rename, which says so, and keep it from a deletion.
TEST_F(ReleasePoints, RacesKeepTheirPointThroughARenameAndADeletion)
{
    three();
    for (const char* code : {"1", "2"})
        db->exec("insert into concurso (codigo, suelta) values (?, 'Burgos')", {code});
    open();
    const auto suelta = [this] {
        return db->scalar("select group_concat(suelta, '|') from (select suelta from concurso order by codigo)")
            .toText();
    };

    // Modificar on the list's item, the name, Aceptar.
    const auto rename = [this](int item, const QString& name) {
        clickItem(w->ListView1, item);
        ctrl(3);
        typeInto(w->Text2, name);
        tab();
        ui::testing::clearRecord();
        click(w->Command1);
    };

    // A rename of Burgos: its races take the new name, and the window says how many.
    rename(2, "Burgos Sur");
    EXPECT_EQ(suelta(), "Burgos Sur|Burgos Sur");
    ASSERT_EQ(boxTexts(), QStringList({"El Punto de Suelta Burgos se llama ahora Burgos Sur: se ha cambiado "
                                       "también en 2 Concursos."}));
    EXPECT_EQ(lastBox().title, "Aviso");
    EXPECT_EQ(lastBox().icon, ui::MsgIcon::Information);
    EXPECT_EQ(column(w->ListView1), QStringList({"Ávila", "Burgos Sur", "L'Aldea"}));
    EXPECT_EQ(w->Label1->text(), "CONSULTAR");
    // A point no race flies from is renamed without a word.
    rename(3, "La Aldea");
    EXPECT_EQ(boxTexts(), QStringList());

    // Its deletion is refused, without the question; the point and its item stay.
    clickItem(w->ListView1, 2);
    const QStringList points = stored();
    ui::testing::clearRecord();
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    ctrl(2);
    EXPECT_EQ(boxTexts(), QStringList({"No se puede borrar el Punto de Suelta Burgos Sur: 2 Concursos salen de él y "
                                       "se quedarían sin distancia. Cambie antes el Punto de Suelta de esos Concursos "
                                       "en la ventana de Concursos, o bórrelos."}));
    EXPECT_EQ(lastBox().title, "Aviso");
    EXPECT_EQ(stored(), points);
    EXPECT_EQ(column(w->ListView1), QStringList({"Ávila", "Burgos Sur", "La Aldea"}));
    EXPECT_EQ(w->Label1->text(), "CONSULTAR");

    // A race given the point while the question is up keeps it too.
    clickItem(w->ListView1, 1);
    ui::testing::clearRecord();
    ui::testing::onMsgBox([this](const ui::MsgBoxCall& call) {
        if (call.text.startsWith("¿Desea Borrar la Suelta?"))
            db->exec("insert into concurso (codigo, suelta) values ('3', 'Ávila')");
        return ui::MsgResult::Yes;
    });
    ctrl(2);
    EXPECT_EQ(boxTexts(), QStringList({"¿Desea Borrar la Suelta?\nPunto de Suelta Ávila",
                                       "No se puede borrar el Punto de Suelta Ávila: 1 Concurso sale de él y se "
                                       "quedaría sin distancia. Cambie antes el Punto de Suelta de ese Concurso en la "
                                       "ventana de Concursos, o bórrelo."}));
    EXPECT_EQ(stored(), points);
    EXPECT_EQ(column(w->ListView1), QStringList({"Ávila", "Burgos Sur", "La Aldea"}));
}

TEST_F(ReleasePoints, FindByTheBeginningOfTheName)
{
    three();
    add({"50% Sur"});
    open();
    ctrl(4);
    EXPECT_TRUE(w->Frame3->isVisible());
    EXPECT_EQ(w->Text7->text(), "50% Sur");  // the selected point
    typeInto(w->Text7, "l'a");
    click(w->Command3);
    EXPECT_EQ(w->ListView1->selectedIndex(), 4);
    EXPECT_FALSE(w->Frame3->isVisible());
    EXPECT_EQ(common::vars().wbusca, "L'Aldea");
    EXPECT_EQ(boxes().first(), "L'Aldea");

    // "%" is a character of the name, not a pattern.
    ctrl(4);
    typeInto(w->Text7, "5%");
    click(w->Command3);
    EXPECT_EQ(lastBox().text, "No se ha encontrado");
    EXPECT_EQ(lastBox().title, "Tarvelin");
    EXPECT_TRUE(w->Frame3->isVisible());
    EXPECT_EQ(w->ListView1->selectedIndex(), 4);

    // After a click on another point, the point found is shown.
    click(w->Command4);
    clickItem(w->ListView1, 2);
    ctrl(4);
    typeInto(w->Text7, "bur");
    click(w->Command3);
    EXPECT_EQ(w->ListView1->selectedIndex(), 3);
    EXPECT_EQ(boxes().mid(0, 2), QStringList({"Burgos", "Burgos"}));
}

TEST_F(ReleasePoints, CtrlKeysAndLegend)
{
    three();
    open();
    press(w, Qt::Key_Control);
    // The key-up of the click hides the legend again; a key-down alone shows it.
    QTest::keyPress(w->ListView1, Qt::Key_Control);
    EXPECT_TRUE(w->Frame5->isVisible());
    QTest::keyRelease(w->ListView1, Qt::Key_1, Qt::ControlModifier);
    EXPECT_FALSE(w->Frame5->isVisible());
    // Shift or Alt with Ctrl, and a keypad digit, run nothing.
    ctrl(1, Qt::ShiftModifier);
    ctrl(1, Qt::AltModifier);
    ctrl(1, Qt::KeypadModifier);
    EXPECT_EQ(w->Label1->text(), "CONSULTA");
    // Ctrl+1 while modifying starts nothing: the change stays as it was.
    ctrl(3);
    ctrl(1);
    EXPECT_EQ(w->Label1->text(), "MODIFICAR");
    EXPECT_FALSE(w->graba);
    EXPECT_EQ(w->modif, -1);
    EXPECT_EQ(w->Text2->text(), "Ávila");
    ctrl(6);
    EXPECT_TRUE(w.isNull() || w->isUnloaded());
    EXPECT_EQ(stored().size(), 3);
}

TEST_F(ReleasePoints, ConversionIsHandedThePointShown)
{
    three();
    open();
    clickItem(w->ListView1, 2);
    whenUp("Ccoord", [](QWidget* window) {
        auto* c = static_cast<Ccoord*>(window);
        EXPECT_EQ(common::vars().wabcisa.toText(), "440000,00");
        EXPECT_EQ(common::vars().wordenada, 4690000);
        EXPECT_EQ(common::vars().weo, "E");  // stored in lower case
        EXPECT_EQ(c->Text1->text(), "440000,00");
        EXPECT_EQ(c->Text2->text(), "4690000");
        EXPECT_TRUE(c->Option2->isChecked());
        click(c->Toolbar1, "c3");
        c->Text3->setText("29");
        click(c->Command3);
        c->unload();
    });
    ctrl(5);
    EXPECT_EQ(stored()[1], "Burgos|Burgos|440000|4690000|29|E|692602|Fondo|");
    // The boxes keep what they showed.
    EXPECT_EQ(w->Text6->text(), "30");

    // A point with no side is handed "O".
    clickItem(w->ListView1, 1);
    whenUp("Ccoord", [](QWidget* window) {
        EXPECT_EQ(common::vars().weo, "O");
        EXPECT_TRUE(static_cast<Ccoord*>(window)->Option1->isChecked());
        static_cast<Ccoord*>(window)->unload();
    });
    ctrl(5);
}

}  // namespace
