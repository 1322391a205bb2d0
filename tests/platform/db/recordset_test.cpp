// The dynaset: fields, finds, editing, conversions into each kind of column, and what one
// cursor sees of another's writes.

#include "db_fixture.h"

#include <sqlite3.h>


using db::Error;
using db::Recordset;
using db::Value;

// Every test starts from three pigeons, 05-1 to 05-3, named "name 05-1" to "name 05-3".
class RecordsetTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* ring : {"05-1", "05-2", "05-3"})
            addPigeon(ring, QStringLiteral("name %1").arg(QLatin1String(ring)));
    }

    // Reads every stored name in ring order through a fresh recordset, to show what reached the
    // table.
    QStringList names()
    {
        QStringList out;
        auto rs = m_db->openRecordset(u"select * from Palomas order by panilla"_qs);
        for (; !rs.eof(); rs.moveNext())
            out << rs[u"psnombre"_qs].toText();
        return out;
    }
};

TEST_F(RecordsetTest, FieldsInTableOrderByNameInAnyCase)
{
    // The SQL names the table in lower case, but table() reports it as "Palomas".
    auto rs = m_db->openRecordset(u"select * from palomas order by paño"_qs);
    EXPECT_EQ(rs.table(), u"Palomas"_qs);
    // Fields follow the table's column order, 0 to 17, so index 18 is out of range.
    EXPECT_EQ(rs.fieldCount(), 18);
    EXPECT_EQ(rs.fieldName(15), u"paisp"_qs);
    EXPECT_EQ(rs.fieldName(9), u"paño"_qs);
    // Field lookup ignores case but not accents: "PAÑO" is found, "pano" is not.
    EXPECT_TRUE(rs.hasField(u"PAÑO"_qs));
    EXPECT_FALSE(rs.hasField(u"pano"_qs));
    EXPECT_EQ(rs[u"PANILLA"_qs], rs.field(0));
    EXPECT_THROW(rs.field(u"nofield"_qs), Error);
    EXPECT_THROW(rs.fieldName(18), Error);
}

TEST_F(RecordsetTest, MovesAndPositions)
{
    // Descending order without 05-2 leaves 05-3 then 05-1.
    auto rs = m_db->openRecordset(u"select * from Palomas where panilla <> ? order by panilla desc"_qs, {u"05-2"_qs});
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs[u"panilla"_qs], Value(u"05-3"));
    rs.moveNext();
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    // Moving past eof, or reading a field there, raises Error.
    EXPECT_THROW(rs.moveNext(), Error);
    EXPECT_THROW(rs.field(0), Error);
    // Stepping back from eof returns to the last row.
    rs.movePrevious();
    EXPECT_EQ(rs[u"panilla"_qs], Value(u"05-1"));
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    // Before the first row the position is -1.
    EXPECT_EQ(rs.absolutePosition(), -1);

    auto empty = m_db->openRecordset(u"select * from Palomas where panilla = ?"_qs, {u"none"_qs});
    // On an empty result moveLast does not throw, and eof and bof are both set.
    empty.moveLast();
    EXPECT_TRUE(empty.eof() && empty.bof());
    EXPECT_EQ(empty.recordCount(), 0);

    // Only "select *" is accepted; all parameters must be bound, and the table must exist. A
    // default-constructed Recordset has no query and throws.
    EXPECT_THROW(m_db->openRecordset(u"select panilla from Palomas"_qs), Error);
    EXPECT_THROW(m_db->openRecordset(u"select * from Palomas where panilla = ?"_qs), Error);
    EXPECT_THROW(m_db->openRecordset(u"select * from nosuch"_qs), Error);
    EXPECT_THROW(Recordset().recordCount(), Error);
}

TEST_F(RecordsetTest, LongWalksReadEveryRowInOrderBothWays)
{
    QStringList expected{u"05-1"_qs, u"05-2"_qs, u"05-3"_qs};
    for (int i = 100; i < 300; ++i) {
        addPigeon(QStringLiteral("06-%1").arg(i));
        expected << QStringLiteral("06-%1").arg(i);
    }
    auto rs = m_db->openRecordset(u"select * from Palomas order by panilla"_qs);
    QStringList forward, backward;
    for (; !rs.eof(); rs.moveNext())
        forward << rs[u"panilla"_qs].toText();
    // The walk back starts from eof, so the first movePrevious reaches the last row.
    for (rs.movePrevious(); !rs.bof(); rs.movePrevious())
        backward.prepend(rs[u"panilla"_qs].toText());
    EXPECT_EQ(forward, expected);
    EXPECT_EQ(backward, expected);
    // Index 150 is "06-247": the three seeded rings come first, then 06-100 onward.
    rs.setAbsolutePosition(150);
    EXPECT_EQ(rs[u"panilla"_qs], Value(expected[150]));
}

