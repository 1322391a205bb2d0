/*
 * Drives the import and export window through its opener against a test program folder, most tests
 * with a main database holding the pigeon 05-1. Rings are read either through the program's shared
 * handle, to see what the running program reads, or straight from a file. restoreFrom walks the
 * restore panel as a user does: open it with Command1, pick or type a source, optionally type a
 * folder, then start with Command4. Tests check what each restore leaves in the data folder, the
 * loft, its replaced copies, a close record and no half made files, together with the messages
 * shown and which handle the program holds afterwards.
 */
#include "exchange/ImpExp.h"
#include "exchange/restore.h"
#include "exchange_support.h"
#include "support/clashing_codes.h"
#include "support/rows.h"
#include "support/home.h"
#include "support/old_layout.h"
#include "platform/sys/sys.h"
#include "platform/ui/screen.h"
#include "shell/Configuracion.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <map>
#include <sqlite3.h>

using namespace exchangetest;

namespace {

// Two restores more than the copies kept, so the oldest replaced lofts must be dropped; the
// rotation test expects ring 17-1, from its seventh round, to be the last restored.
constexpr int kRestores = exchange::kSafetyCopies + 2;

class ImpExpTest : public ExchangeWindowTest {
protected:
    // The default gives both databases; ImpExpWithoutDatabase passes None.
    explicit ImpExpTest(ProgramFolder::Databases databases = ProgramFolder::Both) : ExchangeWindowTest(databases) {}
    void SetUp() override
    {
        // Only with a loft on disk is 05-1 added, the ring every refused restore must leave
        // readable.
        if (QFile::exists(folder.datos() + "/Palomar.mdb")) {
            insertRow(*folder.open(), "Palomas", {{"panilla", "05-1"}});
        } else {
            common::vars().wruta = folder.path();
        }
        // The window is shown after the data is in place, so it opens with the pigeon present or,
        // for None, without a loft.
        window = show<ImpExp>("ImpExp");
        ASSERT_NE(window, nullptr);
    }
    template <class T>
    T* get(const char* name) { return control<T>(window, name); }
    QTabWidget* tabs() { return get<QTabWidget>("TabStrip1"); }
    QComboBox* combo() { return get<QComboBox>("Combo1"); }

    // A backup database holding one pigeon of that ring.
    static void makeBackup(const QString& path, const QString& ring)
    {
        QDir().mkpath(QFileInfo(path).path());
        // freshPalomar makes a new database of the program's layout; its one ring tells which
        // backup a restore brought in.
        insertRow(*freshPalomar(path), "Palomas", {{"panilla", ring}});
    }
    // The rings of the main database as the program's handle reads them.
    static QStringList rings()
    {
        QStringList out;
        // Goes through common::vars().dbPalomar, so a restore shows here only once the program's
        // handle reads the new file.
        for (const auto& row : common::vars().dbPalomar->rows("select panilla from Palomas order by panilla"))
            out << row[0].toText();
        return out;
    }
    static QStringList ringsIn(const QString& path)
    {
        QStringList out;
        // Its own handle, for files the program does not read, such as a replaced loft.
        for (const auto& row : db::Database::open(path)->rows("select panilla from Palomas order by panilla"))
            out << row[0].toText();
        return out;
    }
    // The restore panel opened, a source chosen from the list (or typed) and a folder typed.
    void restoreFrom(const QString& source, bool typed = false, const QString& folderText = {})
    {
        // Command1 opens the restore panel with the focus in the source box.
        click(get<QPushButton>("Command1"));
        EXPECT_EQ(focused(window), "Combo1");
        if (typed)
            typeInto(combo(), source);
        else
            choose(combo(), source);
        // Only a folder text passed in is typed; the default null string leaves the field as the
        // source choice filled it.
        if (!folderText.isNull()) {
            focus(get<QLineEdit>("Text1"));
            typeText(get<QLineEdit>("Text1"), folderText);
        }
        click(get<QPushButton>("Command4"));
    }

