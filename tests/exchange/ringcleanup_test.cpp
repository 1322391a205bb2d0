#include "exchange/ringcleanup.h"

#include "support/program_folder.h"
#include "support/rows.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <vector>
#include <gtest/gtest.h>

namespace {

using testsupport::Row;

class RingCleanup : public ::testing::Test {
protected:
    void SetUp() override { db = folder.open(); }

    void insert(const QString& table, const Row& row) { testsupport::insertRow(*db, table, row); }
    db::Value value(const QString& sql, const db::Params& params = {}) { return db->scalar(sql, params); }
    // The rings of a field, in row order, Null as "<null>".
    QStringList column(const QString& table, const QString& field)
    {
        QStringList out;
        for (const auto& row : db->rows(QStringLiteral("select %1 from %2 order by rowid").arg(field, table)))
            out << (row[0].isNull() ? QStringLiteral("<null>") : row[0].toText());
        return out;
    }

    void zerosMakeNoTwinAndNoRaceHoldsARingTwice();

    testsupport::ProgramFolder folder;
    std::shared_ptr<db::Database> db;
};

TEST(ZeroRule, CleansTheNumberPartOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        {"05-0012345", "05-12345"},
        {"05-0000000", "05-0"},
        {"05-0", "05-0"},
        {"05-12345", "05-12345"},
        {"5-012", "5-012"},
        {"ES05-0123", "ES05-0123"},
        {"  05-123  ", "05-123"},
        {" 05-0123 ", "05-123"},
        {"05", "05"},
        {"", ""},
        {"050012", "05-12"},            // the third character is replaced, whatever it was
        {"05-000123456789", "05-1234"},  // characters after the tenth are lost
        {"05-0 12x9", "05-12"},          // spaces skipped, reading stops at the letter
        {"5\xF0\x9F\x98\x80" "0123", "5\xF0\x9F\x98\x80" "0123"},  // an emoji is one character, never cut
        {"\xF0\x9F\x98\x80" "5-0123", "\xF0\x9F\x98\x80" "5-123"},
    };
    for (const auto& [ring, expected] : cases)
        EXPECT_EQ(exchange::quitaCeros(QString::fromUtf8(ring)), QString::fromUtf8(expected)) << ring;
}

// Each table's bar moves from 0 to its end through the rows read, the rows written and the
// indexes made again, also while one index is made; an empty table's bar has nothing to show.
TEST_F(RingCleanup, ZeroProgressMovesThroughReadingWritingAndIndexing)
{
    constexpr int kRows = 3000;
    db->exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                            "insert into Palomas (panilla) select '05-0' || i from n"),
             {kRows});
    std::map<int, std::vector<std::pair<int, int>>> seen;
    exchange::quitaCerosAnillas(*db, [&](int pass, int done, int total) { seen[pass].push_back({done, total}); });

    const auto& pigeons = seen[0];
    ASSERT_FALSE(pigeons.empty());
    EXPECT_EQ(pigeons.front(), std::make_pair(0, 3 * kRows));
    EXPECT_EQ(pigeons.back(), std::make_pair(3 * kRows, 3 * kRows));
    EXPECT_TRUE(std::is_sorted(pigeons.begin(), pigeons.end()));
    const auto within = [&](int low, int high) {
        return std::any_of(pigeons.begin(), pigeons.end(), [&](auto p) { return p.first > low && p.first < high; });
    };
    EXPECT_TRUE(within(kRows, 2 * kRows)) << "the bar stands still while the rows are written";
    // The first of the three indexes made again spans a ninth of the bar.
    EXPECT_TRUE(within(2 * kRows, 2 * kRows + kRows / 3)) << "the bar stands still while an index is made";
    EXPECT_EQ(seen[1], (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}}));
}

