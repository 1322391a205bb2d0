// Values that every window shows and every listing prints alike: a velocity (and a flight's
// minutes) with two decimals, and a sex as one letter, Sin Sexo as S and counted apart.

#include "common/figures.h"
#include "common/sexes.h"
#include "common/variables.h"
#include "pairs/Lmmacho.h"
#include "pairs/Parejas.h"
#include "pairs/reports.h"
#include "pedigree/Pedigri.h"
#include "pedigree/history.h"
#include "pedigree/printedtree.h"
#include "pedigree/tree.h"
#include "platform/print/printer.h"
#include "platform/ui/listview.h"
#include "races/printouts.h"
#include "register/impficha.h"
#include "results/DatosConcur.h"
#include "results/imprconcur.h"
#include "support/found.h"
#include "support/program_folder.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QCheckBox>
#include <QPushButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace testsupport;

// Member name written into config by SetUp and passed to each printing routine.
const QString kSocio = QStringLiteral("Juan Pérez");

// Shows a window, waits until it is active and runs the posted events, so whatever it loads on
// showing is done before the test reads it. Returns the same pointer so it can be chained after
// ui::load.
template <class Window>
Window* shown(Window* w)
{
    w->show();
    EXPECT_TRUE(ui::testing::waitActive(w));
    runPosted();
    return w;
}

// What the recording printer got, as one text.
QString printed()
{
    return print::recording()->lines().join(u'\n');
}

// Each test gets its own program folder with a config row holding kSocio and salto "66". db stays
// open for the inserts and checks.
class ShownValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = folder.open();
        insertRow(*db, "config", {{"socio", kSocio}, {"salto", "66"}});
    }
    testsupport::ProgramFolder folder;
    std::shared_ptr<db::Database> db;
};

TEST(SexLetter, OneLetterForEveryStoredSex)
{
    // sexLetter ignores case and surrounding blanks, and gives a letter only for the whole word or
    // its single letter. "Mach" and "Sin" give an empty letter.
    const std::pair<const char*, const char*> cases[] = {
        {"Macho", "M"},   {"MACHO", "M"},       {" macho ", "M"}, {"M", "M"},   {"Hembra", "H"}, {"HEMBRA", "H"},
        {"h", "H"},       {"Sin Sexo", "S"},    {"SIN SEXO", "S"}, {"S", "S"},  {"", ""},        {"Mach", ""},
        {"Sin", ""},
    };
    for (const auto& [stored, letter] : cases)
        EXPECT_EQ(common::sexLetter(stored), letter) << stored;

    // Of the five sexes counted, one is male and two are female ("Hembra" and "HEMBRA"). "Sin
    // Sexo" and the empty sex both count as unsexed, which makes two.
    common::SexCounts counts;
    for (const char* sex : {"Macho", "Hembra", "HEMBRA", "Sin Sexo", ""})
        counts.add(sex);
    EXPECT_EQ((std::array{counts.males, counts.females, counts.unsexed}), (std::array{1, 2, 2}));
}

