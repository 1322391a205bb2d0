// The connection: opening, transactions, and backup and restore through the online API.

#include "db_fixture.h"

#include <QDir>
#include <QThread>
#include <cmath>
#include <limits>
#include <csignal>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using db::Database;
using db::Error;
using db::Transaction;
using db::Value;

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
    EXPECT_TRUE(m_db->hasTable(u"PALOMAS"_qs));
    EXPECT_FALSE(m_db->hasTable(u"nosuch"_qs));
    EXPECT_EQ(m_db->columns(u"enceste"_qs), (QStringList{u"codigo"_qs, u"anilla"_qs}));
}

// A file written with SQLite's own NOCASE, which folds ASCII letters only.
static void writeWithAnotherTool(const QString& file, const QByteArray& sql)
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
}

static QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(DatabaseTest, IndexesAreRebuiltOnlyWhenAnotherProgramMayHaveBuiltThem)
{
    const QString other = path(u"other.mdb"_qs);
    writeWithAnotherTool(other, palomarSchema().toUtf8()
        + "insert into Palomas (panilla) values ('ña'),('nb'),('oa'),('ÑA'),('Ña'),('na'),('nz');");
    const auto opened = [&] { return Database::open(other, false, Database::Check::WhenAccepted); };

    const QByteArray written = bytesOf(other);
    EXPECT_TRUE(opened()->indexesNeedRebuild());
    EXPECT_EQ(bytesOf(other), written) << "a file not accepted is not written";

    {
        auto db = opened();
        db->acceptFile();
        EXPECT_EQ(db->scalar(u"select count(*) from Palomas where panilla = ?"_qs, {u"ña"_qs}), Value(3));
        EXPECT_EQ(db->scalar(u"pragma application_id"_qs), Value(db::kApplicationId));
        EXPECT_EQ(db->scalar(u"pragma user_version"_qs), Value(db::foldingVersion()));
    }
    // Unchanged since this program closed it: opened, read and closed again, not a byte moves.
    const QByteArray accepted = bytesOf(other);
    for (int round = 0; round < 2; ++round) {
        auto db = Database::open(other);
        EXPECT_FALSE(db->indexesNeedRebuild());
        EXPECT_EQ(db->scalar(u"select count(*) from Palomas where panilla = ?"_qs, {u"ÑA"_qs}), Value(3));
    }
    EXPECT_EQ(bytesOf(other), accepted);

    // Written by another tool after that (the marks are still there): rebuilt once more.
    writeWithAnotherTool(other, "insert into Palomas (panilla) values ('ñb');");
    EXPECT_TRUE(opened()->indexesNeedRebuild());
    {
        auto db = Database::open(other);
        EXPECT_EQ(db->scalar(u"select count(*) from Palomas where panilla = ?"_qs, {u"ÑB"_qs}), Value(1));
    }
    EXPECT_FALSE(opened()->indexesNeedRebuild());

    // The same bytes put in its place (as a restore does): another file, rebuilt.
    const QString copied = path(u"copia.mdb"_qs);
    ASSERT_TRUE(QFile::copy(other, copied));
    ASSERT_EQ(::rename(QFile::encodeName(copied).constData(), QFile::encodeName(other).constData()), 0);
    EXPECT_TRUE(opened()->indexesNeedRebuild());
    Database::open(other).reset();
    EXPECT_FALSE(opened()->indexesNeedRebuild());

    // Another connection writing while the file is open: the next open does not trust it.
    {
        auto db = Database::open(other);
        writeWithAnotherTool(other, "insert into Palomas (panilla) values ('ñc');");
        EXPECT_EQ(db->scalar(u"select count(*) from Palomas"_qs), Value(9));
    }
    EXPECT_TRUE(opened()->indexesNeedRebuild());
}

