/*
 * GUI tests for the register window's flights viewer (Vuelop) and children viewer (Hijosp), and
 * for the flight kilometres that every reader of a pigeon's lines must agree on. The Viewers::view
 * helper selects a pigeon in the register list and arms a check for when the named form shows. It
 * then opens the viewer by toolbar button or Ctrl key, and afterwards verifies the form is gone
 * and the register's buttons are enabled again. Flights, Children and FlightKilometres each seed
 * pigeons, release points, races and result lines in SetUp before opening the register.
 * FlightKilometres also saves lines through the results desk and the clock sheet.
 */
#include "register/Hijosp.h"
#include "register/Vuelop.h"

#include "common/race.h"
#include "pedigree/history.h"
#include "platform/print/printer.h"
#include "platform/sys/sys.h"
#include "register/impficha.h"
#include "register/resumen.h"
#include "register_window.h"
#include "results/clockimport.h"
#include "results/deskrace.h"
#include "support/found.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace registertest;
using namespace testsupport;

namespace {

// Collects the text of each box in the order the container gives them; boxes must yield QLineEdit
// pointers.
QStringList texts(const auto& boxes)
{
    QStringList t;
    for (QLineEdit* b : boxes)
        t << b->text();
    return t;
}

// The viewers open over the register, which disabled nine of its buttons for them.
class Viewers : public RegisterWindowTest {
protected:
    // Opens a viewer with the register's button (or Ctrl key) for the pigeon at position,
    // runs `inside` on it, and returns once it has closed.
    template <class Viewer>
    void view(const char* name, const QString& key, Qt::Key ctrlKey, int position, bool byKey,
              std::function<void(Viewer*)> inside)
    {
        // Positions are 1-based in the register's list, so the viewer opens on that pigeon.
        clickItem(w->ListView1, position);
        // Armed before the click or key press, so the checks and `inside` run while the viewer is
        // up.
        whenUp(QString::fromLatin1(name), [&](QWidget* v) {
            // While a viewer is open only p10 and p12 remain enabled.
            EXPECT_EQ(enabledButtons(w->Toolbar1), QStringList({"p10", "p12"}));
            inside(static_cast<Viewer*>(v));
        });
        if (byKey)
            press(w, ctrlKey, Qt::ControlModifier);
        else
            QTest::mouseClick(w->Toolbar1->buttonWidget(key), Qt::LeftButton);
        // Delivers posted events so the viewer's closing is complete before the form lookup and
        // the button check.
        runPosted();
        EXPECT_EQ(ui::findForm(QString::fromLatin1(name)), nullptr);
        EXPECT_EQ(enabledButtons(w->Toolbar1), kAllButtons);
    }