// A velocity and a flight's minutes stored unrounded (as the update pass and the clock sheet
// store them) read with two decimals in every window and listing that shows them; what is
// stored keeps every decimal.
TEST_F(ShownValues, NoVelocityIsShownOrPrintedWithMoreThanTwoDecimals)
{
    insertRow(*db, "Palomas", {{"panilla", "24-1"}, {"pais", "ESP"}, {"psexo", "Macho"}, {"pestado", "Disponible"}});
    insertRow(*db, "Palomas", {{"panilla", "24-2"}, {"pais", "ESP"}, {"psexo", "Hembra"}, {"pestado", "Disponible"}});
    insertRow(*db, "Psuelta", {{"suelta", "Toledo"}, {"distancia", 300000}});
    // Released today (15/06/2026): the desk clocks.
    insertRow(*db, "concurso", {{"codigo", "7"}, {"suelta", "Toledo"}, {"fsuelta", QDate(2026, 6, 15)},
                                {"hsuelta", "07:30"}, {"dias", "1"}, {"amanecer", "07:00"}, {"atardecer", "21:00"},
                                {"palomar", 12}, {"club", 140}, {"feder", 2500}, {"tipo", "Social"}});
    // tireal and velocidad are stored with every decimal, so each place that shows them must
    // round. 772.653917334978 should read 772,65, with a comma as the decimal separator.
    insertRow(*db, "coldeta", {{"codigo", "7"}, {"anilla", "24-1"}, {"comprobacion", "13:03:20"}, {"dia", "1"},
                               {"tireal", 333.333333333333}, {"velocidad", 772.653917334978}, {"distancia", 300000},
                               {"desig1", 1}, {"desig2", "2"}, {"desig3", "3"}});

    std::vector<std::pair<QString, QString>> places;  // where, what it shows

    auto* desk = shown(ui::load<DatosConcur>(nullptr));
    choose(desk->Combo1, "2026");
    // Columns 4 and 5 of the desk's list are joined into one text so the final loop can search it
    // like the printouts.
    places.push_back({"desk's list", column(desk->ListView1, 4).join(u' ') + u' ' + column(desk->ListView1, 5).join(u' ')});
    press(desk, Qt::Key_3, Qt::ControlModifier);  // the listed line opened for a change
    places.push_back({"desk's boxes of a listed line", desk->Text24->text() + u' ' + desk->Text10->text()});
    focus(desk->Text21);
    press(desk, Qt::Key_Return);
    press(desk, Qt::Key_1, Qt::ControlModifier);  // a new line: its figures as computed
    // Ring 24-2, time 101510 and day 1 are typed, each confirmed with Return and its posted work
    // run, so the desk computes the new line's figures.
    for (const auto& [box, typed] : {std::pair{desk->Text21, "24-2"}, {desk->Text22, "101510"}, {desk->Text23, "1"}}) {
        typeInto(box, typed);
        press(desk, Qt::Key_Return);
        runPosted();
    }
    places.push_back({"desk's boxes of a new line", desk->Text24->text() + u' ' + desk->Text10->text()});
    // From the release at 07:30 to 10:15:10 is 165 + 10/60 = 165.1667 minutes, rounded to two
    // decimals.
    EXPECT_EQ(desk->Text24->text(), "165,17");  // 2 h 45 min 10 s
    click(desk->cancelar);
    // The recording is cleared before Ctrl+8, so printed() returns only the race listing.
    print::recording()->clear();
    press(desk, Qt::Key_8, Qt::ControlModifier);
    places.push_back({"race listing", printed()});
    // Unloading and running posted events lets the desk finish closing before the pedigree window
    // opens.
    desk->unload();
    runPosted();

    auto* pedigree = shown(new Pedigri);
    typeInto(pedigree->Text2, "24-1");
    tab();
    click(pedigree->Historial);
    places.push_back({"pedigree's history", column(pedigree->ListView1, 5).join(u' ')});
    pedigree->unload();
    runPosted();

    // Runs one printing routine against a cleared recording. Its result must be true, and what it
    // printed is kept under the given name.
    const auto print = [&](const QString& where, const std::function<bool()>& listing) {
        print::recording()->clear();
        EXPECT_TRUE(listing()) << where.toStdString();
        places.push_back({where, printed()});
    };
    print("card", [&] {
        registro::FichaCard card;
        card.country = QStringLiteral("ESP");
        card.ring = QStringLiteral("24-1");
        return registro::impficha(print::printer(), *db, card, testsupport::registerRow(*db, card.ring), kSocio, "66");
    });
    // The flights of 24-1 are read once and shared by the printed history and the pedigree
    // printout.
    const std::vector<pedigree::Flight> flights = pedigree::flightHistory(*db, "24-1").flights;
    print("printed history", [&] { return pedigree::imphist(print::printer(), flights, "ESP 24-1", kSocio); });
    print("pedigree with its history", [&] {
        return pedigree::imppedig(print::printer(), found(pedigree::lookUp(*db, "24-1"), "the tree of 24-1"), {kSocio, {}, {}, {}}, flights);
    });
    print("race printout", [&] { return races::imprimecon(print::printer(), *db, "7", "Toledo", kSocio, "66"); });

    // A digit, a comma and three more digits mark a value shown with more than two decimals.
    const QRegularExpression moreThanTwo(QStringLiteral("\\d,\\d{3}"));
    for (const auto& [where, text] : places) {
        EXPECT_FALSE(text.contains(moreThanTwo)) << where.toStdString() << ":\n" << text.toStdString();
        // The new line's figures come from 24-2's typed time rather than the stored velocity, so
        // only the other places must contain 772,65.
        if (!where.contains(u"new line")) {
            EXPECT_TRUE(text.contains(u"772,65")) << where.toStdString() << ":\n" << text.toStdString();
        }
    }
    // The stored velocity must come back unchanged, so the rounding happens only when a value is
    // shown or printed.
    EXPECT_EQ(db->scalar("select velocidad from coldeta where anilla = '24-1'").toNumber(), 772.653917334978);
}

