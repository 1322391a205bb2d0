// The connection: opening, transactions, and backup and restore through the online API.

#include "db_fixture.h"

#include <QDir>
#include <sqlite3.h>

using db::Database;
using db::Error;
using db::Transaction;
using db::Value;

// The refusal the program gives for a file that is no backup of its loft.
const QString kRefusal = QStringLiteral("El archivo no es una copia de seguridad válida");

class DatabaseTest : public DbTest {
protected:
    QString ringOf(long long rowid)
    {
        return m_db->scalar(u"select panilla from Palomas where rowid = ?"_qs, {rowid}).toText();
    }
    void rename(db::Recordset& rs, const QString& ring)
    {
        rs.edit();
        rs.set(u"panilla"_qs, ring);
        rs.update();
    }
    void failingWrite() { m_db->exec(u"insert into nosuch (x) values (?)"_qs, {1}); }
};

TEST_F(DatabaseTest, OneConnectionPerFileInDeleteJournalMode)
{
    EXPECT_EQ(Database::open(path(u"Palomar.mdb"_qs)), m_db);
    EXPECT_EQ(m_db->scalar(u"pragma journal_mode"_qs), Value(u"delete"));
    EXPECT_THROW(Database::open(path(u"missing.mdb"_qs)), Error);
    QFile junk(path(u"junk.mdb"_qs));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_THROW(Database::open(junk.fileName()), Error);
    EXPECT_TRUE(m_db->hasTable(u"PALOMAS"_qs));
    EXPECT_FALSE(m_db->hasTable(u"nosuch"_qs));
    EXPECT_EQ(m_db->columns(u"enceste"_qs), (QStringList{u"codigo"_qs, u"anilla"_qs}));
}

TEST_F(DatabaseTest, IndexesBuiltByAnotherToolAreRebuiltOnOpen)
{
    // A file written with SQLite's own NOCASE, which folds ASCII letters only.
    const QString other = path(u"other.mdb"_qs);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(other).constData(), &raw), SQLITE_OK);
    const QByteArray script = palomarSchema().toUtf8()
        + "insert into Palomas (panilla) values ('ña'),('nb'),('oa'),('ÑA'),('Ña'),('na'),('nz');";
    ASSERT_EQ(sqlite3_exec(raw, script.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);

    auto reopened = Database::open(other);
    EXPECT_EQ(reopened->scalar(u"select count(*) from Palomas where panilla = ?"_qs, {u"ña"_qs}), Value(3));
}

TEST_F(DatabaseTest, FailedUnitLeavesNoRowChanged)
{
    addPigeon(u"05-1"_qs);
    addPigeon(u"05-2"_qs);
    auto rs = m_db->openRecordset(u"select * from Palomas order by panilla"_qs);
    const long long first = rs.rowId();

    try {
        Transaction unit(*m_db);
        rename(rs, u"07-1"_qs);
        {
            Transaction inner(*m_db);
            rs.moveNext();
            rename(rs, u"07-2"_qs);
            inner.commit();
        }
        EXPECT_EQ(rs[u"panilla"_qs], Value(u"07-2"));  // cached, then stale after the rollback
        failingWrite();
        unit.commit();
        FAIL() << "the write should have failed";
    } catch (const Error&) {
    }
    EXPECT_EQ(rs[u"panilla"_qs], Value(u"05-2"));
    EXPECT_EQ(ringOf(first), u"05-1"_qs);

    // A failed inner unit caught inside the outer one takes back only its own writes.
    {
        Transaction unit(*m_db);
        rs.moveFirst();
        rename(rs, u"08-1"_qs);
        try {
            Transaction inner(*m_db);
            rs.moveNext();
            rename(rs, u"08-2"_qs);
            failingWrite();
            inner.commit();
        } catch (const Error&) {
        }
        unit.commit();
    }
    EXPECT_EQ(ringOf(first), u"08-1"_qs);
    EXPECT_EQ(rs[u"panilla"_qs], Value(u"05-2"));
}

TEST_F(DatabaseTest, BackupAndRestoreRoundTrip)
{
    addPigeon(u"05-1"_qs, u"before"_qs);
    const QString copy = path(u"copia.mdb"_qs);
    {
        QFile old(copy);  // an older copy is replaced
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old copy");
    }
    m_db->backupTo(copy);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file left";

    m_db->exec(u"update Palomas set psnombre = ?"_qs, {u"after"_qs});
    addPigeon(u"05-2"_qs);
    auto open = m_db->openRecordset(u"select * from Palomas"_qs);
    EXPECT_EQ(open[u"psnombre"_qs], Value(u"after"));
    m_db->restoreFrom(copy, u"Palomas"_qs, kRefusal);
    EXPECT_EQ(open[u"psnombre"_qs], Value(u"before"));  // same row id, content read again
    auto rs = m_db->openRecordset(u"select * from Palomas"_qs);
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(m_db->scalar(u"select count(*) from Palomas where panilla = ?"_qs, {u"05-1"_qs}), Value(1));
}

TEST_F(DatabaseTest, RestoreRefusesWhatIsNotACopy)
{
    addPigeon(u"05-1"_qs);
    const QString access = path(u"old.mdb"_qs);
    {
        QFile file(access);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2000, '\0'));
    }
    auto sunTable = Database::open(path(u"ortoocaso.mdb"_qs), true);
    sunTable->exec(u"create table ortoocaso (diames text)"_qs);

    for (const QString& file : {access, sunTable->path()}) {
        try {
            m_db->restoreFrom(file, u"Palomas"_qs, kRefusal);
            ADD_FAILURE() << "restored " << file.toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), kRefusal);
        }
    }
    EXPECT_EQ(m_db->scalar(u"select count(*) from Palomas"_qs), Value(1));
    {
        Transaction unit(*m_db);
        EXPECT_THROW(m_db->restoreFrom(sunTable->path(), u"ortoocaso"_qs, kRefusal), Error);
    }
}
