/*
 * Tests the platform layer that maps the program's Windows-style paths and file habits onto a
 * POSIX system. Typed drive paths become local folders: drive C is the home folder, and other
 * letters become folders under the program folder. Files are found, copied and deleted whatever
 * the case of their names. The clock, screen width and file opener are seams that tests can set
 * and reset. Opening a file in the desktop goes through xdg-mime and xdg-open, which FakeDesktop
 * replaces with scripts that log their calls.
 */
#include "platform/sys/sys.h"
#include "platform/sys/fake_desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Backslashes become slashes and a final separator is kept. A drive letter is upper-cased under
// Unidades, so "d:" becomes /opt/palomar/Unidades/D. Paths without a drive, POSIX or relative,
// only have their separators changed.
TEST(SysPaths, LocalPathOfTypedWindowsPaths)
{
    // The trailing slash given here is not doubled: "A:\\x" gives /opt/palomar/Unidades/A/x.
    sys::setProgramFolder("/opt/palomar/");
    const QString home = QDir::homePath();
    const struct {
        const char* typed;
        QString local;
    } cases[] = {
        {"", ""},
        {"C:\\Copias", home + "/Copias"},
        {"c:\\Copias\\2026\\", home + "/Copias/2026/"},
        {"C:", home},
        {"C:\\", home},
        {"A:\\x", "/opt/palomar/Unidades/A/x"},
        {"d:", "/opt/palomar/Unidades/D"},
        {"E:\\Copia\\Palomar.mdb", "/opt/palomar/Unidades/E/Copia/Palomar.mdb"},
        {"/media/disco/copias", "/media/disco/copias"},
        {"Datos\\Palomar.mdb", "Datos/Palomar.mdb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sys::localPath(c.typed), c.local) << c.typed;
}

TEST(SysPaths, ProgramFolderAndDrives)
{
    EXPECT_EQ(sys::programFolder(), QCoreApplication::applicationDirPath());
    QTemporaryDir program;
    sys::setProgramFolder(program.path());
    EXPECT_EQ(sys::driveFolder(u'a'), program.path() + "/Unidades/A");
    EXPECT_EQ(sys::driveFolder(u'C'), QDir::homePath());
    // A drive counts as ready only once its folder exists, and the letter's case does not matter.
    EXPECT_FALSE(sys::driveReady(u'A'));
    ASSERT_TRUE(sys::makeFolder(program.path() + "/Unidades/A"));
    EXPECT_TRUE(sys::driveReady(u'a'));
    // Either separator counts as final, and a bare drive such as "C:" has none.
    EXPECT_TRUE(sys::hasFinalSeparator("A:\\"));
    EXPECT_TRUE(sys::hasFinalSeparator("/media/"));
    EXPECT_FALSE(sys::hasFinalSeparator("C:"));
}

// A folder holding files whose names differ from how the program spells them.
class SysFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString& name) const { return m_dir.path() + "/" + name; }
    void write(const QString& name, const QByteArray& data) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QByteArray read(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    QStringList entries(const QString& folder = QString()) const
    {
        // Hidden entries are listed too, so a temporary file left behind by a copy would break the
        // comparisons. Sorting by name keeps the lists comparable.
        return QDir(path(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir m_dir;
};

TEST_F(SysFiles, FindFileInAnyCase)
{
    write("A.txt", "upper");
    write("a.txt", "lower");
    write("Palomar.mdb", "");
    ASSERT_TRUE(sys::makeFolder(path("Datos")));
    write("Datos/ORTO.mdb", "");

    // With A.txt and a.txt both present, the exact spelling wins. Otherwise the first match in
    // name order is taken, and "A.txt" sorts before "a.txt".
    EXPECT_EQ(sys::findFile(m_dir.path(), "a.txt"), path("a.txt"));      // the exact name first
    EXPECT_EQ(sys::findFile(m_dir.path(), "A.TXT"), path("A.txt"));      // else the first by name
    EXPECT_EQ(sys::findFile(m_dir.path(), "PALOMAR.MDB"), path("Palomar.mdb"));
    // Backslash separators are accepted, and each component of the path is matched without regard
    // to case.
    EXPECT_EQ(sys::findFile(m_dir.path(), "datos\\orto.MDB"), path("Datos/ORTO.mdb"));
    // With no match, the name is returned as given under the folder, ready to be created.
    EXPECT_EQ(sys::findFile(m_dir.path(), "Nuevo.txt"), path("Nuevo.txt"));
    EXPECT_TRUE(sys::fileExists(m_dir.path(), "palomar.MDB"));
    EXPECT_FALSE(sys::fileExists(m_dir.path(), "Palomar.ldb"));
    EXPECT_TRUE(sys::folderExists(path("DATOS/")));
}

TEST_F(SysFiles, CopyReplacesTheFileInAnyCaseAndKeepsItsName)
{
    ASSERT_TRUE(sys::makeFolder(path("Copia")));
    write("Palomar.mdb", "new data");
    write("Copia/PALOMAR.MDB", "old data");

    QString error;
    // The source is found in any case. The existing PALOMAR.MDB is overwritten under its own
    // spelling, so no second file appears.
    EXPECT_TRUE(sys::copyFile(path("palomar.MDB"), path("Copia/Palomar.mdb"), &error)) << error.toStdString();
    EXPECT_EQ(entries("Copia"), QStringList({"PALOMAR.MDB"}));
    EXPECT_EQ(read("Copia/PALOMAR.MDB"), "new data");

    write("Palomar.mdb", "newer");
    EXPECT_TRUE(sys::copyFile(path("Palomar.mdb"), path("Copia/PALOMAR.MDB")));
    EXPECT_EQ(read("Copia/PALOMAR.MDB"), "newer");

    // A target with no existing match keeps the spelling it was given.
    EXPECT_TRUE(sys::copyFile(path("Palomar.mdb"), path("Copia/Otro.mdb")));
    EXPECT_EQ(entries("Copia"), QStringList({"Otro.mdb", "PALOMAR.MDB"}));
}

TEST_F(SysFiles, CopyKeepsTheSourcePermissions)
{
    write("Carvolin", "#!/bin/sh\n");
    const auto exec = QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(path("Carvolin"), exec));
    ASSERT_TRUE(sys::copyFile(path("Carvolin"), path("Carvolin.copia")));
    EXPECT_TRUE(QFile::permissions(path("Carvolin.copia")) & QFile::ExeOwner);
}

TEST_F(SysFiles, FailedCopyLeavesTheOldFile)
{
    write("Palomar.mdb", "old data");
    const struct {
        QString source;
        QString target;
    } cases[] = {
        {path("Falta.mdb"), path("palomar.mdb")},         // no source
        {"/proc/self/mem", path("palomar.mdb")},          // the source fails while read
        {path("Palomar.mdb"), path("Falta/Palomar.mdb")}, // no target folder
    };
    // Each failure must return false with an error starting "No ". It must also leave the old file
    // unchanged and the folder holding nothing else.
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(sys::copyFile(c.source, c.target, &error)) << c.source.toStdString();
        EXPECT_TRUE(error.startsWith("No ")) << error.toStdString();
        EXPECT_EQ(read("Palomar.mdb"), "old data");
        EXPECT_EQ(entries(), QStringList({"Palomar.mdb"}));
    }
}

TEST_F(SysFiles, DeleteInAnyCase)
{
    write("PALOMAR.LDB", "");
    EXPECT_TRUE(sys::deleteFile(path("palomar.ldb")));
    // The second delete finds nothing and reports false.
    EXPECT_FALSE(sys::deleteFile(path("palomar.ldb")));
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(SysFiles, DocumentsFolderIsMadeWhenMissing)
{
    // The trailing slash is dropped and the missing parent folders are created.
    sys::setDocumentsFolder(path("Documentos/Listados/"));
    EXPECT_EQ(sys::documentsFolder(), path("Documentos/Listados"));
    EXPECT_TRUE(QFileInfo(path("Documentos/Listados")).isDir());
}

TEST(SysSeams, ClockAndScreen)
{
    // The test main pins both.
    EXPECT_EQ(sys::today(), QDate(2026, 6, 15));
    EXPECT_EQ(sys::now(), QDateTime(QDate(2026, 6, 15), QTime(10, 30)));
    EXPECT_EQ(sys::screenWidth(), 1024);

    // Setting the clock moves today() with it, including just before midnight.
    sys::setClock(QDateTime(QDate(2025, 1, 2), QTime(23, 59, 59)));
    EXPECT_EQ(sys::today(), QDate(2025, 1, 2));

    sys::resetSeams();
    // resetSeams puts back the real clock and screen. The clock is checked within 5 seconds.
    EXPECT_LE(std::abs(sys::now().secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_GT(sys::screenWidth(), 0);
    EXPECT_NE(sys::screenWidth(), 1024);
}

// A file opens in the desktop's application without waiting for it; with no application for
// its type the answer comes at once, and no opener is started to look for one.
TEST(SysOpener, TheOpenerStartsOnlyForATypeTheDesktopHasAnApplicationFor)
{
    // An empty opener makes openInDesktop go through the desktop's own xdg tools.
    sys::setFileOpener({});
    QTemporaryDir documents;
    const QString pdf = documents.filePath("Plan de vuelo.pdf");
    QFile(pdf).open(QIODevice::WriteOnly);
    const struct {
        const char* name;
        QByteArray declared, userDefault, byDefault;
        bool asked, opened;
    } cases[] = {
        {"no application names the type", {}, {}, {}, false, false},
        {"one names it, none is set for it", "application/pdf", {}, {}, true, false},
        {"another type only", "application/pdfx", {}, "visor.desktop", false, false},
        {"one is set for it", "application/pdf", {}, "visor.desktop", true, true},
        {"the user set one its entry does not name", {}, "application/pdf", "visor.desktop", true, true},
    };
    for (const auto& c : cases) {
        // A fresh desktop for each case restores the environment and discards the previous case's
        // files.
        testsupport::FakeDesktop desktop;
        if (!c.declared.isEmpty())
            desktop.declare(c.declared);
        if (!c.userDefault.isEmpty())
            desktop.setUserDefault(c.userDefault);
        if (!c.byDefault.isEmpty())
            desktop.setDefault(c.byDefault);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(sys::openInDesktop(pdf), c.opened) << c.name;
        // The fake xdg-open sleeps 5 s, so returning within 1 s shows that the opener is not
        // waited for.
        EXPECT_LT(clock.elapsed(), 1000) << c.name;  // the opener runs on for 5 s
        EXPECT_EQ(desktop.asked(), c.asked) << c.name;
        // The log is waited for only when an open is expected. Otherwise it is read at once, since
        // nothing should write it.
        EXPECT_EQ(desktop.opened(c.opened ? 3000 : 0), c.opened ? QStringList({pdf}) : QStringList()) << c.name;
    }
}

TEST(SysSeams, FileOpenerSeam)
{
    QStringList opened;
    // The installed function replaces the desktop, and its return value is what openInDesktop
    // returns.
    sys::setFileOpener([&](const QString& p) {
        opened << p;
        return false;
    });
    EXPECT_FALSE(sys::openInDesktop("/tmp/x.pdf"));
    EXPECT_EQ(opened, QStringList({"/tmp/x.pdf"}));
}

}  // namespace