    // Set by each fixture's SetUp through openRegister.
    Palomas1* w = nullptr;
};

class Flights : public Viewers {
protected:
    // Distances are in metres and shown in kilometres: 350000 as "350", 350500 as "350,5", 456 as
    // "0,456". Race 2's "ÁVILA" still finds the "Ávila" point. Race 4's "Nada" has no point, so it
    // shows no distance, and race 9 has no race row at all.
    void SetUp() override
    {
        Viewers::SetUp();
        pigeon("25-7", {{"paño", "2025"}});
        pigeon("26-1", {{"paño", "2026"}});
        insert("Psuelta", {{"suelta", "Cáceres"}, {"distancia", 350000}});
        insert("Psuelta", {{"suelta", "Ávila"}, {"distancia", 350500}});
        insert("Psuelta", {{"suelta", "Tarifa"}, {"distancia", 456}});
        insert("concurso", {{"codigo", "1"}, {"suelta", "Cáceres"}, {"tipo", "Entrenamiento"}, {"fsuelta", QDate(2026, 4, 5)}});
        insert("concurso", {{"codigo", "2"}, {"suelta", "ÁVILA"}, {"tipo", "Social"}});
        insert("concurso", {{"codigo", "3"}, {"suelta", "Tarifa"}, {"tipo", "Nac/Feder"}});
        insert("concurso", {{"codigo", "4"}, {"suelta", "Nada"}, {"tipo", "Nac/Fed"}});
        insert("concurso", {{"codigo", "5"}, {"suelta", "Tarifa"}, {"tipo", "entrenamiento"}});
        result("1", "25-7", {{"comprobacion", "10:11:12"}, {"desig1", 3}, {"desig2", "3"}, {"desig3", "0"}});
        result("2", "25-7", {{"comprobacion", "00:00:00"}, {"desig2", "0"}, {"desig3", "12"}});
        result("3", "25-7", {{"comprobacion", ""}, {"desig2", ""}});
        result("4", "25-7", {{"desig2", " "}});
        result("5", "25-7", {{"comprobacion", "08:00:00"}});
        result("9", "25-7", {{"comprobacion", "08:00:00"}});
        insert("concurso", {{"codigo", "6"}, {"suelta", "Cáceres"}, {"tipo", "Social"}, {"fsuelta", QDate(2026, 12, 20)}});
        result("6", "25-7", {{"comprobacion", "00:00:00"}});
        // A line for another ring, which must not show among 25-7's flights.
        result("1", "25-8", {{"comprobacion", "08:00:00"}});
        w = openRegister();
    }
};

TEST_F(Flights, ListsEveryRaceWithItsCountsAndGivesTheButtonsBackOnSalir)
{
    // Position 1 is 25-7, opened with the p7 button.
    view<Vuelop>("Vuelop", "p7", Qt::Key_6, 1, false, [](Vuelop* v) {
        EXPECT_EQ(v->windowTitle(), "Vuelos Realizados por la Paloma 25-7");
        // Rows appear in the order the lines were entered (6 after 9), not by code. The state
        // column reads "Comprobada" for a clock time, "Extraviada" for "" or "00:00:00", and empty
        // when there is no clock time.
        const QStringList rows[] = {
            {"1", "Cáceres", "05/04/2026", "350", "Entrenamiento", "3", "3", "0", "Comprobada"},
            {"2", "ÁVILA", "", "350,5", "Social", "", "0", "12", "Extraviada"},
            {"3", "Tarifa", "", "0,456", "Nac/Feder", "", "", "", "Extraviada"},
            {"4", "Nada", "", "", "Nac/Fed", "", " ", "", ""},  // no clock time: no result yet
            {"5", "Tarifa", "", "0,456", "entrenamiento", "", "", "", "Comprobada"},
            {"9", "", "", "", "", "", "", "", "Comprobada"},
            {"6", "Cáceres", "20/12/2026", "350", "Social", "", "", "", ""},  // not flown yet
        };
        ASSERT_EQ(v->ListView1->count(), 7);
        for (int r = 0; r < 7; ++r) {
            QStringList shown{v->ListView1->text(r + 1)};
            for (int s = 1; s <= 8; ++s)
                shown << v->ListView1->subItem(r + 1, s);
            EXPECT_EQ(shown, rows[r]) << "row " << r + 1;
            EXPECT_EQ(v->ListView1->tag(r + 1), rows[r][0]);
        }
        // Flights, training, social, federation (both spellings), club and federation placings.
        EXPECT_EQ(texts(v->Text1), QStringList({"7", "1", "2", "2", "1", "1"}));
        // Command2 is enabled only when there are rows, as the empty case shows.
        EXPECT_TRUE(v->Command2->isEnabled());
        EXPECT_FALSE(v->Frame1->isEnabled());
        click(v->Command1);
    });
}

TEST_F(Flights, ARingWithoutRacesShowsAnEmptyWindowAndTheCloseBoxGivesTheButtonsBack)
{
    // Position 2 is 26-1, opened with Ctrl+6.
    view<Vuelop>("Vuelop", "p7", Qt::Key_6, 2, true, [](Vuelop* v) {
        EXPECT_EQ(v->windowTitle(), "Vuelos Realizados por la Paloma 26-1");
        EXPECT_EQ(v->ListView1->count(), 0);
        // All six count boxes stay empty rather than showing zeros.
        EXPECT_EQ(texts(v->Text1), QStringList(6, QString()));
        EXPECT_FALSE(v->Command2->isEnabled());
        press(v, Qt::Key_Escape);  // does nothing
        EXPECT_FALSE(v->isUnloaded());
        v->close();
    });
}

class Children : public Viewers {
protected:
    void SetUp() override
    {
        Viewers::SetUp();
        // Children are found by ppadre for a male and by pmadre for a hen. 24-1 has 25-1, 25-2 and
        // 25-3, and 24-3 has 25-5 and 25-6.
        pigeon("24-1", {{"psexo", "Macho"}, {"paño", "2024"}});
        pigeon("24-2", {{"psexo", "Hembra"}, {"paño", "2024"}});
        pigeon("24-3", {{"psexo", "MACHO"}, {"paño", "2024"}});
        pigeon("25-1", {{"psexo", "Macho"}, {"ppadre", "24-1"}, {"pmadre", "23-9"}, {"psnombre", "Rayo"},
                        {"pfechanac", QDate(2025, 3, 4)}, {"pcolor", "AZUL"}, {"pestirpe", "Janssen"}, {"paño", "2025"}});
        pigeon("25-2", {{"psexo", "Hembra"}, {"ppadre", "24-1"}, {"pmadre", "23-8"}, {"pcolor", "ROJA"}, {"paño", "2025"}});
        pigeon("25-3", {{"psexo", "Sin Sexo"}, {"ppadre", "24-1"}, {"pestado", "Muerta"}, {"paño", "2025"}});
        pigeon("25-4", {{"psexo", "Hembra"}, {"ppadre", "22-2"}, {"pmadre", "24-2"}, {"paño", "2025"}});
        pigeon("25-5", {{"ppadre", "24-3"}, {"pmadre", "24-3"}, {"paño", "2025"}});
        pigeon("25-6", {{"psexo", "Hembra"}, {"ppadre", "24-3"}, {"pmadre", "23-7"}, {"paño", "2025"}});
        // 25-1's kilometres: 700 + 800 metres give "1,5". The line with no distance adds nothing,
        // and the unclocked line still counts.
        result("1", "25-1", {{"distancia", 700}});
        result("2", "25-1", {{"distancia", 800}, {"comprobacion", ""}});
        result("3", "25-1");
        w = openRegister();
    }

