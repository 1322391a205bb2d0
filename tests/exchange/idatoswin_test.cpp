/*
 * Drives the club race import window through its registered opener, as a user would, against a
 * fresh program database whose config row holds the licences, a reference point and the decimal
 * setting. Each test lays .Pal files in a drive's folder or a temporary folder, opens the window
 * modally and runs its scenario inside the whenUp callback, choosing a drive or folder, listing
 * files and importing one by Enter or double click. What was stored is read back as row counts of
 * four tables and the stored northing, and the messages as the recorded boxes.
 */
#include "exchange/Idatoswin.h"
#include "exchange/clubimport.h"

#include "platform/sys/sys.h"
#include "platform/ui/openers.h"
#include "support/program_folder.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

using namespace testsupport;

namespace {

class ClubImportWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts with its own database in the fixture's program folder; the handle is
        // kept to read back what the import stored.
        db = folder.open();
        // The import needs these settings: a later test nulls abcisa to see a good file refused
        // with kMissingSettings. The northing 4474000 here is not what an import stores; the tests
        // expect the file's 4365123.45.
        insertRow(*db, QStringLiteral("config"),
                  {{"licencia", "12345"}, {"licencia2", "67890"}, {"ordenada", 4474000}, {"abcisa", 440000},
                   {"coma", true}, {"huso", "30"}});
    }
    // A file of the test fixtures copied into a folder (made when missing) under a name.
    static void put(const QString& dir, const QString& name, const QByteArray& bytes)
    {
        // mkpath also succeeds when the folder exists, so one drive folder can be filled file by
        // file.
        QDir().mkpath(dir);
        QFile file(dir + u'/' + name);
        // A failed open ends only this helper, so the test goes on and fails later on what it
        // lists.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray fixture()
    {
        // TEST_SOURCE_DIR is joined by literal concatenation, so the fixture is read from the
        // source tree.
        QFile file(QStringLiteral(TEST_SOURCE_DIR "/fixtures/club/largo.Pal"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    QString counts()
    {
        // One query gives the counts as text, Psuelta/concurso/Palomas/coldeta: one import of the
        // fixture reads 1/1/4/4, and 0/0/0/0 means nothing was stored.
        return db->rows(QStringLiteral("select (select count(*) from Psuelta) || '/' || (select count(*) from concurso) "
                                       "|| '/' || (select count(*) from Palomas) || '/' || (select count(*) from coldeta)"))
            .front()
            .front()
            .toText();
    }
    // A double click as the user makes it: the first click presses the item.
    static void doubleClick(QListWidget* list, int row)
    {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        // Lets the events posted by the double click run before the test checks their result.
        runPosted();
    }
    // Opens the window through its registered opener and runs the scenario while it is up.
    void withWindow(std::function<void(QWidget*)> scenario)
    {
        // Set only when the whole callback ran: a failing ASSERT in it returns from the lambda and
        // leaves this false, which the check after the modal call reports.
        bool ran = false;
        whenUp(QStringLiteral("Idatoswin"), [&](QWidget* w) {
            ASSERT_NE(dynamic_cast<Idatoswin*>(w), nullptr);
            scenario(w);
            ran = true;
            // Every scenario is followed by a click on Command2 while the window is still up.
            click(control<QPushButton>(w, "Command2"));
        });
        // whenUp is registered first because the scenario has to run from inside the modal call.
        ASSERT_TRUE(ui::openWindow(QStringLiteral("Idatoswin"), ui::ShowMode::Modal));
        EXPECT_TRUE(ran);
    }

    ProgramFolder folder;
    std::shared_ptr<db::Database> db;
};

TEST_F(ClubImportWindow, DriveFilesImportedByEnterAndDoubleClick)
{
    // Two club files and one other: the listing takes the .Pal and .PAL names alike and leaves
    // nota.txt out; b.PAL differs from largo.Pal only where 0712 stood.
    put(sys::driveFolder(u'D'), QStringLiteral("largo.Pal"), fixture());
    put(sys::driveFolder(u'D'), QStringLiteral("b.PAL"), fixture().replace("0712", "0713"));
    put(sys::driveFolder(u'D'), QStringLiteral("nota.txt"), "x");
    withWindow([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Importar Concurso del Club");
        // Drive A: is not there.
        EXPECT_EQ(boxTexts(), QStringList{"No existen Ficheros"});
        EXPECT_EQ(lastBox().title, "Aviso");
        EXPECT_EQ(lastBox().icon, ui::MsgIcon::Information);
        // The window starts on drive A, so the label names A before any choice.
        EXPECT_EQ(control<QLabel>(w, "Label1")->text(), "Ficheros en : A");
        EXPECT_TRUE(control<QCheckBox>(w, "Check1")->isChecked());
        EXPECT_FALSE(control<QWidget>(w, "ProgressBar1")->isVisible());
        EXPECT_FALSE(control<QWidget>(w, "Text1")->isVisible());

        auto* list = control<QListWidget>(w, "List1");
        choose(control<QComboBox>(w, "Combo1"), "D:");
        EXPECT_EQ(control<QLabel>(w, "Label1")->text(), "Ficheros en : D");
        // Two entries, sorted so b.PAL comes first and is the current row.
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), "b.PAL");
        EXPECT_EQ(list->item(1)->text(), "largo.Pal");
        EXPECT_EQ(list->currentRow(), 0);

        focus(list);
        // Enter on the list imports the current row, b.PAL.
        press(w, Qt::Key_Return);
        auto* done = control<QLineEdit>(w, "Text1");
        EXPECT_TRUE(done->isVisible());
        EXPECT_EQ(done->text(), "Proceso Terminado");
        EXPECT_FALSE(control<QWidget>(w, "ProgressBar1")->isVisible());
        // One release, one race, four pigeons and four race lines from the file.
        EXPECT_EQ(counts(), "1/1/4/4");
        EXPECT_EQ(db->scalar(QStringLiteral("select ordenada from concurso")).toNumber(), 4365123.45);

        press(w, Qt::Key_Down);  // any key hides the closing text
        EXPECT_FALSE(done->isVisible());
        // Row 1 is largo.Pal: it adds one race and its four lines while the release and the four
        // pigeons stay as stored, hence 1/2/4/8.
        doubleClick(list, 1);
        EXPECT_EQ(counts(), "1/2/4/8");
        // The only box is still the one for drive A: a finished import shows its end in Text1, not
        // in a box.
        EXPECT_EQ(boxTexts().size(), 1);
    });
}

TEST_F(ClubImportWindow, FolderOnCSearchedTwiceListsTwice)
{
    QTemporaryDir clubs;
    put(clubs.path(), QStringLiteral("largo.Pal"), fixture());
    QTemporaryDir empty;
    withWindow([&](QWidget* w) {
        auto* list = control<QListWidget>(w, "List1");
        auto* path = control<QLineEdit>(w, "Text2");
        auto* check = control<QCheckBox>(w, "Check1");
        // Cleared before the drive is chosen, to show that choosing C: sets it from the
        // configuration.
        click(check);  // cleared by the user
        choose(control<QComboBox>(w, "Combo1"), "C:");
        EXPECT_TRUE(control<QGroupBox>(w, "Frame1")->isVisible());
        EXPECT_TRUE(check->isChecked());  // the configuration turns it on again
        EXPECT_EQ(path->text(), "C:\\");
        EXPECT_EQ(focused(w), "Text2");
        // Cursor at 3, just after C:\, so typing goes on from the drive.
        EXPECT_EQ(path->cursorPosition(), 3);

        typeInto(path, clubs.path());
        tab();
        // Leaving the field adds the trailing backslash.
        EXPECT_EQ(path->text(), clubs.path() + u'\\');
        // Two searches of the same folder each add its file, so largo.Pal is listed twice.
        click(control<QPushButton>(w, "Command1"));
        click(control<QPushButton>(w, "Command1"));
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(1)->text(), "largo.Pal");

        // Cleared: the point stays, and is read as a typed coordinate reads it: a point that
        // cannot group thousands is the decimal sign.
        click(check);
        doubleClick(list, 0);
        EXPECT_EQ(control<QLineEdit>(w, "Text1")->text(), "Proceso Terminado");
        EXPECT_EQ(db->scalar(QStringLiteral("select ordenada from concurso")).toNumber(), 4365123.45);

        typeInto(path, empty.path());
        click(control<QPushButton>(w, "Command1"));
        // An empty folder gives the same message as a drive without files, hides Frame1 and puts
        // the focus back on the drive box.
        EXPECT_EQ(boxTexts().last(), "No existen Ficheros");
        EXPECT_FALSE(control<QGroupBox>(w, "Frame1")->isVisible());
        EXPECT_EQ(focused(w), "Combo1");
    });
}

