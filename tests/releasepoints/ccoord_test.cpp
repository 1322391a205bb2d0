#include "releasepoints/Ccoord.h"

#include "points_fixture.h"
#include "platform/vb/vb.h"
#include "support/main_window.h"
#include "register/window_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using namespace registertest;

namespace {

class Conversion : public pointstest::PointsTest {
protected:
    void SetUp() override
    {
        PointsTest::SetUp();
        row = add({"Madrid", "Madrid", 440000.0, 4470000.0, "30", "O", 1.0, "Fondo", "nota"});
    }

    Ccoord* open(const QString& x, double y, const QString& zone, const QString& side)
    {
        common::Variables& v = common::vars();
        v.wabcisa = x;
        v.wordenada = y;
        v.whuso = zone;
        v.weo = side;
        w = new Ccoord(listed(row), nullptr);
        w->show();
        EXPECT_TRUE(ui::testing::waitActive(w));
        runPosted();
        return w;
    }
    QStringList geographic() const
    {
        return {w->Text4->text(), w->Text5->text(), w->Text6->text(),
                w->Text7->text(), w->Text8->text(), w->Text9->text()};
    }

    testsupport::MainWindowStandIn main;
    QLabel* texto = main.texto;
    QPointer<Ccoord> w;
    long long row = -1;
};

TEST_F(Conversion, OpensShowingThePointBothWays)
{
    open("440000,00", 4470000, "30", "");
    EXPECT_EQ(w->windowTitle(), "Cambio de Coordenadas");
    EXPECT_EQ(w->Text1->text(), "440000,00");
    EXPECT_EQ(w->Text2->text(), "4470000");
    EXPECT_EQ(geographic(), QStringList({"3", "42", "24,42", "40", "22", "39,84"}));
    EXPECT_TRUE(w->Option1->isChecked());
    // Showing: only the toolbar acts.
    EXPECT_FALSE(w->Frame2->isEnabled());
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Frame5->isVisible());
    EXPECT_FALSE(w->vhuso->isEnabled());

    click(w->Toolbar1, "c3");
    EXPECT_TRUE(w->Frame4->isEnabled());
    EXPECT_TRUE(w->Frame5->isVisible());
    EXPECT_FALSE(w->Toolbar1->isEnabled("c3"));
    EXPECT_EQ(focused(w), "Text1");

    // Geographic to plane: the zone comes from the longitude.
    w->Text3->setText("31");
    click(w->Command2);
    EXPECT_EQ(w->Text1->text(), "439999,97");
    EXPECT_EQ(w->Text2->text(), "4470000,09");
    EXPECT_EQ(w->Text3->text(), "30");
    click(w->Command3);
    EXPECT_EQ(stored().first(), "Madrid|Madrid|439999,97|4470000,09|30|O|1|Fondo|nota");
    EXPECT_EQ(ui::testing::record().msgBoxes.size(), 0);
    EXPECT_TRUE(w->Frame5->isVisible());  // the window stays as it was

    // East, in zone 31; the side is stored as chosen.
    w->Text4->setText("2");
    w->Text5->setText("10");
    w->Text6->setText("12");
    w->Text7->setText("41");
    w->Text8->setText("22");
    w->Text9->setText("48");
    click(w->Option2);
    click(w->Command2);
    EXPECT_EQ(w->Text3->text(), "31");
    EXPECT_EQ(w->Text1->text().left(6), "430594");
    click(w->Command3);
    EXPECT_EQ(stored().first().section(u'|', 4, 5), "31|E");

    // Salir ends modifying and keeps the boxes.
    click(w->Command4);
    EXPECT_FALSE(w->Frame2->isEnabled());
    EXPECT_FALSE(w->Frame5->isVisible());
    EXPECT_TRUE(w->Toolbar1->isEnabled("c3"));
    EXPECT_EQ(w->Text3->text(), "31");

    // "c5" closes with its status text.
    click(w->Toolbar1, "c5");
    EXPECT_TRUE(w.isNull() || w->isUnloaded());
    EXPECT_EQ(texto->text(), "Mantenimiento de P.de Suelta");
}

