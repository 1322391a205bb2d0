/*
 * Checks makeClubDatabases, which creates a club's Pal<yy>, Reloj and Config databases in a folder
 * for a given date and returns the paths of the files it made. The tests check each table's field
 * count and its first and last field, that a file already there under any letter case is kept and
 * left out of the list, and that a folder that cannot take the files throws without being created.
 */
#include "platform/db/database.h"
#include "shell/clubdatabases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ClubDatabases, MakesTheThreeDatabasesWithEveryTableAndField)
{
    QTemporaryDir dir;
    // The year 2026 gives Pal26; 2009 below gives Pal09, two digits with a leading zero.
    const QStringList made = shell::makeClubDatabases(dir.path(), QDate(2026, 3, 1));
    ASSERT_EQ(made, (QStringList{dir.filePath("Pal26.mdb"), dir.filePath("Reloj.mdb"), dir.filePath("Config.mdb")}));

    // Each table's field count and its first and last field name, checked against the columns read
    // back from the made file.
    const struct {
        const char* file;
        const char* table;
        int fields;
        const char* first;
        const char* last;
    } tables[] = {
        {"Pal26.mdb", "Club", 16, "Ccodigo", "cnombrea"},
        {"Pal26.mdb", "Socios", 33, "slicencia", "spaloma"},
        {"Pal26.mdb", "Palomas", 11, "psocio", "pais"},
        {"Pal26.mdb", "concurso", 15, "Ccodigo", "ccorreo"},
        {"Pal26.mdb", "palclub", 6, "pcccodigo", "pcrema"},
        {"Pal26.mdb", "coldeta", 15, "codigo", "ccorreo"},
        {"Reloj.mdb", "Reltipe", 5, "Ta", "tclub"},
        {"Reloj.mdb", "Relbenci", 2, "Rutab", "bClub"},
        {"Reloj.mdb", "Relunikon", 5, "Ta", "tclub"},
        {"Config.mdb", "Config", 19, "Confclave", "confnocon"},
    };
    for (const auto& t : tables) {
        auto database = db::Database::open(dir.filePath(QString::fromLatin1(t.file)));
        const QStringList columns = database->columns(QString::fromLatin1(t.table));
        ASSERT_EQ(columns.size(), t.fields) << t.table;
        EXPECT_EQ(columns.first(), QString::fromLatin1(t.first)) << t.table;
        EXPECT_EQ(columns.last(), QString::fromLatin1(t.last)) << t.table;
    }
    const auto tableCount = [&](const char* file) {
        auto database = db::Database::open(dir.filePath(QString::fromLatin1(file)));
        return database->scalar(QStringLiteral("select count(*) from sqlite_master where type = 'table'")).toNumber();
    };
    EXPECT_EQ(tableCount("Pal26.mdb"), 6);
    EXPECT_EQ(tableCount("Reloj.mdb"), 3);
    EXPECT_EQ(tableCount("Config.mdb"), 1);

    // The club's coldeta: its code and name, then the club's fields from the telephone on.
    auto pal = db::Database::open(dir.filePath("Pal26.mdb"));
    EXPECT_EQ(pal->columns("coldeta").mid(0, 3), (QStringList{"codigo", "Nombre", "ctelefono"}));
    // concurso has exactly Club's first 15 fields, in the same order.
    EXPECT_EQ(pal->columns("concurso"), pal->columns("Club").mid(0, 15));
}

TEST(ClubDatabases, KeepsADatabaseThatIsThereAlready)
{
    QTemporaryDir dir;
    {
        // An existing Reloj database under another letter case counts as present and must not be
        // overwritten.
        QFile existing(dir.filePath("reloj.MDB"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("the club's own file");
    }
    const QStringList made = shell::makeClubDatabases(dir.path(), QDate(2009, 12, 31));
    // Reloj is left out of the list because it was not made.
    EXPECT_EQ(made, (QStringList{dir.filePath("Pal09.mdb"), dir.filePath("Config.mdb")}));
    QFile existing(dir.filePath("reloj.MDB"));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("the club's own file"));
    // Run again the same year: the same names, nothing made anew.
    EXPECT_TRUE(shell::makeClubDatabases(dir.path(), QDate(2009, 1, 1)).isEmpty());
}

TEST(ClubDatabases, LeavesNothingHalfMadeWhenTheFolderCannotTakeIt)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("no/such/folder");
    // A folder path that does not exist makes the call throw, and the check after it shows the
    // folders were not created along the way.
    EXPECT_THROW(shell::makeClubDatabases(missing, QDate(2026, 1, 1)), db::Error);
    EXPECT_FALSE(QDir(missing).exists());
}

}  // namespace
