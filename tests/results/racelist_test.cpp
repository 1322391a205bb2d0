/*
 * Checks the race list of results against a fixture register: recomputing flight times and
 * velocities, numbering placings, and listing a race's rows by arrival or by velocity. Each test
 * fills coldeta through result() and Palomas through pigeon(), calls a results function with
 * kRace, then reads back stored fields or listed rows. Rows of a race are read in rowid order, so
 * expectations follow the order rows were entered.
 */
#include "results/racelist.h"

#include "results_fixture.h"

#include <cmath>

namespace {

using resultstest::Row;

// Release 07:30 on a race of one day, sunrise 07:00, sunset 20:00, 300 km.
const results::RaceData kRace{"07:30", "1", "07:00", "20:00", "300000,75"};

class RaceList : public resultstest::ResultsTest {
protected:
    // Reads desig1 of every row of a race in rowid order, so an expected vector lines up with the
    // order the rows were inserted.
    std::vector<int> placings(const QString& code)
    {
        std::vector<int> out;
        for (const auto& r : db->rows(QStringLiteral("select desig1 from coldeta where codigo = ? order by rowid"), {code}))
            out.push_back(int(r[0].toNumber()));
        return out;
    }
};

TEST_F(RaceList, UpdatePassRecomputesRowsOfRegisteredPigeonsOnly)
{
    pigeon("05-1");
    pigeon("05-2");
    pigeon("05-3");
    // Clocked 11:42:15 on day 1 is 4 h 12 min 15 s after the 07:30 release, 252.25 minutes; the
    // seeded desviacion1 of 9 must come back as 0.
    result("7", "05-1", {{"comprobacion", "11:42:15"}, {"dia", "1"}, {"desviacion1", 9}});
    result("7", "05-2");  // basketed only: no clock time, no day
    // 05-9 has no Palomas row, so its seeded tireal 5 and velocidad 6 must survive the pass.
    result("7", "05-9", {{"comprobacion", "11:42:15"}, {"dia", "1"}, {"tireal", 5}, {"velocidad", 6}});
    result("8", "05-3", {{"comprobacion", "11:42:15"}, {"dia", "1"}});

    // Race 7 holds three rows and 3 is expected; code 9 has no rows and gives 0.
    EXPECT_EQ(results::actconcurso(*db, "7", kRace), 3);

    EXPECT_DOUBLE_EQ(stored("7", "05-1", "tireal").toNumber(), 252.25);
    // 300000.75 m over 252.25 min is about 1189.30; this pass stores it unrounded, unlike listRows
    // below.
    EXPECT_DOUBLE_EQ(stored("7", "05-1", "velocidad").toNumber(), 300000.75 / 252.25);  // unrounded
    EXPECT_EQ(stored("7", "05-1", "distancia").toNumber(), 300000);
    EXPECT_EQ(stored("7", "05-1", "desviacion1").toNumber(), 0);
    EXPECT_EQ(stored("7", "05-2", "tireal").toNumber(), 0);
    EXPECT_EQ(stored("7", "05-2", "velocidad").toNumber(), 0);
    // A row not clocked is recomputed to 0, not left Null.
    EXPECT_FALSE(stored("7", "05-2", "tireal").isNull());
    // Not in the register: keeps what it had. Another race: untouched.
    EXPECT_EQ(stored("7", "05-9", "tireal").toNumber(), 5);
    EXPECT_EQ(stored("7", "05-9", "velocidad").toNumber(), 6);
    EXPECT_TRUE(stored("8", "05-3", "tireal").isNull());
    EXPECT_EQ(results::actconcurso(*db, "9", kRace), 0);
}

TEST_F(RaceList, PlacingsNumberOnlyPositiveVelocities)
{
    struct Case {
        const char* what;
        std::vector<db::Value> velocities;
        std::vector<int> placings;
    };
    // In the first case 1200.5 takes 1, the two 1100.0 rows take 2 and 3 in entry order, and 900.0
    // takes 4. desig1 is seeded with 77 so a row left unnumbered is seen to be reset to 0.
    const Case cases[] = {
        {"velocity order, ties consecutive in entry order", {1100.0, 1200.5, 1100.0, 900.0}, {2, 1, 3, 4}},
        {"not clocked rows get 0", {1200.5, 1100.0, 0.0, 0.0}, {1, 2, 0, 0}},
        {"negative and missing velocities get 0", {0.0, -3.0, db::Value(), 1200.5, 1100.0}, {0, 0, 0, 1, 2}},
        {"nobody clocked", {0.0, 0.0}, {0, 0}},
    };
    int race = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh code, 1, 2 and so on, so the last check can show one race's
        // numbering leaves another alone.
        const QString code = QString::number(++race);
        int n = 0;
        for (const db::Value& v : c.velocities)
            result(code, QStringLiteral("05-%1").arg(++n), {{"velocidad", v}, {"desig1", 77}});
        results::numberPlacings(*db, code);
        EXPECT_EQ(placings(code), c.placings);
    }
    EXPECT_EQ(placings("1"), cases[0].placings);  // another race's numbering leaves it alone
}

