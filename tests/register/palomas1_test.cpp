#include "exchange/census.h"
#include "platform/sys/sys.h"
#include "platform/ui/maskedbox.h"
#include "register/Palomas1.h"
#include "register_window.h"
#include "support/main_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <functional>

using namespace registertest;
using namespace testsupport;

namespace {

class Register : public RegisterWindowTest {
protected:
    // A few pigeons of several states and types.
    void smallLoft()
    {
        add({.ring = "24-10", .sex = "Hembra", .name = "Lola"});
        add({.ring = "24-9", .father = "-", .mother = "23-7", .name = "Rayo"});
        add({.ring = "23-500", .state = "Extraviada", .type = "Reproductor", .father = "22-1", .mother = "22-2"});
        add({.ring = "23-7", .sex = "Hembra", .type = "Reproductor"});
    }
};

TEST_F(Register, ListsByYearThenRingNumberWithItsColumns)
{
    smallLoft();
    Palomas1* w = openRegister();
    EXPECT_EQ(column(w->ListView1), QStringList({"23-7", "23-500", "24-9", "24-10"}));
    EXPECT_EQ(column(w->ListView1, 3), QStringList({"HEMBRA", "MACHO", "MACHO", "HEMBRA"}));
    EXPECT_EQ(column(w->ListView1, 4), QStringList({" ", "22-1", " ", " "}));
    EXPECT_EQ(column(w->ListView1, 5), QStringList({" ", "22-2", "23-7", " "}));
    // Each item is keyed by its pigeon's row and ring.
    EXPECT_EQ(common::shownAt(common::Listed::Pigeon, w->ListView1, 3), rowOf("24-9"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Mantenimiento de Palomas  4 Palomas"));
    EXPECT_EQ(w->Label19->text(), QStringLiteral("Nº de Palomas  4 "));
    EXPECT_EQ(w->pal, 4);
    EXPECT_EQ(w->selectedIndex(), 1);
    EXPECT_EQ(w->Text3->text(), QStringLiteral("23-7"));
    EXPECT_EQ(w->Frame7->title(), QStringLiteral("Ficha de la Paloma          Consulta"));
    EXPECT_FALSE(w->Frame7->isEnabled());
    EXPECT_TRUE(w->Frame6->isVisible());
    EXPECT_EQ(enabledButtons(w->Toolbar1), kAllButtons);
    EXPECT_EQ(common::vars().windice, 1);
}

TEST_F(Register, EmptyRegisterOffersOnlyAddingAndLeaving)
{
    Palomas1* w = openRegister();
    EXPECT_EQ(w->ListView1->count(), 0);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Mantenimiento de Palomas  0 Palomas"));
    EXPECT_EQ(w->Label19->text(), QStringLiteral("Nº de Palomas  0 "));
    EXPECT_EQ(enabledButtons(w->Toolbar1), QStringList({"p2", "p10", "p11", "p12"}));
    EXPECT_EQ(enabledLegend(w), QStringList({"2 Grabar", "A Actualizar", "9 Salir", "O Observaciones"}));
    EXPECT_FALSE(w->Frame6->isVisible());
}

// The legend shows a command enabled exactly when its button is, also after the last pigeon
// is deleted, by the button or by its key.
TEST_F(Register, TheLegendFollowsTheButtonsAfterTheLastPigeonIsDeleted)
{
    const QHash<QString, QString> captions = {
        {"p1", "1 Imprimir"}, {"p2", "2 Grabar"}, {"p3", "3 Anular"},        {"p4", "4 Modificar"},
        {"p5", "5 Buscar"},   {"p7", "6 Vuelos"}, {"p8", "7 Hijos"},         {"p9", "8 Camb  Anilla"},
        {"p10", "A Actualizar"}, {"p11", "9 Salir"}};
    const auto legendOfButtons = [&](Palomas1* w) {
        QStringList out{"O Observaciones"};
        for (const QString& key : enabledButtons(w->Toolbar1))
            if (captions.contains(key))
                out << captions[key];
        out.sort();
        return out;
    };
    for (const bool byKey : {false, true}) {
        add({.ring = "24-1"});
        Palomas1* w = openRegister();
        ui::testing::answerMsgBox(ui::MsgResult::Yes);
        if (byKey)
            press(w, Qt::Key_3, Qt::ControlModifier);
        else
            click(w->Toolbar1, QStringLiteral("p3"));
        ASSERT_EQ(w->ListView1->count(), 0) << byKey;
        QStringList legend = enabledLegend(w);
        legend.sort();
        EXPECT_EQ(legend, legendOfButtons(w)) << byKey;
        EXPECT_FALSE(legend.contains("4 Modificar")) << byKey;
        w->unload();
        runPosted();
    }
}

TEST_F(Register, StateFilterAndRacingCheckBox)
{
    smallLoft();
    Palomas1* w = openRegister();

    choose(w->Filtro, QStringLiteral("Extraviada"));
    EXPECT_EQ(column(w->ListView1), QStringList({"23-500"}));
    EXPECT_EQ(w->Filtro1, QStringLiteral("Extraviada"));
    EXPECT_TRUE(boxTexts().isEmpty());

    // A state without pigeons: the message, and the list and the filter it had.
    choose(w->Filtro, QStringLiteral("Muerta"));
    EXPECT_EQ(boxTexts(), QStringList({"No hay Palomas "}));
    EXPECT_EQ(lastBox().title, QStringLiteral("Aviso"));
    EXPECT_EQ(lastBox().icon, ui::MsgIcon::Information);
    EXPECT_EQ(w->Filtro->currentText(), QStringLiteral("Extraviada"));
    EXPECT_EQ(column(w->ListView1), QStringList({"23-500"}));

    // Viajada lists the racing pigeons of every state.
    click(w->Viajada);
    EXPECT_EQ(column(w->ListView1), QStringList({"24-9", "24-10"}));

    // Choosing a state clears Viajada; with no pigeon in it the list stays empty under it.
    ui::testing::clearRecord();
    choose(w->Filtro, QStringLiteral("Muerta"));
    EXPECT_FALSE(w->Viajada->isChecked());
    EXPECT_EQ(boxTexts(), QStringList({"No hay Palomas "}));
    EXPECT_EQ(w->Filtro->currentText(), QStringLiteral("Muerta"));
    EXPECT_EQ(w->ListView1->count(), 0);
    EXPECT_EQ(enabledButtons(w->Toolbar1), QStringList({"p2", "p10", "p11", "p12"}));
    // The filter stays reachable while the register holds pigeons.
    EXPECT_TRUE(w->Frame6->isVisible());
    choose(w->Filtro, QStringLiteral("Todas"));
    EXPECT_EQ(w->ListView1->count(), 4);
}

TEST_F(Register, RacingCheckBoxWithoutRacingPigeonsGivesAnEmptyListSilently)
{
    add({.ring = "24-1", .type = "Reproductor"});
    Palomas1* w = openRegister();
    click(w->Viajada);
    EXPECT_EQ(w->ListView1->count(), 0);
    EXPECT_TRUE(boxTexts().isEmpty());
    click(w->Viajada);
    EXPECT_EQ(w->ListView1->count(), 1);
}

TEST_F(Register, CardFollowsTheListAndEmptiesMissingParents)
{
    add({.ring = "24-1", .father = "23-1", .mother = "23-2", .country = "BEL", .name = "Uno", .colour = "AZUL",
         .strain = "Janssen"});
    add({.ring = "24-2", .father = "-", .mother = ""});
    add({.ring = "24-3"});
    db->exec(QStringLiteral("update palomas set pfechanac = ?, pbaja = ?, pobserv = ?, paisp = ?, paism = ? "
                            "where panilla = ?"),
             {QDate(2024, 3, 5), "01/02/2025", "buena", "FRA", "", "24-1"});
    Palomas1* w = openRegister();

    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("BEL"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("Uno"));
    EXPECT_EQ(w->Text4->cursorPosition(), 0);  // a long name shows from its start
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("AZUL"));
    EXPECT_EQ(w->Combo2->lineEdit()->cursorPosition(), 0);  // so does a long colour
    EXPECT_EQ(w->Text5->text(), QStringLiteral("Janssen"));
    EXPECT_EQ(w->alta->text(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(w->Combo3->currentText(), QStringLiteral("Macho"));
    EXPECT_EQ(w->Combo4->currentText(), QStringLiteral("Disponible"));
    EXPECT_EQ(w->Combo5->currentText(), QStringLiteral("Viajera"));
    EXPECT_EQ(w->Text13->text(), QStringLiteral("01/02/2025"));
    EXPECT_EQ(w->Text6->toPlainText(), QStringLiteral("buena"));
    EXPECT_EQ(w->Text8->text(), QStringLiteral("23-1"));
    EXPECT_EQ(w->Combo7->currentText(), QStringLiteral("FRA"));
    EXPECT_EQ(w->Text7->text(), QStringLiteral("23-2"));
    EXPECT_EQ(w->Combo6->currentText(), QString());

    // Down shows the next pigeon; its "-" father shows as none.
    focus(w->ListView1);
    press(w, Qt::Key_Down);
    EXPECT_EQ(w->Text3->text(), QStringLiteral("24-2"));
    EXPECT_EQ(w->Text8->text(), QString());
    EXPECT_EQ(w->Text7->text(), QString());
    EXPECT_EQ(w->alta->text(), QStringLiteral("__/__/____"));
    EXPECT_EQ(w->Combo7->currentText(), QString());
    press(w, Qt::Key_Down);
    press(w, Qt::Key_Down);  // on the last item: the same pigeon again
    EXPECT_EQ(w->Text3->text(), QStringLiteral("24-3"));
    EXPECT_EQ(w->selectedIndex(), 3);
    // Home moves the card with the list, as every key that moves it does.
    press(w, Qt::Key_Home);
    EXPECT_EQ(w->selectedIndex(), 1);
    EXPECT_EQ(w->Text3->text(), QStringLiteral("24-1"));
    EXPECT_EQ(w->Text8->text(), QStringLiteral("23-1"));
    press(w, Qt::Key_Up);  // on the first item
    EXPECT_EQ(w->Text3->text(), QStringLiteral("24-1"));

    // A pigeon deleted by another window: the card shows nothing of it.
    db->exec(QStringLiteral("delete from palomas where panilla = ?"), {"24-2"});
    clickItem(w->ListView1, 2);
    EXPECT_EQ(w->Text3->text(), QString());
    EXPECT_EQ(w->Text4->text(), QString());
}

TEST_F(Register, AClickBesideTheItemsOrWithCtrlKeepsAPigeonSelected)
{
    add({.ring = "24-1"});
    add({.ring = "24-2"});
    Palomas1* w = openRegister();
    ui::ListView* list = w->ListView1;
    const QPoint blank(20, list->viewport()->height() - 5);
    const QPoint second = list->visualItemRect(list->item(2)).center();
    struct Case {
        const char* how;
        QPoint at;
        Qt::KeyboardModifiers modifiers;
        int selected;
    };
    const Case cases[] = {
        {"below the last item", blank, {}, 1},
        {"Ctrl on the selected item", list->visualItemRect(list->item(1)).center(), Qt::ControlModifier, 1},
        {"Ctrl on another item", second, Qt::ControlModifier, 2},
        {"Ctrl below the last item", blank, Qt::ControlModifier, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, c.modifiers, c.at);
        runPosted();
        EXPECT_EQ(list->selectedIndex(), c.selected);
        EXPECT_EQ(list->selectedItems().size(), 1);
        EXPECT_EQ(w->Text3->text(), list->text(c.selected));
    }
    // The commands that act on the selected pigeon still do.
    press(w, Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(w->Frame7->title(), QStringLiteral("Modificar La Anilla"));
}

// The commands that open no entry act on the pigeon the card shows, whatever key moved the
// list to it: the viewers are opened for it, the deletion deletes it.
TEST_F(Register, TheViewersAndTheDeletionActOnThePigeonTheCardShows)
{
    add({.ring = "24-1"});
    add({.ring = "24-2", .sex = "Hembra"});
    add({.ring = "24-3"});
    add({.ring = "24-4", .sex = "Hembra"});
    Palomas1* w = openRegister();
    focus(w->ListView1);
    // The children viewer also takes the sex of the pigeon shown.
    const struct {
        Qt::Key move;
        const char* viewer;
        Qt::Key command;
        const char* ring;
        const char* sex;
    } cases[] = {{Qt::Key_End, "Hijosp", Qt::Key_7, "24-4", "Hembra"},
                 {Qt::Key_PageUp, "Vuelop", Qt::Key_6, "24-1", "Macho"},
                 {Qt::Key_PageDown, "Vuelop", Qt::Key_6, "24-4", "Hembra"},
                 {Qt::Key_Home, "Hijosp", Qt::Key_7, "24-1", "Macho"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ring);
        press(w, c.move);
        EXPECT_EQ(w->Text3->text(), QString::fromUtf8(c.ring));
        whenUp(QString::fromUtf8(c.viewer), [](QWidget* viewer) { viewer->close(); });
        press(w, c.command, Qt::ControlModifier);
        EXPECT_EQ(common::vars().wclave.toText(), QString::fromUtf8(c.ring));
        EXPECT_EQ(common::vars().wsexop, QString::fromUtf8(c.sex));
        focus(w->ListView1);
    }

    press(w, Qt::Key_End);
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    press(w, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(column(w->ListView1), QStringList({"24-1", "24-2", "24-3"}));
    EXPECT_EQ(count("panilla = '24-4'"), 0);
    EXPECT_EQ(w->Text3->text(), QStringLiteral("24-3"));
    EXPECT_EQ(common::vars().wclave.toText(), QStringLiteral("24-3"));
}

TEST_F(Register, CardSummaryCountsFlightsChildrenAndAncestors)
{
    const std::pair<const char*, double> points[] = {{"Uno", 199999}, {"Dos", 200000}, {"Tres", 250000},
                                                     {"Cuatro", 400000}, {"Cinco", 600000}, {"Seis", 900000}};
    int n = 0;
    for (const auto& [name, metres] : points) {
        releasePoint(QString::fromUtf8(name), metres);
        race(QStringLiteral("C%1").arg(++n), QString::fromUtf8(name));
        flight(QStringLiteral("c%1").arg(n), QStringLiteral("24-1"));
    }
    add({.ring = "22-1", .father = "21-1", .mother = "21-2", .colour = "ROJO", .strain = "Sion"});
    add({.ring = "21-1", .father = "20-1", .mother = "20-2"});
    add({.ring = "24-1", .father = "22-1", .mother = "22-9"});
    add({.ring = "25-1", .father = "24-1"});
    add({.ring = "25-2", .father = "24-1"});
    Palomas1* w = openRegister();
    clickItem(w->ListView1, w->ListView1->findItem(QStringLiteral("24-1")));

    EXPECT_EQ(w->Text3->text(), QStringLiteral("24-1"));
    QStringList summary;
    for (QLineEdit* box : w->Text11)
        summary << box->text();
    EXPECT_EQ(summary, QStringList({"6", "2.549,999", "1", "1", "1", "1", "1"}));
    EXPECT_EQ(w->Text12->text(), QStringLiteral("2"));
    EXPECT_EQ(w->Text10[0]->text(), QStringLiteral("21-1"));
    EXPECT_EQ(w->Text10[1]->text(), QStringLiteral("21-2"));
    EXPECT_EQ(w->Text10[4]->text(), QStringLiteral("20-1"));
    EXPECT_EQ(w->Text10[5]->text(), QStringLiteral("20-2"));
    EXPECT_EQ(w->Text10[2]->text(), QString());  // the mother is not in the register
    EXPECT_EQ(w->Label24->text(), QStringLiteral("Sion"));
    EXPECT_EQ(w->Label25->text(), QStringLiteral("ROJO"));
    EXPECT_EQ(w->Label26->text(), QString());
    EXPECT_EQ(common::vars().wsexop, QStringLiteral("Macho"));
}

TEST_F(Register, FindPanelSelectsTheRingOrSaysItIsNotThere)
{
    add({.ring = "06-123"});
    add({.ring = "06-200", .state = "Muerta"});
    add({.ring = "07-5"});
    Palomas1* w = openRegister();
    choose(w->Filtro, QStringLiteral("Disponible"));

    press(w, Qt::Key_5, Qt::ControlModifier);
    EXPECT_TRUE(w->Frame4->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->Text9);
    EXPECT_EQ(w->Text9->text(), QStringLiteral("06-123"));
    EXPECT_EQ(w->Text9->selectedText(), QStringLiteral("06-123"));

    typeInto(w->Text9, QStringLiteral("07-00005"));
    tab();
    EXPECT_EQ(w->Text9->text(), QStringLiteral("07-5"));
    click(w->Command5);
    EXPECT_FALSE(w->Frame4->isVisible());
    EXPECT_EQ(w->selectedRing(), QStringLiteral("07-5"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("07-5"));
    EXPECT_EQ(common::vars().wbusca, QStringLiteral("07-5"));
    EXPECT_TRUE(boxTexts().isEmpty());

    // A ring outside the filter is not in the list.
    click(w->Toolbar1, QStringLiteral("p5"));
    typeInto(w->Text9, QStringLiteral("06-200"));
    tab();
    click(w->Command5);
    EXPECT_EQ(boxTexts(), QStringList({"Anilla no Encontrada"}));
    EXPECT_EQ(lastBox().title, ui::appTitle());
    EXPECT_EQ(w->selectedRing(), QStringLiteral("07-5"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("07-5"));
    EXPECT_FALSE(w->Frame4->isVisible());

    // Cancelar changes nothing.
    click(w->Toolbar1, QStringLiteral("p5"));
    click(w->Command6);
    EXPECT_FALSE(w->Frame4->isVisible());
    EXPECT_EQ(w->selectedRing(), QStringLiteral("07-5"));
}

TEST_F(Register, AddingStoresEveryBoxByTheCardRules)
{
    add({.ring = "24-1", .state = "Muerta"});
    db->exec(QStringLiteral("update palomas set pobserv = ?, pbaja = ? "), {"vieja", "01/01/2025"});
    Palomas1* w = openRegister();

    click(w->Toolbar1, QStringLiteral("p2"));
    EXPECT_EQ(w->Frame7->title(), QStringLiteral("Grabar Una Anilla"));
    EXPECT_TRUE(w->Frame7->isEnabled());
    EXPECT_TRUE(w->Frame3->isVisible());
    EXPECT_FALSE(w->Command3->isEnabled());
    EXPECT_TRUE(common::vars().walta);
    EXPECT_EQ(enabledButtons(w->Toolbar1), QStringList({"p10"}));
    EXPECT_EQ(focused(w), QStringLiteral("Combo1"));
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("ESP"));
    EXPECT_EQ(w->Text6->toPlainText(), QString());  // the button empties the observations
    EXPECT_EQ(w->Text13->text(), QString());
    EXPECT_EQ(w->alta->text(), QStringLiteral("__/__/____"));

    typeInto(w->Text3, QStringLiteral("0700123"));
    tab();
    EXPECT_EQ(w->Text3->text(), QStringLiteral("07-123"));
    EXPECT_TRUE(w->Command3->isEnabled());
    typeInto(w->Text4, QStringLiteral("Nube"));
    // Browsing the list meanwhile leaves the card being typed alone.
    clickItem(w->ListView1, 1);
    EXPECT_EQ(w->Text3->text(), QStringLiteral("07-123"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("Nube"));
    focus(w->alta);
    w->alta->setCursorPosition(0);
    QTest::keyClicks(w->alta, QStringLiteral("120507"));
    tab();
    EXPECT_EQ(w->alta->text(), QStringLiteral("12/05/2007"));
    typeInto(w->Combo3, QStringLiteral("Hembra"));
    typeInto(w->Combo4, QStringLiteral("Muerta"));
    tab();
    EXPECT_EQ(w->Text13->text(), QStringLiteral("15/06/2026"));
    typeInto(w->Combo5, QStringLiteral("Pichon"));
    w->Text6->setPlainText(QStringLiteral("   "));
    typeInto(w->Combo7, QStringLiteral("BEL"));  // no father: no father's country either
    typeInto(w->Text7, QStringLiteral("06-0045"));
    tab();
    EXPECT_EQ(w->Text7->text(), QStringLiteral("06-45"));
    click(w->Command3);

    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join('|').toStdString();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(stored("07-123", "paño").toText(), QStringLiteral("2007"));
    EXPECT_EQ(stored("07-123", "psnombre").toText(), QStringLiteral("Nube"));
    EXPECT_EQ(stored("07-123", "pfechanac").toDate(), QDate(2007, 5, 12));
    EXPECT_EQ(stored("07-123", "psexo").toText(), QStringLiteral("Hembra"));
    EXPECT_EQ(stored("07-123", "pestado").toText(), QStringLiteral("Muerta"));
    EXPECT_EQ(stored("07-123", "pbaja").toText(), QStringLiteral("15/06/2026"));
    EXPECT_EQ(stored("07-123", "ptipo").toText(), QStringLiteral("Pichon"));
    EXPECT_EQ(stored("07-123", "pais").toText(), QStringLiteral("ESP"));
    EXPECT_EQ(stored("07-123", "pobserv").toText(), QStringLiteral(" "));
    EXPECT_EQ(stored("07-123", "ppadre").toText(), QString());
    EXPECT_EQ(stored("07-123", "paisp").toText(), QString());
    EXPECT_EQ(stored("07-123", "pmadre").toText(), QStringLiteral("06-45"));
    EXPECT_EQ(stored("07-123", "paism").toText(), QStringLiteral("ESP"));

    EXPECT_FALSE(w->Frame3->isVisible());
    EXPECT_FALSE(w->Frame7->isEnabled());
    EXPECT_EQ(w->Frame7->title(), QStringLiteral("Ficha de la Paloma            Consulta"));
    EXPECT_EQ(column(w->ListView1), QStringList({"07-123", "24-1"}));
    EXPECT_EQ(enabledButtons(w->Toolbar1), kAllButtons);
}

TEST_F(Register, TheEditingButtonsStayWhereTheyWereWhenTheListFills)
{
    Palomas1* w = openRegister();
    ASSERT_EQ(w->ListView1->count(), 0);
    click(w->Toolbar1, QStringLiteral("p2"));
    const QPoint aceptar = w->Command3->mapTo(w, w->Command3->rect().center());
    const QPoint cancelar = w->Command4->mapTo(w, w->Command4->rect().center());
    typeInto(w->Text3, QStringLiteral("24-1"));
    tab();
    w->alta->setText(QStringLiteral("01/04/2024"));
    click(w->Command3);
    ASSERT_EQ(count(), 1) << boxTexts().join('|').toStdString();
    EXPECT_TRUE(w->Frame6->isVisible());

    // The second pigeon is saved by a click where Aceptar stood over the empty list.
    click(w->Toolbar1, QStringLiteral("p2"));
    EXPECT_EQ(w->childAt(cancelar), w->Command4);
    typeInto(w->Text3, QStringLiteral("24-2"));
    tab();
    w->alta->setText(QStringLiteral("02/04/2024"));
    ASSERT_EQ(w->childAt(aceptar), w->Command3);
    click(w->Command3);
    EXPECT_EQ(count(), 2) << boxTexts().join('|').toStdString();
}

// On 2 January 2030 the two-digit years 30 and 31 are of this century and 32 still of the last:
// the birth date typed with two digits, the card's year, the update pass, the list's order and
// the census of 2029 all read them so.
TEST_F(Register, OnTheSecondOfJanuary2030RingsOf30And31AreOfThisCentury)
{
    sys::setClock(QDateTime(QDate(2030, 1, 2), QTime(9, 0)));
    // As an earlier pass left them: a year of the last century, no birth date.
    pigeon("30-7002", {{"paño", "1930"}});
    pigeon("31-8", {{"paño", "1931"}});
    pigeon("32-9");
    Palomas1* w = openRegister();

    click(w->Toolbar1, QStringLiteral("p2"));
    typeInto(w->Text3, QStringLiteral("30-7001"));
    tab();
    focus(w->alta);
    w->alta->setCursorPosition(0);
    QTest::keyClicks(w->alta, QStringLiteral("010130"));
    tab();
    EXPECT_EQ(w->alta->text(), QStringLiteral("01/01/2030"));
    click(w->Command3);
    ASSERT_TRUE(boxTexts().isEmpty()) << boxTexts().join('|').toStdString();
    EXPECT_EQ(stored("30-7001", "paño").toText(), QStringLiteral("2030"));

    press(w, Qt::Key_A, Qt::ControlModifier);
    const struct {
        const char* ring;
        const char* year;
        QDate born;
    } pigeons[] = {
        {"30-7001", "2030", {2030, 1, 1}}, {"30-7002", "2030", {2030, 1, 1}},
        {"31-8", "2031", {2031, 1, 1}},    {"32-9", "1932", {1932, 1, 1}},
    };
    for (const auto& p : pigeons) {
        EXPECT_EQ(stored(p.ring, "paño").toText(), QString::fromUtf8(p.year)) << p.ring;
        EXPECT_EQ(stored(p.ring, "pfechanac").toDate(), p.born) << p.ring;
    }
    EXPECT_EQ(column(w->ListView1), QStringList({"32-9", "30-7001", "30-7002", "31-8"}));

    const auto census = [&](const char* year) {
        QStringList rings;
        for (const exchange::CensusItem& item : exchange::censusItems(*db, "Todas", "Todas", year))
            rings << item.ring;
        return rings;
    };
    EXPECT_EQ(census("2029"), QStringList({"32-9"}));
    EXPECT_EQ(census("2030"), QStringList({"32-9", "30-7002", "30-7001"}));
}

TEST_F(Register, AddingWithTheKeyKeepsTheObservationsShown)
{
    add({.ring = "24-1"});
    db->exec(QStringLiteral("update palomas set pobserv = ?"), {"vieja"});
    Palomas1* w = openRegister();
    press(w, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(w->Frame7->title(), QStringLiteral("Grabar Una Anilla"));
    EXPECT_EQ(w->Text6->toPlainText(), QStringLiteral("vieja"));
}

TEST_F(Register, SaveRefusesWhatCannotBeStored)
{
    add({.ring = "24-1", .type = "Reproductor"});
    Palomas1* w = openRegister();
    click(w->Viajada);
    ASSERT_EQ(w->ListView1->count(), 0);
    click(w->Toolbar1, QStringLiteral("p2"));

    // A ring another pigeon has, also outside the list's filter.
    typeInto(w->Text3, QStringLiteral("24-0001"));
    tab();
    EXPECT_EQ(boxTexts(), QStringList({"Paloma Repetida"}));
    EXPECT_EQ(lastBox().title, QStringLiteral("Aviso"));
    EXPECT_EQ(w->Text3->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), w->Text3);

    struct Case {
        const char* ring;
        const char* date;
        const char* message;
        const char* title;
        QWidget* focus;
    };
    const Case cases[] = {
        {"24-2", "", "Fecha de Nacimiento erronea,Rellenela", "Aviso", w->alta},
        {"24-2", "31/02/2024", "Fecha de Nacimiento erronea,Rellenela", "Aviso", w->alta},
        {"AB-2", "01/02/2024", "Anilla Incorrecta", "aviso", w->Text3},
        {"", "01/02/2024", "Anilla Incorrecta", "aviso", w->Text3},
        {"24-1", "01/02/2024", "Paloma Repetida", "Aviso", w->Text3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ui::testing::clearRecord();
        w->Text3->setText(QString::fromUtf8(c.ring));
        w->alta->setText(QString::fromUtf8(c.date));
        w->Command3->setEnabled(true);
        click(w->Command3);
        EXPECT_EQ(boxTexts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(lastBox().title, QString::fromUtf8(c.title));
        EXPECT_EQ(QApplication::focusWidget(), c.focus);
        EXPECT_EQ(count(), 1);
        EXPECT_TRUE(w->Frame3->isVisible());
    }
    // Adding into a list that shows no pigeon works.
    ui::testing::clearRecord();
    w->Text3->setText(QStringLiteral("24-2"));
    click(w->Command3);
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_EQ(count(), 2);
}

// A click as the mouse sends it, press and release with nothing run between them, while the
// focus is still in the ring box: the box's leave check judges the entry as it stood, before
// the button ends it, and nothing of it runs against the card the button left.
TEST_F(Register, AClickLeavingTheRingBoxIsCheckedBeforeTheButtonActs)
{
    add({.ring = "24-1"});
    Palomas1* w = openRegister();
    const struct {
        const char* button;
        const char* typed;
        int pigeons;
    } cases[] = {{"Command3", "24-0002", 2}, {"Command4", "24-0003", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ui::testing::clearRecord();
        click(w->Toolbar1, QStringLiteral("p2"));
        typeInto(w->Text3, QStringLiteral("24-9"));
        tab();  // Aceptar is enabled once a ring has left the box
        w->alta->setText(QStringLiteral("01/01/2024"));
        typeInto(w->Text3, QString::fromUtf8(c.typed));
        ASSERT_EQ(QApplication::focusWidget(), w->Text3);
        QTest::mouseClick(control<QPushButton>(w, QString::fromUtf8(c.button)), Qt::LeftButton);
        runPosted();
        EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join('|').toStdString();
        EXPECT_FALSE(w->editing());
        EXPECT_EQ(count(), c.pigeons);
        EXPECT_EQ(w->Text3->text(), w->selectedRing());
        EXPECT_FALSE(w->Text3->text().isEmpty());
    }
    // The ring was rewritten by its rule before the save.
    EXPECT_EQ(count("panilla = '24-2'"), 1);

    // A ring that another pigeon has still keeps the focus, and the button does not act.
    ui::testing::clearRecord();
    click(w->Toolbar1, QStringLiteral("p2"));
    typeInto(w->Text3, QStringLiteral("24-9"));
    tab();
    typeInto(w->Text3, QStringLiteral("24-0001"));
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    runPosted();
    EXPECT_EQ(boxTexts(), QStringList({"Paloma Repetida"}));
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(QApplication::focusWidget(), w->Text3);
    EXPECT_EQ(count(), 2);

    // Cancelar leaves the entry whatever the ring box holds.
    typeInto(w->Text3, QStringLiteral("24-0001"));
    QTest::mouseClick(w->Command4, Qt::LeftButton);
    runPosted();
    EXPECT_EQ(boxTexts(), QStringList({"Paloma Repetida"}));
    EXPECT_FALSE(w->editing());
    EXPECT_FALSE(w->Frame3->isVisible());
    EXPECT_EQ(count(), 2);
}

// A ring whose number is too large for a number is refused as the box is left; no "inf" reaches
// the box or the register. A character outside the basic plane is never cut in two.
TEST_F(Register, TheRingBoxRefusesANumberTooLargeAndKeepsCharactersWhole)
{
    Palomas1* w = openRegister();
    click(w->Toolbar1, QStringLiteral("p2"));
    for (const char* typed : {"05-9e999", "05/1e309"}) {
        SCOPED_TRACE(typed);
        ui::testing::clearRecord();
        typeInto(w->Text3, QString::fromUtf8(typed));
        tab();
        EXPECT_EQ(boxTexts(), QStringList({"Anilla Incorrecta"}));
        EXPECT_EQ(lastBox().title, QStringLiteral("Aviso"));
        EXPECT_EQ(w->Text3->text(), QString());
        EXPECT_EQ(QApplication::focusWidget(), w->Text3);
    }
    // A parent's box refuses it the same way.
    ui::testing::clearRecord();
    typeInto(w->Text8, QStringLiteral("05-1e400"));
    tab();
    EXPECT_EQ(boxTexts(), QStringList({"Anilla Incorrecta"}));
    EXPECT_EQ(w->Text8->text(), QString());

    ui::testing::clearRecord();
    focus(w->Text3);
    QTest::keyClick(w->Text3, Qt::Key_0);
    QTest::sendKeyEvent(QTest::Click, w->Text3, Qt::Key_unknown, QStringLiteral("\U0001F426"), Qt::NoModifier);
    QTest::keyClicks(w->Text3, QStringLiteral("12"));
    tab();
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_EQ(w->Text3->text(), QStringLiteral("0\U0001F426-12"));
    EXPECT_TRUE(w->Text3->text().isValidUtf16());
    EXPECT_EQ(count(), 0);
}

TEST_F(Register, ModifyingRewritesTheRowAndKeepsItsPlace)
{
    add({.ring = "05-0123", .country = "BEL", .name = "Viejo"});
    add({.ring = "05-200"});
    add({.ring = "05-300"});
    db->exec(QStringLiteral("update palomas set pfechanac = ?, paisp = ? where panilla = ?"),
             {QDate(2005, 4, 1), "FRA", "05-0123"});
    db->exec(QStringLiteral("update palomas set ppadre = ? where panilla = ?"), {"04-9", "05-0123"});
    Palomas1* w = openRegister();
    clickItem(w->ListView1, 1);
    ASSERT_EQ(w->Text3->text(), QStringLiteral("05-0123"));

    press(w, Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(w->Frame7->title(), QStringLiteral("Modificar La Anilla"));
    EXPECT_TRUE(w->Command3->isEnabled());
    EXPECT_FALSE(common::vars().walta);
    EXPECT_EQ(common::vars().wclave.toText(), QStringLiteral("05-0123"));
    EXPECT_EQ(QApplication::focusWidget(), w->Text4);
    EXPECT_EQ(w->Text4->selectedText(), QStringLiteral("Viejo"));

    // The stored countries stay when their boxes are passed through.
    focus(w->Combo1);
    focus(w->Combo7);
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("BEL"));
    EXPECT_EQ(w->Combo7->currentText(), QStringLiteral("FRA"));

    // Another pigeon's ring is refused; its own ring typed again is not, and is rewritten by
    // the ring rule (the stored ring left as loaded would be kept as stored).
    typeInto(w->Text3, QStringLiteral("05-200"));
    tab();
    EXPECT_EQ(boxTexts(), QStringList({"Paloma Repetida"}));
    typeInto(w->Text3, QStringLiteral("05-00123"));
    tab();
    EXPECT_EQ(w->Text3->text(), QStringLiteral("05-123"));
    EXPECT_EQ(boxTexts().size(), 1);
    typeInto(w->Text4, QStringLiteral("Nuevo"));
    EXPECT_FALSE(w->Frame6->isEnabled());  // a refill would unlock the toolbar under the card
    click(w->Command3);

    EXPECT_EQ(count(), 3);
    EXPECT_EQ(stored("05-123", "psnombre").toText(), QStringLiteral("Nuevo"));
    EXPECT_EQ(stored("05-123", "pais").toText(), QStringLiteral("BEL"));
    EXPECT_EQ(stored("05-123", "paisp").toText(), QStringLiteral("FRA"));
    EXPECT_EQ(stored("05-123", "pfechanac").toDate(), QDate(2005, 4, 1));
    EXPECT_EQ(column(w->ListView1), QStringList({"05-123", "05-200", "05-300"}));
    EXPECT_EQ(w->selectedIndex(), 1);
    EXPECT_EQ(w->Text4->text(), QStringLiteral("Nuevo"));

    // Modifying the third pigeon keeps the selection on the third place.
    clickItem(w->ListView1, 3);
    click(w->Toolbar1, QStringLiteral("p4"));
    typeInto(w->Text4, QStringLiteral("Tercero"));
    w->alta->setText(QStringLiteral("02/02/2005"));
    click(w->Command3);
    EXPECT_EQ(w->selectedIndex(), 3);
    EXPECT_EQ(w->Text3->text(), QStringLiteral("05-300"));
}

// A parent's ring takes the ring rule however the card is accepted, also with the focus still
// in its box; a ring the rule cannot read is told, and no way of accepting stores the card.
TEST_F(Register, AParentsRingTakesTheRingRuleHoweverTheCardIsAccepted)
{
    add({.ring = "24-1"});
    Palomas1* w = openRegister();
    const struct {
        const char* way;
        std::function<void()> accept;
    } ways[] = {
        {"a click on Aceptar", [w] { QTest::mouseClick(w->Command3, Qt::LeftButton); }},
        {"Space on Aceptar", [w] { QTest::keyClick(w->Command3, Qt::Key_Space); }},
        {"click() from code", [w] { w->Command3->click(); }},
    };
    int added = 1;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        const QString ring = QStringLiteral("25-%1").arg(++added);
        click(w->Toolbar1, QStringLiteral("p2"));
        typeInto(w->Text3, ring);
        tab();
        w->alta->setText(QStringLiteral("01/04/2025"));
        typeInto(w->Text7, QStringLiteral("24-0009"));
        ui::testing::clearRecord();
        typeInto(w->Text8, QStringLiteral("05-1e400"));
        way.accept();
        runPosted();
        EXPECT_EQ(boxTexts(), QStringList({"Anilla Incorrecta"}));
        EXPECT_EQ(QApplication::focusWidget(), w->Text8);
        EXPECT_EQ(count(), added - 1);

        typeInto(w->Text8, QStringLiteral("24-0001"));
        way.accept();
        runPosted();
        EXPECT_EQ(stored(ring, QStringLiteral("ppadre")).toText(), QStringLiteral("24-1"));
        EXPECT_EQ(stored(ring, QStringLiteral("pmadre")).toText(), QStringLiteral("24-9"));
    }
}

// A parent need not be in the register, but one it holds is of the parent's sex (in any
// letters): a hen as father or a cock as mother is told by its ring and why, and no way of
// accepting stores the card.
TEST_F(Register, AParentTheRegisterHoldsWithTheOtherSexIsRefused)
{
    add({.ring = "25-1001", .sex = "Macho"});
    add({.ring = "25-1003", .sex = "Macho"});
    add({.ring = "25-1004", .sex = "Hembra"});
    add({.ring = "24-9", .sex = "HEMBRA"});
    Palomas1* w = openRegister();
    clickItem(w->ListView1, w->ListView1->findItem(QStringLiteral("25-1001")));
    press(w, Qt::Key_4, Qt::ControlModifier);
    ASSERT_TRUE(w->editing());
    w->alta->setText(QStringLiteral("01/04/2025"));
    const QString hen = QStringLiteral("La Anilla 25-1004 está en el Registro como Hembra, y aquí va un Macho");
    const QString cock = QStringLiteral("La Anilla 25-1003 está en el Registro como Macho, y aquí va una Hembra");
    typeInto(w->Text8, QStringLiteral("25-1004"));
    ui::testing::clearRecord();
    tab();
    EXPECT_EQ(boxTexts(), QStringList{hen});
    EXPECT_EQ(QApplication::focusWidget(), w->Text8);
    typeInto(w->Text7, QStringLiteral("25-1003"));
    ui::testing::clearRecord();
    click(w->Command3);
    EXPECT_EQ(boxTexts(), QStringList{cock});
    EXPECT_EQ(QApplication::focusWidget(), w->Text7);
    typeInto(w->Text8, QStringLiteral("23-77"));  // a father the register lacks
    ui::testing::clearRecord();
    click(w->Command3);
    EXPECT_EQ(boxTexts(), QStringList{cock});
    EXPECT_EQ(QApplication::focusWidget(), w->Text7);
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(stored("25-1001", "ppadre").toText() + stored("25-1001", "pmadre").toText(), QString());

    // Mended: a mother the register holds as a hen, in capitals.
    typeInto(w->Text7, QStringLiteral("24-9"));
    click(w->Command3);
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(stored("25-1001", "ppadre").toText(), QStringLiteral("23-77"));
    EXPECT_EQ(stored("25-1001", "pmadre").toText(), QStringLiteral("24-9"));
}

// A value stored before and left as it was loaded never blocks the change of another field:
// a ring another row carries too (as an import may leave it), a parent's ring the ring rule
// cannot read. Each is kept as stored.
TEST_F(Register, AStoredValueLeftAsLoadedNeverBlocksAChange)
{
    add({.ring = "24-7", .name = "Uno"});
    add({.ring = "24-7", .name = "Dos"});
    add({.ring = "24-8", .father = "05-1e400"});
    Palomas1* w = openRegister();
    for (const int item : {1, 3}) {
        SCOPED_TRACE(item);
        clickItem(w->ListView1, item);
        const QString ring = w->Text3->text();
        click(w->Toolbar1, QStringLiteral("p4"));
        // No birth date is stored: the box left empty as loaded is not asked for.
        typeInto(w->Text4, QStringLiteral("Nube"));
        // Every box of the card passed through, the ring's and the parents' too.
        for (QWidget* box : std::initializer_list<QWidget*>{w->Text3, w->Text8, w->Text7, w->Text4})
            focus(box);
        click(w->Command3);
        EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join('|').toStdString();
        EXPECT_FALSE(w->editing());
        EXPECT_EQ(count(QStringLiteral("psnombre = 'Nube' and panilla = '%1'").arg(ring)), 1);
    }
    EXPECT_EQ(count("panilla = '24-7'"), 2);
    EXPECT_EQ(stored("24-8", "ppadre").toText(), QStringLiteral("05-1e400"));
    EXPECT_TRUE(stored("24-8", "pfechanac").isNull());
}

TEST_F(Register, CountryIsProposedOnlyForAnEmptyBox)
{
    add({.ring = "05-1", .country = ""});
    Palomas1* w = openRegister();
    click(w->Toolbar1, QStringLiteral("p4"));
    EXPECT_EQ(w->Combo1->currentText(), QString());
    focus(w->Combo1);
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("ESP"));
    typeInto(w->Combo1, QStringLiteral("POR"));
    focus(w->Text4);
    focus(w->Combo1);
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("POR"));
    focus(w->Combo6);  // a parent's country while modifying stays as it is
    EXPECT_EQ(w->Combo6->currentText(), QString());
}

TEST_F(Register, ModifyingAPigeonDeletedMeanwhileWritesNothing)
{
    add({.ring = "05-1"});
    add({.ring = "05-2"});
    Palomas1* w = openRegister();
    click(w->Toolbar1, QStringLiteral("p4"));
    w->alta->setText(QStringLiteral("01/01/2005"));
    db->exec(QStringLiteral("delete from palomas where panilla = ?"), {"05-1"});
    click(w->Command3);
    EXPECT_EQ(boxTexts(), QStringList({common::changedSinceShown(common::ShownRow(common::Listed::Pigeon, 1, "05-1"))}));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(stored("05-2", "pfechanac"), db::Value());
    // The entry is over and the register shows what the loft holds.
    EXPECT_FALSE(w->entryOpen());
    EXPECT_EQ(column(w->ListView1), QStringList({"05-2"}));
    // No other pigeon is chosen in its place: the user chooses one.
    EXPECT_EQ(w->ListView1->selectedIndex(), 0);
    clickItem(w->ListView1, 1);
    // Re-ringed elsewhere: the same.
    click(w->Toolbar1, QStringLiteral("p4"));
    w->alta->setText(QStringLiteral("01/01/2005"));
    db->exec(QStringLiteral("update palomas set panilla = ? where panilla = ?"), {"05-9", "05-2"});
    ui::testing::clearRecord();
    click(w->Command3);
    EXPECT_EQ(boxTexts().size(), 1);
    EXPECT_EQ(stored("05-9", "pfechanac"), db::Value());
    EXPECT_EQ(column(w->ListView1), QStringList({"05-9"}));
}

TEST_F(Register, CancelWritesNothingAndOnAnEmptyListLeavesOnlyAddingAndLeaving)
{
    Palomas1* w = openRegister();
    click(w->Toolbar1, QStringLiteral("p2"));
    typeInto(w->Text3, QStringLiteral("24-1"));
    tab();
    click(w->Command4);
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(w->Frame3->isVisible());
    EXPECT_FALSE(w->Frame7->isEnabled());
    EXPECT_EQ(w->Frame7->title(), QStringLiteral("Ficha de la Paloma            Consulta"));
    // Observaciones comes back as it was before the entry; Actualizar waits for a pigeon.
    EXPECT_EQ(enabledButtons(w->Toolbar1), QStringList({"p2", "p11", "p12"}));
    EXPECT_EQ(enabledLegend(w), QStringList({"2 Grabar", "9 Salir", "O Observaciones"}));

    // The first pigeon added brings the update pass back.
    click(w->Toolbar1, QStringLiteral("p2"));
    typeInto(w->Text3, QStringLiteral("24-1"));
    tab();
    w->alta->setText(QStringLiteral("01/01/2024"));
    click(w->Command3);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(enabledButtons(w->Toolbar1), kAllButtons);
}

// Actualizar (its button, or Ctrl+A out of the habit of selecting a box's text) refills the list
// and the card: while an entry is open it does nothing, nor do the keys of another entry, and the
// entry ends as the user ends it.
TEST_F(Register, TheUpdatePassLeavesAnOpenEntryAsTyped)
{
    add({.ring = "24-1", .name = "Lola"});
    add({.ring = "24-2", .name = "Rayo"});
    db->exec(QStringLiteral("update palomas set pobserv = 'vieja'"));
    Palomas1* w = openRegister();
    const auto actualizar = [w](bool byKey) {
        if (byKey)
            press(w, Qt::Key_A, Qt::ControlModifier);
        else
            click(w->Toolbar1, QStringLiteral("p10"));
    };
    // The pass gives a pigeon without a birth date the first of January of its year.
    const auto passRan = [this] { return !stored(QStringLiteral("24-1"), QStringLiteral("pfechanac")).isNull(); };

    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Ctrl+A" : "p10");
        const QString ring = byKey ? QStringLiteral("25-4004") : QStringLiteral("25-4003");
        click(w->Toolbar1, QStringLiteral("p2"));
        typeInto(w->Text3, ring);
        tab();
        typeInto(w->Text4, QStringLiteral("Nube"));
        actualizar(byKey);
        EXPECT_EQ(w->Text3->text(), ring);
        EXPECT_EQ(w->Text4->text(), QStringLiteral("Nube"));
        EXPECT_EQ(w->Frame7->title(), QStringLiteral("Grabar Una Anilla"));
        EXPECT_EQ(enabledButtons(w->Toolbar1), QStringList({"p10"}));
        EXPECT_FALSE(passRan());
        // Nor do the keys that would put another pigeon over it, new or to change.
        for (const Qt::Key key : {Qt::Key_2, Qt::Key_4})
            press(w, key, Qt::ControlModifier);
        EXPECT_EQ(w->Text3->text(), ring);
        EXPECT_EQ(w->Text4->text(), QStringLiteral("Nube"));
        EXPECT_EQ(w->Frame7->title(), QStringLiteral("Grabar Una Anilla"));
        if (byKey) {
            click(w->Command4);
            EXPECT_EQ(count(), 3);
        } else {
            w->alta->setText(QStringLiteral("01/01/2025"));
            click(w->Command3);
            EXPECT_EQ(stored(ring, QStringLiteral("psnombre")).toText(), QStringLiteral("Nube"));
        }
        EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join('|').toStdString();
        EXPECT_FALSE(w->editing());
    }

    // A change of the card, the ring change and the observations panel wait alike; the list
    // keeps the pigeon selected, so the panel stores its text into that pigeon.
    clickItem(w->ListView1, 2);
    click(w->Toolbar1, QStringLiteral("p4"));
    typeInto(w->Text4, QStringLiteral("Rayito"));
    actualizar(true);
    EXPECT_EQ(w->Text4->text(), QStringLiteral("Rayito"));
    w->alta->setText(QStringLiteral("01/01/2024"));
    click(w->Command3);
    EXPECT_EQ(stored(QStringLiteral("24-2"), QStringLiteral("psnombre")).toText(), QStringLiteral("Rayito"));

    click(w->Toolbar1, QStringLiteral("p9"));
    actualizar(true);
    EXPECT_EQ(enabledButtons(w->Toolbar1), QStringList({"p10"}));
    click(w->Command2);

    clickItem(w->ListView1, 2);
    click(w->Toolbar1, QStringLiteral("p12"));
    QTest::keyClick(w->Text14, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w->Text14, QStringLiteral(" y buena"));
    actualizar(true);
    EXPECT_EQ(w->selectedIndex(), 2);
    EXPECT_EQ(w->Text14->toPlainText(), QStringLiteral("vieja y buena"));
    click(w->Command7);
    EXPECT_EQ(stored(QStringLiteral("24-2"), QStringLiteral("pobserv")).toText(), QStringLiteral("vieja y buena"));
    EXPECT_EQ(stored(QStringLiteral("24-1"), QStringLiteral("pobserv")).toText(), QStringLiteral("vieja"));
    EXPECT_FALSE(passRan());

    // With no entry open the pass runs.
    click(w->Toolbar1, QStringLiteral("p10"));
    EXPECT_TRUE(passRan());
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join('|').toStdString();
}

TEST_F(Register, ParentBoxesFillTheAncestorsOfTheTypedRing)
{
    add({.ring = "22-1", .father = "21-1", .mother = "21-2", .colour = "AZUL", .strain = "Sion"});
    add({.ring = "21-1", .father = "20-1", .mother = "20-2"});
    add({.ring = "22-5", .father = "21-7"});
    add({.ring = "23-1", .sex = "Hembra", .father = "22-0008"});
    Palomas1* w = openRegister();
    click(w->Toolbar1, QStringLiteral("p2"));

    typeInto(w->Text8, QStringLiteral("22-0001"));
    tab();
    EXPECT_EQ(w->Text8->text(), QStringLiteral("22-1"));
    EXPECT_EQ(w->Text10[0]->text(), QStringLiteral("21-1"));
    EXPECT_EQ(w->Text10[1]->text(), QStringLiteral("21-2"));
    EXPECT_EQ(w->Text10[4]->text(), QStringLiteral("20-1"));
    EXPECT_EQ(w->Text10[5]->text(), QStringLiteral("20-2"));
    EXPECT_EQ(w->Label24->text(), QStringLiteral("Sion"));
    EXPECT_EQ(w->Label25->text(), QStringLiteral("AZUL"));

    // Another father: his side only, nothing of the first one stays.
    typeInto(w->Text8, QStringLiteral("22-5"));
    tab();
    EXPECT_EQ(w->Text10[0]->text(), QStringLiteral("21-7"));
    EXPECT_EQ(w->Text10[4]->text(), QString());
    EXPECT_EQ(w->Label24->text(), QString());

    // A lone "-" is the numeric ring rule's "---0", stored with the father's country.
    typeInto(w->Text8, QStringLiteral("-"));
    tab();
    EXPECT_EQ(w->Text8->text(), QStringLiteral("---0"));
}

TEST_F(Register, CtrlShowsTheLegendAndTheKeysIgnoreTheLock)
{
    add({.ring = "24-1"});
    Palomas1* w = openRegister();
    focus(w->ListView1);
    QTest::keyPress(w->ListView1, Qt::Key_Control, Qt::ControlModifier);
    runPosted();
    EXPECT_TRUE(w->Frame1->isVisible());
    QTest::keyRelease(w->ListView1, Qt::Key_Control, Qt::NoModifier);
    runPosted();
    EXPECT_FALSE(w->Frame1->isVisible());

    // While adding the toolbar is locked, yet Ctrl+5 opens the find panel.
    click(w->Toolbar1, QStringLiteral("p2"));
    press(w, Qt::Key_5, Qt::ControlModifier);
    EXPECT_TRUE(w->Frame4->isVisible());
    click(w->Command6);

    // p1 asks before printing; No prints nothing.
    click(w->Command4);
    ui::testing::answerMsgBox(ui::MsgResult::No);
    click(w->Toolbar1, QStringLiteral("p1"));
    EXPECT_EQ(boxTexts(), QStringList({"Deseas Imprimir las Palomas "}));
    EXPECT_EQ(lastBox().buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(lastBox().icon, ui::MsgIcon::None);
    EXPECT_EQ(lastBox().title, QStringLiteral("Aviso"));
    press(w, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(boxTexts().size(), 1);  // the key asks nothing
}

TEST_F(Register, EnterMovesOnButNotInTheObservationsPanel)
{
    add({.ring = "24-1"});
    Palomas1* w = openRegister();
    click(w->Toolbar1, QStringLiteral("p4"));
    ASSERT_EQ(QApplication::focusWidget(), w->Text4);
    press(w, Qt::Key_Return);
    EXPECT_EQ(focused(w), QStringLiteral("Combo2"));
    EXPECT_EQ(common::vars().wcontrol, QStringLiteral("Text4"));
    click(w->Command4);

    click(w->Toolbar1, QStringLiteral("p12"));
    ASSERT_TRUE(w->Frame9->isVisible());
    EXPECT_EQ(enabledButtons(w->Toolbar1), QStringList({"p12"}));
    focus(w->Text14);
    QTest::keyClicks(w->Text14, QStringLiteral("a"));
    press(w, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->Text14);
    EXPECT_TRUE(w->Text14->toPlainText().contains(u'\n'));
}

TEST_F(Register, StatusPanelOnActivationAndOnLeavingWithCtrl9NotWithEscape)
{
    MainWindowStandIn main;
    QLabel* texto = main.texto;

    add({.ring = "24-1"});
    QPointer<Palomas1> w = openRegister();
    EXPECT_EQ(texto->text(), QStringLiteral("Mantenimiento de Palomas"));
    texto->setText(QStringLiteral("antes"));
    press(w, Qt::Key_Escape);
    EXPECT_TRUE(w.isNull() || w->isUnloaded());
    EXPECT_EQ(texto->text(), QStringLiteral("antes"));

    w = openRegister();
    press(w, Qt::Key_9, Qt::ControlModifier);
    EXPECT_TRUE(w.isNull() || w->isUnloaded());
    EXPECT_EQ(texto->text(), QStringLiteral("Federación Colombófila Ortevana"));
}

TEST_F(Register, CtrlKeysHandTheSelectedPigeonToTheOperations)
{
    add({.ring = "24-1", .sex = "Hembra"});
    add({.ring = "24-2"});
    Palomas1* w = openRegister();
    clickItem(w->ListView1, 2);

    // Holding Ctrl shows the legend; releasing the digit of a shortcut hides it.
    QTest::keyPress(w->ListView1, Qt::Key_Control, Qt::ControlModifier);
    runPosted();
    EXPECT_TRUE(w->Frame1->isVisible());
    whenUp(QStringLiteral("Vuelop"), [](QWidget* viewer) { viewer->close(); });
    QTest::keyPress(w->ListView1, Qt::Key_6, Qt::ControlModifier);
    runPosted();
    EXPECT_EQ(common::vars().wclave.toText(), QStringLiteral("24-2"));
    QTest::keyRelease(w->ListView1, Qt::Key_6, Qt::ControlModifier);
    runPosted();
    EXPECT_FALSE(w->Frame1->isVisible());

    clickItem(w->ListView1, 1);
    whenUp(QStringLiteral("Hijosp"), [](QWidget* viewer) { viewer->close(); });
    press(w, Qt::Key_7, Qt::ControlModifier);
    EXPECT_EQ(common::vars().wclave.toText(), QStringLiteral("24-1"));
    EXPECT_EQ(common::vars().wsexop, QStringLiteral("Hembra"));

    clickItem(w->ListView1, 2);
    common::vars().walta = true;
    press(w, Qt::Key_8, Qt::ControlModifier);
    EXPECT_EQ(common::vars().wclave.toText(), QStringLiteral("24-2"));
    EXPECT_FALSE(common::vars().walta);
    EXPECT_EQ(w->rsPalAlta.recordCount(), 2);

    // Ctrl with a keypad digit or with Shift is no shortcut.
    common::vars().wclave = QStringLiteral("nada");
    press(w, Qt::Key_6, Qt::ControlModifier | Qt::KeypadModifier);
    press(w, Qt::Key_6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(common::vars().wclave.toText(), QStringLiteral("nada"));
}

TEST_F(Register, ViewerStateDisablesTheNineButtonsTheViewerGivesBack)
{
    add({.ring = "24-1"});
    Palomas1* w = openRegister();
    w->viewerState();
    EXPECT_EQ(enabledButtons(w->Toolbar1), QStringList({"p10", "p12"}));
    w->enableViewerButtons();
    EXPECT_EQ(enabledButtons(w->Toolbar1), kAllButtons);
}

}  // namespace