TEST_F(RingCleanup, ZerosLeaveEveryReferenceAlikeAndKeepColliding)
{
    insert("Palomas", {{"panilla", "05-00123"}});
    insert("Palomas", {{"panilla", "06-1"}, {"ppadre", "05-00123"}, {"pmadre", "05-0456"}});
    insert("Palomas", {{"panilla", "05-0456"}});  // collides with the next one
    insert("Palomas", {{"panilla", "05-456"}});
    insert("Palomas", {{"panilla", " 07-77 "}});
    insert("coldeta", {{"codigo", "1"}, {"anilla", "05-00123"}});
    insert("coldeta", {{"codigo", "1"}, {"anilla", "05-0456"}});
    insert("coldeta", {{"codigo", "2"}, {"anilla", "08-09"}});
    insert("Parejas", {{"numero", "1"}, {"anillap", "05-00123"}, {"anillam", "05-0456"}});

    EXPECT_EQ(exchange::quitaCerosAnillas(*db).pigeons, QStringList{"05-0456"});

    EXPECT_EQ(column("Palomas", "panilla"), (QStringList{"05-123", "06-1", "05-0456", "05-456", "07-77"}));
    EXPECT_EQ(column("Palomas", "ppadre"), (QStringList{"<null>", "05-123", "<null>", "<null>", "<null>"}));
    EXPECT_EQ(column("Palomas", "pmadre"), (QStringList{"<null>", "05-0456", "<null>", "<null>", "<null>"}));
    EXPECT_EQ(column("coldeta", "anilla"), (QStringList{"05-123", "05-0456", "08-9"}));
    EXPECT_EQ(column("Parejas", "anillap"), QStringList{"05-123"});
    EXPECT_EQ(column("Parejas", "anillam"), QStringList{"05-0456"});

    // A second run finds the same collision and changes nothing.
    EXPECT_EQ(exchange::quitaCerosAnillas(*db).pigeons, QStringList{"05-0456"});
    EXPECT_EQ(column("coldeta", "anilla"), (QStringList{"05-123", "05-0456", "08-9"}));
}

// Rings are one as every look-up finds them (letter case too): the zero clean-up makes no
// pigeon another's twin, and no race holds a ring in two lines. Such a ring keeps its zeros with
// every line and link naming it, and is told.
TEST_F(RingCleanup, ZerosMakeNoTwinAndNoRaceHoldsARingTwice)
{
    // With many lines that stay, what the changing ones become is asked of the race index rather
    // than found on a second read: the same outcome.
    for (const int others : {0, 40}) {
        SCOPED_TRACE(others);
        for (const char* table : {"Palomas", "coldeta", "Parejas"})
            db->exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(table)));
        for (int i = 1; i <= others; ++i)
            insert("coldeta", {{"codigo", "9"}, {"anilla", QStringLiteral("10-%1").arg(i)}});
        zerosMakeNoTwinAndNoRaceHoldsARingTwice();
    }
}

void RingCleanup::zerosMakeNoTwinAndNoRaceHoldsARingTwice()
{
    insert("Palomas", {{"panilla", "AB-12"}});
    insert("Palomas", {{"panilla", "ab-0000012"}});
    insert("Palomas", {{"panilla", "07-0000100"}});
    insert("Palomas", {{"panilla", "08-1"}, {"ppadre", "07-0000100"}, {"pmadre", "ab-0000012"}});
    insert("Palomas", {{"panilla", "09-05"}});
    insert("coldeta", {{"codigo", "1"}, {"anilla", "07-0000100"}});  // typed
    insert("coldeta", {{"codigo", "1"}, {"anilla", "07-100"}});      // from the club's file
    insert("coldeta", {{"codigo", "2"}, {"anilla", "07-0000100"}});
    insert("coldeta", {{"codigo", "2"}, {"anilla", "09-05"}});
    insert("Parejas", {{"numero", "1"}, {"anillap", "07-0000100"}, {"anillam", "AB-0000012"}});

    const exchange::ZeroKept kept = exchange::quitaCerosAnillas(*db);
    EXPECT_EQ(kept.pigeons, QStringList{"ab-0000012"});
    EXPECT_EQ(kept.lines, QStringList{"07-0000100 (concurso 1)"});
    EXPECT_EQ(column("Palomas", "panilla"), (QStringList{"AB-12", "ab-0000012", "07-0000100", "08-1", "09-5"}));
    EXPECT_EQ(column("Palomas", "ppadre") + column("Palomas", "pmadre"),
              (QStringList{"<null>", "<null>", "<null>", "07-0000100", "<null>", "<null>", "<null>", "<null>",
                           "ab-0000012", "<null>"}));
    QStringList lines;
    for (const auto& row : db->rows("select anilla from coldeta where codigo <> '9' order by rowid"))
        lines << row[0].toText();
    EXPECT_EQ(lines, (QStringList{"07-0000100", "07-100", "07-0000100", "09-5"}));
    EXPECT_EQ(column("Parejas", "anillap") + column("Parejas", "anillam"),
              (QStringList{"07-0000100", "AB-0000012"}));
}