TEST_F(RaceList, UpdateCommandRecomputesThenNumbers)
{
    pigeon("05-1");
    pigeon("05-2");
    result("7", "05-1", {{"comprobacion", "12:00:00"}, {"dia", "1"}});
    result("7", "05-2", {{"comprobacion", "11:00:00"}, {"dia", "1"}});
    // 05-2 at 210 min runs about 1428.6, ahead of 05-1 at 270 min, about 1111.1; 05-3 at 5000
    // leads, so rowid order reads 3, 2, 1.
    result("7", "05-3", {{"velocidad", 5000}});  // not in the register: numbered on its stored velocity
    results::updateRace(*db, "7", kRace);
    EXPECT_EQ(placings("7"), (std::vector<int>{3, 2, 1}));
}

TEST_F(RaceList, ListShowsRowsInTheChosenOrder)
{
    pigeon("05-1", "Hembra");
    insert("Palomas", {{"panilla", "05-2"}});  // no sex stored
    result("7", "05-1", {{"comprobacion", "18:00:00"}, {"dia", "1"}, {"tireal", 630}, {"velocidad", 476.19},
                         {"desig1", 2}, {"desig2", "4"}, {"desig3", "11"}, {"nota", "ala"}});
    result("7", "05-2", {{"comprobacion", "07:10:00"}, {"dia", "2"}, {"tireal", 1420}, {"velocidad", 500},
                         {"desig1", 1}});
    result("7", "05-9", {{"comprobacion", "101112"}, {"tireal", db::Value()}});
    result("7", "05-8");

    // 05-1 on day 1 at 18:00 comes before 05-2 on day 2 at 07:10 although its clock is later.
    const auto arrival = results::listRows(*db, "7", results::ListOrder::Arrival, kRace);
    ASSERT_EQ(arrival.size(), 4u);
    QStringList rings;
    for (const auto& r : arrival)
        rings << r.anilla;
    // A clock time without a day first, then by day; the one not clocked last.
    EXPECT_EQ(rings, QStringList({"05-9", "05-1", "05-2", "05-8"}));
    EXPECT_EQ(arrival[0].hora, "10:11:12");
    EXPECT_EQ(arrival[0].treal, "");  // no value: shown empty, never recomputed
    // A ring with no Palomas row shows its sex as one blank; a registered pigeon with no sex
    // stored shows it empty.
    EXPECT_EQ(arrival[0].sexo, " ");
    EXPECT_EQ(arrival[2].sexo, "");
    EXPECT_EQ(arrival[3].hora, "");
    const results::ListRow& first = arrival[1];
    // Numbers are shown with a decimal comma and two places; op, cl and fd carry desig1, desig2
    // and desig3.
    EXPECT_EQ(QStringList({first.sexo, first.dia, first.treal, first.vel, first.op, first.cl, first.fd, first.nota}),
              QStringList({"Hembra", "1", "630,00", "476,19", "2", "4", "11", "ala"}));

    const auto fastest = results::listRows(*db, "7", results::ListOrder::Velocity, kRace);
    EXPECT_EQ(fastest[0].anilla, "05-2");
    EXPECT_EQ(fastest[1].anilla, "05-1");
}