// A file is kept by the program's data rules only once a caller says it brought the file up to
// them; the close record carries that to the next open, until another program writes the file.
// A record of an earlier program, which carries no rules, asks for them again.
TEST_F(DatabaseTest, AFileIsKeptByTheDataRulesOnlyOnceBroughtUpToThem)
{
    const QString file = path(u"Palomar.mdb"_qs);
    addPigeon(u"05-1"_qs);
    EXPECT_TRUE(m_db->writtenUnderOtherRules());
    m_db.reset();
    EXPECT_TRUE(Database::open(file)->writtenUnderOtherRules());
    Database::open(file)->rulesKept();
    for (int round = 0; round < 2; ++round) {
        auto db = Database::open(file);
        EXPECT_FALSE(db->writtenUnderOtherRules());
        db->exec(u"insert into Palomas (panilla) values (?)"_qs, {u"05-2"_qs});  // kept by the rules
    }

    QFile record(path(u".Palomar.mdb.cierre"_qs));
    ASSERT_TRUE(record.open(QIODevice::ReadWrite));
    const QList<QByteArray> parts = record.readAll().trimmed().split(' ');
    ASSERT_EQ(parts.size(), 3);
    record.resize(0);
    record.write(parts[0] + ' ' + parts[1] + '\n');
    record.close();
    EXPECT_TRUE(Database::open(file)->writtenUnderOtherRules());
    EXPECT_FALSE(Database::open(file)->indexesNeedRebuild());

    Database::open(file)->rulesKept();
    writeWithAnotherTool(file, "insert into Palomas (panilla) values ('05-3');");
    EXPECT_TRUE(Database::open(file)->writtenUnderOtherRules());
}

