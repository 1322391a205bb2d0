#include "common/race.h"
#include "register/updatepass.h"
#include "results/clockimport.h"
#include "results/deskrace.h"
#include "platform/vb/vb.h"
#include "results_fixture.h"

#include <vector>

namespace {

const QDate kToday(2026, 6, 15);

// A clock time as a line holds it.
struct Clock {
    const char* what;
    db::Value value;
};
const Clock kClocks[] = {{"no value", db::Value()}, {"empty", ""}, {"00:00:00", "00:00:00"}, {"a time", "10:15:30"}};

// The state each road leaves a pigeon in, for a line of a race with a clock time. The desk's box
// and the sheet's cell cannot hold no value: they take it as empty, and store it so.
struct Expected {
    const char* race;  // "1" released before today, "2" after it (not flown yet)
    int clock;         // into kClocks
    const char* pass;       // the update pass, for a pigeon noted "Disponible" or "Extraviada"
    const char* desk;       // the desk's save, for a basketed pigeon
    const char* sheetHeld;  // the clock sheet, for a pigeon basketed in the race
    const char* sheetNew;   // the clock sheet, for a pigeon it adds to the register
};
const char* const D = "Disponible";
const char* const E = "Extraviada";
const char* const B = "Encestada";
const Expected kTable[] = {
    {"1", 0, D, E, E, E}, {"1", 1, E, E, E, E}, {"1", 2, E, E, E, E}, {"1", 3, D, D, D, D},
    {"2", 0, D, B, B, D}, {"2", 1, D, B, B, D}, {"2", 2, D, B, B, D}, {"2", 3, D, B, B, D},
};

// Today is 15/06/2026; race 1 was released on the 10th, race 2 is released on the 20th.
class PigeonState : public resultstest::ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        insert("Psuelta", {{"suelta", "Lejos"}, {"distancia", 300000}});
        for (const auto& [code, day] : {std::pair("1", 10), std::pair("2", 20)})
            insert("concurso", {{"codigo", code}, {"suelta", "Lejos"}, {"fsuelta", QDate(2026, 6, day)},
                                {"hsuelta", "07:30"}, {"dias", "1"}, {"amanecer", "07:00"}, {"atardecer", "21:00"}});
    }
    // The ring of a road's pigeon for one case of the table.
    static QString ring(int road, const Expected& e)
    {
        return QStringLiteral("%1-%2%3").arg(road).arg(QString::fromUtf8(e.race)).arg(e.clock);
    }
    void registered(const QString& ring, const QString& state)
    {
        insert("Palomas", {{"panilla", ring}, {"pestado", state}, {"pbaja", ""}});
    }
    results::DeskRace deskRace(const char* code)
    {
        return results::deskRace(*db, *common::findRace(*db, QString::fromUtf8(code)), kToday);
    }
    QString baja(const QString& ring)
    {
        return db->scalar(QStringLiteral("select pbaja from palomas where panilla = ?"), {ring}).toText();
    }
};

enum Road { PassAvailable = 21, PassLost = 22, Desk = 23, SheetHeld = 24, SheetNew = 25 };

// A pigeon is lost only when a result says so, by one rule on every road: a basket with no
// clock time at all, and any line of a race not flown yet, leave it available; a line saved not
// clocked of a race flown makes it lost; a clocked line makes it available. Once a road has
// saved, the update pass finds each pigeon as the rule leaves it.
TEST_F(PigeonState, EveryRoadGivesTheStateOfOneRule)
{
    for (const Expected& e : kTable) {
        const db::Value clock = kClocks[e.clock].value;
        registered(ring(PassAvailable, e), D);
        registered(ring(PassLost, e), E);
        for (Road road : {PassAvailable, PassLost})
            result(e.race, ring(road, e), {{"comprobacion", clock}});
        registered(ring(Desk, e), B);
        registered(ring(SheetHeld, e), B);
        result(e.race, ring(SheetHeld, e));
    }
    for (const char* race : {"1", "2"}) {
        std::vector<results::ClockRow> rows;
        for (const Expected& e : kTable) {
            if (QLatin1String(e.race) != QLatin1String(race))
                continue;
            const QString clock = kClocks[e.clock].value.toText();
            ASSERT_EQ(results::saveArrival(*db, deskRace(race), {.anilla = ring(Desk, e), .comprobacion = clock,
                                                                 .dia = "1"}),
                      results::ArrivalSaved::Saved);
            const QString released = vb::Format(QDate(2026, 6, *race == '1' ? 10 : 20), u"dd/mm/yyyy");
            for (Road road : {SheetHeld, SheetNew})
                rows.push_back({int(rows.size()) + 1, "ESP", ring(road, e), "MACHO", "Azul", released, clock, "1"});
        }
        results::grabahoja(*db, deskRace(race), rows, "L-1");
    }
    const auto expect = [&](const char* when) {
        for (const Expected& e : kTable) {
            SCOPED_TRACE(std::string(when) + ": race " + e.race + ", " + kClocks[e.clock].what);
            EXPECT_EQ(state(ring(Desk, e)), e.desk);
            EXPECT_EQ(state(ring(SheetHeld, e)), e.sheetHeld);
            EXPECT_EQ(state(ring(SheetNew, e)), e.sheetNew);
        }
    };
    expect("saved");

    registro::actualiza(*db, kToday);
    expect("then the update pass");
    for (const Expected& e : kTable) {
        SCOPED_TRACE(std::string("the update pass: race ") + e.race + ", " + kClocks[e.clock].what);
        for (Road road : {PassAvailable, PassLost}) {
            EXPECT_EQ(state(ring(road, e)), e.pass);
            // A pigeon lost gets today as its leaving date; one found again keeps what it had.
            EXPECT_EQ(baja(ring(road, e)), e.pass == E ? "15/06/2026" : "");
        }
    }
}

// The desk baskets into a race not flown yet with no clock time at all, as the races window
// does: the pass leaves the basket's pigeon available after the race's day until its result is
// entered.
TEST_F(PigeonState, TheDesksBasketHasNoClockTime)
{
    registered("26-1", B);
    ASSERT_EQ(results::saveArrival(*db, deskRace("2"), {.anilla = "26-1"}), results::ArrivalSaved::Saved);
    EXPECT_TRUE(stored("2", "26-1", "comprobacion").isNull());
    EXPECT_EQ(state("26-1"), B);
    db->exec("update palomas set pestado = 'Disponible'");  // clocked since in an earlier race
    registro::actualiza(*db, QDate(2026, 6, 21));
    EXPECT_EQ(state("26-1"), D);
}

}  // namespace