    QPointer<ImpExp> window;
};

TEST_F(ImpExpTest, EachFunctionOpensItsWindowByName)
{
    // Seven windows noted instead of opened and eight buttons on pages 0 and 2; six names are
    // expected in button order, none of them Censos, each ending in || because wform and wsexob
    // are empty when they open.
    stubWindows({"Idatoswin", "Configuración", "CACLAVE", "Copseg", "Libro", "Idatosexc", "Censos"});
    const std::pair<int, const char*> buttons[] = {
        {0, "Command9"}, {2, "Command11"}, {2, "Command12"}, {2, "Command16"},
        {2, "Command6"}, {2, "Command8"},  {2, "Command2"},  {2, "Command14"},
    };
    for (const auto& [page, name] : buttons) {
        tabs()->setCurrentIndex(page);
        runPosted();
        click(get<QPushButton>(name));
    }
    EXPECT_EQ(opened, (QStringList{"Idatoswin||", "Configuración||", "CACLAVE||", "Copseg||", "Libro||",
                                   "Idatosexc||"}));
    EXPECT_EQ(get<QPushButton>("Command22")->toolTip(), "\"Quita los ceros que estan delante de la Anilla\"");
    EXPECT_EQ(get<QPushButton>("Command7")->text(), "Quitar \"*\"  a las Anillas Palomas");

    // The zero clean-up window is the real one.
    whenUp("Qcero", [](QWidget* qcero) {
        EXPECT_EQ(qcero->windowTitle(), "Quita los Ceros de las Anillas");
        click(control<QPushButton>(qcero, "Command2"));
    });
    QTest::mouseClick(get<QPushButton>("Command22"), Qt::LeftButton);
    EXPECT_EQ(ui::findForm("Qcero"), nullptr);
}

// Configuración stands where the main window's menu puts it, centred on the main window, also
// when the utilities page (a smaller window off the centre) opens it.
TEST_F(ImpExpTest, ConfiguracionOpensCentredOnTheMainWindow)
{
    // The real window, as the program registers it.
    ui::registerWindowOpener(QStringLiteral("Configuración"), ui::formOpener<Configuracion>());
    // Two screen sizes, the main window filling each screen's free area less its frame.
    for (const QSize screen : {QSize(800, 600), QSize(1280, 1024)}) {
        sys::setScreenSize(screen);
        main.setGeometry(sys::availableScreen().marginsRemoved(ui::kWindowFrame));
        runPosted();
        // Records where Configuración appears, then closes it with confSalir so the next open
        // starts over.
        const auto shownAt = [](const std::function<void()>& open) {
            QRect at;
            whenUp("Configuración", [&at](QWidget* conf) {
                at = conf->geometry();
                click(control<QPushButton>(conf, "confSalir"));
            });
            open();
            runPosted();
            return at;
        };
        // Opened once as the menu opens it and once from Command11 on the utilities page; both
        // must land on the same rectangle.
        const QRect fromMenu = shownAt([] { ui::openWindow(QStringLiteral("Configuración"), ui::ShowMode::Modal); });
        tabs()->setCurrentIndex(2);
        runPosted();
        const QRect fromPage = shownAt([this] { QTest::mouseClick(get<QPushButton>("Command11"), Qt::LeftButton); });
        EXPECT_EQ(fromPage, fromMenu) << screen.width();
        // Centred with its frame (a title bar above it), kept on the screen.
        EXPECT_LE((fromPage.center() - main.geometry().center()).manhattanLength(), 40) << screen.width();
        EXPECT_TRUE(sys::availableScreen().contains(fromPage)) << screen.width();
    }
}

TEST_F(ImpExpTest, ExportPageSendsTheCensusOnlyWithPigeons)
{
    // Only Censos is noted instead of opened, the one window this page may open.
    stubWindows({"Censos"});
    tabs()->setCurrentIndex(1);
    runPosted();
    QListWidget* list = get<QListWidget>("List1");
    EXPECT_EQ(focused(window), "List1");
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(get<QLabel>("Label1")->text(), "Mandar un Concurso");
    // The main window's status text follows the list's current entry.
    EXPECT_EQ(main.texto->text(), "Exportar Socio a la Unidad A");

    // Enter on "Mandar Concurso." opens nothing and leaves "&Salir" off until activated again.
    press(window, Qt::Key_Return);
    // Enter on the first entry opens nothing and disables Command3 until an entry is activated
    // again.
    EXPECT_FALSE(get<QPushButton>("Command3")->isEnabled());
    EXPECT_TRUE(opened.isEmpty());

    press(window, Qt::Key_Down);
    EXPECT_EQ(get<QLabel>("Label1")->text(), "Mandar Censo a un Club");
    EXPECT_EQ(main.texto->text(), "Mandar Censo a la unidad A");
    press(window, Qt::Key_Down);  // already on the last entry
    EXPECT_EQ(get<QLabel>("Label1")->text(), "Mandar Censo");
    // The double click is emitted as the signal, on the current item.
    emit list->itemDoubleClicked(list->currentItem());
    EXPECT_EQ(opened, QStringList{"Censos||"});

    // Without pigeons the census is not sent: neither the double click nor Enter adds a second
    // Censos.
    common::vars().dbPalomar->exec("delete from Palomas");
    emit list->itemDoubleClicked(list->currentItem());
    press(window, Qt::Key_Return);
    EXPECT_EQ(opened, QStringList{"Censos||"});
}

TEST_F(ImpExpTest, StarCleanUpRunsAtOnceAndEndsWithItsMessage)
{
    // Race 1 has *06-7; race 2 has both *06-8 and 06-8, so taking the star off *06-8 would put
    // that ring in race 2 twice.
    insertRow(*common::vars().dbPalomar, "coldeta", {{"codigo", "1"}, {"anilla", "*06-7"}, {"comprobacion", "00:00:00"}});
    insertRow(*common::vars().dbPalomar, "coldeta", {{"codigo", "2"}, {"anilla", "*06-8"}});
    insertRow(*common::vars().dbPalomar, "coldeta", {{"codigo", "2"}, {"anilla", "06-8"}});
    tabs()->setCurrentIndex(2);
    runPosted();
    click(get<QPushButton>("Command7"));
    // After the clean-up the Palomas table reads the rings without stars, beside 05-1.
    EXPECT_EQ(rings(), (QStringList{"05-1", "06-7", "06-8"}));
    ASSERT_EQ(boxTexts().size(), 2);
    // The unchanged line is named by its starred ring, in the box before Fin del Proceso.
    EXPECT_EQ(boxTexts()[0],
              "Estas anillas de los concursos no se han cambiado porque la paloma ya está en ese concurso:\n*06-8");
    EXPECT_EQ(lastBox().text, "Fin del Proceso");
    EXPECT_EQ(lastBox().title, "aviso");
    EXPECT_EQ(lastBox().icon, ui::MsgIcon::Information);
    // Its bar went all the way and is gone.
    auto* bar = get<QProgressBar>("ProgressBar1");
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->value(), 100);
}

