/*
 * Tests the Copseg backup window, which copies Palomar.mdb and OrtoOcaso.mdb to the destination
 * chosen in Combo1. SetUp points wruta at the fixture's program folder, adds one pigeon when
 * Palomar exists so copies can be counted, and installs a message-box hook that records the
 * progress label at each box. choose imitates a click on a list entry and start clicks Empezar
 * (Command1), after which the files and recorded boxes are checked. Drive letters lead to folders
 * under "Unidades" in the program folder, "C:\Copia" to its Copia folder and "C:" to a folder
 * under a FakeHome. FullDisk swaps SQLite's default file layer so that one folder behaves as a
 * full disk, and two derived fixtures remove one or both databases.
 */
#include "platform/db/recordset.h"
#include "platform/sys/sys.h"
#include "shell/Copseg.h"
#include "shell_support.h"
#include "support/home.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <map>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unistd.h>

using namespace shelltest;

namespace {

class CopsegTest : public ShellTest {
protected:
    // Both databases by default; the derived fixtures at the end pass PalomarOnly or None.
    explicit CopsegTest(testsupport::ProgramFolder::Databases databases = testsupport::ProgramFolder::Both)
        : ShellTest(databases)
    {
    }
    void SetUp() override
    {
        // wruta is set to the program folder before any window opens, since the copies and the
        // Copia folder are found from there.
        common::vars().wruta = folder.path();
        // Only when Palomar exists, so the fixture without databases still runs; the single pigeon
        // '05-1' lets pigeonsIn tell a copy's contents.
        if (QFile::exists(folder.datos() + "/Palomar.mdb")) {
            folder.open();
            palomar()->exec("insert into Palomas (panilla) values ('05-1')");
        }
        // What the progress label says when the closing message (or a failure) appears.
        ui::testing::onMsgBox([this](const ui::MsgBoxCall&) {
            // The label is read while each message box is up, so progress holds what it said at
            // each box; returning Ok closes the box without a user.
            progress << control<QLabel>(window, "Label4")->text();
            return ui::MsgResult::Ok;
        });
    }
    Copseg* open()
    {
        window = showForm<Copseg>();
        return window;
    }
    QComboBox* combo() { return control<QComboBox>(window, "Combo1"); }
    QLineEdit* folderBox() { return control<QLineEdit>(window, "Text1"); }
    // A choice in the list, as a click on the entry makes it.
    void choose(const QString& entry)
    {
        // setCurrentIndex alone does not emit textActivated, since Qt emits that only for a user's
        // choice, so the signal is emitted by hand with the same text.
        combo()->setCurrentIndex(combo()->findText(entry));
        emit combo()->textActivated(entry);
        runPosted();
    }
    void start()
    {
        // Command1 is Empezar; runPosted lets the copies and their message boxes run before the
        // test checks.
        QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);
        runPosted();
    }
    // Files only, sorted by name, so the expected lists compare in a fixed order.
    static QStringList filesIn(const QString& path) { return QDir(path).entryList(QDir::Files, QDir::Name); }
    static int pigeonsIn(const QString& path)
    {
        // The copy is opened with its own connection and its Palomas rows are counted, which shows
        // that the copy holds the data and is not just a file.
        return int(db::Database::open(path)->scalar("select count(*) from Palomas").toNumber());
    }

    QPointer<Copseg> window;
    QStringList progress;
};

// Opening alone must create the Copia folder in the program folder, select "A:" and keep the
// folder frame and progress label hidden.
TEST_F(CopsegTest, OpensOnDriveAWithTheCopiaFolderMade)
{
    open();
    EXPECT_TRUE(QDir(folder.file("Copia")).exists());
    EXPECT_EQ(window->windowTitle(), "Copia de Seguridad");
    EXPECT_EQ(combo()->currentText(), "A:");
    QStringList entries;
    for (int i = 0; i < combo()->count(); ++i)
        entries << combo()->itemText(i);
    EXPECT_EQ(entries, QStringList({"A:", "C:\\Copia", "C:", "D:", "E:", "F:", "G:"}));
    EXPECT_FALSE(control<QGroupBox>(window, "Frame2")->isVisible());
    EXPECT_FALSE(control<QLabel>(window, "Label4")->isVisible());
    EXPECT_EQ(folderBox()->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(window, "Command1"));
}

