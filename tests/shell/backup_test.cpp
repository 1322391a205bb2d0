/*
 * Checks the backup helpers. backupTarget maps a destination and a typed folder to where the main
 * and sun databases are copied and under which names. backupDatabase copies one database file to a
 * target path, through an open connection when one is given and from the file otherwise. Each test
 * works in a fresh ProgramFolder.
 */
#include "platform/db/recordset.h"
#include "platform/sys/sys.h"
#include "shell/backup.h"
#include "support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(BackupTarget, PlacesAndNamesOfEachDestination)
{
    testsupport::ProgramFolder folder;
    const QString copia = folder.path() + "/Copia/";
    const struct {
        const char* destination;
        QString folderText;
        QString folder;
        const char* mainName;
        bool drive;
    } cases[] = {
        {"C:\\Copia", copia, copia, "Palomar.mdb", false},
        {"C:", "C:\\Copias\\", QDir::homePath() + "/Copias/", "Palomar.mdb", false},
        {"C:", "C:\\", QDir::homePath(), "Palomar.mdb", false},
        {"C:", "/srv/copias/", "/srv/copias/", "Palomar.mdb", false},
        {"A:", "", folder.path() + "/Unidades/A", "palomar.mdb", true},
        {"E:", "C:\\ignored\\", folder.path() + "/Unidades/E", "palomar.mdb", true},
        {"G:", "", folder.path() + "/Unidades/G", "palomar.mdb", true},
    };
    for (const auto& c : cases) {
        const auto target = shell::backupTarget(c.destination, c.folderText, "Palomar.mdb");
        ASSERT_TRUE(target) << c.destination;
        EXPECT_EQ(target->folder, c.folder) << c.destination;
        EXPECT_EQ(target->mainName, c.mainName) << c.destination;
        EXPECT_EQ(target->sunName, "OrtoOcaso.mdb") << c.destination;
        EXPECT_EQ(target->drive, c.drive) << c.destination;
    }
    // The main database keeps the name it has in Datos for a folder copy.
    const auto lowerCase = shell::backupTarget("C:\\Copia", copia, "palomar.MDB");
    ASSERT_TRUE(lowerCase);
    EXPECT_EQ(lowerCase->mainName, "palomar.MDB");
    // Any other letter, lower-case c:, a folder other than C:\Copia and an empty destination give
    // no target.
    for (const char* other : {"B:", "c:", "C:\\Otra", "H:", ""})
        EXPECT_FALSE(shell::backupTarget(other, copia, "Palomar.mdb")) << other;
}

TEST(BackupDatabase, CopiesAnOpenDatabaseWholeAndReplacesAnyCaseOfTheName)
{
    testsupport::ProgramFolder folder;
    auto database = folder.open();
    database->exec("insert into Palomas (panilla) values (?)", {QString("05-1234")});
    QDir(folder.path()).mkpath("Copia");
    {
        // A stale copy named in upper case stands where the copy goes; the copy must replace it,
        // leaving that one file under its existing name.
        QFile old(folder.file("Copia/PALOMAR.mdb"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an old copy");
    }
    QString error;
    ASSERT_TRUE(shell::backupDatabase(folder.datos() + "/Palomar.mdb", folder.file("Copia/Palomar.mdb"), database, &error))
        << error.toStdString();
    EXPECT_EQ(QDir(folder.file("Copia")).entryList(QDir::Files), QStringList{"PALOMAR.mdb"});
    auto copy = db::Database::open(folder.file("Copia/PALOMAR.mdb"));
    EXPECT_EQ(copy->scalar("select panilla from Palomas").toText(), "05-1234");

    // Without an open connection the file is opened for the copy.
    ASSERT_TRUE(shell::backupDatabase(folder.datos() + "/ortoocaso.mdb", folder.file("Copia/OrtoOcaso.mdb"), nullptr));
    EXPECT_EQ(db::Database::open(folder.file("Copia/OrtoOcaso.mdb"))->scalar("select count(*) from ortoocaso").toNumber(),
              31);
}

TEST(BackupDatabase, FailsWithoutTouchingTheSource)
{
    testsupport::ProgramFolder folder;
    auto database = folder.open();
    const QString source = folder.datos() + "/Palomar.mdb";
    QString error;
    // A drive that is not ready: its folder is missing.
    EXPECT_FALSE(shell::backupDatabase(source, sys::driveFolder('E') + "/palomar.mdb", database, &error));
    EXPECT_FALSE(error.isEmpty());
    // A copy onto its own source is refused.
    EXPECT_FALSE(shell::backupDatabase(source, folder.datos() + "/PALOMAR.MDB", database));
    // The refused copy onto its own source, named in another letter case, must leave the source's
    // Palomas table in place.
    EXPECT_EQ(database->scalar("select count(*) from sqlite_master where name = 'Palomas'").toNumber(), 1);
}

}  // namespace