TEST_F(Conversion, EmptyOrWrongBoxesChangeNothing)
{
    open("440000", 4470000, "", "E");
    // A zone handed over empty: no geographic values, no message.
    EXPECT_EQ(geographic(), QStringList({"", "", "", "", "", ""}));
    EXPECT_TRUE(w->Option2->isChecked());
    EXPECT_EQ(ui::testing::record().msgBoxes.size(), 0);
    click(w->Toolbar1, "c3");
    click(w->Command1);
    EXPECT_EQ(lastBox().text, "El Huso no es un número");
    EXPECT_EQ(geographic(), QStringList({"", "", "", "", "", ""}));

    // Both a longitude and a latitude box empty: only the longitude is asked for.
    click(w->Command2);
    EXPECT_EQ(lastBox().text, "Rellene la Lonjitud");
    EXPECT_EQ(focused(w), "Text4");
    for (QLineEdit* b : {w->Text4, w->Text5, w->Text6})
        b->setText("3");
    click(w->Command2);
    EXPECT_EQ(lastBox().text, "Rellene la Latitud");
    EXPECT_EQ(focused(w), "Text7");
    for (QLineEdit* b : {w->Text7, w->Text8})
        b->setText("40");
    w->Text9->setText("x");
    click(w->Command2);
    EXPECT_EQ(lastBox().text, "La Latitud no es un número");
    EXPECT_EQ(w->Text1->text(), "440000");

    // Aceptar with a zone that is no number stores nothing.
    click(w->Command3);
    EXPECT_EQ(lastBox().text, "El Huso no es un número");
    EXPECT_EQ(stored().first(), "Madrid|Madrid|440000|4470000|30|O|1|Fondo|nota");

    // The point deleted meanwhile: nothing is written.
    w->Text3->setText("30");
    const common::ShownRow point = listed(row);
    db->exec("delete from psuelta");
    click(w->Command3);
    EXPECT_EQ(lastBox().text, common::changedSinceShown(point));
    EXPECT_EQ(stored().size(), 0);
}

TEST_F(Conversion, CoordinatesNoPlaceHasAreRefused)
{
    // A point stored with an impossible northing opens without geographic values.
    open("440000", 1e20, "30", "O");
    EXPECT_EQ(geographic(), QStringList({"", "", "", "", "", ""}));
    EXPECT_EQ(ui::testing::record().msgBoxes.size(), 0);
    click(w->Toolbar1, "c3");

    const struct {
        QStringList plane;  // X, Y, zone
        const char* message;
    } toGeographic[] = {
        {{"1e20", "4470000", "30"},
         "La Abcisa ( X ) tiene que estar entre -20.000.000 y 20.000.000 metros (se ha leído 1E+20)"},
        {{"440000", "4481375.73.5", "30"}, "La Ordenada ( Y ) no es un número"},
        {{"440000", "44813757.3", "30"},
         "La Ordenada ( Y ) tiene que estar entre -10.000.000 y 10.000.000 metros (se ha leído 44.813.757,3)"},
        {{"440000", "4470000", "61"}, "El Huso tiene que ser un número entero entre 1 y 60 (se ha leído 61)"},
        {{"440000", "4470000", "1e300"}, "El Huso tiene que ser un número entero entre 1 y 60 (se ha leído 1E+300)"},
        {{"440000", "4470000", "30,5"}, "El Huso tiene que ser un número entero entre 1 y 60 (se ha leído 30,5)"},
    };
    for (const auto& c : toGeographic) {
        w->Text1->setText(c.plane[0]);
        w->Text2->setText(c.plane[1]);
        w->Text3->setText(c.plane[2]);
        click(w->Command1);
        EXPECT_EQ(lastBox().text, c.message);
        EXPECT_EQ(geographic(), QStringList({"", "", "", "", "", ""}));
    }

    const struct {
        QStringList geographic;  // longitude and latitude: degrees, minutes, seconds
        const char* message;
    } toPlane[] = {
        {{"181", "0", "0", "40", "0", "0"}, "La Lonjitud no puede pasar de 180 grados (se ha leído 181° 0′ 0″)"},
        {{"180", "0", "1", "40", "0", "0"}, "La Lonjitud no puede pasar de 180 grados (se ha leído 180° 0′ 1″)"},
        // Seconds typed with a point that groups thousands there are far too many: told, not moved.
        {{"3", "41", "12.345", "40", "0", "0"},
         "Los minutos y los segundos de la Lonjitud tienen que ser menores de 60 (se ha leído 3° 41′ 12.345″)"},
        {{"3", "41", "12", "40", "-5", "0"},
         "Los minutos y los segundos de la Latitud tienen que ser menores de 60 (se ha leído 40° -5′ 0″)"},
        {{"3", "0", "0", "1e300", "0", "0"}, "La Latitud no puede pasar de 90 grados (se ha leído 1E+300° 0′ 0″)"},
        {{"3", "0", "0", "90", "0", "0.5"}, "La Latitud no puede pasar de 90 grados (se ha leído 90° 0′ 0,5″)"},
    };
    QLineEdit* const boxes[] = {w->Text4, w->Text5, w->Text6, w->Text7, w->Text8, w->Text9};
    for (const auto& c : toPlane) {
        for (int i = 0; i < 6; ++i)
            boxes[i]->setText(c.geographic[i]);
        click(w->Command2);
        EXPECT_EQ(lastBox().text, c.message);
    }

    // Aceptar stores no impossible X or Y.
    w->Text1->setText("440000");
    w->Text2->setText("1e20");
    w->Text3->setText("30");
    click(w->Command3);
    EXPECT_EQ(lastBox().text, "La Ordenada ( Y ) tiene que estar entre -10.000.000 y 10.000.000 metros (se ha leído "
                              "1E+20)");
    EXPECT_EQ(stored().first(), "Madrid|Madrid|440000|4470000|30|O|1|Fondo|nota");

    // Nor a zone no grid has, though its conversion would refuse it too.
    w->Text2->setText("4470000");
    const QString noZone = "El Huso tiene que ser un número entero entre 1 y 60 (se ha leído %1)";
    const std::pair<const char*, QString> zones[] = {
        {"1e20", noZone.arg("1E+20")},
        {"-1e20", noZone.arg("-1E+20")},
        {"1e308", noZone.arg("1E+308")},
        {"99999999999", noZone.arg("99.999.999.999")},
        {"0", noZone.arg("0")},
        {"30,5", noZone.arg("30,5")},
        {"30.000", noZone.arg("30.000")},
        {"nan", "El Huso no es un número"},
        {"inf", "El Huso no es un número"},
    };
    for (const auto& [zone, message] : zones) {
        w->Text3->setText(zone);
        click(w->Command3);
        EXPECT_EQ(lastBox().text, message) << zone;
    }
    EXPECT_EQ(stored().first(), "Madrid|Madrid|440000|4470000|30|O|1|Fondo|nota");
}