TEST_F(ImpExpTest, SalirAndTheCloseBoxTellTheMainWindow)
{
    tabs()->setCurrentIndex(2);
    runPosted();
    EXPECT_EQ(main.texto->text(), "Federación Colombófila Ortevana");
    // A disabled action named mutilidades on the main window; Salir is expected to enable it.
    auto* utilities = new QAction(&main);
    utilities->setObjectName("mutilidades");
    utilities->setEnabled(false);
    click(get<QPushButton>("Command3"));
    // Salir sets the status text in upper case and enables the main window's exit entry and the
    // action named mutilidades.
    EXPECT_EQ(main.texto->text(), "FEDERACION COLOMBOFILA ORTEVANA");
    EXPECT_TRUE(main.m1salir->isEnabled());
    EXPECT_TRUE(utilities->isEnabled());
    EXPECT_EQ(ui::findForm("ImpExp"), nullptr);
}

TEST_F(ImpExpTest, RestoresFromTheCopiaFolderKeepingTheCurrentDatabaseBeside)
{
    // Upper-case file name: the backup in Copia is found whatever the case of its name.
    makeBackup(folder.file("Copia/PALOMAR.MDB"), "99-9");
    click(get<QPushButton>("Command1"));
    choose(combo(), "C:\\Copia");
    EXPECT_TRUE(get<QGroupBox>("Frame4")->isVisible());
    // Choosing C:\Copia fills the folder with the absolute path of the program's Copia folder and
    // moves the focus to Command1.
    EXPECT_EQ(get<QLineEdit>("Text1")->text(), QDir(folder.path()).absolutePath() + "/Copia/");
    EXPECT_EQ(focused(window), "Command1");
    click(get<QPushButton>("Command4"));

    EXPECT_EQ(boxTexts(), QStringList{"Copia  Restaurada"});
    EXPECT_EQ(lastBox().title, "Aviso");
    EXPECT_EQ(rings(), QStringList{"99-9"});  // the data store reads the restored file at once
    // The replaced loft stays beside it as Palomar.mdb.anterior, and ortoocaso.mdb is left alone.
    EXPECT_EQ(QDir(folder.datos()).entryList(QDir::Files, QDir::Name),
              (QStringList{"Palomar.mdb", "Palomar.mdb.anterior", "ortoocaso.mdb"}));
    EXPECT_EQ(ringsIn(folder.datos() + "/Palomar.mdb.anterior"), QStringList{"05-1"});
    EXPECT_FALSE(get<QGroupBox>("Frame3")->isVisible());
}

