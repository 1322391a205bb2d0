#include "results/deskrace.h"

#include "platform/vb/vb.h"
#include "results_fixture.h"
#include "support/found.h"

namespace {

using resultstest::table;
using testsupport::foundRace;

// Today is 15/06/2026 in every test.
class DeskRaceTest : public resultstest::ResultsTest {
protected:
    using Row = resultstest::Row;

    void SetUp() override
    {
        ResultsTest::SetUp();
        insert(QStringLiteral("Psuelta"), {{"suelta", "Lejos"}, {"distancia", 600000}});
    }

    common::Race race(const Row& fields)
    {
        Row row{{QStringLiteral("codigo"), QStringLiteral("c7")}};
        row.insert(row.end(), fields.begin(), fields.end());
        db->exec(QStringLiteral("delete from concurso"));
        insert(QStringLiteral("concurso"), row);
        return foundRace(*db, QStringLiteral("C7"));
    }

    // Released today at 07:30 from 600 km, two days, sun 07:00 to 20:00 (a night of 600 minutes).
    results::DeskRace clocking()
    {
        return results::deskRace(*db,
                                 race({{"suelta", "Lejos"}, {"fsuelta", QDate(2026, 6, 15)}, {"hsuelta", "07:30"},
                                       {"dias", 2}, {"amanecer", "07:00"}, {"atardecer", "20:00"}}),
                                 QDate(2026, 6, 15));
    }
    std::vector<std::string> lines()
    {
        return table(*db, QStringLiteral("select codigo, anilla, comprobacion, dia, tireal, velocidad, desig1, desig2, "
                                         "desig3, nota from coldeta order by rowid"));
    }
};

// The flight rule reads the race as the desk shows it: sun times not set as "00:00", the
// release point's distance; the mode follows the release date.
TEST_F(DeskRaceTest, TakesTheFlightInputsAndTheModeFromTheRow)
{
    insert(QStringLiteral("Psuelta"), {{"suelta", "Cáceres"}, {"distancia", 300000.5}});
    insert(QStringLiteral("Psuelta"), {{"suelta", "Cáceres"}, {"distancia", 1}});
    const results::DeskRace shown = results::deskRace(
        *db,
        race({{"suelta", "cáceres"}, {"fsuelta", QDate(2026, 6, 16)}, {"hsuelta", "07:30"}, {"dias", 2},
              {"amanecer", "__:__"}}),
        QDate(2026, 6, 15));
    EXPECT_EQ(shown.code(), "C7");
    EXPECT_EQ(QStringList({shown.flight.hsuelta, shown.flight.dias, shown.flight.amanecer, shown.flight.atardecer,
                           shown.flight.distancia}),
              QStringList({"07:30", "2", "00:00", "00:00", "300000,5"}));
    EXPECT_TRUE(shown.basketing);  // released tomorrow

    const results::DeskRace today =
        results::deskRace(*db, race({{"suelta", "Nadie"}, {"fsuelta", QDate(2026, 6, 15)}, {"amanecer", ""}}),
                          QDate(2026, 6, 15));
    EXPECT_EQ(today.flight.distancia, "0");
    EXPECT_EQ(today.flight.amanecer, "");
    EXPECT_FALSE(today.basketing);
}

TEST_F(DeskRaceTest, ALineTakesTheFieldsOfTheModeAndSetsThePigeonsState)
{
    for (const char* ring : {"24-1", "24-2", "24-3"})
        pigeon(QString::fromUtf8(ring), "Macho", "Disponible");
    results::DeskRace basketing = clocking();
    basketing.basketing = true;
    EXPECT_EQ(results::saveArrival(*db, basketing, {.anilla = " 24-1 ", .comprobacion = "10:00:00", .dia = "1",
                                                     .desig1 = "1", .desig2 = "2", .desig3 = "3", .nota = "nota"}),
              results::ArrivalSaved::Saved);
    // Clocking: the boxes as typed, the flight figures of the clock time and day (the entry's
    // velocity of two decimals), an empty loft placing as 0 and empty placings as "0".
    EXPECT_EQ(results::saveArrival(*db, clocking(), {.anilla = "24-2", .comprobacion = "08:15:30", .dia = "2",
                                                      .nota = "bien"}),
              results::ArrivalSaved::Saved);
    EXPECT_EQ(results::saveArrival(*db, clocking(), {.anilla = "24-3", .dia = "1", .desig2 = "4"}),
              results::ArrivalSaved::Saved);
    EXPECT_EQ(lines(), (std::vector<std::string>{"C7|24-1|·||0|0|0|0|0|",
                                                 "C7|24-2|08:15:30|2|885,5|677,58|0|0|0|bien",
                                                 "C7|24-3||1|0|0|0|4|0|"}));
    EXPECT_EQ(table(*db, QStringLiteral("select pestado from palomas order by rowid")),
              (std::vector<std::string>{"Encestada", "Disponible", "Extraviada"}));
}

// A change is written over the line it was opened for, also where the race holds its ring on
// another line too (an older loft's two lines of one ring), and over no other.
TEST_F(DeskRaceTest, AChangedLineIsWrittenOverItsStoredLine)
{
    pigeon("24-1");
    pigeon("24-2", "Hembra", "Encestada");
    result("C7", "24-1", {{"nota", "antes"}, {"tireal", 1}, {"velocidad", 600000}});
    result("C7", "24-1", {{"nota", "segunda"}});
    result("C8", "24-1");
    results::Arrival line{.anilla = "24-2", .comprobacion = "09:00:00", .dia = "1", .desig1 = "1",
                          .nota = "corregida", .storedLine = common::shownNow(*db, common::Listed::RaceLine, 2)};
    EXPECT_EQ(results::saveArrival(*db, clocking(), line), results::ArrivalSaved::Saved);
    EXPECT_EQ(table(*db, QStringLiteral("select codigo, anilla, nota, tireal, velocidad from coldeta order by rowid")),
              (std::vector<std::string>{"C7|24-1|antes|1|600000", "C7|24-2|corregida|90|6666,67", "C8|24-1|·|·|·"}));
    EXPECT_EQ(state("24-2"), "Disponible");

    // The line went away meanwhile, is another race's, or its row holds another line now: nothing
    // is written, the pigeon's state neither.
    const auto before = table(*db, QStringLiteral("select * from coldeta order by rowid"));
    const QString state241 = state("24-1");
    line.anilla = "24-1";
    line.comprobacion = "";
    for (const common::ShownRow& other : {common::ShownRow(common::Listed::RaceLine, 9, "C7\t24-1"),
                                          common::ShownRow(common::Listed::RaceLine, 3, "C7\t24-1"),
                                          common::ShownRow(common::Listed::RaceLine, 2, "C7\t24-1")}) {
        line.storedLine = other;
        EXPECT_EQ(results::saveArrival(*db, clocking(), line), results::ArrivalSaved::Changed);
    }
    EXPECT_EQ(table(*db, QStringLiteral("select * from coldeta order by rowid")), before);
    EXPECT_EQ(state("24-1"), state241);
}

// What cannot be saved writes nothing: no ring, no race, a loft placing that is no number, or
// figures too large for a number.
TEST_F(DeskRaceTest, RefusesALineAndWritesNothing)
{
    pigeon("24-1");
    results::DeskRace noCode = clocking();
    noCode.race.codigo = db::Value();
    EXPECT_EQ(results::saveArrival(*db, clocking(), {.anilla = " "}), results::ArrivalSaved::EmptyRing);
    EXPECT_EQ(results::saveArrival(*db, noCode, {.anilla = "24-1", .comprobacion = "10:00:00"}), results::ArrivalSaved::NoRace);
    EXPECT_EQ(results::saveArrival(*db, results::DeskRace{}, {.anilla = "24-1", .comprobacion = "10:00:00"}), results::ArrivalSaved::NoRace);
    try {
        results::saveArrival(*db, clocking(), {.anilla = "24-1", .comprobacion = "10:00:00", .desig1 = "primero"});
        ADD_FAILURE() << "a loft placing that is no number was saved";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.message(), "El valor \"primero\" no es un número");
    }
    db->exec(QStringLiteral("update Psuelta set distancia = ?"), {1e308});
    EXPECT_THROW(results::saveArrival(*db, clocking(), {.anilla = "24-1", .comprobacion = "07:30:30", .dia = "1"}),
                 vb::Overflow);
    EXPECT_EQ(db->scalar("select count(*) from coldeta").toNumber(), 0);
    EXPECT_EQ(state("24-1"), "Disponible");
}

}  // namespace

namespace {

// The day of a line in its race: a pigeon not clocked needs none, and a race whose release time
// is blank or was stored before the checks cannot tell an arrival before the release.
TEST(LineFault, TheDayIsJudgedWithTheClockTimeAndTheRelease)
{
    const struct {
        const char* release;
        const char* clock;
        const char* day;
        bool refused;
    } cases[] = {
        {"07:30", "", "", false},         {"07:30", "", "0", true},
        {"07:30", "08:00:00", "", true},  {"07:30", "07:00:00", "1", true},
        {"07:30", "07:00:00", "2", false}, {"__:__", "07:00:00", "1", false},
        {"", "00:00:01", "1", false},     {"99:99", "07:00:00", "1", false},
    };
    for (const auto& c : cases) {
        const results::RaceData race{.hsuelta = c.release, .dias = "2", .amanecer = "07:00", .atardecer = "20:00",
                                     .distancia = "600000"};
        const results::Arrival line{.anilla = "24-1", .comprobacion = c.clock, .dia = c.day};
        EXPECT_EQ(results::lineFault(results::LineBox::Day, race, line).has_value(), c.refused)
            << c.release << " " << c.clock << " day " << c.day;
    }
}

}  // namespace