// A long walk reads on through one statement; writes made meanwhile, through another cursor or
// through the walking one, are seen by the walk and reach the file at once.
TEST_F(RecordsetTest, LongWalksSeeWritesMadeOnTheWayAndWritesAreNotHeldBack)
{
    // The 200 extra rows are named "n100" to "n299", so an untouched row's name shows its number.
    for (int i = 100; i < 300; ++i)
        addPigeon(QStringLiteral("06-%1").arg(i), QStringLiteral("n%1").arg(i));
    // A second plain SQLite connection on the same file sees only what has been committed.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(m_db->path()).constData(), &other), SQLITE_OK);
    // Returns an empty string when the ring is not found.
    const auto storedName = [other](const char* ring) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(other, "select psnombre from Palomas where panilla = ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, ring, -1, SQLITE_STATIC);
        QString name;
        if (sqlite3_step(st) == SQLITE_ROW)
            name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return name;
    };

    // writer stands on 06-250 alone, separate from the walking cursor.
    auto writer = m_db->openRecordset(u"select * from Palomas where panilla = ?"_qs, {u"06-250"_qs});
    auto rs = m_db->openRecordset(u"select * from Palomas order by panilla"_qs);
    QStringList seen;
    for (; !rs.eof(); rs.moveNext()) {
        const QString ring = rs[u"panilla"_qs].toText();
        seen << rs[u"psnombre"_qs].toText();
        // At 06-200 the walk has not yet reached 06-250, so the rename lands ahead of it.
        if (ring == u"06-200") {
            writer.edit();
            writer.set(u"psnombre"_qs, u"renamed"_qs);
            writer.update();
            EXPECT_EQ(storedName("06-250"), u"renamed"_qs);  // committed, though the walk is open
        }
        // Rings 06-280 to 06-289 are renamed to their own ring by the walking cursor.
        if (ring.startsWith(u"06-28")) {  // the walker writes the rows it stands on
            rs.edit();
            rs.set(u"psnombre"_qs, ring);
            rs.update();
            EXPECT_EQ(rs[u"psnombre"_qs], Value(ring));
        }
    }
    // 3 seeded rows plus 200 added.
    ASSERT_EQ(seen.size(), 203);
    // Index 153 is 06-250. The walk read the renamed value, and its neighbour 06-251 was
    // untouched.
    EXPECT_EQ(seen[150 + 3], u"renamed"_qs);
    EXPECT_EQ(seen[151 + 3], u"n251"_qs);
    rs.moveFirst();
    // After the walk, the find sees the walker's own write to 06-289.
    EXPECT_TRUE(rs.findFirst(u"panilla"_qs, u"="_qs, u"06-289"_qs));
    EXPECT_EQ(rs[u"psnombre"_qs], Value(u"06-289"));
    EXPECT_EQ(storedName("06-281"), u"06-281"_qs);
    sqlite3_close(other);
}

TEST_F(RecordsetTest, MissedFindLeavesNoCurrentRowAndTouchesNothing)
{
    auto rs = m_db->openRecordset(u"select * from Palomas order by panilla"_qs);
    // The current row is now 05-2.
    rs.moveNext();  // a current row before the find
    // A missed find drops the current row and sets eof and noMatch. Every read, edit, remove, set,
    // update and move then throws. names() shows nothing was written.
    EXPECT_FALSE(rs.findFirst(u"panilla"_qs, u"="_qs, u"99-9"_qs));
    EXPECT_TRUE(rs.noMatch());
    EXPECT_FALSE(rs.hasCurrent());
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.field(u"psnombre"_qs), Error);
    EXPECT_THROW(rs.edit(), Error);
    EXPECT_THROW(rs.remove(), Error);
    EXPECT_THROW(rs.set(u"psnombre"_qs, u"changed"_qs), Error);
    EXPECT_THROW(rs.update(), Error);
    EXPECT_THROW(rs.moveNext(), Error);
    EXPECT_EQ(names(), (QStringList{u"name 05-1"_qs, u"name 05-2"_qs, u"name 05-3"_qs}));

    // A later find still works from the no-row state and lands at index 2.
    EXPECT_TRUE(rs.findFirst(u"panilla"_qs, u"="_qs, u"05-3"_qs));
    EXPECT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.absolutePosition(), 2);
}