// A pigeon stored "Sin Sexo" is S wherever a letter stands for the sex, and is neither a male
// nor a female where children are counted.
TEST_F(ShownValues, SinSexoIsShownAndCountedAsS)
{
    // Each pigeon is Viajera and Disponible. 24-1, 24-2 and 24-5 are children of pair 20-1 and
    // 20-2, one of each sex.
    const auto pigeon = [&](const char* ring, const char* sex, const char* father = "", const char* mother = "") {
        insertRow(*db, "Palomas", {{"panilla", ring}, {"pais", "ESP"}, {"psexo", sex}, {"pestado", "Disponible"},
                                   {"ptipo", "Viajera"}, {"ppadre", father}, {"pmadre", mother}});
    };
    pigeon("20-1", "Macho");
    pigeon("20-2", "Hembra");
    pigeon("24-1", "Macho", "20-1", "20-2");
    pigeon("24-2", "Hembra", "20-1", "20-2");
    pigeon("24-5", "Sin Sexo", "20-1", "20-2");
    insertRow(*db, "Parejas", {{"numero", "1"}, {"inicialp", "ESP"}, {"anillap", "20-1"}, {"inicialm", "ESP"},
                               {"anillam", "20-2"}});

    auto* pairs = shown(ui::load<Parejas>(nullptr));
    EXPECT_EQ(column(pairs->ListView2, 1), QStringList({"M", "H", "S"}));
    // The first counter shows the 3 children raised and the next two show one male and one female.
    // The unsexed child is counted only in SinSexo.
    EXPECT_EQ((QStringList{pairs->counters[0]->text(), pairs->counters[1]->text(), pairs->counters[2]->text(),
                           pairs->SinSexo->text()}),
              QStringList({"3", "1", "1", "1"}));
    press(pairs, Qt::Key_7, Qt::ControlModifier);
    const QStringList pairPrintout = print::recording()->lines();
    // In the pair printout, 24-5's line shows S in each of its sex columns.
    EXPECT_TRUE(pairPrintout.contains("   ESP 24-5    S       " + QString(12, u' ') + "  S     S"))
        << pairPrintout.join(u'\n').toStdString();
    // indexOf with a regular expression gives the summary's line index or -1, hence the assertion
    // before it is used.
    const int counts = int(pairPrintout.indexOf(QRegularExpression("^   Resumen : Criada : 3 .*")));
    ASSERT_GE(counts, 0);
    EXPECT_TRUE(pairPrintout[counts].contains("Machos : 1      Hembras : 1  "));
    // The count of no sex stands under Hembras, its figure under theirs.
    const QString unsexed = pairPrintout.value(counts + 1);
    EXPECT_EQ(unsexed.trimmed(), "Sin Sexo : 1");
    EXPECT_EQ(unsexed.indexOf(u'1'), pairPrintout[counts].indexOf(u'1', pairPrintout[counts].indexOf(u"Hembras")));
    pairs->unload();
    runPosted();

    common::vars().wform = QStringLiteral("Mejor Macho");
    auto* best = shown(ui::load<Lmmacho>(nullptr));
    EXPECT_EQ(column(best->ListView2, 1), QStringList({"M", "H", "S"}));
    print::recording()->clear();
    press(best, Qt::Key_I, Qt::ControlModifier);
    // Exactly one printed line must start with blanks, then S and ring 24-5.
    EXPECT_TRUE(print::recording()->lines().filter(QRegularExpression("^ +S  24-5 ")).size() == 1) << printed().toStdString();
    best->unload();
    runPosted();

    print::recording()->clear();
    // For male 20-1 with female 20-2, the listing must show 24-5 with S before its state.
    ASSERT_TRUE(pairs::imprimecony(print::printer(), *db, {pairs::SpouseMode::MaleWithFemales, "20-1", {}, {}, {"20-2"}},
                                   kSocio, "66"));
    EXPECT_TRUE(print::recording()->lines().filter(QRegularExpression("24-5 .* S {5}Disponible")).size() == 1)
        << printed().toStdString();

    print::recording()->clear();
    results::ListingRow row;
    // The row carries the sex as stored; imprconcur must print only the letter S after the ring.
    row.anilla = QStringLiteral("24-5");
    row.sexo = QStringLiteral("Sin Sexo");
    ASSERT_TRUE(results::imprconcur(print::printer(), {kSocio, "7", "Toledo", "", "", "", "", "", ""}, {row}));
    EXPECT_TRUE(print::recording()->lines().filter(QRegularExpression("24-5 +S ")).size() == 1) << printed().toStdString();
}

}  // namespace