TEST_F(ClubImportWindow, RefusedImportsSayWhyAndStoreNothing)
{
    // corto.Pal is the fixture's first 40 bytes, two lines by the message below.
    put(sys::driveFolder(u'A'), QStringLiteral("corto.Pal"), fixture().left(40));
    put(sys::driveFolder(u'A'), QStringLiteral("largo.Pal"), fixture());
    withWindow([&](QWidget* w) {
        auto* list = control<QListWidget>(w, "List1");
        // Drive A is listed without choosing it, as the window starts there.
        ASSERT_EQ(list->count(), 2);
        focus(list);
        press(w, Qt::Key_Return);
        // Drive A asks for the disk before reading, then the short file is refused by its line
        // count.
        EXPECT_EQ(boxTexts(), (QStringList{
                                  "Introduzca el Diskett en la Unidad A",
                                  QStringLiteral(u"El fichero corto.Pal no es un concurso del club: tiene 2 líneas, "
                                                 u"y necesita la cabecera del concurso en la línea 2 y las palomas "
                                                 u"desde la línea 4. No se ha grabado nada."),
                              }));
        EXPECT_EQ(lastBox().icon, ui::MsgIcon::Exclamation);
        EXPECT_FALSE(control<QWidget>(w, "Text1")->isVisible());

        // The list still shows corto.Pal after its removal, so Enter tries a file that is gone.
        QFile::remove(sys::driveFolder(u'A') + QStringLiteral("/corto.Pal"));
        press(w, Qt::Key_Return);
        EXPECT_EQ(boxTexts().last(), "No se ha podido leer el fichero corto.Pal. No se ha grabado nada.");

        // With the reference point incomplete a good file is refused before anything is written.
        db->exec(QStringLiteral("update config set abcisa = null"));
        list->setCurrentRow(1);
        press(w, Qt::Key_Return);
        EXPECT_EQ(boxTexts().last(), exchange::kMissingSettings);
        // None of the three attempts stored a row in any of the four tables.
        EXPECT_EQ(counts(), "0/0/0/0");
    });
}

