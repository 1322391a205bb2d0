/*
 * Checks that llenainf fills the informe table for one year and that listinf turns it into a
 * flight grid. The grid holds that year's race codes, a count from each race, and one row per
 * registered pigeon with a result in those races. Filling a later year replaces the rows of the
 * earlier year, and a year whose races have no results gives columns but no rows.
 */
#include "pedigree/grid.h"
#include "pedigree_fixture.h"

using namespace pedigreetest;

class GridTest : public PedigreeTest {};

TEST_F(GridTest, BuildsTheGridOfTheChosenYearOnly)
{
    for (const char* ring : {"05-1", "05-2", "05-3", "05-4"})
        pigeon({{"panilla", ring}});
    race(QStringLiteral("0502"), QStringLiteral("A"), QDate(2005, 5, 1), 12);
    race(QStringLiteral("0501"), QStringLiteral("B"), QDate(2005, 4, 1), 10);
    race(QStringLiteral("0601"), QStringLiteral("C"), QDate(2006, 4, 1), 8);
    race(QStringLiteral("0701"), QStringLiteral("D"), QDate(2007, 4, 1));
    result(QStringLiteral("0501"), QStringLiteral("05-3"), 2);
    result(QStringLiteral("0502"), QStringLiteral("05-3"), db::Value());  // basketed, not clocked
    result(QStringLiteral("0502"), QStringLiteral("05-1"), 5);           // only in the last race
    result(QStringLiteral("0601"), QStringLiteral("05-2"), 1);
    result(QStringLiteral("0501"), QStringLiteral("99-9"), 1);           // not in the register

    pedigree::llenainf(*db, 2005);
    pedigree::FlightGrid grid = pedigree::listinf(*db, 2005);
    // The codes come in code order, not in insertion order. Each sent value is the fourth argument
    // given to race for that code.
    EXPECT_EQ(grid.codes, QStringList({"0501", "0502"}));
    EXPECT_EQ(grid.sent, QStringList({"10", "12"}));
    ASSERT_EQ(grid.rows.size(), 2u);
    EXPECT_EQ(grid.rows[0].ring, "05-1");
    // 05-1 has no result in 0501, so its first cell is empty.
    EXPECT_EQ(grid.rows[0].cells, QStringList({"", "5"}));
    EXPECT_EQ(grid.rows[1].ring, "05-3");
    // The 0502 result of 05-3 has a null value, so the cell prints empty even though the pigeon
    // took part.
    EXPECT_EQ(grid.rows[1].cells, QStringList({"2", ""}));

    pedigree::llenainf(*db, 2006);
    grid = pedigree::listinf(*db, 2006);
    EXPECT_EQ(grid.codes, QStringList({"0601"}));
    ASSERT_EQ(grid.rows.size(), 1u);
    EXPECT_EQ(grid.rows[0].ring, "05-2");
    // Only 05-2 flew in 2006, and the table keeps just that year's one row.
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from informe")).toNumber(), 1);

    pedigree::llenainf(*db, 2007);  // races without results
    grid = pedigree::listinf(*db, 2007);
    EXPECT_EQ(grid.codes, QStringList({"0701"}));
    EXPECT_TRUE(grid.rows.empty());
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from informe")).toNumber(), 0);
}
