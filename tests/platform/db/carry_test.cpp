// Copying rows between layouts in one statement, and reading a file without writing it.

#include "db_fixture.h"

#include "platform/db/carry.h"

#include <sqlite3.h>

using db::Database;
using db::Taken;
using db::Value;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a value stored in a column of one type becomes in a column of another: as the cursors
// make it (the rule), and the same from the plain SQL the copy uses wherever it can.
TEST(Carry, PlainSqlGivesWhatTheRuleGives)
{
    struct Case {
        const char* from;
        Value stored;
        Taken taken;
        const char* to;
        const char* expected;  // quote() of the value the new column holds
        std::optional<Value> ifNull = std::nullopt;
    };
    const Case cases[] = {
        {"TEXT", "abc", Taken::Text, "TEXT", "'abc'"},
        {"TEXT", Value(), Taken::Text, "TEXT", "''"},
        {"TEXT", Value(), Taken::AsIs, "TEXT", "NULL"},
        {"TEXT", "abc", Taken::TextBlank, "TEXT", "'abc '"},
        {"TEXT", Value(), Taken::TextBlank, "TEXT", "' '"},
        {"INTEGER", 30, Taken::Text, "TEXT", "'30'"},
        {"INTEGER", -5, Taken::Text, "TEXT", "'-5'"},
        {"INTEGER", 1e15, Taken::Text, "TEXT", "'1E+15'"},
        {"REAL", 2.5, Taken::Text, "TEXT", "'2,5'"},
        {"REAL", 66, Taken::Text, "TEXT", "'66'"},
        {"REAL", 3, Taken::AsIs, "REAL", "3.0"},
        {"REAL", 2.5, Taken::AsIs, "REAL", "2.5"},
        {"REAL", "mucho", Taken::AsIs, "REAL", "NULL"},
        {"REAL", Value(), Taken::AsIs, "REAL", "0.0", Value(0)},
        {"INTEGER", 2, Taken::AsIs, "INTEGER", "2"},
        {"INTEGER", 2147483648.0, Taken::AsIs, "INTEGER", "NULL"},
        {"INTEGER", -2147483648.0, Taken::Text, "INTEGER", "-2147483648"},
        {"INTEGER", 3, Taken::Text, "INTEGER", "3"},
        {"INTEGER", Value(), Taken::AsIs, "INTEGER", "2", Value(2)},
        {"REAL", 1.5, Taken::AsIs, "INTEGER", "2"},
        {"REAL", 2.5, Taken::AsIs, "INTEGER", "2"},
        {"REAL", 2.5, Taken::Text, "INTEGER", "2"},
        {"DATE", "2005-03-02", Taken::Date, "DATE", "'2005-03-02'"},
        {"DATE", "2005-02-30", Taken::Date, "DATE", "NULL"},
        {"DATE", "0000-01-01", Taken::Date, "DATE", "NULL"},
        {"DATE", "2005-03-02 10:00", Taken::Date, "DATE", "'2005-03-02'"},
        {"DATE", "15/06/2007", Taken::Date, "DATE", "'2007-06-15'"},
        {"DATE", "no es fecha", Taken::Date, "DATE", "NULL"},
        {"DATE", Value(), Taken::Date, "DATE", "NULL"},
        {"DATE", 38423, Taken::Date, "DATE", "'2005-03-12'"},    // days from 30/12/1899
        {"DATE", 38423.75, Taken::Date, "DATE", "'2005-03-12'"},  // with its time of day
        {"DATE", 20050312, Taken::Date, "DATE", "NULL"},          // past the year 9999
        {"DATE", "2005-03-02", Taken::AsIs, "DATE", "'2005-03-02'"},
        {"DATE", "2005-03-02", Taken::Text, "TEXT", "'02/03/2005'"},
        {"BOOLEAN", 1, Taken::AsIs, "BOOLEAN", "1"},
        {"BOOLEAN", 0, Taken::AsIs, "BOOLEAN", "0"},
        {"TEXT", "'0'", Taken::AsIs, "TEXT", "'''0'''"},
    };
    QTemporaryDir dir;
    auto database = Database::open(dir.filePath("carry.db"), true);
    db::registerCarry(*database);
    for (const Case& c : cases) {
        const std::string what = std::string(c.from) + " " + c.stored.toText().toStdString() + " -> " + c.to;
        database->exec(QStringLiteral("create table o (c %1); create table n (a %2, b %2)")
                           .arg(QLatin1String(c.from), QLatin1String(c.to)));
        database->exec("insert into o (c) values (?)", {c.stored});
        const db::Expression plain =
            db::carryExpression("c", QLatin1String(c.from), c.taken, QLatin1String(c.to), c.ifNull);
        const db::Expression rule =
            c.ifNull ? plain
                     : db::Expression{db::carryCall("c", QLatin1String(c.from), c.taken, QLatin1String(c.to)), {}};
        db::Params params = plain.params;
        params.insert(params.end(), rule.params.begin(), rule.params.end());
        database->exec(QStringLiteral("insert into n (a, b) select %1, %2 from o").arg(plain.sql, rule.sql), params);
        const auto row = database->rows("select quote(a), quote(b), typeof(a) = typeof(b) from n")[0];
        EXPECT_EQ(row[0].toText(), QLatin1String(c.expected)) << what;
        EXPECT_EQ(row[1].toText(), QLatin1String(c.expected)) << what << " (the rule)";
        EXPECT_EQ(row[2].toNumber(), 1) << what;
        database->exec("drop table o; drop table n");
    }

    // A value written whatever the old row holds: what the new column makes of it.
    database->exec("create table n (t TEXT, r REAL)");
    const db::Expression text = db::carryConstant("0", "TEXT");
    const db::Expression refused = db::carryConstant("no es número", "REAL");
    db::Params params = text.params;
    params.insert(params.end(), refused.params.begin(), refused.params.end());
    database->exec(QStringLiteral("insert into n (t, r) select %1, %2").arg(text.sql, refused.sql), params);
    EXPECT_EQ(database->scalar("select quote(t) || ' ' || quote(r) from n"), Value("'0' NULL"));
}

