#include "common/pigeons.h"
#include "common/race.h"
#include "exchange/clubimport.h"
#include "exchange/ringcleanup.h"
#include "platform/sys/sys.h"
#include "platform/vb/vb.h"
#include "races/basketing.h"
#include "register/updatepass.h"
#include "results/clockimport.h"
#include "results/deskrace.h"
#include "results_fixture.h"
#include "support/found.h"

#include <array>
#include <optional>
#include <vector>

namespace {

using testsupport::foundRace;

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
    {"2", 0, D, B, B, B}, {"2", 1, D, B, B, B}, {"2", 2, D, B, B, B}, {"2", 3, D, B, B, B},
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
        return results::deskRace(*db, foundRace(*db, QString::fromUtf8(code)), kToday);
    }
    QString baja(const QString& ring)
    {
        return db->scalar(QStringLiteral("select pbaja from palomas where panilla = ?"), {ring}).toText();
    }
};

enum Road { PassAvailable = 21, PassLost = 22, Desk = 23, SheetHeld = 24, SheetNew = 25 };

// A pigeon is lost only when a result says so, by one rule on every road: a basket with no
// clock time at all, and any line of a race not flown yet, leave it available to the update
// pass, and every road that baskets makes it "Encestada"; a line saved not clocked of a race
// flown makes it lost; a clocked line makes it available. Once a road has saved, the update pass
// finds each pigeon as the rule leaves it.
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

// An older loft may hold a ring twice in a race ("28-1" and "28-1 ": two lines of one ring once
// the start stores rings trimmed, which names them). The desk and the update pass read a
// pigeon's lines of a race alike: clocked on one of them, it has arrived; lost only when none is
// clocked and one was saved not clocked.
TEST_F(PigeonState, ARingHeldTwiceInARaceGetsOneStateByEveryRoad)
{
    const struct {
        const char* what;
        db::Value first, second;  // the two lines' clock times, in entry order
        int saved;                // the line the desk saves again (1 or 2), with this clock time
        const char* clock;
        const char* expected;
    } cases[] = {
        {"clocked, and the other saved again not clocked", "10:15:30", "", 2, "", D},
        {"saved not clocked, and the other, a basket, clocked", "", db::Value(), 2, "10:20:00", D},
        {"clocked, and the basket saved not clocked", "10:15:30", db::Value(), 2, "", D},
        {"a clock time taken off, the other a basket", "10:15:30", db::Value(), 1, "", E},
        {"two baskets, one saved not clocked", db::Value(), db::Value(), 1, "", E},
    };
    const auto ring = [](size_t c) { return QStringLiteral("28-%1").arg(c + 1); };
    for (size_t c = 0; c < std::size(cases); ++c) {
        registered(ring(c), D);
        result("1", ring(c), {{"comprobacion", cases[c].first}});
        result("1", ring(c) + u' ', {{"comprobacion", cases[c].second}});
    }
    EXPECT_EQ(common::trimStoredRings(*db).doubledLines.size(), std::size(cases));
    for (size_t c = 0; c < std::size(cases); ++c) {
        const auto line = db->rows(QStringLiteral("select rowid from coldeta where codigo = '1' and anilla = ? "
                                                  "order by rowid limit 1 offset ?"),
                                   {ring(c), cases[c].saved - 1});
        ASSERT_EQ(line.size(), 1u);
        const common::ShownRow shown =
            common::shownNow(*db, common::Listed::RaceLine, qint64(line.front()[0].toNumber()));
        ASSERT_EQ(results::saveArrival(*db, deskRace("1"), {.anilla = ring(c), .comprobacion = cases[c].clock,
                                                            .dia = "1", .nota = "otra", .storedLine = shown}),
                  results::ArrivalSaved::Saved);
        EXPECT_EQ(state(ring(c)).toStdString(), cases[c].expected) << "the desk: " << cases[c].what;
    }
    registro::actualiza(*db, kToday);
    for (size_t c = 0; c < std::size(cases); ++c)
        EXPECT_EQ(state(ring(c)).toStdString(), cases[c].expected) << "the update pass: " << cases[c].what;
}

