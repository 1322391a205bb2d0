/*
 * Tests for registro::actualiza and registro::cerani, run on the fixture's database. The main test
 * seeds one pigeon per case in Palomas, with race rows in coldeta carrying clock times. It then
 * runs a single pass on a fixed day and checks the progress calls and every stored field each case
 * lists. The other tests cover how race rows are matched to rings, how the ring's year is read on
 * the given day, an empty register, a failing update that leaves every pigeon unchanged, and how
 * the ring clean-up rewrites only Palomas.ring values.
 */
#include "register/updatepass.h"

#include "register_fixture.h"

#include <vector>

namespace {

using registertest::Row;

// A fixed day keeps the expected leaving dates ("15/06/2024") and the year readings independent of
// the machine's clock.
const QDate kToday(2024, 6, 15);

// One race row for the case's ring: code goes into the row's race code and clock into
// comprobacion, which may be a text or a null value.
struct Race {
    const char* code;
    db::Value clock;
};

// fields seed the pigeon and races are entered in the order listed; only the fields in expected
// are checked, so a case says nothing about the others.
struct Case {
    const char* what;
    const char* ring;
    Row fields;
    std::vector<Race> races;
    Row expected;
};

class UpdatePass : public registertest::RegisterTest {};

TEST_F(UpdatePass, BringsEachPigeonUpToDate)
{
    // A default db::Value stands for a stored null, which the pass treats differently from an
    // empty text: a null clock is "nothing entered yet" (20-4), while "" is "not clocked" (20-1).
    const db::Value null;
    const QDate birth2020(2020, 3, 1);
    // Each case has its own ring, so all 18 pigeons and their 17 race rows share one pass. In 20-1
    // the codes 10, 9 and A1 order as 0 (A1), 9, 10. The last one, "10", is unclocked, so the
    // pigeon becomes Extraviada and pbaja takes the pass's day. On that day "20" reads as 2020 and
    // "95" as 1995.
    const std::vector<Case> cases = {
        {"last race by numeric code not clocked", "20-1",
         {{"pestado", "Disponible"}, {"pbaja", ""}, {"pfechanac", birth2020}},
         {{"10", ""}, {"9", "10:00:00"}, {"A1", "11:00:00"}},
         {{"pestado", "Extraviada"}, {"pbaja", "15/06/2024"}, {"paño", "2020"}}},
        {"last race by numeric code clocked", "20-2",
         {{"pestado", "Extraviada"}, {"pbaja", "01/05/2024"}, {"pfechanac", birth2020}},
         {{"9", ""}, {"10", "12:01:02"}},
         {{"pestado", "Disponible"}, {"pbaja", "01/05/2024"}}},
        {"a code without digits counts as 0 and comes first", "20-3",
         {{"pestado", "Disponible"}, {"pbaja", ""}, {"pfechanac", birth2020}},
         {{"2", "00:00:00"}, {"X", "09:00:00"}},
         {{"pestado", "Extraviada"}, {"pbaja", "15/06/2024"}}},
        {"a basket with no clock time at all is not lost: nothing entered yet", "20-4",
         {{"pestado", "Disponible"}, {"pbaja", ""}, {"pfechanac", birth2020}},
         {{"2", "10:00:00"}, {"3", null}},
         {{"pestado", "Disponible"}, {"pbaja", ""}}},
        {"a lost pigeon whose last line has no clock time at all is available", "20-16",
         {{"pestado", "Extraviada"}, {"pbaja", "01/05/2024"}, {"pfechanac", birth2020}},
         {{"3", null}},
         {{"pestado", "Disponible"}, {"pbaja", "01/05/2024"}}},
        {"a clock time of blanks is not clocked either", "20-15",
         {{"pestado", "Disponible"}, {"pbaja", ""}, {"pfechanac", birth2020}},
         {{"1", " "}},
         {{"pestado", "Extraviada"}, {"pbaja", "15/06/2024"}}},
        {"without races the state stays", "20-5",
         {{"pestado", "Extraviada"}, {"pbaja", ""}, {"pfechanac", birth2020}},
         {},
         {{"pestado", "Extraviada"}, {"pbaja", "15/06/2024"}}},
        {"basketed keeps its state", "20-6",
         {{"pestado", "Encestada"}, {"pbaja", ""}, {"pfechanac", birth2020}},
         {{"1", ""}},
         {{"pestado", "Encestada"}, {"pbaja", ""}}},
        {"dead keeps its state and gets a leaving date", "20-7",
         {{"pestado", "Muerta"}, {"pbaja", ""}, {"pfechanac", birth2020}},
         {{"1", "10:00:00"}},
         {{"pestado", "Muerta"}, {"pbaja", "15/06/2024"}}},
        {"dead with no leaving date value is left alone", "20-8",
         {{"pestado", "Muerta"}, {"pfechanac", birth2020}},
         {},
         {{"pbaja", null}}},
        {"given away keeps an empty leaving date", "20-9",
         {{"pestado", "Cedida"}, {"pbaja", ""}, {"pfechanac", birth2020}},
         {{"1", ""}},
         {{"pestado", "Cedida"}, {"pbaja", ""}}},
        {"squab born earlier, no birth date", "22-10",
         {{"ptipo", "Pichon"}, {"paño", "1999"}},
         {},
         {{"pfechanac", QDate(2022, 1, 1)}, {"ptipo", "Viajera"}, {"paño", "2022"}, {"pestirpe", ""}}},
        {"squab with accent born earlier", "23-11",
         {{"ptipo", "Pichón"}, {"pfechanac", QDate(2023, 12, 31)}, {"pestirpe", "Janssen"}},
         {},
         {{"ptipo", "Viajera"}, {"pestirpe", "Janssen"}}},
        {"squab of this year stays", "24-12",
         {{"ptipo", "Pichon"}, {"pfechanac", QDate(2024, 1, 2)}},
         {},
         {{"ptipo", "Pichon"}, {"paño", "2024"}}},
        {"the two-digit year window", "95-40",
         {{"pfechanac", QDate(1995, 5, 5)}},
         {},
         {{"paño", "1995"}, {"pfechanac", QDate(1995, 5, 5)}}},
        {"a ring without a year skips only the year and birth date", "X1-5",
         {{"ptipo", "Pichon"}, {"pestado", "Disponible"}, {"pbaja", ""}},
         {{"1", ""}},
         {{"paño", null}, {"pfechanac", null}, {"ptipo", "Pichon"}, {"pestado", "Extraviada"},
          {"pbaja", "15/06/2024"}, {"pestirpe", ""}}},
        {"no state stays without one", "20-13",
         {{"pestado", null}, {"pfechanac", birth2020}},
         {{"1", ""}},
         {{"pestado", null}}},
        {"state compared exactly", "20-14",
         {{"pestado", "DISPONIBLE"}, {"pbaja", ""}, {"pfechanac", birth2020}},
         {{"1", ""}},
         {{"pestado", "DISPONIBLE"}, {"pbaja", ""}}},
    };
    // Race rows go in right after their pigeon, in list order, which decides "entered last" among
    // codes of equal value.
    for (const Case& c : cases) {
        pigeon(c.ring, c.fields);
        for (const Race& r : c.races)
            result(r.code, c.ring, {{"comprobacion", r.clock}});
    }

    std::vector<std::pair<int, int>> steps;
    // The callback records one (done, total) pair per pigeon the pass walks.
    const int walked = registro::actualiza(*db, kToday, [&](int done, int total) { steps.push_back({done, total}); });

    // One step per pigeon, counting from 1 up to the total the pass returns.
    EXPECT_EQ(walked, int(cases.size()));
    ASSERT_EQ(steps.size(), cases.size());
    EXPECT_EQ(steps.front(), std::make_pair(1, walked));
    EXPECT_EQ(steps.back(), std::make_pair(walked, walked));
    for (const Case& c : cases) {
        // The case's description goes with any failure, so a mismatch names the case and the
        // field.
        for (const auto& [field, want] : c.expected)
            EXPECT_EQ(stored(c.ring, field), want) << c.what << ": " << field.toStdString();
    }
    // Race rows are only read.
    EXPECT_EQ(countRows("select count(*) from coldeta"), 17);
}

// Race rows are the pigeon's as "anilla = ring" finds them: letter case ignored (ñ too), every
// pigeon that carries the ring, and among codes of equal value the row entered last.
TEST_F(UpdatePass, FindsTheRaceRowsAsTheStoreComparesRings)
{
    // The pigeon's ring is lower case, yet both "20-ÑA" and "20-Ña" match it. "7" and "07" have
    // the same value, and the later row ("07", unclocked) decides, so the pigeon becomes
    // Extraviada.
    pigeon("20-ña", {{"pbaja", "01/01/2024"}});
    result("7", "20-ÑA", {{"comprobacion", "10:00:00"}});
    result("07", "20-Ña", {{"comprobacion", ""}});
    result("7", "20-Ñb", {{"comprobacion", ""}});  // another ring
    // No race rows: the state it already has remains.
    pigeon("20-ñc", {{"pestado", "Extraviada"}, {"pbaja", "01/01/2024"}});
    // Two pigeons with one ring, and a row clocked "00:00:00", which counts as not clocked (as in
    // case 20-3).
    pigeon("21-5");
    pigeon("21-5");
    result("3", "21-5", {{"comprobacion", "00:00:00"}});
    // A dead pigeon takes no state from its rows, so its unreadable code raises nothing.
    pigeon("22-7", {{"pestado", "Muerta"}, {"pbaja", "01/01/2024"}});
    result("1e999", "22-7");  // a code too large to read, in rows no state is taken from

    registro::actualiza(*db, kToday);
    EXPECT_EQ(stored("20-ña", "pestado").toText(), "Extraviada");
    EXPECT_EQ(stored("20-ñc", "pestado").toText(), "Extraviada");
    // The lines of a ring stored twice are the first pigeon's: the other keeps its state.
    EXPECT_EQ(text("select group_concat(pestado) from (select pestado from Palomas where panilla = '21-5' "
                   "order by rowid)"),
              "Extraviada,Disponible");
    EXPECT_EQ(stored("22-7", "pestado").toText(), "Muerta");

    // Such a code in the rows of a pigeon that takes its state stops the pass: nothing changes.
    pigeon("23-1", {{"pbaja", ""}});
    result("1e999", "23-1", {{"comprobacion", ""}});
    // The pass throws, and pbaja stays empty rather than getting the day.
    EXPECT_THROW(registro::actualiza(*db, kToday), db::Error);
    EXPECT_EQ(stored("23-1", "pbaja").toText(), "");
}

// The ring's year is read on the day the pass is given, whatever the clock says. A squab of a
// ring of next year (so read early in January) is still a squab: only one born before this year
// is a racer.
TEST_F(UpdatePass, ReadsTheRingsYearOnItsOwnDay)
{
    // On 2 January 2030 the ring "30" overrides the stored 1930. "31" reads as 2031 and "32" as
    // 1932.
    pigeon("30-7001", {{"paño", "1930"}});
    pigeon("32-1");
    pigeon("31-1", {{"ptipo", "Pichon"}});
    pigeon("29-1", {{"ptipo", "Pichon"}});
    registro::actualiza(*db, QDate(2030, 1, 2));
    EXPECT_EQ(stored("30-7001", "paño").toText(), "2030");
    EXPECT_EQ(stored("30-7001", "pfechanac").toDate(), QDate(2030, 1, 1));
    EXPECT_EQ(stored("32-1", "paño").toText(), "1932");
    EXPECT_EQ(stored("31-1", "pfechanac").toDate(), QDate(2031, 1, 1));
    EXPECT_EQ(stored("31-1", "ptipo").toText(), "Pichon");
    EXPECT_EQ(stored("29-1", "ptipo").toText(), "Viajera");
}

// With no pigeons the pass returns 0 and never calls the callback.
TEST_F(UpdatePass, EmptyRegisterReportsNothing)
{
    int calls = 0;
    EXPECT_EQ(registro::actualiza(*db, kToday, [&](int, int) { ++calls; }), 0);
    EXPECT_EQ(calls, 0);
}

TEST_F(UpdatePass, AFailureChangesNoPigeon)
{
    pigeon("20-1", {{"pestado", "Muerta"}, {"pbaja", ""}});
    pigeon("21-1", {{"pestado", "Muerta"}, {"pbaja", ""}});
    // The trigger makes the update of 21-1's pbaja abort from inside the pass.
    db->exec("create trigger refuse before update of pbaja on Palomas when new.panilla = '21-1' "
                    "begin select raise(abort, 'refused'); end");
    EXPECT_THROW(registro::actualiza(*db, kToday), db::Error);
    // Neither the leaving date nor the year of 20-1 remains changed after the failure.
    EXPECT_EQ(stored("20-1", "pbaja").toText(), "");
    EXPECT_TRUE(stored("20-1", "paño").isNull());
}

TEST_F(UpdatePass, RingCleanUpTouchesOnlyTheRing)
{
    // The same ring with spaces and a leading zero after the dash. Its race row keeps the original
    // text.
    pigeon(" 05-0123 ");
    pigeon("05-123");
    pigeon("06-0012AB");
    pigeon("07-1023");
    result("1", " 05-0123 ");
    // " 05-0123 " becomes "05-123", "06-0012AB" becomes "06-12" and "07-1023" keeps its inner
    // zero.
    registro::cerani(*db);
    EXPECT_EQ(countRows("select count(*) from Palomas where panilla = '05-123'"), 2);
    EXPECT_EQ(countRows("select count(*) from Palomas where panilla = '06-12'"), 1);
    EXPECT_EQ(countRows("select count(*) from Palomas where panilla = '07-1023'"), 1);
    EXPECT_EQ(text("select anilla from coldeta"), " 05-0123 ");
}

// Cases pair a ring with what cerani must leave. An emoji or a letter with a combining accent
// counts as a single character.
TEST_F(UpdatePass, RingCleanUpNeverCutsACharacterInTwo)
{
    // Positions count the characters one sees, not the units a text is stored in.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("0\U0001F600" "0123"), QStringLiteral("0\U0001F600" "0123")},  // fourth is "1"
        {QStringLiteral("\U0001F600" "5-0123"), QStringLiteral("\U0001F600" "5-123")},
        {QStringLiteral("0e\u0301" "0123"), QStringLiteral("0e\u0301" "0123")},  // an accent that combines
    };
    for (const auto& [ring, expected] : cases)
        pigeon(ring);
    registro::cerani(*db);
    QStringList rings;
    // Read back in insertion order, to compare with the cases in their listed order.
    for (const auto& r : db->rows(QStringLiteral("select panilla from Palomas order by rowid")))
        rings << r[0].toText();
    QStringList wanted;
    for (const auto& [ring, expected] : cases)
        wanted << expected;
    EXPECT_EQ(rings, wanted);
}

}  // namespace