TEST_F(CopsegTest, CopiesBothDatabasesIntoTheProgramsCopiaFolder)
{
    open();
    // "C:\Copia" shows Frame2 with the program's Copia folder and a trailing slash.
    choose("C:\\Copia");
    EXPECT_TRUE(control<QGroupBox>(window, "Frame2")->isVisible());
    EXPECT_EQ(folderBox()->text(), folder.file("Copia") + "/");
    start();
    EXPECT_EQ(filesIn(folder.file("Copia")), QStringList({"OrtoOcaso.mdb", "Palomar.mdb"}));
    EXPECT_EQ(pigeonsIn(folder.file("Copia/Palomar.mdb")), 1);
    ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1);
    const ui::MsgBoxCall& done = ui::testing::record().msgBoxes[0];
    EXPECT_EQ(done.text, "Copia  Correcta");
    EXPECT_EQ(done.icon, ui::MsgIcon::None);
    EXPECT_EQ(done.title, "Tarvelin");
    // Only the closing box was shown, and by then the label named the last file copied,
    // ortoocaso.mdb.
    EXPECT_EQ(progress, QStringList{"Realizando Copia de ortoocaso.mdb"});
    // Afterwards: label and folder frame hidden, the focus on the list.
    EXPECT_FALSE(control<QLabel>(window, "Label4")->isVisible());
    EXPECT_FALSE(control<QGroupBox>(window, "Frame2")->isVisible());
    EXPECT_EQ(ui::focusedControlName(window), "Combo1");

    // A second start overwrites the first copies.
    palomar()->exec("insert into Palomas (panilla) values ('05-2')");
    start();
    EXPECT_EQ(pigeonsIn(folder.file("Copia/Palomar.mdb")), 2);
}

TEST_F(CopsegTest, CopiesIntoAFolderTypedOnC)
{
    // The "C:" destination is resolved under the fake home, as the files found in home.path() +
    // "/Copias" show.
    FakeHome home;
    QDir(home.path()).mkpath("Copias");
    open();
    choose("C:");
    EXPECT_EQ(QApplication::focusWidget(), folderBox());
    // Choosing "C:" puts the focus in Text1, which is reset to "C:\" whatever it held.
    EXPECT_EQ(folderBox()->text(), "C:\\");  // what was there is replaced on entering
    QTest::keyClicks(folderBox(), "Copias");
    QTest::keyClick(folderBox(), Qt::Key_Tab);
    runPosted();
    EXPECT_EQ(folderBox()->text(), "C:\\Copias\\");  // the final backslash added on leaving
    start();
    EXPECT_EQ(filesIn(home.path() + "/Copias"), QStringList({"OrtoOcaso.mdb", "Palomar.mdb"}));
    EXPECT_EQ(boxTexts(), QStringList{"Copia  Correcta"});
    EXPECT_EQ(progress, QStringList{"Realizando Copia de ortoocaso.mdb"});
}

// The E folder exists, so drive E: is ready; a drive entry keeps the folder frame hidden.
TEST_F(CopsegTest, CopiesIntoADrivesFolder)
{
    QDir(folder.path()).mkpath("Unidades/E");
    open();
    choose("E:");
    EXPECT_FALSE(control<QGroupBox>(window, "Frame2")->isVisible());
    QStringList labels;
    // This hook replaces the fixture's for this test and records the label into labels.
    ui::testing::onMsgBox([&](const ui::MsgBoxCall&) {
        labels << control<QLabel>(window, "Label4")->text();
        return ui::MsgResult::Ok;
    });
    start();
    // On a drive the main database is expected as "palomar.mdb", and the closing box as "Copia
    // Correcta" with an information icon and the title Aviso, unlike the "C:\Copia" case.
    EXPECT_EQ(filesIn(folder.file("Unidades/E")), QStringList({"OrtoOcaso.mdb", "palomar.mdb"}));
    ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1);
    const ui::MsgBoxCall& done = ui::testing::record().msgBoxes[0];
    EXPECT_EQ(done.text, "Copia Correcta");
    EXPECT_EQ(done.icon, ui::MsgIcon::Information);
    EXPECT_EQ(done.title, "Aviso");
    EXPECT_EQ(labels, QStringList{"Realizando Copia de ortoocaso.mdb"});
}