TEST_F(ImpExpTest, RestoresFromATypedFolderAndFromADrive)
{
    FakeHome home;
    // FakeHome gives the home folder from which a folder typed under C: is looked up.
    makeBackup(home.path() + "/Copias/Palomar.mdb", "10-1");
    restoreFrom("C:", false, "Copias");
    // The typed folder is shown in drive form with backslashes.
    EXPECT_EQ(get<QLineEdit>("Text1")->text(), "C:\\Copias\\");
    EXPECT_EQ(boxTexts(), QStringList{"Copia  Restaurada"});
    EXPECT_EQ(rings(), QStringList{"10-1"});

    // Clears the recorded boxes so each restore's messages are checked alone.
    ui::testing::clearRecord();
    // Drive D: is the folder Unidades/D of the program folder, its backup named in lower case.
    makeBackup(folder.file("Unidades/D/palomar.mdb"), "11-1");
    restoreFrom("D:", true);
    EXPECT_EQ(combo()->currentText(), "D:\\");
    // The drive message has one space where the folder message has two.
    EXPECT_EQ(boxTexts(), QStringList{"Copia Restaurada"});
    EXPECT_EQ(rings(), QStringList{"11-1"});
}

TEST_F(ImpExpTest, NoBackupAndNoSource)
{
    // Drive A: asks for the disk first; an unready drive holds no backup.
    restoreFrom("A:");
    // Drive A asks for the disk; its empty folder then gives the no backup message with its
    // leading space.
    EXPECT_EQ(boxTexts(), (QStringList{"Coloque un Disco en la Unidad A y pulse Aceptar", " No Existe Copia de Seguridad"}));
    ui::testing::clearRecord();
    restoreFrom("C:\\Copia");
    EXPECT_EQ(boxTexts(), QStringList{" No Existe Copia de Seguridad"});
    // Neither a folder nor a drive form: nothing is restored, the message says why and the
    // panel stays with the focus in the source box.
    makeBackup(folder.file("Copia/Palomar.mdb"), "99-9");
    // The absolute path does hold a backup, so its refusal comes from the form of the text, as for
    // a lower-case drive and an empty text.
    for (const QString& typed : {QDir(folder.path()).absolutePath() + "/Copia", QStringLiteral("d:"), QString()}) {
        ui::testing::clearRecord();
        restoreFrom(typed, true);
        EXPECT_EQ(boxTexts(), QStringList{QStringLiteral(u"No se ha restaurado nada: \"%1\" no es un origen de la "
                                                         u"copia. Elija en la lista una unidad (A:, D:, E:, F:, G:), "
                                                         u"o \"C:\" y escriba la carpeta en \"Origen del Archivo "
                                                         u"en C:\".")
                                              .arg(typed)});
        // The panel stays up with the focus in the source box, and the loft is unchanged.
        EXPECT_TRUE(get<QGroupBox>("Frame3")->isVisible());
        EXPECT_EQ(focused(window), "Combo1");
        EXPECT_EQ(rings(), QStringList{"05-1"});
    }
}

