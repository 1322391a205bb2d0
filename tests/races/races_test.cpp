/*
 * Tests the race rules of the races module: reading typed years and dates, the summary boxes of a
 * race's results, the year lists, checking and saving a race, changing a race's code, and emptying
 * and deleting a race. The pure rules run without a database. The other tests seed the fixture's
 * database with races, results, pigeons and points, then read back through the module's functions
 * or plain SQL. CodeChange adds two races that share a ring, so each change can be seen to touch
 * only its own race's rows.
 */
#include "races/races.h"

#include "common/race.h"
#include "pedigree/history.h"
#include "races/printouts.h"
#include "results/bestpigeon.h"
#include "results/deskrace.h"

#include "races_fixture.h"
#include "support/found.h"

namespace {

using racestest::RacesTest;
using testsupport::foundRace;

TEST(RaceRules, YearText)
{
    // A year is exactly four digits once the surrounding blanks are cut. Two or five digits,
    // letters or a sign give no value.
    EXPECT_EQ(races::yearOf("2024"), 2024);
    EXPECT_EQ(races::yearOf(" 2024 "), 2024);
    for (const char* bad : {"", "24", "20245", "abcd", "20a4", "-202"})
        EXPECT_FALSE(races::yearOf(bad)) << bad;
}

TEST(RaceRules, DateSearchText)
{
    // Day, month and year, with or without slashes and with a two- or four-digit year, all become
    // dd/mm/yy. A single-digit day or month, or a short year, is refused.
    for (const char* typed : {"05/06/2006", "05/06/06", "05062006", "050606"})
        EXPECT_EQ(races::dateSearchText(typed), QString("05/06/06")) << typed;
    for (const char* typed : {"", "5/6/06", "0506200", "05/06/200"})
        EXPECT_FALSE(races::dateSearchText(typed)) << typed;
}

TEST(RaceRules, SummaryBoxes)
{
    struct Case {
        races::ResultCounts counts;
        const char* sent;
        races::Summary expected;
    };
    // With 12 rows, 9 arrived and 20 sent: percent 9/20 = 45,00, not clocked 12 − 9 = 3, lost 20 −
    // 12 = 8, and the club and federation counts are copied. An empty sent count acts as 0, giving
    // lost 0 − 4 = −4 and percent 0,00. Five arrived of 2500 gives 0,20.
    const Case cases[] = {
        {{12, 9, 5, 2}, "20", {"9", "45,00", "3", "8", "5", "2"}},
        {{3, 1, 0, 0}, "3", {"1", "33,33", "2", "0", "0", "0"}},
        {{0, 0, 0, 0}, "15", {"0", "0,00", "0", "15", "0", "0"}},  // no rows yet
        {{4, 2, 0, 0}, "", {"2", "0,00", "2", "-4", "0", "0"}},    // nothing sent
        {{4, 0, 0, 0}, "3", {"0", "0,00", "4", "-1", "0", "0"}},   // more rows than sent
        {{1, 1, 0, 0}, "1", {"1", "100,00", "0", "0", "0", "0"}},
        {{5, 5, 0, 0}, "2500", {"5", "0,20", "0", "2495", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        const races::Summary s = races::summarize(c.counts, c.sent);
        EXPECT_EQ(s.arrived, c.expected.arrived);
        EXPECT_EQ(s.percent, c.expected.percent);
        EXPECT_EQ(s.notClocked, c.expected.notClocked);
        EXPECT_EQ(s.lost, c.expected.lost);
        EXPECT_EQ(s.club, c.expected.club);
        EXPECT_EQ(s.federation, c.expected.federation);
    }
}

TEST_F(RacesTest, YearListInBothOrdersWithResultCounts)
{
    race("2", QDate(2024, 3, 1), {{"suelta", " Cáceres "}, {"enceste", "05/03/2024"}, {"hsuelta", "08:30"},
                                  {"palomar", 12}, {"club", 150}, {"feder", 3000}});
    race("10", QDate(2024, 5, 1), {{"suelta", "Mérida"}});
    race(" a1 ", QDate(2024, 4, 1));
    race("1", QDate(2023, 12, 31));
    race("3", QDate(2025, 1, 1));
    result("2", "05-1");
    result("2", "05-2");
    // The result stored under "A1" counts for the race stored as " a1 ", so results meet their
    // race by the trimmed, capitalised code.
    result("A1", "05-1");

    std::vector<races::RaceRow> rows = races::yearRaces(*db, 2024, races::Order::Code);
    ASSERT_EQ(rows.size(), 3u);
    // Text order of the stored codes: a leading blank sorts first.
    EXPECT_EQ(rows[0].code, "A1");
    EXPECT_EQ(rows[1].code, "10");
    EXPECT_EQ(rows[2].code, "2");
    const races::RaceRow& two = rows[2];
    // The point " Cáceres " is shown trimmed and in capitals. The basketing date loses two digits
    // of its year, and the release date comes from the QDate.
    EXPECT_EQ(two.point, "CÁCERES");
    EXPECT_EQ(two.basketing, "05/03/24");
    EXPECT_EQ(two.release, "01/03/24");
    EXPECT_EQ(two.time, "08:30");
    EXPECT_EQ(two.loft + "/" + two.club + "/" + two.federation, "12/150/3000");
    EXPECT_EQ(two.results, 2);
    EXPECT_EQ(rows[0].results, 1);
    // Empty fields leave empty cells.
    EXPECT_EQ(rows[1].basketing + rows[1].loft + rows[1].time, "");
    EXPECT_EQ(rows[1].results, 0);

    rows = races::yearRaces(*db, 2024, races::Order::Date);
    ASSERT_EQ(rows.size(), 3u);
    // Date order follows the releases: 1 March, 1 April, 1 May. The races of 2023 and 2025 stay
    // out, and a year without races lists nothing.
    EXPECT_EQ(rows[0].code + rows[1].code + rows[2].code, "2A110");
    EXPECT_TRUE(races::yearRaces(*db, 2019, races::Order::Code).empty());
}

TEST_F(RacesTest, CountsAndReleasePoint)
{
    result("7", "1", {{"comprobacion", "10:00:00"}, {"desig2", "3"}, {"desig3", "1"}});
    result("7", "2", {{"comprobacion", "00:00:00"}, {"desig2", "0"}});
    result("7", "3", {{"comprobacion", ""}, {"desig2", ""}});
    result("7", "4");
    result("7", "5", {{"comprobacion", "11:00:00"}, {"desig2", " 12"}, {"desig3", "x"}});
    result("8", "1", {{"comprobacion", "10:00:00"}});
    // The code is trimmed before counting, and race 8's row is not counted. Arrived counts only a
    // clock time other than 00:00:00 or empty: rows 1 and 5. Club counts desig2 "3" and " 12" but
    // not "0" or empty. Federation counts desig3 "1" but not "x".
    const races::ResultCounts c = races::resultCounts(*db, " 7 ");
    EXPECT_EQ(c.rows, 5);
    EXPECT_EQ(c.arrived, 2);
    EXPECT_EQ(c.club, 2);
    EXPECT_EQ(c.federation, 1);

    point("Cáceres", {{"modalidad", "Fondo"}, {"distancia", 412345.0}});
    point("Vacía");
    // The name is matched without regard to case, accented capitals included.
    EXPECT_EQ(races::releasePointInfo(*db, "CÁCERES").category, "Fondo");
    // A stored distance of 412345.0 is shown without decimals.
    EXPECT_EQ(races::releasePointInfo(*db, "Cáceres").distance, "412345");
    EXPECT_EQ(races::releasePointInfo(*db, "Vacía").distance, "");
    // A point that does not exist gives no category and a distance of "0". An existing point with
    // no distance, as in Vacía above, gives empty text instead.
    EXPECT_EQ(races::releasePointInfo(*db, "Nadie").category, "");
    EXPECT_EQ(races::releasePointInfo(*db, "Nadie").distance, "0");
    // The quote is taken as part of the name, and the lookup simply finds no point.
    EXPECT_EQ(races::releasePointInfo(*db, "O'Donnell").distance, "0");
}

TEST_F(RacesTest, SunTimesOfTheReleaseDay)
{
    sunDays({{"7", {"07:41", "19:02"}}, {"17", {"07:25", "19:13"}}, {"8", {db::Value(), db::Value()}}});
    db::Database* sun = common::vars().dbOrto.get();
    // Day 7 of March reads that day's ort03 or oca03. The year plays no part, so a blank year on
    // the next line still finds day 17.
    EXPECT_EQ(races::sunTime(sun, "07/03/2006", true), QString("07:41"));
    EXPECT_EQ(races::sunTime(sun, "07/03/2006", false), QString("19:02"));
    EXPECT_EQ(races::sunTime(sun, "17/03/____", false), QString("19:13"));
    // An April date reads ort04, which sunDays sets to 07:00 for every day.
    EXPECT_EQ(races::sunTime(sun, "07/04/2006", true), QString("07:00"));
    // Refused: a blank mask, day 8 whose stored times are null, day 9 absent from the table,
    // months 13 and 0, day 32, unpadded numbers and empty text.
    for (const char* date : {"__/__/____", "08/03/2006", "09/03/2006", "07/13/2006", "07/00/2006", "32/03/2006",
                             "7/3/2006", ""})
        EXPECT_FALSE(races::sunTime(sun, date, true)) << date;
    // Without a sun database no time is given.
    EXPECT_FALSE(races::sunTime(nullptr, "07/03/2006", true));
}

// This race passes checkRace as it is; each case changes one or two fields. "__:__" is an empty
// time mask, and kEmptyDate an empty basketing date, both accepted.
common::Race entry()
{
    common::Race e;
    e.codigo = "5";
    e.suelta = "Cáceres";
    e.enceste = races::kEmptyDate;
    e.fsuelta = "07/03/2024";
    e.hsuelta = "__:__";
    e.dias = "2";
    e.amanecer = "07:41";
    e.atardecer = "__:__";
    e.palomar = "0";
    e.club = "0";
    e.feder = "0";
    e.tipo = "Social";
    return e;
}

TEST_F(RacesTest, ARaceIsCheckedBeforeAnythingIsWritten)
{
    // B7 is stored so that a code typed as " b7 " is found taken after trimming and capitalising.
    race("B7", QDate(2024, 1, 1));
    struct Case {
        void (*change)(common::Race&);
        const char* message;
    };
    // Empty days and palomar pass, but numbers that are given must be whole and not negative: a
    // decimal comma, a sign, 1000 and full-width digits are refused. Times need a two-digit hour
    // from 00 to 23 and minutes below 60. A code of only blanks, or of six characters, is refused.
    // The first message met is the one returned.
    const Case cases[] = {
        {[](common::Race&) {}, ""},
        {[](common::Race& e) { e.fsuelta = races::kEmptyDate; }, "Faltan Datos"},
        {[](common::Race& e) { e.suelta = "  "; }, "Faltan Datos"},
        {[](common::Race& e) { e.fsuelta = "07/03/20__"; }, "La fecha de suelta no es correcta"},
        {[](common::Race& e) { e.fsuelta = "30/02/2024"; }, "La fecha de suelta no es correcta"},
        {[](common::Race& e) { e.dias = "x"; }, "El número de Dias no es correcto"},
        {[](common::Race& e) { e.dias = ""; e.palomar = ""; }, ""},
        {[](common::Race& e) { e.club = "1,5"; }, "El número de Club no es correcto"},
        {[](common::Race& e) { e.feder = "-3"; }, "El número de Fed no es correcto"},
        {[](common::Race& e) { e.palomar = "1000"; }, "El número de Palomar no es correcto"},
        {[](common::Race& e) { e.club = "１２"; }, "El número de Club no es correcto"},
        {[](common::Race& e) { e.hsuelta = "25:00"; }, "La H. Suelta tiene que ser una hora entre 00:00 y 23:59"},
        {[](common::Race& e) { e.amanecer = "7:30"; }, "El Amanecer tiene que ser una hora entre 00:00 y 23:59"},
        {[](common::Race& e) { e.atardecer = "20:60"; }, "El Atardecer tiene que ser una hora entre 00:00 y 23:59"},
        {[](common::Race& e) { e.hsuelta = "__:__"; e.amanecer = "__:__"; }, ""},
        {[](common::Race& e) { e.codigo = "   "; }, "Codigo Incorrecto"},
        {[](common::Race& e) { e.codigo = "123456"; }, "Codigo Incorrecto"},
        {[](common::Race& e) { e.codigo = " b7"; }, "Ya existe un concurso con el codigo B7"},
    };
    for (const Case& c : cases) {
        common::Race e = entry();
        c.change(e);
        EXPECT_EQ(races::checkRace(*db, e), c.message) << c.message;
    }
    // A race being modified keeps its own code.
    common::Race own = entry();
    own.codigo = "b7";
    own.rowId = foundRace(*db, "B7").rowId;
    EXPECT_EQ(races::checkRace(*db, own), "");
}

TEST_F(RacesTest, SaveAddsAnUnknownReleasePointAndFillsTheDefaults)
{
    point("Mérida", {{"distancia", 300000.0}});
    common::Race e = entry();
    // Blanks are cut but case is kept: the race is stored as "5a" and found by "5A".
    e.codigo = " 5a ";
    e.dias = "";
    e.club = "";
    const long long id = races::saveRace(*db, e).value_or(-1);
    const std::optional<common::Race> saved = common::findRace(*db, "5A");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->rowId, id);
    EXPECT_EQ(saved->codigo.toText(), "5a");
    // An empty basketing date takes the release date, and empty days, club and distance become 0.
    EXPECT_EQ(saved->enceste.toText(), "07/03/2024");
    EXPECT_EQ(saved->fsuelta.toDate(), QDate(2024, 3, 7));
    EXPECT_EQ(saved->dias.toText(), "0");
    EXPECT_EQ(saved->club.toText(), "0");
    EXPECT_EQ(saved->distancia.toText(), "0");
    EXPECT_EQ(saved->hsuelta.toText(), "__:__");
    // Cáceres is an unknown point, so one is added with huso 30, zero coordinates and distance,
    // and an empty province and category.
    EXPECT_EQ(number("select count(*) from Psuelta where suelta = 'Cáceres' and huso = '30' and coordx = 0 "
                     "and coordy = 0 and distancia = 0 and provincia = '' and modalidad = ''"),
              1);

    // A known point typed with blanks adds nothing, and the race stores the name without them.
    e.suelta = " Mérida ";
    e.codigo = "6";
    e.enceste = "05/03/2024";
    e.distancia = "300000";
    e.rowId = id;
    // The shown row of the first save makes this save update that row: there is still one race,
    // now with code 6.
    const common::ShownRow listed = common::shownNow(*db, common::Listed::Race, id);
    ASSERT_TRUE(races::saveRace(*db, e, listed));
    // Only Mérida and Cáceres remain, because " Mérida " matched the known point once trimmed.
    EXPECT_EQ(number("select count(*) from Psuelta"), 2);
    EXPECT_EQ(number("select count(*) from concurso"), 1);
    EXPECT_EQ(text("select suelta from concurso where codigo = '6'"), "Mérida");
    EXPECT_EQ(text("select enceste from concurso where codigo = '6'"), "05/03/2024");
    EXPECT_EQ(number("select distancia from concurso where codigo = '6'"), 300000);

    // A name with a quote.
    e.suelta = "O'Donnell";
    ASSERT_TRUE(races::saveRace(*db, e, common::shownNow(*db, common::Listed::Race, id)));
    // A bound parameter matches the quoted name exactly.
    EXPECT_EQ(number("select count(*) from Psuelta where suelta = ?", {"O'Donnell"}), 1);
}

// Wherever a race meets its release point, the name is compared without the blanks around it:
// a race typed with them, and one stored with them by an earlier version, both find the point.
TEST_F(RacesTest, ARaceFindsItsPointWhateverBlanksSurroundTheName)
{
    point("Madrid", {{"modalidad", "Fondo"}, {"distancia", 412000.0}});
    common::Race typed = entry();
    typed.suelta = " Madrid ";
    typed.codigo = "88888";
    // Saved through saveRace, the name loses its blanks. Race 7 is inserted directly with a
    // trailing blank and in another case, as an older store might hold it.
    races::saveRace(*db, typed);
    EXPECT_EQ(text("select suelta from concurso where codigo = '88888'"), "Madrid");
    EXPECT_EQ(number("select count(*) from Psuelta"), 1);
    race("7", QDate(2024, 3, 9), {{"suelta", "MADRID "}});
    pigeon("24-1");

    for (const char* code : {"88888", "7"}) {
        SCOPED_TRACE(code);
        // Results are cleared on every pass, so the pigeon has only the one flight of the race
        // under test.
        db->exec("delete from coldeta");
        result(code, "24-1", {{"desig2", "1"}});
        const common::Race stored = foundRace(*db, code);
        EXPECT_EQ(results::deskRace(*db, stored, QDate(2024, 3, 1)).flight.distancia, "412000");
        const races::PointInfo info = races::releasePointInfo(*db, stored.suelta.toText());
        EXPECT_EQ(info.category + u' ' + info.distance, "Fondo 412000");
        const auto plan = races::planRows(*db, 2024, races::Order::Code);
        const auto planned =
            std::find_if(plan.begin(), plan.end(), [&](const races::PlanRow& r) { return r.code == code; });
        ASSERT_NE(planned, plan.end());
        EXPECT_EQ(planned->observ, "Fondo");
        // The 412000 metres appear as 412 km in the pedigree history and as metres in the ring's
        // flights and in the best-pigeon list.
        EXPECT_EQ(pedigree::flightHistory(*db, "24-1").flights.at(0).km, "412");
        EXPECT_EQ(number(common::ringFlightsSql(), {"24-1"}), 412000);
        const auto best = results::mejorPaloma(*db, results::Category::Absoluta, "Todo");
        ASSERT_EQ(best.size(), 1u);
        EXPECT_EQ(best[0].metros, 412000);
    }
}

class CodeChange : public RacesTest {
protected:
    void SetUp() override
    {
        RacesTest::SetUp();
        // Race 7 has two results, one clocked, and a palomar of 3. Race 8 shares ring 05-1, so a
        // change to race 7 can be seen not to reach it.
        race("7", QDate(2024, 3, 1), {{"palomar", 3}});
        race("8", QDate(2024, 3, 8));
        result("7", "05-1", {{"comprobacion", "10:00:00"}});
        result("7", "05-2");
        result("8", "05-1");
    }
};

TEST_F(CodeChange, MovesTheRaceAndItsResultsInCapitals)
{
    EXPECT_EQ(races::checkCode(*db, "8", foundRace(*db, "7").rowId), "Ya existe un concurso con el codigo 8");
    EXPECT_EQ(races::checkCode(*db, "7", foundRace(*db, "7").rowId), "");
    // " x9 " is trimmed and capitalised. The binary collation below confirms the exact case in
    // both tables, and race 8's result keeps its code.
    EXPECT_TRUE(races::changeRaceCode(*db, common::listedRace(foundRace(*db, "7")), " x9 "));
    EXPECT_EQ(number("select count(*) from coldeta where codigo = 'X9' collate binary"), 2);
    EXPECT_EQ(number("select count(*) from concurso where codigo = 'X9' collate binary"), 1);
    EXPECT_EQ(number("select count(*) from coldeta where codigo = '8'"), 1);
    // The counts find the moved results from a lower-case code.
    const races::ResultCounts c = races::resultCounts(*db, "x9");
    EXPECT_EQ(c.rows, 2);
    EXPECT_EQ(c.arrived, 1);
}

TEST_F(CodeChange, AFailureChangesNothing)
{
    // The trigger refuses any update of the race's code, so changeRaceCode must fail.
    db->exec("create trigger refuse before update of codigo on concurso begin select raise(abort, 'no'); end");
    EXPECT_THROW(races::changeRaceCode(*db, common::listedRace(foundRace(*db, "7")), "9"), db::Error);
    // The results keep code 7 too, so no half-done change remains after the refusal.
    EXPECT_EQ(number("select count(*) from coldeta where codigo = '7'"), 2);
    EXPECT_EQ(number("select count(*) from concurso where codigo = '7'"), 1);
    // No race of that row: no result is moved either.
    EXPECT_FALSE(races::changeRaceCode(*db, common::ShownRow(common::Listed::Race, -1, "7"), "9"));
}

TEST_F(CodeChange, DeletionAndEmptyingKeepPigeonsAndPoints)
{
    pigeon("05-1", "Encestada");
    point("Cáceres");
    // Emptying removes the race's results but keeps the race row and its fields, as the palomar of
    // 3 shows. Race 8's results are left alone.
    races::emptyRace(*db, "7");
    EXPECT_EQ(races::resultRowCount(*db, "7"), 0);
    EXPECT_EQ(number("select palomar from concurso where codigo = '7'"), 3);
    EXPECT_EQ(races::resultRowCount(*db, "8"), 1);

    // Deletion removes the race and its results. The pigeon keeps its state Encestada, and the
    // release point stays.
    EXPECT_TRUE(races::deleteRace(*db, common::listedRace(foundRace(*db, "8"))));
    EXPECT_EQ(number("select count(*) from concurso"), 1);
    EXPECT_EQ(number("select count(*) from coldeta"), 0);
    EXPECT_EQ(text("select pestado from Palomas"), "Encestada");
    EXPECT_EQ(number("select count(*) from Psuelta"), 1);

    // A code with a quote deletes only its own rows.
    race("7'", QDate(2024, 3, 9));
    result("7'", "05-3");
    result("7", "05-4");
    // Only the race "7'" and its own result go; race 7's result remains.
    EXPECT_TRUE(races::deleteRace(*db, common::listedRace(foundRace(*db, "7'"))));
    EXPECT_EQ(number("select count(*) from concurso"), 1);
    EXPECT_EQ(races::resultRowCount(*db, "7"), 1);

    db->exec("create trigger refuse before delete on concurso begin select raise(abort, 'no'); end");
    // A refused deletion throws, and race 7's result stays in place.
    EXPECT_THROW(races::deleteRace(*db, common::listedRace(foundRace(*db, "7"))), db::Error);
    EXPECT_EQ(races::resultRowCount(*db, "7"), 1);
}

}  // namespace