// Not clocked, however stored, shows as the entry's clock box holds it: empty.
TEST_F(RaceList, AClockTimeShowsAsTheEntryHoldsIt)
{
    // Null, empty, 00:00:00 and blanks all mean not clocked; six digits are split into hh:mm:ss,
    // and a time already in that form is kept.
    const struct {
        db::Value stored;
        const char* shown;
    } cases[] = {{db::Value(), ""},          {QString(), ""},           {"00:00:00", ""}, {"   ", ""},
                 {"101112", "10:11:12"},     {"08:15:30", "08:15:30"}};
    for (const auto& c : cases)
        EXPECT_EQ(results::horaShown(c.stored), c.shown) << c.stored.toText().toStdString();
}

// The order of arrival runs over the days of the race: the arrivals of day 2 after every one of
// day 1 (a day is a number: day 10 after day 9), the pigeons not clocked after them all.
TEST_F(RaceList, ArrivalOrderRunsDayByDay)
{
    const struct {
        const char* ring;
        db::Value clock;
        db::Value day;
    } rows[] = {
        {"24-1", "06:05:30", "2"}, {"24-2", "14:25:40", "1"}, {"24-3", db::Value(), db::Value()},
        {"24-4", "07:10:20", "2"}, {"24-5", "00:00:00", "1"}, {"24-6", "15:02:10", "1"},
        {"24-7", "", "1"},         {"24-8", "05:00:00", "10"}, {"24-9", "23:00:00", "9"},
    };
    for (const auto& r : rows)
        result("7", r.ring, {{"comprobacion", r.clock}, {"dia", r.day}});
    QStringList rings;
    for (const auto& r : results::listRows(*db, "7", results::ListOrder::Arrival, kRace))
        rings << r.anilla;
    // Day 1 by clock, then days 2, 9 and 10, so days compare as numbers, not as text. The three
    // not clocked (Null, 00:00:00, empty) follow in entry order.
    EXPECT_EQ(rings, QStringList({"24-2", "24-6", "24-1", "24-4", "24-9", "24-8", "24-3", "24-5", "24-7"}));
}

TEST_F(RaceList, ListRecomputesRowsWithoutFlightTime)
{
    pigeon("05-1");
    // A tireal of 0 on a registered, clocked row is what makes listRows recompute it.
    result("7", "05-1", {{"comprobacion", "11:42:15"}, {"dia", "1"}, {"tireal", 0}, {"velocidad", 0}});
    result("7", "05-2", {{"comprobacion", ""}, {"dia", "1"}, {"tireal", 0}, {"velocidad", 0}});

    const auto rows = results::listRows(*db, "7", results::ListOrder::Velocity, kRace);
    EXPECT_EQ(rows[0].treal, "252,25");
    EXPECT_EQ(rows[0].vel, "1189,30");
    EXPECT_DOUBLE_EQ(stored("7", "05-1", "tireal").toNumber(), 252.25);
    // Here the stored velocity is rounded to two places, while actconcurso stores it unrounded.
    EXPECT_DOUBLE_EQ(stored("7", "05-1", "velocidad").toNumber(), 1189.30);  // rounded when stored
    // 05-2 has an empty clock, so it stays 0 and shows as 0,00.
    EXPECT_EQ(rows[1].treal, "0,00");
    EXPECT_EQ(stored("7", "05-2", "tireal").toNumber(), 0);
}

}  // namespace