// A pigeon's last race, whose line gives it its state: races go by the day they are released
// (as the data layer reads a stored date), a race without a date and a line of a race no longer
// stored before every dated race; among races of one day, or without one, by the number the
// code begins with; among lines of equal races, the line entered last.
struct LastRace {
    const char* what;
    std::vector<std::pair<const char*, const char*>> lines;  // race code and clock time, in entry order
    const char* expected;
};
const char* const kClocked = "10:15:30";
const LastRace kLastRaces[] = {
    {"race 10 of last season entered after race 1 of this one", {{"1", ""}, {"10", kClocked}}, E},
    {"an older loft's race 9 without a date, before race 5 dated", {{"5", kClocked}, {"9", ""}}, D},
    {"two races without a date, by code number", {{"12", ""}, {"3", kClocked}}, E},
    {"a line of a race no longer stored, before every dated race", {{"60", kClocked}, {"6", ""}}, E},
    {"a date stored with a time of day, released today", {{"4", ""}}, E},
    {"races of one day by code number, one stored with a time of day", {{"11", ""}, {"8", kClocked}}, E},
    {"codes that follow the dates: 110 after 19, lost there", {{"19", kClocked}, {"110", ""}}, E},
    {"codes that follow the dates: 110 after 19, clocked there", {{"19", ""}, {"110", kClocked}}, D},
    {"a code without digits counts as 0, its race the first", {{"A1", ""}, {"7", kClocked}}, D},
    {"a race's lines read together: clocked on one of them", {{"5", ""}, {"5", kClocked}, {"5", ""}}, D},
    {"a race's lines read together around another race of its place", {{"8", kClocked}, {"8B", ""}, {"8", ""}}, D},
    {"of races of one place, the race of the line entered last", {{"8B", kClocked}, {"8", ""}}, E},
};

class LastRaceState : public PigeonState {
protected:
    void SetUp() override
    {
        PigeonState::SetUp();
        const std::pair<const char*, db::Value> races[] = {
            {"10", QDate(2025, 6, 10)},    {"5", QDate(2026, 5, 5)},        {"9", db::Value()},
            {"3", ""},                     {"12", db::Value()},             {"6", QDate(2026, 6, 6)},
            {"4", "2026-06-15 00:00:00"},  {"8", "2026-06-12 00:00:00"},    {"11", QDate(2026, 6, 12)},
            {"19", QDate(2026, 5, 1)},     {"110", QDate(2026, 5, 8)},      {"A1", QDate(2026, 4, 20)},
            {"7", QDate(2026, 4, 27)},     {"8B", QDate(2026, 6, 12)}};
        for (const auto& [code, released] : races)
            insert("concurso", {{"codigo", code}, {"suelta", "Lejos"}, {"fsuelta", released}, {"hsuelta", "07:30"},
                                {"dias", "1"}, {"amanecer", "07:00"}, {"atardecer", "21:00"}});
    }
};

// The results desk and the update pass take one last race: each pigeon's lines are saved at
// the desk in entry order (a line of a race no longer stored is there already), and the state
// the desk leaves is the one Ctrl+A gives afterwards.
TEST_F(LastRaceState, TheDeskAndTheUpdatePassTakeOneLastRace)
{
    for (size_t c = 0; c < std::size(kLastRaces); ++c) {
        const QString ring = QStringLiteral("27-%1").arg(c + 1);
        registered(ring, D);
        for (const auto& [code, clock] : kLastRaces[c].lines) {
            if (common::findRace(*db, QString::fromUtf8(code)))
                ASSERT_EQ(results::saveArrival(*db, deskRace(code), {.anilla = ring, .comprobacion = clock, .dia = "1"}),
                          results::ArrivalSaved::Saved);
            else
                result(code, ring, {{"comprobacion", clock}});
        }
        EXPECT_EQ(state(ring).toStdString(), kLastRaces[c].expected) << "the desk: " << kLastRaces[c].what;
    }
    registro::actualiza(*db, kToday);
    for (size_t c = 0; c < std::size(kLastRaces); ++c)
        EXPECT_EQ(state(QStringLiteral("27-%1").arg(c + 1)).toStdString(), kLastRaces[c].expected)
            << "the update pass: " << kLastRaces[c].what;
}

// The roads that save a line, each into its race: race 1 (flown, released on 10/06), race 2
// (still to come, the 20th), the club's file of race 6 (flown, released on 10/06), and race 7,
// an older loft's race without a release date.
enum SavingRoad {
    DeskClocked,   // the desk, a clock time into race 1
    DeskLost,      // the desk, no clock time into race 1
    DeskBasket,    // the desk, basketing into race 2
    SheetClocked,  // the clock sheet, a clock time into race 1
    SheetBasket,   // the clock sheet in basketing mode, into race 2
    ClubFile,      // the club's file, a clock time into race 6
    StarCleanUp,   // the "*" clean-up of a clocked line "*ring" of race 1
    RacesWindow,   // the races window, basketing into race 2
    DeskUndated,   // the desk, a clock time into race 7
    DeskUndatedLost,  // the desk, no clock time into race 7
    SheetUndated,  // the clock sheet into race 7: refused, nothing saved
    ClubUndated,   // the club's file of race 6, a clock time on a line of race 7
    StarUndated,   // the "*" clean-up of a clocked line "*ring" of race 7
    RacesUndated,  // the races window, basketing into race 7
    kSavingRoads
};
const char* const kRoadNames[kSavingRoads] = {
    "desk clocked",         "desk not clocked",         "desk basket",       "sheet clocked",
    "sheet basket",         "club file",                "\"*\" clean-up",    "races window",
    "undated desk clocked", "undated desk not clocked", "undated sheet",     "undated club line",
    "undated \"*\" clean-up", "undated races window"};