TEST_F(RingCleanup, TwoRingsCleaningAlikeBothStay)
{
    insert("Palomas", {{"panilla", "05-0123"}});
    insert("Palomas", {{"panilla", "05-00123"}});
    EXPECT_EQ(exchange::quitaCerosAnillas(*db).pigeons, (QStringList{"05-00123", "05-0123"}));
    EXPECT_EQ(column("Palomas", "panilla"), (QStringList{"05-0123", "05-00123"}));
}

TEST_F(RingCleanup, AFailureLeavesEveryTableAsItWas)
{
    insert("Palomas", {{"panilla", "05-0123"}});
    insert("Parejas", {{"numero", "1"}, {"anillap", "05-0123"}});
    db->exec(QStringLiteral("create trigger stop before update on Parejas begin select raise(abort, 'disk'); end"));

    EXPECT_THROW(exchange::quitaCerosAnillas(*db), db::Error);
    EXPECT_EQ(column("Palomas", "panilla"), QStringList{"05-0123"});
}

TEST_F(RingCleanup, StarRingsAreCleanedAndRegistered)
{
    insert("Palomas", {{"panilla", "05-1"}});
    // Today is 15/06/2026: race 1 was released today, race 3 is still to come.
    insert("concurso", {{"codigo", "1"}, {"fsuelta", QDate(2026, 6, 15)}});
    insert("concurso", {{"codigo", "3"}, {"fsuelta", QDate(2026, 6, 20)}});
    const Row rows[] = {
        {{"codigo", "1"}, {"anilla", "*05-123"}, {"nota", "x"}, {"pais", "BEL"}, {"sexo", "H"},
         {"comprobacion", "08:10:00"}},
        {{"codigo", "2"}, {"anilla", "*05-123"}, {"nota", "y"}, {"comprobacion", "00:00:00"}},
        {{"codigo", "1"}, {"anilla", "**06-5"}, {"sexo", "M"}, {"comprobacion", "00:00:00"}},
        {{"codigo", "1"}, {"anilla", "  * 07-9"}, {"comprobacion", ""}},
        {{"codigo", "1"}, {"anilla", "05-1"}, {"nota", "kept"}},
        {{"codigo", "2"}, {"anilla", "08-4"}, {"nota", "kept"}},
        {{"codigo", "2"}, {"anilla", "*08-4"}, {"nota", "kept"}},  // its race holds 08-4 already
        {{"codigo", "3"}, {"anilla", "*zz"}, {"comprobacion", "00:00:00"}},
        {{"codigo", "3"}, {"anilla", "*"}},
        {{"codigo", "3"}},
    };
    for (const Row& row : rows)
        insert("coldeta", row);

    EXPECT_EQ(exchange::quitaster(*db), QStringList{"*08-4"});

    EXPECT_EQ(column("coldeta", "anilla"),
              (QStringList{"05-123", "05-123", "*06-5", "07-9", "05-1", "08-4", "*08-4", "zz", "", "<null>"}));
    EXPECT_EQ(column("coldeta", "nota"),
              (QStringList{"", "", "", "", "kept", "kept", "kept", "", "", "<null>"}));

    // One pigeon per missing ring; the first result row read gives its country, sex and state:
    // "Extraviada" only for a row saved not clocked ("" or "00:00:00") of a race flown; a basket
    // with no clock time, or a row of a race still to come, "Disponible".
    struct Expected {
        const char* ring;
        const char* country;
        const char* sex;
        const char* state;
        db::Value year;
        db::Value born;
    };
    const Expected expected[] = {
        {"*06-5", "", "Macho", "Extraviada", db::Value(), db::Value()},
        {"05-123", "BEL", "Hembra", "Disponible", "2005", QDate(2005, 1, 1)},
        {"07-9", "", "Sin Sexo", "Extraviada", "2007", QDate(2007, 1, 1)},
        {"08-4", "", "Sin Sexo", "Disponible", "2008", QDate(2008, 1, 1)},
        {"zz", "", "Sin Sexo", "Disponible", db::Value(), db::Value()},
    };
    EXPECT_EQ(value("select count(*) from Palomas").toNumber(), 1 + std::size(expected));
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.ring);
        const auto found = db->rows(
            QStringLiteral("select pais, psexo, pestado, ptipo, \"paño\", pfechanac, pcolor, psnombre, ppadre "
                           "from Palomas where panilla = ?"),
            {QString::fromUtf8(e.ring)});
        ASSERT_EQ(found.size(), 1u);
        const auto& p = found[0];
        EXPECT_EQ(p[0].toText(), QString::fromUtf8(e.country));
        EXPECT_EQ(p[1].toText(), QString::fromUtf8(e.sex));
        EXPECT_EQ(p[2].toText(), QString::fromUtf8(e.state));
        EXPECT_EQ(p[3].toText(), QStringLiteral("Viajera"));
        EXPECT_EQ(p[4], e.year);
        EXPECT_EQ(p[5], e.born);
        EXPECT_EQ(p[6].toText(), QStringLiteral(" "));
        EXPECT_EQ(p[7], db::Value(QString()));
        EXPECT_EQ(p[8], db::Value(QString()));
    }
}