// Another tool's file copied over the loft in place (the same inode), with the first 100 bytes
// this program last left: its indexes, sorted by another letter rule, are rebuilt all the same.
TEST_F(DatabaseTest, AnotherToolsFileCopiedOverTheLoftInPlaceIsCheckedAgain)
{
    const QString loft = path(u"Palomar.mdb"_qs);
    addPigeon(u"ña-1"_qs);
    m_db.reset();
    const QByteArray header = bytesOf(loft).left(100);

    const QString elsewhere = path(u"fuera.mdb"_qs);
    ASSERT_TRUE(QFile::copy(loft, elsewhere));
    writeWithAnotherTool(elsewhere, "insert into Palomas (panilla) values ('ÑA-2'), ('Ña-3');");
    QByteArray bytes = bytesOf(elsewhere);
    ASSERT_EQ(bytes.size(), bytesOf(loft).size()) << "the rows must fit the pages the loft has";
    ASSERT_NE(bytes.left(100), header);
    bytes.replace(0, 100, header);  // the same change counter as the loft's last commit
    // As cp writes it: into the same file, some time after the loft's last commit.
    QThread::msleep(20);
    const auto inode = [](const QString& file) {
        struct stat info {};
        return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    const auto before = inode(loft);
    {
        QFile file(loft);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    ASSERT_EQ(inode(loft), before);

    auto db = Database::open(loft, false, Database::Check::WhenAccepted);
    EXPECT_TRUE(db->indexesNeedRebuild());
    db->acceptFile();
    EXPECT_EQ(db->scalar(u"select count(*) from Palomas where panilla = ?"_qs, {u"ÑA-1"_qs}), Value(1));
    EXPECT_EQ(db->scalar(u"select count(*) from Palomas where panilla = ?"_qs, {u"ña-2"_qs}), Value(1));
    EXPECT_EQ(db->scalar(u"select count(*) from Palomas where panilla = ?"_qs, {u"ÑA-3"_qs}), Value(1));
}

// Index rebuilds too short for the engine's progress count show no rate: the guess of how far
// a rebuild has gone stays within its rows whatever rate it is given.
TEST(RebuildProgress, StaysWithinTheIndexWhateverTheRate)
{
    const struct {
        long long steps;
        double stepsPerRow;
        long long rows;
        long long reached;
    } cases[] = {
        {4096, 0.0, 1000, 409},  // no rate yet: the default of 10 steps a row
        {4096, -1.0, 1000, 409},
        {4096, std::nan(""), 1000, 409},
        {4096, std::numeric_limits<double>::infinity(), 1000, 409},
        {4096, 1e-300, 1000, 1000},  // a rate that would guess past every row
        {4096, 2.0, 1000, 1000},
        {4096, 8.0, 1000, 512},
        {std::numeric_limits<long long>::max(), 1e-9, std::numeric_limits<long long>::max(),
         std::numeric_limits<long long>::max()},
        {0, 8.0, 1000, 0},
        {4096, 8.0, 0, 0},
        {-4096, 8.0, 1000, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::detail::rowsReached(c.steps, c.stepsPerRow, c.rows), c.reached)
            << c.steps << " steps at " << c.stepsPerRow << " of " << c.rows;
}

// Runs work in a child process, which work ends with raise(SIGKILL) while its objects are
// alive: it ends as a crash or a power cut ends the program, without closing anything.
static void killedIn(const std::function<void()>& work)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            work();
        } catch (...) {
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;
}

TEST_F(DatabaseTest, AProgramKilledAfterItsOwnWritesLeavesIndexesTrusted)
{
    const QString file = path(u"Palomar.mdb"_qs);
    m_db.reset();
    const auto count = [](Database& db, const QString& ring) {
        return db.scalar(u"select count(*) from Palomas where panilla = ?"_qs, {ring}).toNumber();
    };

    // Its own writes, the last one cut off half done.
    killedIn([&] {
        auto db = Database::open(file);
        db->exec(u"insert into Palomas (panilla) values (?), (?)"_qs, {u"ña-1"_qs, u"05-1"_qs});
        Transaction unit(*db);
        db->exec(u"update Palomas set panilla = ? where panilla = ?"_qs, {u"ÑA-2"_qs, u"05-1"_qs});
        unit.commit();
        Transaction cut(*db);
        db->exec(u"delete from Palomas"_qs);
        db->exec(u"insert into Palomas (panilla) values (?)"_qs, {u"06-1"_qs});
        raise(SIGKILL);
    });
    EXPECT_TRUE(QFile::exists(file + u"-journal"_qs)) << "the kill should come in the middle of a write";
    {
        auto db = Database::open(file, false, Database::Check::WhenAccepted);
        EXPECT_FALSE(db->indexesNeedRebuild());
        db->acceptFile();
        EXPECT_EQ(db->scalar(u"pragma integrity_check"_qs), Value(u"ok"_qs));
        EXPECT_EQ(count(*db, u"ÑA-1"_qs), 1);
        EXPECT_EQ(count(*db, u"ña-2"_qs), 1);
        EXPECT_EQ(count(*db, u"06-1"_qs), 0);
        EXPECT_EQ(db->scalar(u"select count(*) from Palomas"_qs), Value(2));
    }

    // Another program wrote while it had the file open, and it wrote after that: not trusted.
    killedIn([&] {
        auto db = Database::open(file);
        writeWithAnotherTool(file, "insert into Palomas (panilla) values ('ñb-3');");
        db->exec(u"insert into Palomas (panilla) values (?)"_qs, {u"07-1"_qs});
        raise(SIGKILL);
    });
    auto db = Database::open(file, false, Database::Check::WhenAccepted);
    EXPECT_TRUE(db->indexesNeedRebuild());
    std::vector<std::pair<long long, long long>> steps;
    db->acceptFile([&](long long done, long long total) { steps.push_back({done, total}); });
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().first, steps.back().second);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_EQ(count(*db, u"ÑB-3"_qs), 1);
}

TEST_F(DatabaseTest, ErrorsTellTheirCause)
{
    QFile junk(path(u"junk.mdb"_qs));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    try {
        Database::open(junk.fileName());
        ADD_FAILURE() << "a file that is not a database opened";
    } catch (const Error& e) {
        EXPECT_EQ(e.cause(), Error::Cause::Damaged);
    }

    // A full disk, as SQLite reports it.
    m_db->exec(u"pragma max_page_count = 60"_qs);
    try {
        for (int i = 0; i < 2000; ++i)
            addPigeon(QString::number(i).repeated(20));
        ADD_FAILURE() << "the file did not fill";
    } catch (const Error& e) {
        EXPECT_EQ(e.cause(), Error::Cause::DiskFull);
    }

    // Another file renamed over the open one, as an update or a restore puts a new loft in place.
    {
        m_db->exec(u"pragma max_page_count = 100000"_qs);
        const QString file = path(u"Palomar.mdb"_qs);
        addPigeon(u"05-1"_qs);
        ASSERT_TRUE(QFile::copy(file, path(u"nuevo.mdb"_qs)));
        ASSERT_TRUE(QFile::rename(file, path(u"Palomar.mdb.anterior"_qs)));
        ASSERT_TRUE(QFile::rename(path(u"nuevo.mdb"_qs), file));
        try {
            addPigeon(u"05-2"_qs);
            ADD_FAILURE() << "a write went into the file put aside";
        } catch (const Error& e) {
            EXPECT_EQ(e.cause(), Error::Cause::Replaced);
        }
    }
}

TEST_F(DatabaseTest, FileHeldByAnotherProgramReadsButRefusesWrites)
{
    addPigeon(u"05-1"_qs);
    const QString file = path(u"Palomar.mdb"_qs);
    m_db.reset();
    Database::open(file).reset();  // closed by this program: no rebuild needed

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        auto db = Database::open(file);
        EXPECT_EQ(db->scalar(u"select count(*) from Palomas"_qs), Value(1));
        try {
            db->exec(u"insert into Palomas (panilla) values (?)"_qs, {u"05-2"_qs});
            ADD_FAILURE() << "wrote a file another program holds";
        } catch (const Error& e) {
            EXPECT_EQ(e.cause(), Error::Cause::Locked);
        }
    }
    sqlite3_exec(holder, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}

TEST_F(DatabaseTest, ReadOnlyFileOpensForReading)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the superuser";
    addPigeon(u"05-1"_qs);
    const QString file = path(u"Palomar.mdb"_qs);
    m_db.reset();
    Database::open(file).reset();
    QFile::setPermissions(file, QFile::ReadOwner);
    {
        auto db = Database::open(file);
        EXPECT_TRUE(db->isReadOnly());
        EXPECT_EQ(db->scalar(u"select count(*) from Palomas"_qs), Value(1));
        try {
            db->exec(u"insert into Palomas (panilla) values (?)"_qs, {u"05-2"_qs});
            ADD_FAILURE() << "wrote a read-only file";
        } catch (const Error& e) {
            EXPECT_EQ(e.cause(), Error::Cause::ReadOnly);
        }
    }
    // One that needs its indexes rebuilt cannot be accepted.
    QFile::remove(path(u".Palomar.mdb.cierre"_qs));
    auto db = Database::open(file, false, Database::Check::WhenAccepted);
    try {
        db->acceptFile();
        ADD_FAILURE() << "rebuilt a read-only file";
    } catch (const Error& e) {
        EXPECT_EQ(e.cause(), Error::Cause::ReadOnly);
    }
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

// Permissions do not bind the superuser, so the write runs in a child as an ordinary user.
TEST_F(DatabaseTest, ReadOnlyFolderIsToldApartFromAReadOnlyFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    addPigeon(u"05-1"_qs);
    const QString file = path(u"Palomar.mdb"_qs);
    m_db.reset();
    Database::open(file).reset();  // closed by this program: no rebuild needed
    const auto all = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto enter = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const auto write = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    ASSERT_TRUE(QFile::setPermissions(file, all | write));
    ASSERT_TRUE(QFile::setPermissions(path(u"."_qs), all | enter));
    const auto writeAsUser = [&file] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(100);
        try {
            Database::open(file)->exec(u"insert into Palomas (panilla) values (?)"_qs, {u"05-2"_qs});
            _exit(101);
        } catch (const Error& e) {
            _exit(int(e.cause()));
        }
    };
    EXPECT_EXIT(writeAsUser(), ::testing::ExitedWithCode(int(Error::Cause::FolderReadOnly)), "");
    QFile::setPermissions(path(u"."_qs), all | enter | QFile::WriteOwner);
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

TEST_F(DatabaseTest, BackupIsAWholeCopyWrittenUnderATemporaryName)
{
    addPigeon(u"05-1"_qs, u"before"_qs);
    const QString copy = path(u"copia.mdb"_qs);
    {
        QFile old(copy);  // an older copy is replaced
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old copy");
    }
    m_db->backupTo(copy);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{u".Palomar.mdb.cierre"_qs, u"Palomar.mdb"_qs, u"copia.mdb"_qs}))
        << "no temporary file left";

    m_db->exec(u"update Palomas set psnombre = ?"_qs, {u"after"_qs});
    auto copied = Database::openReadOnly(copy);
    EXPECT_EQ(copied->scalar(u"select psnombre from Palomas where panilla = ?"_qs, {u"05-1"_qs}), Value(u"before"));
    EXPECT_EQ(copied->scalar(u"select count(*) from Palomas"_qs), Value(1));
}