TEST_F(ClubImportWindow, FilesNoClubWritesAreRefusedWithTheirName)
{
    const QString drive = sys::driveFolder(u'D');
    // Far larger than a season: refused from its size, never read (a sparse file of 600 MB).
    put(drive, QStringLiteral("grande.Pal"), {});
    // 600 << 20 is 629,145,600 bytes, far over the 16 MB the message names.
    ASSERT_TRUE(QFile::resize(drive + QStringLiteral("/grande.Pal"), 600LL << 20));
    // A northing no place has.
    put(drive, QStringLiteral("lejos.Pal"), fixture().replace("4365123.45", "9999999999"));
    withWindow([&](QWidget* w) {
        choose(control<QComboBox>(w, "Combo1"), "D:");
        auto* list = control<QListWidget>(w, "List1");
        ASSERT_EQ(list->count(), 2);
        focus(list);
        press(w, Qt::Key_Return);
        EXPECT_EQ(boxTexts().last(),
                  QStringLiteral(u"El fichero grande.Pal no es un concurso del club: ocupa más de 16 MB, más que "
                                 u"todos los concursos de una temporada. No se ha grabado nada."));
        list->setCurrentRow(1);
        press(w, Qt::Key_Return);
        EXPECT_EQ(boxTexts().last(),
                  QStringLiteral(u"La ordenada de la suelta del fichero lejos.Pal (\"9999999999\") tiene que estar "
                                 u"entre -10.000.000 y 10.000.000 metros (se ha leído 9.999.999.999). No se ha "
                                 u"grabado nada."));
        EXPECT_EQ(lastBox().icon, ui::MsgIcon::Exclamation);
        EXPECT_FALSE(control<QWidget>(w, "Text1")->isVisible());
        EXPECT_EQ(counts(), "0/0/0/0");
    });
}

}  // namespace