// A pigeon as the road finds it: its state (none: the register lacks it) and a line it holds.
struct Held {
    const char* what;
    const char* noted;
    const char* race;  // a race it has a line in, nullptr for none
    const char* clock;
    std::array<const char*, kSavingRoads> expected;  // "" where the register has no pigeon
};
const char* const M = "Muerta";
const char* const C = "Cedida";
const Held kHeld[] = {
    // The cases the desk's own rule serves: the result of the pigeon's last race, or of its basket.
    {"available, whose last race this is", D, nullptr, nullptr, {D, E, B, D, B, D, D, B, D, E, D, D, D, B}},
    {"lost, whose last race this is", E, nullptr, nullptr, {D, E, B, D, B, E, E, B, D, E, E, E, E, B}},
    // Race 1's basket: this race's for the roads of race 1, a later race's for those of race 7.
    {"in race 1's basket", B, "1", nullptr, {D, E, B, D, B, B, B, B, B, B, B, B, B, B}},
    // A later race's state stands: its basket, or its result.
    {"in the basket of a later race", B, "3", nullptr, {B, B, B, B, B, B, B, B, B, B, B, B, B, B}},
    {"available, having flown a later race", D, "4", "09:00:00", {D, D, B, D, B, D, D, B, D, D, D, D, D, B}},
    // A race without a date is before every dated race; race 5 is before race 7 by its number.
    {"in the basket of race 5, without a date", B, "5", nullptr, {D, E, B, D, B, B, B, B, D, E, B, B, B, B}},
    // The fancier's own states stand for a result; a basket puts the pigeon in the basket.
    {"dead", M, nullptr, nullptr, {M, M, B, M, B, M, M, B, M, M, M, M, M, B}},
    {"given away", C, nullptr, nullptr, {C, C, B, C, B, C, C, B, C, C, C, C, C, B}},
    // A pigeon a road adds takes the state of its line.
    {"not in the register", nullptr, nullptr, nullptr, {"", "", "", D, B, D, D, "", "", "", "", D, D, ""}},
};

class SavedState : public PigeonState {
protected:
    void SetUp() override
    {
        PigeonState::SetUp();
        sys::setClock(QDateTime(kToday, QTime(12, 0)));
        insert("concurso", {{"codigo", "3"}, {"suelta", "Lejos"}, {"fsuelta", QDate(2026, 6, 25)}});
        insert("concurso", {{"codigo", "4"}, {"suelta", "Lejos"}, {"fsuelta", QDate(2026, 6, 12)}});
        // Two races without a date, as an older loft may hold them: an empty one and none.
        insert("concurso", {{"codigo", "5"}, {"suelta", "Lejos"}, {"fsuelta", ""}});
        insert("concurso", {{"codigo", "7"}, {"suelta", "Lejos"}, {"hsuelta", "07:30"}, {"dias", "1"},
                            {"amanecer", "07:00"}, {"atardecer", "21:00"}});
    }
    static QString ring(SavingRoad road, size_t held) { return QStringLiteral("%1-%2").arg(20 + road).arg(held + 1); }

    // The club's file of race 6 with a clocked line of the loft for each race code and ring.
    static QByteArray clubFile(const std::vector<std::pair<QString, QString>>& lines)
    {
        const auto field = [](const QString& text, int width) { return text.leftJustified(width, u' ', true); };
        // Code, point, release date, days, northing, easting, release, zone, sunrise, sunset, one
        // column unread, the club's pigeons, two times and the federation's pigeons, province.
        QString text = QStringLiteral("CLUBG\r\n") + field("6", 5) + field("Lejos", 30)
                       + "10/06/2026 14365123.45 482345.1007:303007:0021:00X  85" + field("", 14) + "Toledo\r\nx\r\n";
        for (const auto& [code, r] : lines)
            text += field(code, 5) + "12345" + field(r, 10) + "10:15:30 1   0 20ESP  1S 1\r\n";
        return text.toLatin1();
    }
};