TEST_F(RecordsetTest, FindFirstLandsOnTheFirstMatchInCursorOrder)
{
    // The blanks around " 06-ÑA " make it sort first ascending, so it is last in this descending
    // cursor.
    addPigeon(u" 06-ÑA "_qs);
    auto rs = m_db->openRecordset(u"select * from Palomas order by panilla desc"_qs);
    EXPECT_TRUE(rs.findFirst(u"panilla"_qs, u"like"_qs, u"05-%"_qs));
    EXPECT_EQ(rs[u"panilla"_qs], Value(u"05-3"));
    // Of the three rings below 05-3, 05-2 comes first in descending order.
    EXPECT_TRUE(rs.findFirst(u"PANILLA"_qs, u"<"_qs, u"05-3"_qs));
    EXPECT_EQ(rs[u"panilla"_qs], Value(u"05-2"));
    // Plain equality misses the padded ring.
    EXPECT_FALSE(rs.findFirst(u"panilla"_qs, u"="_qs, u"06-ña"_qs));
    // With the fourth argument true, the padded ring matches, ignoring case as well.
    EXPECT_TRUE(rs.findFirst(u"panilla"_qs, u"="_qs, u"06-ña"_qs, true));
    EXPECT_EQ(rs.absolutePosition(), 3);  // the leading blank sorts first: last in descending order
    // Neither the operator nor the field name may carry extra SQL; each is rejected with Error.
    EXPECT_THROW(rs.findFirst(u"panilla"_qs, u"= 1 or"_qs, u"x"_qs), Error);
    EXPECT_THROW(rs.findFirst(u"panilla = 1 or panilla"_qs, u"="_qs, u"x"_qs), Error);
}

TEST_F(RecordsetTest, NullStaysApartFromEmptyText)
{
    auto rs = m_db->openRecordset(u"select * from Palomas order by panilla"_qs);
    // Only the first row, 05-1, gets empty text. 05-2 and 05-3 keep their null, giving counts of 1
    // and 2.
    rs.edit();
    rs.set(u"pobserv"_qs, u""_qs);
    rs.update();
    EXPECT_EQ(rs[u"pobserv"_qs], Value(u""));
    rs.moveNext();
    EXPECT_TRUE(rs[u"pobserv"_qs].isNull());
    EXPECT_EQ(m_db->scalar(u"select count(*) from Palomas where pobserv = ?"_qs, {u""_qs}), Value(1));
    EXPECT_EQ(m_db->scalar(u"select count(*) from Palomas where pobserv is null"_qs), Value(2));
}

// What set stores for each kind of column, as read back; a missing "expected" means Error.
TEST_F(RecordsetTest, SetConvertsToTheColumnKind)
{
    struct Case {
        const char* table;
        const char* field;
        Value input;
        std::optional<Value> expected;
    };
    // 31/12/2024 is used both as a date and in its text forms.
    const QDate newYear(2024, 12, 31);
    const Case cases[] = {
        {"Palomas", "psnombre", 12, Value(u"12")},
        {"Palomas", "psnombre", u"", Value(u"")},
        {"Palomas", "psnombre", newYear, Value(u"31/12/2024")},
        {"Palomas", "psnombre", Value(), Value()},
        {"coldeta", "velocidad", u"12", Value(12)},
        {"coldeta", "velocidad", 999.5, Value(999.5)},
        {"coldeta", "velocidad", true, Value(-1)},
        {"coldeta", "velocidad", u"", std::nullopt},
        {"coldeta", "velocidad", u"abc", std::nullopt},
        {"coldeta", "velocidad", Value(), Value()},
        {"coldeta", "desig1", 2.5, Value(2)},
        {"coldeta", "desig1", 3.5, Value(4)},
        {"coldeta", "desig1", u"7", Value(7)},
        {"coldeta", "desig1", u"x", std::nullopt},
        {"coldeta", "desig1", 1e12, std::nullopt},
        {"Palomas", "pfechanac", newYear, Value(newYear)},
        {"Palomas", "pfechanac", u"31/12/2024", Value(newYear)},
        {"Palomas", "pfechanac", u"31/02/2024", std::nullopt},
        {"Palomas", "pfechanac", u"", std::nullopt},
        {"Palomas", "pfechanac", 45657, Value(newYear)},  // a number of days from 30/12/1899
        {"Palomas", "pfechanac", 3e6, std::nullopt},      // a year "yyyy-mm-dd" cannot hold
        {"Palomas", "pfechanac", Value(), Value()},
        {"config", "copia", 1, Value(true)},
        {"config", "copia", 5, Value(true)},
        {"config", "copia", 0, Value(false)},
        {"config", "copia", true, Value(true)},
        {"config", "copia", u"abc", std::nullopt},
        {"config", "copia", Value(), Value()},
    };
    for (const auto& c : cases) {
        // Labels each failure with table, field and input.
        SCOPED_TRACE(std::string(c.table) + "." + c.field + " <- " + c.input.toText().toStdString());
        auto rs = m_db->openRecordset(QStringLiteral("select * from %1").arg(QLatin1String(c.table)));
        // Each case works on a fresh added row. A case expected to fail stops at the throwing set
        // without calling update.
        rs.addNew();
        if (!c.expected) {
            EXPECT_THROW(rs.set(QLatin1String(c.field), c.input), Error);
            continue;
        }
        rs.set(QLatin1String(c.field), c.input);
        rs.update();
        EXPECT_EQ(rs[QLatin1String(c.field)], *c.expected);
    }
}