TEST_F(DatabaseTest, TextFunctionRewritesTextsWhileItLives)
{
    addPigeon(u"a"_qs);
    addPigeon(u"b"_qs);
    const QString sql = u"select f(panilla), f(null), f(5) from Palomas order by panilla"_qs;
    const auto column = [&](int c) {
        QStringList out;
        for (const auto& row : m_db->rows(sql))
            out << (row[size_t(c)].isNull() ? u"<null>"_qs : row[size_t(c)].toText());
        return out;
    };
    {
        const db::TextFunction f(*m_db, u"f"_qs, [](const QString& t) { return t + u'!'; });
        EXPECT_EQ(column(0), (QStringList{u"a!"_qs, u"b!"_qs}));
        EXPECT_EQ(column(1), (QStringList{u"<null>"_qs, u"<null>"_qs}));
        EXPECT_EQ(column(2), (QStringList{u"5"_qs, u"5"_qs}));
    }
    // Ended, it gives its argument back; a new one under the name works even while another
    // statement is being read (SQLite refuses to replace a function then).
    EXPECT_EQ(column(0), (QStringList{u"a"_qs, u"b"_qs}));
    db::Rows reading = m_db->query(u"select panilla from Palomas"_qs);
    ASSERT_TRUE(reading.next());
    const db::TextFunction g(*m_db, u"f"_qs, [](const QString& t) { return t.toUpper(); });
    EXPECT_EQ(column(0), (QStringList{u"A"_qs, u"B"_qs}));
}