// The state a saved line gives a pigeon, on every road, for each state the pigeon may be in:
// a basket makes it "Encestada"; a result spares the fancier's "Muerta" and "Cedida" and a
// pigeon of a later race, and gives the others their result. A race without a date is before
// every dated race: a result saved late into one spares a dated race's basket and result. The
// club's file and the "*" clean-up give a state only to the pigeons they add; the clock sheet
// saves nothing into a race without a date. A pigeon of a later race's basket stays in it
// through the update pass.
TEST_F(SavedState, EveryRoadSparesWhatAResultMayNotChange)
{
    for (int road = 0; road < kSavingRoads; ++road) {
        for (size_t h = 0; h < std::size(kHeld); ++h) {
            const QString r = ring(SavingRoad(road), h);
            if (kHeld[h].noted)
                insert("Palomas", {{"panilla", r}, {"pestado", kHeld[h].noted}, {"pbaja", "15/12/2026"}});
            if (kHeld[h].race)
                result(kHeld[h].race, r, {{"comprobacion", kHeld[h].clock ? db::Value(kHeld[h].clock) : db::Value()}});
        }
    }
    // The clean-up first: it registers every ring of the results that the register lacks.
    for (size_t h = 0; h < std::size(kHeld); ++h) {
        result("1", QStringLiteral("*") + ring(StarCleanUp, h), {{"comprobacion", "10:15:30"}});
        result("7", QStringLiteral("*") + ring(StarUndated, h), {{"comprobacion", "10:15:30"}});
    }
    exchange::quitaster(*db);

    std::vector<results::ClockRow> clocked, basketed, undated;
    std::vector<std::pair<QString, QString>> club;
    for (size_t h = 0; h < std::size(kHeld); ++h) {
        // A pigeon of this race's basket is saved over its basketed line.
        const auto basket = [&](SavingRoad road) {
            return kHeld[h].race == QLatin1String("1") ? std::optional(lineOf("1", ring(road, h))) : std::nullopt;
        };
        ASSERT_EQ(results::saveArrival(*db, deskRace("1"), {.anilla = ring(DeskClocked, h), .comprobacion = "10:15:30",
                                                            .dia = "1", .storedLine = basket(DeskClocked)}),
                  results::ArrivalSaved::Saved);
        ASSERT_EQ(results::saveArrival(*db, deskRace("1"), {.anilla = ring(DeskLost, h), .storedLine = basket(DeskLost)}),
                  results::ArrivalSaved::Saved);
        ASSERT_EQ(results::saveArrival(*db, deskRace("2"), {.anilla = ring(DeskBasket, h)}),
                  results::ArrivalSaved::Saved);
        ASSERT_EQ(results::saveArrival(*db, deskRace("7"), {.anilla = ring(DeskUndated, h), .comprobacion = "10:15:30",
                                                            .dia = "1"}),
                  results::ArrivalSaved::Saved);
        ASSERT_EQ(results::saveArrival(*db, deskRace("7"), {.anilla = ring(DeskUndatedLost, h)}),
                  results::ArrivalSaved::Saved);
        clocked.push_back({int(h) + 1, "ESP", ring(SheetClocked, h), "MACHO", "Azul", "10/06/2026", "10:15:30", "1"});
        basketed.push_back({int(h) + 1, "ESP", ring(SheetBasket, h), "MACHO", "Azul", "20/06/2026", "", "1"});
        undated.push_back({int(h) + 1, "ESP", ring(SheetUndated, h), "MACHO", "Azul", "10/06/2026", "10:15:30", "1"});
        club.emplace_back("6", ring(ClubFile, h));
        club.emplace_back("7", ring(ClubUndated, h));
        races::basket(*db, "2", ring(RacesWindow, h), "L-1");
        races::basket(*db, "7", ring(RacesUndated, h), "L-1");
    }
    results::grabahoja(*db, deskRace("1"), clocked, "L-1");
    results::grabahoja(*db, deskRace("2"), basketed, "L-1");
    EXPECT_THROW(results::grabahoja(*db, deskRace("7"), undated, "L-1"), results::ClockError);
    ASSERT_EQ(exchange::importClubFile(*db, clubFile(club), "x.Pal", {"12345", "", 4474000, 440000, false, 30}, true),
              QString());

    for (int road = 0; road < kSavingRoads; ++road) {
        for (size_t h = 0; h < std::size(kHeld); ++h) {
            SCOPED_TRACE(std::string(kRoadNames[road]) + ", " + kHeld[h].what);
            EXPECT_EQ(state(ring(SavingRoad(road), h)).toStdString(), kHeld[h].expected[size_t(road)]);
        }
    }
    registro::actualiza(*db, kToday);
    for (int road = 0; road < kSavingRoads; ++road)
        EXPECT_EQ(state(ring(SavingRoad(road), 3)).toStdString(), B) << kRoadNames[road];
}

}  // namespace