TEST_F(RecordsetTest, StoredFormsOfDatesAndYesNo)
{
    auto config = m_db->openRecordset(u"select * from config"_qs);
    config.addNew();
    // A number and a bool are both given to yes/no columns, and both are stored as integer 1.
    config.set(u"copia"_qs, 1);
    config.set(u"coma"_qs, true);
    config.update();
    EXPECT_EQ(m_db->scalar(u"select typeof(copia) || copia || typeof(coma) || coma from config"_qs),
              Value(u"integer1integer1"));
    // update reads the row back, so the default of a column not set appears as "66".
    EXPECT_EQ(config[u"salto"_qs], Value(u"66"));  // the column's default, as it was not set

    auto rs = m_db->openRecordset(u"select * from Palomas"_qs);
    rs.edit();
    // The text date is read day first, 5 March, and is stored as ISO text "2024-03-05".
    rs.set(u"pfechanac"_qs, u"5/3/2024"_qs);
    rs.update();
    // Appending '' returns the stored value as text rather than as a converted date.
    EXPECT_EQ(m_db->scalar(u"select pfechanac || '' from Palomas where rowid = ?"_qs, {rs.rowId()}),
              Value(u"2024-03-05"));
}

TEST_F(RecordsetTest, NumbersOrderNumerically)
{
    // As text, "999.5" would sort above "1000.25"; the real column orders them numerically.
    for (double v : {999.5, 1000.25, 15.0})
        m_db->exec(u"insert into coldeta (anilla, velocidad) values (?, ?)"_qs, {u"05-1"_qs, v});
    auto rs = m_db->openRecordset(u"select * from coldeta where anilla = ? order by velocidad desc"_qs, {u"05-1"_qs});
    std::vector<Value> order;
    for (; !rs.eof(); rs.moveNext())
        order.push_back(rs[u"velocidad"_qs]);
    EXPECT_EQ(order, (std::vector<Value>{1000.25, 999.5, 15.0}));
}

TEST_F(RecordsetTest, DateBetweenCoversTheWholeYear)
{
    // Each row's codigo is its date as yyyyMMdd, so every row has a distinct key.
    for (const QDate& d : {QDate(2023, 12, 31), QDate(2024, 1, 1), QDate(2024, 12, 31), QDate(2025, 1, 1)})
        m_db->exec(u"insert into concurso (codigo, fsuelta) values (?, ?)"_qs, {d.toString(u"yyyyMMdd"), d});
    // between includes both ends and excludes the days just outside them.
    auto rs = m_db->openRecordset(u"select * from concurso where fsuelta between ? and ? order by fsuelta"_qs,
                                  {QDate(2024, 1, 1), QDate(2024, 12, 31)});
    ASSERT_EQ(rs.recordCount(), 2);
    rs.moveLast();
    EXPECT_EQ(rs[u"fsuelta"_qs], Value(QDate(2024, 12, 31)));
    // The text date is compared as a date, landing on the second row, index 1.
    EXPECT_TRUE(rs.findFirst(u"fsuelta"_qs, u">="_qs, u"31/12/2024"_qs));
    EXPECT_EQ(rs.absolutePosition(), 1);
}