TEST_F(CopsegTest, ADriveThatIsNotReadyFailsEachCopyByName)
{
    // The first box asks for a disk; after Ok each copy fails on its own, naming the file and
    // drive A.
    open();  // "A:", whose folder does not exist
    QStringList labels;
    ui::testing::onMsgBox([&](const ui::MsgBoxCall&) {
        labels << control<QLabel>(window, "Label4")->text();
        return ui::MsgResult::Ok;
    });
    start();
    EXPECT_EQ(boxTexts(), QStringList({"Coloque un Disco en la Unidad A y pulse Aceptar",
                                       "Copia de Palomar.mdb incorrecta: la unidad A no está disponible.",
                                       "Copia de ortoocaso.mdb incorrecta: la unidad A no está disponible."}));
    const QList<ui::MsgBoxCall>& boxes = ui::testing::record().msgBoxes;
    EXPECT_EQ(boxes[0].icon, ui::MsgIcon::Information);
    EXPECT_EQ(boxes[0].title, "Aviso");
    EXPECT_EQ(boxes[1].icon, ui::MsgIcon::None);
    EXPECT_EQ(boxes[1].title, "Tarvelin");
    // The progress label names the drive while the copies are tried.
    EXPECT_EQ(labels.mid(1), QStringList({"Realizando Copia de Seguridad en A", "Realizando Copia de Seguridad en A"}));
}

TEST_F(CopsegTest, ACopyWithNowhereToGoSaysWhy)
{
    FakeHome home;
    open();
    // A drive that is not there (its folder missing).
    choose("E:");
    start();
    EXPECT_EQ(boxTexts(), QStringList({"Copia de Palomar.mdb incorrecta: la unidad E no está disponible.",
                                       "Copia de ortoocaso.mdb incorrecta: la unidad E no está disponible."}));
    // A folder typed that does not exist.
    ui::testing::clearRecord();
    // A folder typed under "C:" that does not exist fails each copy, and the copy must not create
    // it.
    choose("C:");
    QTest::keyClicks(folderBox(), "NoExiste");
    start();
    EXPECT_EQ(boxTexts(), QStringList({"Copia de Palomar.mdb incorrecta: la carpeta de destino no existe.",
                                       "Copia de ortoocaso.mdb incorrecta: la carpeta de destino no existe."}));
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/NoExiste"));
}

// A long destination shows elided in the middle, whole in the tooltip: the window keeps its
// size on a small screen, Empezar and Salir on it.
TEST_F(CopsegTest, ALongDestinationLeavesTheWindowItsSize)
{
    FakeHome home;
    // The small screen is set before opening, so the window is placed for 800 x 600.
    sys::setScreenSize(QSize(800, 600));
    open();
    choose("C:");
    const QSize before = window->size();
    const QString path = "C:\\" + QString(117, u'x') + u'\\';  // 120 characters
    folderBox()->setText(path);
    QRect frame;
    QList<QRect> buttons;
    QString tip;
    // The hook runs while the progress label shows the long path: it flushes pending layout
    // requests so geometry is current, then records the window frame, both buttons' global
    // rectangles and the label's tooltip.
    ui::testing::onMsgBox([&](const ui::MsgBoxCall&) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        frame = window->frameGeometry();
        for (const char* name : {"Command1", "Command2"}) {
            const QPushButton* button = control<QPushButton>(window, name);
            buttons << QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        }
        tip = control<QLabel>(window, "Label4")->toolTip();
        return ui::MsgResult::Ok;
    });
    start();
    // The window keeps its size, the tooltip holds the whole path, and the frame and both buttons
    // lie inside the available screen.
    EXPECT_EQ(window->size(), before);
    EXPECT_EQ(tip.toStdString(), ("Realizando Copia de Seguridad en " + path).toStdString());
    const QRect screen = sys::availableScreen();
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                        << frame.height();
    for (const QRect& button : buttons)
        EXPECT_TRUE(screen.contains(button)) << button.x() << "," << button.y();
}

TEST_F(CopsegTest, ACopyOntoAReadOnlyFolderSaysSo)
{
    const auto all = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther | QFile::ExeOwner | QFile::ExeGroup
                     | QFile::ExeOther;
    // Group and other lose write permission on the program folder; the owner keeps it.
    ASSERT_TRUE(QFile::setPermissions(folder.path(), all | QFile::WriteOwner));
    QDir(folder.path()).mkpath("Unidades/E");
    // The E folder gets read and execute bits only; write is given back at the end so the
    // temporary folder can be removed.
    ASSERT_TRUE(QFile::setPermissions(folder.file("Unidades/E"), all));
    open();
    choose("E:");
    {
        // Permissions do not bind the superuser: Empezar is clicked as an ordinary user.
        struct OrdinaryUser {
            // The constructor switches the effective user and the destructor switches it back;
            // under root another uid is taken, since permission bits do not bind root, and only
            // the start inside this scope runs as that user.
            uid_t own = geteuid();
            OrdinaryUser() { EXPECT_EQ(seteuid(own == 0 ? 65534 : own), 0); }
            ~OrdinaryUser() { EXPECT_EQ(seteuid(own), 0); }
        } user;
        start();
    }
    EXPECT_EQ(boxTexts(), QStringList({"Copia de Palomar.mdb incorrecta: la unidad E es de solo lectura.",
                                       "Copia de ortoocaso.mdb incorrecta: la unidad E es de solo lectura."}));
    // Hidden files are listed too, so no journal or partial copy may remain.
    EXPECT_EQ(QDir(folder.file("Unidades/E")).entryList(QDir::Files | QDir::Hidden), QStringList());
    QFile::setPermissions(folder.file("Unidades/E"), all | QFile::WriteOwner);
}