// "Cambio de Huso" carries the point shown into the chosen zone: the same place on that zone's
// grid (by an independent projection: 949451.752, 4483230.638 in zone 29; -69557.362,
// 4491409.207 in zone 31), so its latitude and longitude stay what they were.
TEST_F(Conversion, ZoneChangeCarriesThePointIntoTheChosenZone)
{
    open("440000,00", 4470000, "30", "O");
    EXPECT_EQ(w->vhuso->value(), 30);
    click(w->Toolbar1, "c3");
    click(w->Chuso);
    EXPECT_TRUE(w->vhuso->isEnabled());
    w->vhuso->setValue(29);
    EXPECT_EQ(w->Text3->text(), "29");
    EXPECT_NEAR(vb::CDbl(w->Text1->text()), 949451.752, 0.5) << w->Text1->text().toStdString();
    EXPECT_NEAR(vb::CDbl(w->Text2->text()), 4483230.638, 0.5) << w->Text2->text().toStdString();
    click(w->Command1);
    EXPECT_EQ(geographic(), QStringList({"3", "42", "24,42", "40", "22", "39,84"}));
    // After Salir the ticked box still lets the scroll bar change the zone.
    click(w->Command4);
    w->vhuso->setValue(31);
    EXPECT_EQ(w->Text3->text(), "31");
    EXPECT_NEAR(vb::CDbl(w->Text1->text()), -69557.362, 0.5) << w->Text1->text().toStdString();
    EXPECT_NEAR(vb::CDbl(w->Text2->text()), 4491409.207, 0.5) << w->Text2->text().toStdString();
    // Back into zone 30: where it started, within centimetres.
    w->vhuso->setValue(30);
    EXPECT_NEAR(vb::CDbl(w->Text1->text()), 440000, 0.05);
    EXPECT_NEAR(vb::CDbl(w->Text2->text()), 4470000, 0.05);
    // Aceptar stores the point as carried.
    click(w->Toolbar1, "c3");
    w->vhuso->setValue(29);
    click(w->Command3);
    EXPECT_EQ(field(row, "huso").toText(), "29");
    EXPECT_EQ(field(row, "coordx").toNumber(), vb::CDbl(w->Text1->text()));
    // Unticked, the bar changes nothing.
    click(w->Chuso);
    w->vhuso->setValue(28);
    EXPECT_EQ(w->Text3->text(), "29");
    // Escape closes without a status text.
    press(w, Qt::Key_Escape);
    EXPECT_TRUE(w.isNull() || w->isUnloaded());
    EXPECT_EQ(texto->text(), "");
}

// The bar stands at the zone shown, so that one step goes to the next zone; boxes that hold no
// point are told and kept.
TEST_F(Conversion, ZoneChangeStartsFromTheZoneShown)
{
    open("547687,12", 4801304.01, "29", "O");
    EXPECT_EQ(w->vhuso->value(), 29);
    click(w->Toolbar1, "c3");
    click(w->Chuso);
    w->vhuso->setValue(30);
    EXPECT_EQ(w->Text3->text(), "30");
    const QStringList carried{w->Text1->text(), w->Text2->text()};
    // A zone typed by hand moves the bar to it, without carrying anything.
    w->Text3->selectAll();
    QTest::keyClicks(w->Text3, "31");
    EXPECT_EQ(w->vhuso->value(), 31);
    EXPECT_EQ(QStringList({w->Text1->text(), w->Text2->text()}), carried);
    // A box without a number: told, no box changes, the bar back at the zone shown.
    w->Text1->setText("abc");
    w->vhuso->setValue(30);
    EXPECT_EQ(lastBox().text, "La Abcisa ( X ) no es un número");
    EXPECT_EQ(w->Text1->text(), "abc");
    EXPECT_EQ(w->Text3->text(), "31");
    EXPECT_EQ(w->vhuso->value(), 31);
    w->Text1->setText(carried[0]);
    w->Text3->setText("0");
    w->vhuso->setValue(29);
    EXPECT_EQ(lastBox().text, "El Huso tiene que ser un número entero entre 1 y 60 (se ha leído 0)");
    EXPECT_EQ(w->Text1->text(), carried[0]);
}

}  // namespace
