/*
 * Tests for the best-pigeon listing. A fixture fills a fresh database with release points, races,
 * pigeons and flights. mejorPaloma is then checked for each category and year,
 * sortByClassifications for its numeric order, and the LMejorP window is driven by clicks through
 * listing, choosing a category and finding a ring. The texts and listRows helpers flatten each row
 * into one string, so a whole table is compared in a single expectation.
 */
#include "results/LMejorP.h"
#include "results/bestpigeon.h"

#include "common/variables.h"
#include "platform/db/database.h"
#include "platform/ui/listview.h"
#include "platform/ui/testing.h"
#include "platform/ui/windows.h"
#include "support/program_folder.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using results::Category;

// Release points at the category bounds and in each category, races of two years, and
// pigeons whose flights test one rule each. A code or a point's name stored twice counts by
// its first row.
class BestPigeonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own database from the program folder, so the rows below are the only
        // data the queries see.
        db = folder.open();
        struct Point {
            const char* name;
            db::Value metres;
        };
        // Distances are in metres. The null distance of SinDato makes 06-2's flight count 0.0 m.
        // Points exactly at 300000, 500000 and 700000 m appear in no single category in the
        // expected rows, only in Absoluta.
        const Point points[] = {
            {"Cero", 0.0},         {"Corta", 250000.5},  {"Tres", 300000.0}, {"Media", 400000.0},
            {"Cinco", 500000.0},   {"Larga", 600000.0},  {"Siete", 700000.0}, {"Lejos", 800000.0},
            {"SinDato", db::Value()}, {"CORTA", 999999.0},  // a second point of a name: not used
        };
        for (const auto& [name, metres] : points)
            db->exec("insert into psuelta (suelta, distancia) values (?, ?)", {name, metres});
        // X1's point is missing from psuelta, so its flight is counted nowhere. 06-2 shows one
        // flight, not two.
        const char* races[][3] = {
            {"V1", "Corta", "2026-04-05"}, {"V2", "Cero", "2026-04-12"},  {"V3", "Corta", "2025-05-01"},
            {"M1", "Media", "2026-05-03"}, {"F1", "Larga", "2026-06-01"}, {"G1", "Lejos", "2026-07-01"},
            {"B3", "Tres", "2026-05-10"},  {"B5", "Cinco", "2026-05-17"}, {"B7", "Siete", "2026-05-24"},
            {"X1", "NoExiste", "2026-05-30"}, {"N1", "SinDato", "2026-06-07"},
            {"v1", "Lejos", "2026-04-06"},  // a second race of a code: not used
        };
        for (const auto& r : races)
            db->exec("insert into concurso (codigo, suelta, fsuelta) values (?, ?, ?)", {r[0], r[1], QDate::fromString(r[2], Qt::ISODate)});
        const char* pigeons[][2] = {{"05-12", "Disponible"}, {"05-7", "Extraviada"}, {"06-1", "Disponible"},
                                    {"06-2", "Encestada"}, {"07-3", "Disponible"}, {"07-9", "Disponible"}};
        for (const auto& p : pigeons)
            db->exec("insert into palomas (panilla, pestado) values (?, ?)", {p[0], p[1]});
        // 05-12: Velocidad twice in 2026 (one at 0 m), once in 2025; classified in one.
        flight("V1", "05-12", "2");
        flight("V2", "05-12", " ");
        flight("V3", "05-12", "1");
        // 05-7: only at the bounds.
        flight("B3", "05-7", "1");
        flight("B5", "05-7", "1");
        flight("B7", "05-7", "0");
        // 06-1: each other category once; basketed, never clocked, no placing.
        flight("M1", "06-1", db::Value());
        flight("F1", "06-1", db::Value());
        flight("G1", "06-1", "4");
        // 06-2: a race that does not exist, a point without distance.
        flight("X1", "06-2", "1");
        flight("N1", "06-2", "1");
        // 07-3 and 07-9: nine and ten classifications in Velocidad of 2026.
        for (int i = 0; i < 9; ++i)
            flight("V1", "07-3", "1");
        for (int i = 0; i < 10; ++i)
            flight("V2", "07-9", "3");
    }
    // desig2 may be null, standing for a basketed pigeon with no placing.
    void flight(const char* race, const char* ring, const db::Value& desig2)
    {
        db->exec("insert into coldeta (codigo, anilla, desig2) values (?, ?, ?)", {race, ring, desig2});
    }
    // Fields are order, ring, flights, metres with one decimal, classifications and state. Summed
    // metres: 9 × 250000.5 gives 2250004.5.
    static std::vector<std::string> texts(const std::vector<results::BestPigeon>& rows)
    {
        std::vector<std::string> out;
        for (const auto& r : rows)
            out.push_back(QStringLiteral("%1 %2 %3 %4 %5 %6")
                              .arg(r.codigo)
                              .arg(r.anilla)
                              .arg(r.vuelos)
                              .arg(r.metros, 0, 'f', 1)
                              .arg(r.clasificaciones)
                              .arg(r.estado)
                              .toStdString());
        return out;
    }

    testsupport::ProgramFolder folder;
    std::shared_ptr<db::Database> db;
};