// Another program holding the loft: the user reads why its copy failed, the other is made.
TEST_F(CopsegTest, ACopyOfALoftAnotherProgramHoldsSaysSo)
{
    sqlite3* other = nullptr;
    // A second connection opens the loft and holds an exclusive transaction, so the window cannot
    // read Palomar while OrtoOcaso is still copied.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(folder.datos() + "/Palomar.mdb").constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    open();
    choose("C:\\Copia");
    start();
    // The lock is released right after start, before any assertion can end the test.
    sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(boxTexts(), QStringList({"Copia de Palomar.mdb incorrecta: la Base de Datos está en uso por otro "
                                       "programa. Cierre ese programa y vuelva a intentarlo."}));
    EXPECT_EQ(filesIn(folder.file("Copia")), QStringList({"OrtoOcaso.mdb"}));
}

TEST_F(CopsegTest, ATypedDestinationStaysAsTypedAndEnterChoosesNothing)
{
    open();
    combo()->setFocus();
    runPosted();
    // The list's text is cleared and "C:" typed, a prefix of "C:\Copia", to check that Enter
    // neither completes it nor chooses an entry.
    combo()->lineEdit()->clear();
    QTest::keyClicks(combo(), "C:");
    QTest::keyClick(combo(), Qt::Key_Return);
    runPosted();
    // No completion to "C:\\Copia", and no choice made: the folder frame stays hidden.
    EXPECT_EQ(combo()->currentText(), "C:");
    EXPECT_FALSE(control<QGroupBox>(window, "Frame2")->isVisible());
    EXPECT_EQ(folderBox()->text(), "");
}

// A folder typed into the destination list, or a drive it does not offer: Empezar copies
// nothing and says what to choose; the text stays for the user to mend.
TEST_F(CopsegTest, ATextNotInTheListIsToldAndCopiesNothing)
{
    FakeHome home;
    QDir(home.path()).mkpath("Copias/Temporada2026");
    open();
    // A folder path, a drive the list lacks, a lower-case spelling of "C:\Copia" and empty text
    // are each refused with the same message naming the typed text.
    for (const QString typed : {"C:\\Copias\\Temporada2026", "Z:", "c:\\copia", ""}) {
        ui::testing::clearRecord();
        combo()->setFocus();
        runPosted();
        combo()->lineEdit()->selectAll();
        QTest::keyClick(combo()->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(combo(), typed);
        start();
        const std::string where = typed.toStdString();
        ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1) << where;
        const ui::MsgBoxCall& told = ui::testing::record().msgBoxes[0];
        EXPECT_EQ(told.text, "No se ha hecho ninguna copia: \"" + typed
                                 + "\" no es un destino de la copia. Elija en la lista una unidad (A:, D:, E:, F:, "
                                   "G:), \"C:\\Copia\", o \"C:\" y escriba la carpeta en \"Ruta de la Carpeta "
                                   "Destino\".")
            << where;
        EXPECT_EQ(told.icon, ui::MsgIcon::Exclamation) << where;
        EXPECT_EQ(told.title, "Aviso") << where;
        // The typed text stays, the focus goes back to the list and the progress label stays
        // hidden.
        EXPECT_EQ(combo()->currentText(), typed) << where;
        EXPECT_EQ(ui::focusedControlName(window), "Combo1") << where;
        EXPECT_FALSE(control<QLabel>(window, "Label4")->isVisible()) << where;
    }
    // Nothing was copied into any of the folders the typed texts could point to.
    EXPECT_TRUE(filesIn(folder.file("Copia")).isEmpty());
    EXPECT_TRUE(filesIn(home.path() + "/Copias/Temporada2026").isEmpty());
    EXPECT_TRUE(filesIn(home.path()).isEmpty());
}