TEST_F(ImpExpTest, OnlyALoftTheProgramCanUseIsRestored)
{
    const QString copia = folder.file("Copia");
    QDir().mkpath(copia);
    const auto writeFile = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    struct Case {
        const char* what;
        std::function<void(const QString& path)> make;
    };
    // Five files no loft can be: bad bytes, a lone table, a missing column, an earlier layout with
    // no installer present, and a good backup overwritten from offset 8192 to its end.
    const Case cases[] = {
        {"not a database", [&](const QString& path) { writeFile(path, "esto no es una base de datos"); }},
        {"only a table Palomas",
         [](const QString& path) { db::Database::open(path, true)->exec("create table Palomas (panilla text)"); }},
        {"a column missing",
         [](const QString& path) { freshPalomar(path)->exec("alter table coldeta drop column palenv"); }},
        {"earlier layout without the installer",
         [](const QString& path) { testsupport::makeOldLayout(path); }},
        {"damaged half-way",
         [&](const QString& path) {
             makeBackup(path, "99-9");
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             const qint64 size = f.size();
             f.seek(8192);
             f.write(QByteArray(int(size - 8192), '\xA5'));
         }},
    };
    // Each case replaces the previous case's file before restoring.
    for (const Case& c : cases) {
        QFile::remove(copia + "/Palomar.mdb");
        c.make(copia + "/Palomar.mdb");
        ui::testing::clearRecord();
        restoreFrom("C:\\Copia");
        EXPECT_EQ(boxTexts(), QStringList{"El archivo no es una copia de seguridad válida"}) << c.what;
        EXPECT_EQ(lastBox().title, "Aviso");
        // Every refusal leaves 05-1 readable through the program's handle.
        EXPECT_EQ(rings(), QStringList{"05-1"}) << c.what;
        // The loft and its close record, nothing else.
        EXPECT_EQ(QDir(folder.datos()).entryList(QDir::Files | QDir::Hidden, QDir::Name).filter("Palomar", Qt::CaseInsensitive),
                  (QStringList{".Palomar.mdb.cierre", "Palomar.mdb"}))
            << c.what;
    }

    // A copy that cannot be written keeps its own message; on a drive it is in lower case.
    makeBackup(folder.file("Unidades/G/palomar.mdb"), "99-9");
    // A folder at .~Palomar.mdb beside the loft keeps the copy from being written.
    QDir().mkpath(folder.datos() + "/.~Palomar.mdb/ocupado");
    ui::testing::clearRecord();
    restoreFrom("G:", true);
    // The name in the message is the drive's lower-case palomar.mdb.
    EXPECT_EQ(boxTexts(), QStringList{"Copia de palomar.mdb incorrecta"});
    EXPECT_EQ(lastBox().icon, ui::MsgIcon::None);
    EXPECT_EQ(rings(), QStringList{"05-1"});
}

TEST_F(ImpExpTest, EveryRestoreKeepsTheReplacedLoftUnderANewName)
{
    const QString backup = folder.file("Copia/Palomar.mdb");
    // Round n's backup holds ring (10+n)-1, so 11-1 to 17-1.
    for (int n = 1; n <= kRestores; ++n) {
        QFile::remove(backup);
        makeBackup(backup, QStringLiteral("%1-1").arg(10 + n));
        ui::testing::clearRecord();
        restoreFrom("C:\\Copia");
        ASSERT_EQ(boxTexts(), QStringList{"Copia  Restaurada"}) << n;
    }
    EXPECT_EQ(rings(), QStringList{"17-1"});
    // The newest few are kept, each the loft as it was before its restore.
    QStringList kept = QDir(folder.datos()).entryList({"Palomar.mdb.anterior*"}, QDir::Files);
    // The kept copies are numbered by their restore: restore 3 replaced the loft holding 12-1 from
    // round 2, restore 7 the one holding 16-1.
    EXPECT_EQ(kept, (QStringList{"Palomar.mdb.anterior-3", "Palomar.mdb.anterior-4", "Palomar.mdb.anterior-5",
                                 "Palomar.mdb.anterior-6", "Palomar.mdb.anterior-7"}));
    EXPECT_EQ(ringsIn(folder.datos() + "/Palomar.mdb.anterior-3"), QStringList{"12-1"});
    EXPECT_EQ(ringsIn(folder.datos() + "/Palomar.mdb.anterior-7"), QStringList{"16-1"});
    // Nothing half made is left beside the loft.
    EXPECT_TRUE(QDir(folder.datos()).entryList({".~*", "..~*"}, QDir::Files | QDir::Hidden).isEmpty());
}