// Rings outside ASCII, spaces other than blanks, case and ties in the ring order: the new
// pigeons are the ones a row-by-row walk in ring order registers, in that order, one for each
// ring as every look-up finds it (a ring in other letters is the pigeon registered).
TEST_F(RingCleanup, StarRingsOfEveryKindRegisterInRingOrder)
{
    insert("Palomas", {{"panilla", "Ab-1"}});
    insert("Palomas", {{"panilla", "ÑA-2"}});
    const Row rows[] = {
        {{"codigo", "2"}, {"anilla", "\t*05-7\u00a0"}, {"sexo", "h"}, {"comprobacion", "08:00:00"}},
        {{"codigo", "2"}, {"anilla", "\v* 45-1\t"}},
        {{"codigo", "a1"}, {"anilla", "06-1"}},
        {{"codigo", "A1"}, {"anilla", "*06-1"}},  // its race holds 06-1, whatever the case of the code
        {{"codigo", "4"}, {"anilla", "07-3"}, {"pais", "POR"}},
        {{"codigo", "5"}, {"anilla", "*07-3"}, {"pais", "BEL"}},  // "*" sorts first: this row gives 07-3
        {{"codigo", "2"}, {"anilla", "*5-1"}},
        {{"codigo", "2"}, {"anilla", "*7 x"}, {"comprobacion", "00:00:00"}},
        {{"codigo", "3"}, {"anilla", "ÑA-9"}},
        {{"codigo", "3"}, {"anilla", "*ña-9"}},  // its race holds ÑA-9
        {{"codigo", "6"}, {"anilla", "08-4"}, {"pais", "FRA"}},
        {{"codigo", "7"}, {"anilla", "08-4"}, {"pais", "ITA"}},
        {{"codigo", "1"}, {"anilla", "ab-1"}, {"sexo", " m"}, {"pais", "ESP"}},
        {{"codigo", "8"}, {"anilla", "AB-5"}},
        {{"codigo", "8"}, {"anilla", "ab-5"}},
        {{"codigo", "1"}, {"anilla", "ña-2"}},
    };
    for (const Row& row : rows)
        insert("coldeta", row);

    EXPECT_EQ(exchange::quitaster(*db), (QStringList{"*06-1", "*ña-9"}));

    EXPECT_EQ(column("coldeta", "anilla"),
              (QStringList{"05-7", "45-1", "06-1", "*06-1", "07-3", "07-3", "5-1", "7 x", "ÑA-9", "*ña-9", "08-4",
                           "08-4", "ab-1", "AB-5", "ab-5", "ña-2"}));
    const QStringList pigeons = {
        "Ab-1|||||", "ÑA-2|||||",
        "05-7||Hembra|Disponible|2005|2005-01-01",
        "45-1||Sin Sexo|Disponible|1945|1945-01-01",
        "07-3|BEL|Sin Sexo|Disponible|2007|2007-01-01",
        "5-1||Sin Sexo|Disponible||",
        "7 x||Sin Sexo|Extraviada|2007|2007-01-01",
        "06-1||Sin Sexo|Disponible|2006|2006-01-01",
        "08-4|FRA|Sin Sexo|Disponible|2008|2008-01-01",
        "AB-5||Sin Sexo|Disponible||",
        "ÑA-9||Sin Sexo|Disponible||",
    };
    EXPECT_EQ(column("Palomas", "panilla || '|' || coalesce(pais, '') || '|' || coalesce(psexo, '') || '|' || "
                                "coalesce(pestado, '') || '|' || coalesce(\"paño\", '') || '|' || "
                                "coalesce(pfechanac, '')"),
              pigeons);
}

}  // namespace