// The loft the update replaces, held from the comparison to the rename: no other connection
// can write it meanwhile, holding writes nothing, and its state moves with every commit.
TEST(WriteHold, KeepsOtherWritersOutAndTellsEveryCommit)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Palomar.mdb");
    Database::open(file, true)->exec("create table Palomas (panilla TEXT)");
    const QByteArray bytes = bytesOf(file);
    sqlite3* program = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &program), SQLITE_OK);
    const char* save = "insert into Palomas (panilla) values ('05-1')";

    QByteArray held;
    {
        const db::WriteHold hold(file);
        held = hold.state();
        EXPECT_EQ(sqlite3_exec(program, save, nullptr, nullptr, nullptr), SQLITE_BUSY);
        EXPECT_EQ(hold.state(), held);
    }
    EXPECT_EQ(bytesOf(file), bytes);
    EXPECT_EQ(db::WriteHold(file).state(), held);

    ASSERT_EQ(sqlite3_exec(program, save, nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_NE(db::WriteHold(file).state(), held);
    sqlite3_close(program);
}

// A file read as a backup or as the update's source is never written: not by opening it, not
// by a mistaken write, whatever marks or journal mode it has.
TEST(ReadOnlyAccess, NeverWritesTheFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("copia.mdb");
    {
        auto source = Database::open(file, true);
        source->exec("create table Palomas (panilla TEXT COLLATE NOCASE); create index p on Palomas (panilla)");
        source->exec("insert into Palomas (panilla) values (?)", {"05-1"});
        source->exec("PRAGMA application_id = 7; PRAGMA journal_mode = WAL");
    }
    const QByteArray before = bytesOf(file);

    auto alone = Database::openReadOnly(file);
    EXPECT_EQ(alone->scalar("select count(*) from Palomas"), Value(1));
    EXPECT_THROW(alone->exec("insert into Palomas (panilla) values (?)", {"05-2"}), db::Error);

    auto other = Database::open(dir.filePath("nueva.mdb"), true);
    {
        const db::ReadOnlyAttachment attached(*other, file, "old");
        EXPECT_TRUE(db::isAttached(*other, "old"));
        EXPECT_EQ(other->scalar("select panilla from old.Palomas"), Value("05-1"));
        try {
            other->exec("insert into old.Palomas (panilla) values (?)", {"05-2"});
            ADD_FAILURE() << "wrote an attached file";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.cause(), db::Error::Cause::ReadOnly);
        }
    }
    EXPECT_FALSE(db::isAttached(*other, "old"));
    alone.reset();
    EXPECT_EQ(bytesOf(file), before);

    // What is not a database is told so, as by a normal open.
    QFile junk(dir.filePath("basura.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    try {
        Database::openReadOnly(junk.fileName());
        ADD_FAILURE() << "opened a file that is not a database";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.cause(), db::Error::Cause::Damaged);
    }
    EXPECT_THROW(db::ReadOnlyAttachment(*other, junk.fileName(), "old"), db::Error);
    EXPECT_FALSE(db::isAttached(*other, "old"));
}

}  // namespace