// A benchmark writes through the handle alone, as SQLite's own yardstick: the connection still
// ends cleanly and leaves the file trusted.
TEST_F(DatabaseTest, ACommitThroughTheHandleAloneEndsWithItsConnection)
{
    const QString file = path(u"Palomar.mdb"_qs);
    m_db.reset();
    {
        auto db = Database::open(file);
        ASSERT_EQ(sqlite3_exec(db->handle(), "begin; insert into Palomas (panilla) values ('05-1'); commit;", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
    }
    auto db = Database::open(file, false, Database::Check::WhenAccepted);
    EXPECT_FALSE(db->indexesNeedRebuild());
    EXPECT_EQ(db->scalar(u"select count(*) from Palomas"_qs), Value(1));
}

TEST_F(DatabaseTest, StepTicksRunInsideAStatementWhileTheyLive)
{
    const QString count = u"with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
                          u"select count(*) from n"_qs;
    int ticks = 0;
    {
        const db::StepTicks watch(*m_db, 1000, [&ticks] { ++ticks; });
        EXPECT_EQ(m_db->scalar(count), Value(100000));
    }
    EXPECT_GT(ticks, 100);
    const int before = ticks;
    m_db->scalar(count);
    EXPECT_EQ(ticks, before);

    // A tick that fails stops the statement, which fails; the transaction round it undoes it.
    addPigeon(u"a"_qs);
    {
        const db::StepTicks watch(*m_db, 100, [] { throw std::runtime_error("stop"); });
        db::Transaction unit(*m_db);
        EXPECT_THROW(m_db->exec(u"insert into Palomas (panilla) with recursive n(i) as (select 1 union all "
                                u"select i + 1 from n where i < 100000) select 'x' || i from n"_qs),
                     Error);
    }
    EXPECT_EQ(m_db->scalar(u"select count(*) from Palomas"_qs), Value(1));
}