TEST_F(BestPigeonTest, CategoriesYearsAndClassifications)
{
    using V = std::vector<std::string>;
    const struct {
        Category category;
        const char* year;
        V rows;
    } cases[] = {
        {Category::Velocidad, "2026",
         {"1 05-12 2 250000.5 1 Disponible", "2 06-2 1 0.0 1 Encestada", "3 07-3 9 2250004.5 9 Disponible",
          "4 07-9 10 0.0 10 Disponible"}},
        {Category::Velocidad, "Todo",
         {"1 05-12 3 500001.0 2 Disponible", "2 06-2 1 0.0 1 Encestada", "3 07-3 9 2250004.5 9 Disponible",
          "4 07-9 10 0.0 10 Disponible"}},
        {Category::MedioFondo, "2026", {"1 06-1 1 400000.0 0 Disponible"}},
        {Category::Fondo, "2026", {"1 06-1 1 600000.0 0 Disponible"}},
        {Category::GranFondo, "2026", {"1 06-1 1 800000.0 1 Disponible"}},
        {Category::Absoluta, "2026",
         {"1 05-12 2 250000.5 1 Disponible", "2 05-7 3 1500000.0 2 Extraviada", "3 06-1 3 1800000.0 1 Disponible",
          "4 06-2 1 0.0 1 Encestada", "5 07-3 9 2250004.5 9 Disponible", "6 07-9 10 0.0 10 Disponible"}},
        {Category::Absoluta, "2025", {"1 05-12 1 250000.5 1 Disponible"}},
        {Category::Absoluta, "2024", {}},
        {Category::Absoluta, "Todos", {}},
        {Category::Absoluta, "todo", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts(results::mejorPaloma(*db, c.category, c.year)), c.rows)
            << results::categoryTitle(c.category).toStdString() << " " << c.year;
}

// A flight is the pigeon's that every road finds for its ring, the first stored: a later pigeon
// of the ring lists none, and neither does a pigeon without a ring, though a line holds one.
TEST_F(BestPigeonTest, AFlightIsThePigeonsThatOwnsItsRing)
{
    // A second 05-12 row and two empty rings are added as lost pigeons. The expected rows are
    // unchanged: 05-12 keeps the first row's Disponible state, and the empty-ring flight lists
    // nobody.
    for (const char* ring : {"05-12", "", ""})
        db->exec("insert into palomas (panilla, pestado) values (?, 'Extraviada')", {ring});
    db->exec("insert into palomas (pestado) values ('Extraviada')");  // no ring at all
    flight("V1", "", "1");
    EXPECT_EQ(texts(results::mejorPaloma(*db, Category::Velocidad, "2026")),
              (std::vector<std::string>{"1 05-12 2 250000.5 1 Disponible", "2 06-2 1 0.0 1 Encestada",
                                        "3 07-3 9 2250004.5 9 Disponible", "4 07-9 10 0.0 10 Disponible"}));
}

TEST_F(BestPigeonTest, SortedByClassificationsAsNumbers)
{
    auto rows = results::mejorPaloma(*db, Category::Velocidad, "2026");
    // The expected order is 10, 9, 1, 1. The two pigeons with 1 keep their mejorPaloma order,
    // 05-12 before 06-2.
    results::sortByClassifications(rows);
    EXPECT_EQ(texts(rows), (std::vector<std::string>{"4 07-9 10 0.0 10 Disponible", "3 07-3 9 2250004.5 9 Disponible",
                                                     "1 05-12 2 250000.5 1 Disponible", "2 06-2 1 0.0 1 Encestada"}));
}

// ListView rows and sub-items are 1-based. Each row becomes the item text plus five sub-items
// joined by '|'.
std::vector<std::string> listRows(ui::ListView* list)
{
    std::vector<std::string> out;
    for (int i = 1; i <= list->count(); ++i) {
        QStringList cells{list->text(i)};
        for (int s = 1; s <= 5; ++s)
            cells << list->subItem(i, s);
        out.push_back(cells.join(u'|').toStdString());
    }
    return out;
}

TEST_F(BestPigeonTest, WindowListsFindsAndTellsWhatItDidNotFind)
{
    auto* w = ui::load<LMejorP>(nullptr);
    w->show();
    ASSERT_TRUE(ui::testing::waitActive(w));
    EXPECT_EQ(w->windowTitle(), "Listado Mejor Paloma");
    EXPECT_EQ(w->Label2->text(), "Listado Mejor Paloma de Velocidad");
    QStringList years;
    for (int i = 0; i < w->Combo1->count(); ++i)
        years << w->Combo1->itemText(i);
    EXPECT_EQ(years, QStringList({"2025", "2026", "Todo"}));
    EXPECT_EQ(w->Combo1->currentText(), "2026");

    // "Buscar" on an empty list does nothing.
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_TRUE(w->Frame1->isHidden());

    // The window shows the rows already sorted by classifications. It writes metres with a decimal
    // comma and drops a ".0", so 0.0 shows as 0.
    QTest::mouseClick(w->Command5, Qt::LeftButton);
    EXPECT_EQ(listRows(w->ListView1),
              (std::vector<std::string>{"4|07-9|10|0|10|Disponible", "3|07-3|9|2250004,5|9|Disponible",
                                        "1|05-12|2|250000,5|1|Disponible", "2|06-2|1|0|1|Encestada"}));
    EXPECT_EQ(w->ListView1->selectedIndex(), 1);
    EXPECT_TRUE(w->Frame3->isHidden());
    // Every column shows whole at the opening size, "Estado" included.
    EXPECT_EQ(w->ListView1->horizontalScrollBar()->maximum(), 0);

    // A single click only chooses; a double-click shows the title and empties the list.
    QTest::mouseClick(w->Option5, Qt::LeftButton);
    EXPECT_EQ(w->Label2->text(), "Listado Mejor Paloma de Velocidad");
    EXPECT_EQ(w->ListView1->count(), 4);
    QTest::mouseDClick(w->Option5, Qt::LeftButton);
    EXPECT_EQ(w->Label2->text(), "Listado Mejor Paloma Absoluta");
    EXPECT_EQ(w->ListView1->count(), 0);
    w->Combo1->setEditText("Todo");
    QTest::mouseClick(w->Command5, Qt::LeftButton);
    // Absoluta over all years gives six pigeons, the same six as Absoluta 2026, since every flight
    // but V3's falls in 2026.
    ASSERT_EQ(w->ListView1->count(), 6);

    // Find with leading zeros in the number: "05-012" finds 05-12.
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    // Two passes let the posted work run, so the search frame is shown and prefilled with the
    // selected ring. The selected row is the first one, 07-9, which has the most classifications.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->Frame1->isHidden());
    EXPECT_EQ(w->Text1->text(), "07-9");
    w->Text1->setText("05-012");
    // The number part is compared as a number, so "05-012" matches 05-12, and the match becomes
    // the selected row.
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    EXPECT_TRUE(w->Frame1->isHidden());
    EXPECT_EQ(w->ListView1->subItem(w->ListView1->selectedIndex(), 1), "05-12");

    QTest::mouseClick(w->Command2, Qt::LeftButton);
    QCoreApplication::processEvents();
    w->Text1->setText("99-1");
    // A ring not in the list gives exactly one message box. The selection stays on the last match
    // and the frame closes.
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1u);
    EXPECT_EQ(ui::testing::record().msgBoxes[0].text, "Anilla no Encontrada");
    EXPECT_EQ(w->ListView1->subItem(w->ListView1->selectedIndex(), 1), "05-12");
    EXPECT_TRUE(w->Frame1->isHidden());
    w->unload();
}

}  // namespace