TEST_F(RecordsetTest, AnotherCursorsWritesAndDeletionsAreSeen)
{
    // writer holds only 05-2, while reader walks all three rows.
    auto writer = m_db->openRecordset(u"select * from Palomas where panilla = ?"_qs, {u"05-2"_qs});
    auto reader = m_db->openRecordset(u"select * from Palomas order by panilla"_qs);
    EXPECT_EQ(reader[u"psnombre"_qs], Value(u"name 05-1"));  // reads the rows after it too
    reader.moveNext();
    EXPECT_EQ(reader[u"psnombre"_qs], Value(u"name 05-2"));

    writer.edit();
    writer.set(u"psnombre"_qs, u"renamed"_qs);
    writer.update();
    // reader shows writer's committed change on the row it stands on.
    EXPECT_EQ(reader[u"psnombre"_qs], Value(u"renamed"));

    reader.edit();  // pending when the row goes
    writer.remove();
    // Once the row is removed, both cursors read its fields as null.
    EXPECT_TRUE(writer[u"panilla"_qs].isNull());
    EXPECT_TRUE(reader[u"panilla"_qs].isNull());
    reader.set(u"psnombre"_qs, u"too late"_qs);
    // reader's pending edit, a new edit and a second remove all fail on the gone row.
    EXPECT_THROW(reader.update(), Error);
    EXPECT_THROW(reader.edit(), Error);
    EXPECT_THROW(writer.remove(), Error);
    reader.moveNext();
    EXPECT_EQ(reader[u"panilla"_qs], Value(u"05-3"));
    // recordCount still counts the removed row, and moving on reaches 05-3.
    EXPECT_EQ(reader.recordCount(), 3);  // the deleted row keeps its place
}

TEST_F(RecordsetTest, UpdateWritesOnlyTheFieldsSet)
{
    // Both cursors stand on the same row 05-1.
    auto first = m_db->openRecordset(u"select * from Palomas where panilla = ?"_qs, {u"05-1"_qs});
    auto second = m_db->openRecordset(u"select * from Palomas where panilla = ?"_qs, {u"05-1"_qs});
    first.edit();
    first.set(u"psnombre"_qs, u"mine"_qs);
    EXPECT_EQ(first[u"psnombre"_qs], Value(u"mine"));  // the pending value reads back
    second.edit();
    second.set(u"pcolor"_qs, u"azul"_qs);
    second.update();
    // first's update writes only psnombre, so second's pcolor survives, and each cursor reads the
    // other's change.
    first.update();
    EXPECT_EQ(second[u"psnombre"_qs], Value(u"mine"));
    EXPECT_EQ(first[u"pcolor"_qs], Value(u"azul"));

    first.edit();
    first.set(u"psnombre"_qs, u"dropped"_qs);
    // cancelUpdate drops the pending value and leaves no edit open, so update and set then throw.
    first.cancelUpdate();
    EXPECT_EQ(first[u"psnombre"_qs], Value(u"mine"));
    EXPECT_THROW(first.update(), Error);
    EXPECT_THROW(first.set(u"psnombre"_qs, u"x"_qs), Error);
}

TEST_F(RecordsetTest, AddedRowJoinsTheEndAndBecomesCurrent)
{
    auto rs = m_db->openRecordset(u"select * from Palomas order by panilla desc"_qs);
    rs.addNew();
    // A new row starts with every field null.
    EXPECT_TRUE(rs[u"panilla"_qs].isNull());
    rs.set(u"panilla"_qs, u"00-1"_qs);
    rs.update();
    EXPECT_EQ(rs.recordCount(), 4);
    // The added row is counted and becomes current at the end, index 3.
    EXPECT_EQ(rs.absolutePosition(), 3);
    EXPECT_EQ(rs[u"panilla"_qs], Value(u"00-1"));
    EXPECT_TRUE(rs.findFirst(u"panilla"_qs, u"="_qs, u"00-1"_qs));
    EXPECT_EQ(rs.absolutePosition(), 3);

    rs.moveFirst();
    rs.addNew();
    // Cancelling an addNew adds nothing and returns to the row current before it, index 0.
    rs.cancelUpdate();
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(rs.absolutePosition(), 0);
}