// A backup in WAL mode, alone or with the log holding its last rows: not a byte of it changes
// and nothing is made beside it, while the restored loft holds every row.
TEST_F(ImpExpTest, TheBackupIsOnlyRead)
{
    const QString copia = folder.file("Copia");
    const QString backup = copia + "/Palomar.mdb";
    // Each file of the backup folder, hidden ones too, with its bytes, to compare before and
    // after.
    const auto contents = [&copia] {
        std::map<QString, QByteArray> files;
        for (const QString& name : QDir(copia).entryList(QDir::Files | QDir::Hidden)) {
            QFile f(copia + '/' + name);
            files[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
        return files;
    };
    for (const bool withLog : {false, true}) {
        QDir(copia).removeRecursively();
        makeBackup(backup, "99-9");
        // A backup in WAL mode: opened for writing, SQLite would make -wal and -shm files beside
        // it.
        db::Database::open(backup)->exec("PRAGMA journal_mode=WAL");
        if (withLog) {
            // Another program's last rows, left in the log when it closed.
            sqlite3* other = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(backup).constData(), &other), SQLITE_OK);
            // With no checkpoint on close, the new row stays in the -wal file and never reaches
            // the main file.
            sqlite3_db_config(other, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            ASSERT_EQ(sqlite3_exec(other, "insert into Palomas (panilla) values ('99-10')", nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(other);
            ASSERT_TRUE(QFile::exists(backup + "-wal"));
        }
        const auto before = contents();
        ui::testing::clearRecord();
        restoreFrom("C:\\Copia");
        EXPECT_EQ(boxTexts(), QStringList{"Copia  Restaurada"}) << withLog;
        // 99-10 is only in the log, so the restored loft holds it only if the restore read the
        // log.
        EXPECT_EQ(rings(), withLog ? QStringList({"99-10", "99-9"}) : QStringList{"99-9"});
        EXPECT_TRUE(contents() == before) << "the backup's folder changed, log: " << withLog;
        // The restored loft is back in the delete journal mode, not WAL.
        EXPECT_EQ(common::vars().dbPalomar->scalar("PRAGMA journal_mode").toText(), "delete");
        EXPECT_TRUE(QDir(folder.datos()).entryList({"Palomar.mdb-*", ".~*"}, QDir::Files | QDir::Hidden).isEmpty());
    }
}

// With the installer there to update it, a backup of the earlier layout is restored; the data
// store stays closed until the next start offers the update.
TEST_F(ImpExpTest, ALoftOfTheEarlierLayoutIsRestoredWhenTheInstallerIsThere)
{
    // An empty file named Carvolin in the program folder is what the restore takes as the
    // installer.
    QFile installer(folder.file("Carvolin"));
    ASSERT_TRUE(installer.open(QIODevice::WriteOnly));
    installer.close();
    QDir().mkpath(folder.file("Copia"));
    testsupport::fillOldLoft(*testsupport::makeOldLayout(folder.file("Copia/Palomar.mdb")), 3, 1, 2);
    restoreFrom("C:\\Copia");
    EXPECT_EQ(boxTexts(), (QStringList{"Copia  Restaurada", "La copia restaurada es de la version anterior del "
                                                            "programa. Cierre el programa y vuelva a abrirlo para "
                                                            "actualizarla."}));
    // The handle stays closed: the restored file waits for the next start to be updated.
    EXPECT_FALSE(common::vars().dbPalomar);
    // A read-only look finds estirpem at column index 15: the file on disk is still in the layout
    // it came in.
    EXPECT_EQ(db::Database::openReadOnly(folder.datos() + "/Palomar.mdb")->columns("Palomas").value(15), "estirpem");
}

TEST_F(ImpExpTest, ARestoreWaitsForEveryHandleOnTheDatabase)
{
    makeBackup(folder.file("Copia/Palomar.mdb"), "99-9");
    // A second owner of the program's handle, as another open window would hold it.
    const std::shared_ptr<db::Database> held = common::vars().dbPalomar;  // another window's cursor
    restoreFrom("C:\\Copia");
    EXPECT_EQ(boxTexts(), QStringList{"Cierre las demás ventanas del programa antes de restaurar la Copia de Seguridad"});
    // Refused: both program handles are still that same object.
    EXPECT_EQ(common::vars().dbPalomar, held);
    EXPECT_EQ(common::vars().dbConfig, held);
    EXPECT_EQ(rings(), QStringList{"05-1"});
}

// A backup of an older loft holding race "7" and race "7 ", each flown by its own pigeon: the
// restore stores its codes as the start does, and says so; each race keeps its own line.
TEST_F(ImpExpTest, ARestoredOlderLoftKeepsEachRaceOnItsOwnLines)
{
    QDir().mkpath(folder.file("Copia"));
    testsupport::layClashingCodes(*freshPalomar(folder.file("Copia/Palomar.mdb")));
    restoreFrom("C:\\Copia");
    EXPECT_EQ(boxTexts(), (QStringList{"Copia  Restaurada", testsupport::kClashingCodesTold}));
    EXPECT_EQ(testsupport::clashingCodeRoads(*common::vars().dbPalomar), testsupport::kClashingCodesApart);
}

class ImpExpWithoutDatabase : public ImpExpTest {
protected:
    // No database in the program folder, so SetUp adds no pigeon.
    ImpExpWithoutDatabase() : ImpExpTest(ProgramFolder::None) {}
};

TEST_F(ImpExpWithoutDatabase, OnlyTheRestoreWorksAndItBringsTheDatabaseBack)
{
    // Every function that needs the loft is disabled; only the restore, Command1, and Command3
    // work.
    for (const char* name : {"Command9", "Command11", "Command12", "Command16", "Command6", "Command22", "Command7",
                             "Command8", "Command2", "Command14"})
        EXPECT_FALSE(get<QPushButton>(name)->isEnabled()) << name;
    EXPECT_FALSE(get<QListWidget>("List1")->isEnabled());
    EXPECT_TRUE(get<QPushButton>("Command1")->isEnabled());
    EXPECT_TRUE(get<QPushButton>("Command3")->isEnabled());

    makeBackup(folder.file("Copia/palomar.mdb"), "99-9");
    restoreFrom("C:\\Copia");
    EXPECT_EQ(boxTexts(), QStringList{"Copia  Restaurada"});
    // The restored file keeps the backup's lower-case name in the data folder.
    EXPECT_EQ(ringsIn(folder.datos() + "/palomar.mdb"), QStringList{"99-9"});
    // The program opens it at its next start.
    EXPECT_EQ(common::vars().dbPalomar, nullptr);
}

TEST(BackupPlace, FolderAndDriveFormsOnly)
{
    // A program folder is made so the drive folder can be checked under its path.
    ProgramFolder folder(ProgramFolder::None);
    // The second argument is the folder given back for plain C:.
    const auto place = [](const QString& source) { return exchange::backupPlace(source, "/x/"); };
    EXPECT_EQ(place("C:")->folder, "/x/");
    // A folder source takes the name Palomar.mdb, a drive source palomar.mdb.
    EXPECT_EQ(place("C:\\Copia")->name, "Palomar.mdb");
    ASSERT_TRUE(place("E:\\"));
    EXPECT_TRUE(place("E:\\")->drive);
    EXPECT_EQ(place("E:\\")->folder, folder.path() + "/Unidades/E");
    EXPECT_EQ(place("E:\\")->name, "palomar.mdb");
    // Refused: empty text, a drive without its backslash, B: and H:, lower-case letters, and a
    // folder with a trailing backslash.
    for (const char* other : {"", "A:", "B:\\", "H:\\", "e:\\", "C:\\Copia\\", "c:"})
        EXPECT_FALSE(place(other)) << other;
}

}  // namespace