TEST_F(CopsegTest, ClosingWritesTheStatusAndEnablesExit)
{
    runMain();
    // Exit is disabled before opening, to show that closing the window enables it again.
    main->setEntryEnabled("m1salir", false);
    open();
    window->unload();
    EXPECT_EQ(main->statusText(), "FEDERACION COLOMBOFILA ORTEVANA");
    EXPECT_TRUE(main->isEntryEnabled("m1salir"));
    // The main window, active again, writes its own text over it.
    runPosted();
    EXPECT_EQ(main->statusText(), "Federación Colombófila Ortevana");
}

// A disk with no room left under one folder, as SQLite meets it: every write to a file there
// fails as the system fails it on a full disk. Takes the place of the default file layer while
// it lives.
class FullDisk {
public:
    explicit FullDisk(const QString& folder)
    {
        // The folder is kept absolute with a trailing slash, so the prefix test matches only files
        // inside it and not a sibling whose name starts the same.
        s_folder = QFile::encodeName(QDir(folder).absolutePath() + u'/').toStdString();
        // s_system and s_folder are static because open is a plain function that SQLite calls
        // without this object.
        s_system = sqlite3_vfs_find(nullptr);
        m_vfs = *s_system;
        m_vfs.zName = "disco-lleno";
        // The copy keeps every method of the default layer but xOpen, and the final 1 makes it the
        // default for every connection opened while it lives.
        m_vfs.xOpen = &open;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~FullDisk()
    {
        // Unregistering the copy and registering the saved layer as default again puts every later
        // open back on the system's own layer.
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(s_system, 1);
    }

private:
    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        // The system opens the file first; a failed open, a nameless file, a file with no methods
        // or one outside the folder is returned untouched.
        const int rc = s_system->xOpen(s_system, name, file, flags, outFlags);
        if (rc != SQLITE_OK || !name || !file->pMethods || !std::string_view(name).starts_with(s_folder))
            return rc;
        // The system's own methods for the file, but for its writes.
        static std::map<const sqlite3_io_methods*, sqlite3_io_methods> full;
        auto [methods, added] = full.try_emplace(file->pMethods, *file->pMethods);
        if (added)
            methods->second.xWrite = [](sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_FULL; };
        file->pMethods = &methods->second;
        return rc;
    }

    sqlite3_vfs m_vfs{};
    static inline sqlite3_vfs* s_system = nullptr;
    static inline std::string s_folder;
};

TEST_F(CopsegTest, ACopyOntoAFullDiskSaysTheDiskIsFull)
{
    QDir(folder.path()).mkpath("Unidades/E");
    open();
    choose("E:");
    {
        // The full disk lasts only for the start, so the folder listing after it runs on the
        // normal file layer.
        const FullDisk full(folder.file("Unidades/E"));
        start();
    }
    EXPECT_EQ(boxTexts(), QStringList({"Copia de Palomar.mdb incorrecta: el disco de destino está lleno.",
                                       "Copia de ortoocaso.mdb incorrecta: el disco de destino está lleno."}));
    // Nothing of the copies is left there, their journals included.
    EXPECT_EQ(QDir(folder.file("Unidades/E")).entryList(QDir::Files | QDir::Hidden), QStringList());
}

class CopsegWithoutSunTable : public CopsegTest {
protected:
    // Only Palomar.mdb exists: it alone is copied and the copy is still reported as correct.
    CopsegWithoutSunTable() : CopsegTest(testsupport::ProgramFolder::PalomarOnly) {}
};

TEST_F(CopsegWithoutSunTable, CopiesTheMainDatabaseAloneAndSaysSo)
{
    open();
    choose("C:\\Copia");
    start();
    EXPECT_EQ(filesIn(folder.file("Copia")), QStringList{"Palomar.mdb"});
    EXPECT_EQ(boxTexts(), QStringList{"Copia  Correcta"});
}

class CopsegWithoutDatabases : public CopsegTest {
protected:
    // No database exists: SetUp adds no pigeon and the window says there is nothing to copy.
    CopsegWithoutDatabases() : CopsegTest(testsupport::ProgramFolder::None) {}
};

TEST_F(CopsegWithoutDatabases, SaysThereIsNothingToCopy)
{
    open();
    choose("C:\\Copia");
    start();
    EXPECT_EQ(boxTexts(), QStringList{"No hay Bases de Datos que copiar"});
    EXPECT_TRUE(filesIn(folder.file("Copia")).isEmpty());
}

}  // namespace
