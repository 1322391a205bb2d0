/*
 * Checks that flightHistory builds one formatted entry per result of a ring and sums the metres it
 * can find. Kilometres and speeds are printed with a decimal comma. A result without a race, or
 * without a release point, still gives an entry with blank cells. The second test prints that
 * history with imphist and compares it with a golden file.
 */
#include "pedigree/history.h"

#include "common/race.h"
#include "pedigree_fixture.h"

#include "platform/print/printer.h"
#include "support/golden.h"

using namespace pedigreetest;

class HistoryTest : public PedigreeTest {
protected:
    // Three results on points of 150, 250.5 and 98.765 km, one whose race is missing and one
    // whose release point is missing.
    void flights()
    {
        // The distances are given in metres.
        point(QStringLiteral("Toledo"), 150000);
        point(QStringLiteral("Cordoba"), 250500);
        point(QStringLiteral("Alcazar de San Juan"), 98765);
        race(QStringLiteral("0501"), QStringLiteral("Toledo"), QDate(2005, 4, 3));
        race(QStringLiteral("0502"), QStringLiteral("Cordoba"), QDate(2005, 4, 17), 18);
        race(QStringLiteral("0503"), QStringLiteral("Alcazar de San Juan"), QDate(2005, 5, 1));
        race(QStringLiteral("0505"), QStringLiteral("Sin punto"), QDate(2005, 5, 15));
        insert(QStringLiteral("coldeta"), {{"codigo", "0501"}, {"anilla", "05-1234567"}, {"dia", "1"},
                                           {"velocidad", 1234.5678}, {"desig1", 3}, {"desig2", "12"}, {"desig3", "40"},
                                           {"nota", "Buena"}});
        insert(QStringLiteral("coldeta"), {{"codigo", "0502"}, {"anilla", "05-1234567"}, {"velocidad", 1100},
                                           {"desig1", 1}});
        insert(QStringLiteral("coldeta"), {{"codigo", "0503"}, {"anilla", "05-1234567"}});
        insert(QStringLiteral("coldeta"), {{"codigo", "0504"}, {"anilla", "05-1234567"}, {"desig1", 7}});
        insert(QStringLiteral("coldeta"), {{"codigo", "0505"}, {"anilla", "05-1234567"}});
        // Although the ring 05-1 is a prefix of 05-1234567, its result must not join that pigeon's
        // five flights.
        result(QStringLiteral("0501"), QStringLiteral("05-1"));  // another pigeon's
    }
};

TEST_F(HistoryTest, ListsEveryResultWithItsKilometresAndSkipsWhatIsMissing)
{
    flights();
    const pedigree::History h = pedigree::flightHistory(*db, QStringLiteral("05-1234567"));
    ASSERT_EQ(h.flights.size(), 5u);
    const auto& f = h.flights;
    EXPECT_EQ(QStringList({f[0].code, f[0].point, f[0].date, f[0].km, f[0].day, f[0].velocity, f[0].loft, f[0].club,
                           f[0].federation, f[0].notes}),
              QStringList({"0501", "Toledo", "03/04/2005", "150", "1", "1234,57", "3/20", "12/300", "40/2000", "Buena"}));
    // 0503 has no speed and no desig1, so its speed is empty and its loft cell keeps only the part
    // after the slash.
    EXPECT_EQ(QStringList({f[1].km, f[2].km, f[2].velocity, f[2].loft}), QStringList({"250,5", "98,765", "", "/20"}));
    // No race: empty race cells; no release point: the race's cells without kilometres.
    EXPECT_EQ(QStringList({f[3].point, f[3].date, f[3].km, f[3].loft}), QStringList({"", "", "", "7/"}));
    EXPECT_EQ(QStringList({f[4].point, f[4].date, f[4].km}), QStringList({"Sin punto", "15/05/2005", ""}));
    // 150000 + 250500 + 98765 = 499265 metres, and 499265 prints as "499,265". The 0505 race adds
    // nothing because its point is not known. common::flownMetres gives the same total.
    EXPECT_EQ(pedigree::kilometres(h.metres), "499,265");
    EXPECT_EQ(common::flownMetres(*db, QStringLiteral("05-1234567")), 499265);

    EXPECT_TRUE(pedigree::flightHistory(*db, QStringLiteral("06-1")).flights.empty());
}

TEST_F(HistoryTest, PrintsTheHistoryWithTheRoundedRunningTotal)
{
    flights();
    const pedigree::History h = pedigree::flightHistory(*db, QStringLiteral("05-1234567"));
    // The ring carries a country prefix and the owner name is padded with spaces, as the golden
    // file expects.
    ASSERT_TRUE(pedigree::imphist(print::printer(), h.flights, QStringLiteral("ESP 05-1234567"), QStringLiteral(" Pepe ")));
    testsupport::expectGolden(print::recording()->lines(), QStringLiteral("pedigree_history.txt"));
}