    // Label3 names the other parent. Then colour, strain, kilometres and that parent's ring of the
    // selected child.
    static QStringList detail(const Hijosp* h)
    {
        return {h->Label3->text(), h->Text1[0]->text(), h->Text1[1]->text(), h->Text1[5]->text(), h->Text1[6]->text()};
    }
    // Total children, males, hens and the Sin Sexo box.
    static QStringList counts(const Hijosp* h)
    {
        return {h->Text1[2]->text(), h->Text1[3]->text(), h->Text1[4]->text(), h->SinSexo->text()};
    }
};

TEST_F(Children, AMalesChildrenWithCountsAndTheDetailFollowingTheSelection)
{
    view<Hijosp>("Hijosp", "p8", Qt::Key_7, 1, false, [](Hijosp* h) {
        EXPECT_EQ(h->windowTitle(), "Hijos de la Paloma nº: 24-1");
        ASSERT_EQ(h->ListView1->count(), 3);
        EXPECT_EQ(QStringList({h->ListView1->text(1), h->ListView1->subItem(1, 1), h->ListView1->subItem(1, 2),
                               h->ListView1->subItem(1, 3), h->ListView1->subItem(1, 4), h->ListView1->subItem(1, 5)}),
                  QStringList({"25-1", "Rayo", "04/03/25", "Macho", "Janssen", "Disponible"}));
        // Sin Sexo counts apart, never as a hen.
        EXPECT_EQ(counts(h), QStringList({"3", "1", "1", "1"}));
        // The first child is selected on opening, so its detail is already shown.
        EXPECT_EQ(detail(h), QStringList({"Madre", "AZUL", "Janssen", "1,5", "23-9"}));

        // The arrows stop at the ends; any key that moves the selection brings its detail.
        QTest::keyClick(h->ListView1, Qt::Key_Up);
        EXPECT_EQ(detail(h)[4], "23-9");
        QTest::keyClick(h->ListView1, Qt::Key_Down);
        // Down moves to 25-2, whose mother is 23-8 and which has no flights.
        EXPECT_EQ(detail(h), QStringList({"Madre", "ROJA", "", "0", "23-8"}));
        QTest::keyClick(h->ListView1, Qt::Key_End);
        EXPECT_EQ(detail(h), QStringList({"Madre", "", "", "0", ""}));
        QTest::keyClick(h->ListView1, Qt::Key_Down);
        // Down at the last row keeps the selection on the third child.
        EXPECT_EQ(h->ListView1->selectedIndex(), 3);
        EXPECT_EQ(detail(h), QStringList({"Madre", "", "", "0", ""}));
        clickItem(h->ListView1, 1);
        EXPECT_EQ(detail(h)[1], "AZUL");
        click(h->Command1);
    });
}

TEST_F(Children, AHensChildrenByTheMotherAndAMaleInCapitalsByTheFather)
{
    // The register's list: 24-1, 24-2, 24-3, then the children.
    view<Hijosp>("Hijosp", "p8", Qt::Key_7, 2, true, [](Hijosp* h) {
        ASSERT_EQ(h->ListView1->count(), 1);
        EXPECT_EQ(h->ListView1->text(1), "25-4");
        EXPECT_EQ(detail(h), QStringList({"Padre", "", "", "0", "22-2"}));
        // 25-4 is a hen, so one child, no males, one hen.
        EXPECT_EQ(counts(h), QStringList({"1", "0", "1", "0"}));
        h->close();
    });
    // A sex in capitals (as the clock sheet stores it) is a male's: his children by the father's
    // ring, as the card counts them.
    view<Hijosp>("Hijosp", "p8", Qt::Key_7, 3, false, [this](Hijosp* h) {
        ASSERT_EQ(h->ListView1->count(), 2);
        EXPECT_EQ(detail(h), QStringList({"Madre", "", "", "0", "24-3"}));
        // 25-6 is a hen, and 25-5 has no sex and counts under Sin Sexo. The register's own card
        // shows the same 2 in Text12.
        EXPECT_EQ(counts(h), QStringList({"2", "0", "1", "1"}));
        EXPECT_EQ(w->Text12->text(), "2");
        h->close();
    });
}

TEST_F(Children, APigeonWithoutChildren)
{
    // Position 5 is 25-2, which is nobody's parent.
    view<Hijosp>("Hijosp", "p8", Qt::Key_7, 5, false, [](Hijosp* h) {
        EXPECT_EQ(h->windowTitle(), "Hijos de la Paloma nº: 25-2");
        EXPECT_EQ(h->ListView1->count(), 0);
        EXPECT_EQ(h->Label3->text(), "Padre/Madre");
        for (QLineEdit* box : h->Text1)
            EXPECT_EQ(box->text(), "");
        EXPECT_FALSE(h->Command2->isEnabled());
        // With no rows, a key press leaves the label at its neutral text.
        QTest::keyClick(h->ListView1, Qt::Key_Down);
        EXPECT_EQ(h->Label3->text(), "Padre/Madre");
        h->close();
    });
}

// A flight's kilometres are one figure wherever they are read: a line saved by the results desk
// or by the clock sheet keeps the distance its velocity was flown over, even once its release
// point is measured again; a line stored without one (an older loft's: no value, or 0) reads
// its race's release point.
class FlightKilometres : public Viewers {
protected:
    void SetUp() override
    {
        Viewers::SetUp();
        pigeon("24-1", {{"psexo", "Macho"}, {"paño", "2024"}});
        pigeon("25-1", {{"psexo", "Macho"}, {"ppadre", "24-1"}, {"paño", "2025"}});
        insert("Psuelta", {{"suelta", "Toledo"}, {"distancia", 150000}});
        // Toledo is 150 km and Ávila 200 km. Each race's release point is set by name.
        insert("Psuelta", {{"suelta", "Ávila"}, {"distancia", 200000}});
        const std::pair<const char*, const char*> races[] = {{"1", "Toledo"}, {"2", "Toledo"}, {"3", "Ávila"},
                                                             {"4", "Ávila"}};
        for (const auto& [code, point] : races)
            insert("concurso", {{"codigo", code}, {"suelta", QString::fromUtf8(point)}, {"fsuelta", QDate(2026, 5, 3)},
                                {"hsuelta", "07:30"}, {"dias", "1"}, {"amanecer", "07:00"}, {"atardecer", "21:00"}});
        // Builds the results desk's race for a code, as of the system's day.
        const auto deskRace = [&](const char* code) {
            return results::deskRace(*db, foundRace(*db, code), sys::today());
        };
        // Setup stops here unless the desk reports the arrival as saved.
        ASSERT_EQ(results::saveArrival(*db, deskRace("1"), {.anilla = "25-1", .comprobacion = "10:00:00", .dia = "1"}),
                  results::ArrivalSaved::Saved);
        // Race 2's line arrives through the clock sheet instead.
        results::grabahoja(*db, deskRace("2"),
                           {{1, "ESP", "25-1", "MACHO", "AZUL", "03/05/2026", "11:00:00", "123456"}}, "L-1");
        // Race 3 has no distance and race 4 a 0 distance, so both read Ávila's 200 km. Races 1 and
        // 2 keep 150 despite the later update: 150 + 150 + 200 + 200 = 700 km.
        result("3", "25-1", {{"comprobacion", "12:00:00"}, {"velocidad", 800}});
        result("4", "25-1", {{"comprobacion", "12:30:00"}, {"velocidad", 750}, {"distancia", 0}});
        // Toledo measured again later: the lines flown from it keep their own distance.
        db->exec("update Psuelta set distancia = 999999 where suelta = 'Toledo'");
        w = openRegister();
    }
};

TEST_F(FlightKilometres, EveryReaderShowsTheDistanceTheLineWasFlownOver)
{
    // The card's summary holds metres: 700 km is 700000.
    EXPECT_EQ(registro::resumen(*db, rowOf("25-1"), "Macho", "24-1", "").metros, 700000);  // the card's summary

    registro::FichaCard card;
    card.ring = "25-1";
    ASSERT_TRUE(registro::impficha(print::printer(), *db, card, rowOf("25-1"), "Juan", "66"));
    EXPECT_TRUE(print::recording()->lines().contains("     Total de Km :  700 "))
        << print::recording()->lines().join('\n').toStdString();

    const pedigree::History history = pedigree::flightHistory(*db, "25-1");
    QStringList km;
    for (const pedigree::Flight& f : history.flights)
        km << f.km;
    EXPECT_EQ(km, QStringList({"150", "150", "200", "200"}));
    EXPECT_EQ(history.metres, 700000);
    EXPECT_EQ(common::flownMetres(*db, "25-1"), 700000);  // what the printed pedigree keeps

    // Position 2 is 25-1; column 3 is each flight's kilometres.
    view<Vuelop>("Vuelop", "p7", Qt::Key_6, 2, false, [](Vuelop* v) {
        QStringList shown;
        for (int r = 1; r <= v->ListView1->count(); ++r)
            shown << v->ListView1->subItem(r, 3);
        EXPECT_EQ(shown, QStringList({"150", "150", "200", "200"}));
        v->close();
    });
    // Position 1 is 24-1, whose only child is 25-1.
    view<Hijosp>("Hijosp", "p8", Qt::Key_7, 1, false, [](Hijosp* h) {
        EXPECT_EQ(h->Text1[5]->text(), "700");
        h->close();
    });
}

// An older loft may hold a flight's distance with a fraction of a metre: the pigeon's kilometres
// are one figure on the card, the pedigree's history, its father's children's viewer and the
// printouts, each flight counted in whole metres. Five flights of 390050,2 m are 1950,25 km, not
// 1950,251.
TEST_F(FlightKilometres, ThePigeonsTotalIsOneFigureWithFractionsOfAMetre)
{
    db->exec("delete from coldeta");
    for (const char* code : {"1", "2", "3", "4", "5"})
        result(code, "25-1", {{"comprobacion", "10:00:00"}, {"velocidad", 800}, {"distancia", 390050.2}});

    clickItem(w->ListView1, 2);
    // 5 × 390050 m = 1950250 m, which the register card shows with thousands grouped and three
    // decimals.
    EXPECT_EQ(w->Text11[1]->text(), "1.950,250");

    const pedigree::History history = pedigree::flightHistory(*db, "25-1");
    EXPECT_EQ(pedigree::kilometres(history.metres), "1950,25");
    EXPECT_EQ(history.flights.at(0).km, "390,05");
    ASSERT_TRUE(pedigree::imphist(print::printer(), history.flights, "ESP 25-1", "Juan"));
    // The printed history shows the total in whole kilometres.
    EXPECT_TRUE(print::recording()->lines().contains(" Kms recorido :  1950 "));

    view<Hijosp>("Hijosp", "p8", Qt::Key_7, 1, false, [](Hijosp* h) {
        EXPECT_EQ(h->Text1[5]->text(), "1950,25");
        h->close();
    });
}

}  // namespace