namespace {

// Few changed rows are written with the indexes in place, most with the indexes made again:
// either way the indexes end as they were defined and a lookup without regard to case through
// them finds the cleaned rings.
TEST_F(RingCleanup, IndexesFindTheCleanedRings)
{
    const auto indexes = [&] {
        return db->rows(QStringLiteral("select name, sql from sqlite_master where type = 'index' order by name"));
    };
    const auto before = indexes();
    ASSERT_FALSE(before.empty());
    constexpr int kRows = 12;
    for (const int changing : {1, kRows}) {
        SCOPED_TRACE(changing);
        db->exec(QStringLiteral("delete from Palomas; delete from coldeta"));
        for (int i = 1; i <= kRows; ++i) {
            const QString ring = QString::fromLatin1(i <= changing ? "ab-0%1" : "ab-%1").arg(i);
            insert("Palomas", {{"panilla", ring}});
            insert("coldeta", {{"codigo", "1"}, {"anilla", ring}});
            insert("coldeta", {{"codigo", "2"}, {"anilla", QString::fromLatin1(i <= changing ? "*xy-%1" : "ab-%1").arg(i)}});
        }

        const exchange::ZeroKept kept = exchange::quitaCerosAnillas(*db);
        EXPECT_EQ(kept.pigeons + kept.lines, QStringList());
        EXPECT_EQ(exchange::quitaster(*db), QStringList());

        EXPECT_EQ(indexes(), before);
        EXPECT_EQ(value("pragma integrity_check").toText(), "ok");
        EXPECT_EQ(value("select count(*) from Palomas indexed by Palomas_panilla where panilla = 'AB-1'").toNumber(), 1);
        EXPECT_EQ(value("select count(*) from Palomas indexed by Palomas_panilla where panilla = 'XY-1'").toNumber(), 1);
        EXPECT_EQ(value("select count(*) from coldeta indexed by coldeta_anilla where anilla = 'AB-1'").toNumber(), 1);
        EXPECT_EQ(value("select count(*) from coldeta indexed by coldeta_anilla where anilla = 'XY-1'").toNumber(), 1);
        EXPECT_EQ(value("select count(*) from coldeta indexed by coldeta_codigo where codigo = '2' and anilla = 'xy-1'")
                      .toNumber(),
                  1);
        EXPECT_EQ(value("select count(*) from Palomas").toNumber(), kRows + changing);
    }
}

}  // namespace
