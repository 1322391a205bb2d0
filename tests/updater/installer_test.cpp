#include "migration_fixture.h"

#include "platform/sys/filelock.h"
#include "platform/sys/sys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testing.h"
#include "platform/ui/windows.h"
#include "loftformat/loftformat.h"
#include "updater/install.h"
#include "updater/version3.h"
#include "common/variables.h"
#include "support/clashing_codes.h"
#include "platform/sys/password.h"
#include "shell/MDIPalomas.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <sqlite3.h>

using namespace updatertest;

namespace {

const QString kDone = "La Actualizacion se ha realizado con exito";
const QString kAsk = "Deseas iniciar la actualización de los Datos";
const QString kStopped = "La Actualizacion se ha detenido. Los Datos no se han modificado.";

// An installation of the earlier layout with the update unpacked beside it.
class InstallerTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ui::setAppTitle("Carvolin");
        sys::setProgramFolder(dir.path());
        QDir(dir.path()).mkpath("Datos");
        QDir(dir.path()).mkpath("QuiromelV3.1");
        {
            auto old = testsupport::makeOldLayout(datos("Palomar.mdb"));
            testsupport::fillOldLoft(*old, 30, 4, 60);
        }
        write(dir.filePath("Tarvelin"), "programa viejo");
        write(dir.filePath("QuiromelV3.1/Tarvelin"), "programa nuevo");
    }

    QString datos(const QString& name) const { return dir.filePath("Datos/" + name); }
    QString temp(const QString& name) const { return dir.filePath("QMTemp/" + name); }
    static void write(const QString& path, const QByteArray& content)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no existe)");
    }
    // What a database file holds: its layout mark and its number of pigeons and results.
    static QString summary(const QString& path)
    {
        auto database = db::Database::open(path);
        return QStringLiteral("%1 %2 %3")
            .arg(updater::layoutMark(*database))
            .arg(database->scalar("select count(*) from Palomas").toText())
            .arg(database->scalar("select count(*) from coldeta").toText());
    }
    // The files a build or a copy cut off would leave in a folder of the program folder.
    QStringList halfMade(const QString& folder) const
    {
        return QDir(dir.filePath(folder)).entryList({".~*", "..~*"}, QDir::Files | QDir::Hidden);
    }
    static QStringList messages()
    {
        QStringList texts;
        for (const ui::MsgBoxCall& call : ui::testing::record().msgBoxes)
            texts << call.text;
        return texts;
    }

    // What the main program's start-up did on the installation: whether it opened the loft,
    // offered the update, and asked for the password.
    struct Start {
        bool opened;
        bool offered;
        bool asked;
        bool operator==(const Start&) const = default;
    };
    // The main program's start-up, the update offer answered No and each text typed into the
    // password prompt in turn while it asks. The program is closed again after it.
    Start startTyping(const QStringList& typed)
    {
        ui::testing::clearRecord();
        ui::testing::onMsgBox([](const ui::MsgBoxCall&) { return ui::MsgResult::No; });
        bool asked = false;
        // The start-up may spin the event loop before it asks (a progress bar): the prompt is
        // answered once it is there.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* prompt = ui::findForm("Clavef");
            if (!prompt || asked)
                return;
            asked = true;
            poll.stop();
            ASSERT_TRUE(ui::testing::waitActive(prompt));
            for (const QString& text : typed) {
                if (!ui::findForm("Clavef"))
                    break;
                auto* box = prompt->findChild<QLineEdit*>("Text1");
                box->clear();
                QTest::keyClicks(box, text);
                QTest::mouseClick(prompt->findChild<QPushButton*>("Command1"), Qt::LeftButton);
                testsupport::runPosted();
            }
            // Still asking after the last text: the user gives up.
            if (ui::findForm("Clavef"))
                QTest::mouseClick(prompt->findChild<QPushButton*>("Command2"), Qt::LeftButton);
        });
        poll.start();
        auto* main = new MDIPalomas;
        const bool opened = main->arranque() && common::vars().dbPalomar;
        poll.stop();
        const bool offered = messages().contains("Hay una Version nueva Deseas Actualizarla ");
        ui::closeAllForms();
        delete main;
        common::resetVars();
        return {opened, offered, asked};
    }

    version3* open()
    {
        auto* w = ui::load<version3>();
        w->show();
        return w;
    }
    void clickUpdate(version3* w, ui::MsgResult answer)
    {
        ui::testing::answerMsgBox(answer);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
    }

    QTemporaryDir dir;
};

TEST_F(InstallerTest, WindowOpensInTheStateOfTheInstalledLayout)
{
    version3* w = open();
    EXPECT_EQ(w->windowTitle(), "Actualizacion de la Version 3.1");
    EXPECT_EQ(w->Label1->text(), "Actualizacion de la Version 3.1.0");
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Frame1->isVisible());
    ASSERT_TRUE(ui::testing::waitActive(w));
    EXPECT_EQ(QApplication::focusWidget(), w->Command3);
    w->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QFile::remove(datos("Palomar.mdb"));
    QFile::copy(QStringLiteral(TEST_SHIPPED_DIR "/Palomar.mdb"), datos("Palomar.mdb"));
    w = open();
    EXPECT_EQ(w->Label1->text(), "La Version 3.1.0 esta actualizada");
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(InstallerTest, AnUnreadableDatabaseIsToldAndCannotBeUpdated)
{
    write(datos("Palomar.mdb"), "Standard Jet DB, no es SQLite");
    version3* w = open();
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_EQ(messages(), QStringList{"La Base de Datos Palomar no se puede abrir. No se puede actualizar."});
}

TEST_F(InstallerTest, UpdateKeepsCopiesReplacesDatabaseAndProgramAndCarriesTheData)
{
    version3* w = open();
    clickUpdate(w, ui::MsgResult::Yes);

    const auto& boxes = ui::testing::record().msgBoxes;
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].text, kAsk);
    EXPECT_EQ(boxes[0].buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(boxes[0].title, "Aviso");
    EXPECT_EQ(boxes[0].defaultButton, 2);
    EXPECT_EQ(boxes[1].text, kDone);
    EXPECT_EQ(boxes[1].icon, ui::MsgIcon::Information);
    EXPECT_EQ(boxes[1].title, "Aviso");

    EXPECT_EQ(w->Label1->text(), "La Version 3.1.0 esta actualizada");
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_TRUE(w->Frame1->isVisible());
    EXPECT_EQ(w->ProgressBar1->value(), 100);

    EXPECT_EQ(summary(temp("Palomar.mdb")), "estirpem 30 60");
    EXPECT_EQ(read(temp("Tarvelin")), "programa viejo");
    EXPECT_EQ(summary(datos("Palomar.mdb")), "paisp 30 60");
    EXPECT_EQ(read(dir.filePath("Tarvelin")), "programa nuevo");
    EXPECT_EQ(updater::versionTest(dir.path()), updater::Layout::Current);
}

TEST_F(InstallerTest, NoAnswerChangesNothing)
{
    version3* w = open();
    clickUpdate(w, ui::MsgResult::No);
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Frame1->isVisible());
    EXPECT_FALSE(QFile::exists(dir.filePath("QMTemp")));
    EXPECT_EQ(read(dir.filePath("Tarvelin")), "programa viejo");
}

TEST_F(InstallerTest, AMissingDatabaseShowsTheFrameAndDoesNothingMore)
{
    version3* w = open();
    QFile::remove(datos("Palomar.mdb"));
    clickUpdate(w, ui::MsgResult::Yes);
    EXPECT_TRUE(w->Frame1->isVisible());
    EXPECT_EQ(messages(), QStringList{kAsk});
    EXPECT_FALSE(QFile::exists(dir.filePath("QMTemp")));
    EXPECT_EQ(read(dir.filePath("Tarvelin")), "programa viejo");
}

TEST_F(InstallerTest, ASecondUpdateNeverOverwritesEarlierBackupsNorMigratesAgain)
{
    QDir(dir.path()).mkpath("QMTemp");
    write(temp("palomar.mdb"), "copia anterior");
    write(temp("Tarvelin"), "programa anterior");

    EXPECT_EQ(updater::runUpdate(dir.path()), updater::UpdateResult::Done);
    EXPECT_EQ(read(temp("palomar.mdb")), "copia anterior");
    EXPECT_EQ(read(temp("Tarvelin")), "programa anterior");
    EXPECT_EQ(summary(temp("Palomar (2).mdb")), "estirpem 30 60");
    EXPECT_EQ(read(temp("Tarvelin (2)")), "programa viejo");

    // Run again on the current layout: no backup over the old one, no second migration.
    ui::testing::clearRecord();
    EXPECT_EQ(updater::runUpdate(dir.path()), updater::UpdateResult::UpToDate);
    EXPECT_FALSE(QFile::exists(temp("Palomar (3).mdb")));
    EXPECT_EQ(summary(datos("Palomar.mdb")), "paisp 30 60");
    EXPECT_TRUE(messages().isEmpty());
}

// An installed folder: the install laid the new programs and no update folder; the installer
// makes the new database from the layout it knows.
TEST_F(InstallerTest, AnInstalledFolderIsUpdatedWithoutAnUpdateFolder)
{
    QDir(dir.filePath("QuiromelV3.1")).removeRecursively();
    EXPECT_EQ(updater::runUpdate(dir.path()), updater::UpdateResult::Done);
    EXPECT_EQ(messages(), QStringList{kDone});
    EXPECT_EQ(summary(datos("Palomar.mdb")), "paisp 30 60");
    EXPECT_EQ(read(dir.filePath("Tarvelin")), "programa viejo");
    EXPECT_EQ(read(temp("Tarvelin")), "programa viejo");
    // Nothing half made is left, and the update is marked finished.
    EXPECT_TRUE(halfMade("Datos").isEmpty());
    EXPECT_FALSE(QFile::exists(loftformat::updatePendingMark(dir.path())));
}

TEST_F(InstallerTest, AFailedBackupOfTheDatabaseStopsBeforeDatos)
{
    // A backup folder where nothing can be written.
    ASSERT_TRUE(QFile::link("/proc/self", dir.filePath("QMTemp")));
    EXPECT_EQ(updater::runUpdate(dir.path()), updater::UpdateResult::Stopped);
    EXPECT_EQ(messages(), (QStringList{"Copia de Palomar.mdb incorrecta", kStopped}));
    EXPECT_EQ(summary(datos("Palomar.mdb")), "estirpem 30 60");
    EXPECT_EQ(read(dir.filePath("Tarvelin")), "programa viejo");
}

TEST_F(InstallerTest, AMissingNewProgramIsToldAndTheDataAreStillMigrated)
{
    QFile::remove(dir.filePath("QuiromelV3.1/Tarvelin"));
    EXPECT_EQ(updater::runUpdate(dir.path()), updater::UpdateResult::Done);
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], "Copia de  incorrecta");
    EXPECT_EQ(shown[1], "Los Datos se han actualizado, pero el programa nuevo no se ha podido copiar.\n"
                        "La Base de Datos anterior se guarda en " + temp("Palomar.mdb"));
    EXPECT_EQ(summary(datos("Palomar.mdb")), "paisp 30 60");
    EXPECT_EQ(read(dir.filePath("Tarvelin")), "programa viejo");
}

TEST_F(InstallerTest, AFailedUpdateLeavesTheLoftAsItWasAndSaysWhyInSpanish)
{
    db::Database::open(datos("Palomar.mdb"))->exec("alter table coldeta drop column palenv");
    const QByteArray loft = read(datos("Palomar.mdb"));
    version3* w = open();
    clickUpdate(w, ui::MsgResult::Yes);
    EXPECT_EQ(messages(), (QStringList{kAsk, "La Actualizacion no se ha podido completar. Los Datos no se han "
                                             "modificado; la copia de la Base de Datos se guarda en " +
                                                 temp("Palomar.mdb") +
                                                 "\nA la Base de Datos antigua le falta coldeta.palenv."}));
    EXPECT_EQ(read(datos("Palomar.mdb")), loft);
    EXPECT_EQ(read(dir.filePath("Tarvelin")), "programa viejo");
    EXPECT_FALSE(QFile::exists(loftformat::updatePendingMark(dir.path())));
    EXPECT_TRUE(halfMade("Datos").isEmpty());
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_EQ(w->Label1->text(), "Actualizacion de la Version 3.1.0");
}

// The main program left open while the installer works: what it saves into the loft before
// the new loft is put in place is never lost. A save made meanwhile keeps the loft as it is
// (the update is offered again); a save still in flight at the rename is waited for, then told.
TEST_F(InstallerTest, TheNewLoftTakesThePlaceOnlyOfTheLoftThatWasBackedUp)
{
    struct Case {
        const char* name;
        bool committed;  // the program's save ended before the installer compared the loft
        QString said;
    };
    const QString kept = "La Actualizacion no se ha podido completar. Los Datos no se han modificado; la copia de la "
                         "Base de Datos se guarda en %1\n";
    const std::vector<Case> cases{
        {"a save made meanwhile", true,
         "La Base de Datos ha cambiado durante la Actualizacion: el programa abierto ha grabado en ella. Los Datos se "
         "quedan como están, con lo grabado. Cierre el programa y vuelva a hacer la Actualizacion."},
        {"a save in flight", false,
         kept + "La Base de Datos Palomar está en uso por otro programa. Cierre ese programa y vuelva a intentarlo."},
    };
    const QString renamed = "Cambiada con el programa abierto";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ui::testing::clearRecord();
        sqlite3* program = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(datos("Palomar.mdb")).constData(), &program), SQLITE_OK);
        const QByteArray save = "update Palomas set psnombre = '" + renamed.toUtf8() + "' where rowid = 1";
        bool saved = false;
        const auto result = updater::runUpdate(dir.path(), [&](int done, int) {
            if (done < 100 || std::exchange(saved, true))
                return;  // once, while the new loft is built
            ASSERT_EQ(sqlite3_exec(program, c.committed ? save.constData() : ("begin immediate; " + save).constData(),
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
        });
        ASSERT_TRUE(saved);
        EXPECT_EQ(result, updater::UpdateResult::Stopped);
        EXPECT_EQ(messages(), QStringList{QString(c.said).arg(temp("Palomar.mdb"))});
        sqlite3_exec(program, "commit", nullptr, nullptr, nullptr);
        sqlite3_close(program);
        EXPECT_EQ(summary(datos("Palomar.mdb")), "estirpem 30 60");
        EXPECT_FALSE(QFile::exists(loftformat::updatePendingMark(dir.path())));
        EXPECT_TRUE(halfMade("Datos").isEmpty());
        EXPECT_EQ(read(dir.filePath("Tarvelin")), "programa viejo");

        // The program closed, the update again: the save is in the migrated loft.
        EXPECT_EQ(updater::runUpdate(dir.path()), updater::UpdateResult::Done);
        EXPECT_EQ(db::Database::open(datos("Palomar.mdb"))->scalar("select psnombre from Palomas where rowid = 1"),
                  db::Value(renamed));
        QDir(dir.filePath("QMTemp")).removeRecursively();
        QDir(datos("")).removeRecursively();
    }
}

// Two installers on one folder (the program started twice, "Sí" twice): the second waits a
// moment for the first, then says so and touches nothing. A file another program builds
// beside the loft under the usual name is never the installer's.
TEST_F(InstallerTest, OneInstallerAtATime)
{
    write(datos(".~Palomar.mdb"), "la copia que otro programa prepara");
    const QByteArray loft = read(datos("Palomar.mdb"));
    {
        sys::FileLock working(loftformat::installerLock(dir.path()));
        ASSERT_EQ(working.lock(), sys::FileLock::Outcome::Held);
        EXPECT_EQ(updater::runUpdate(dir.path()), updater::UpdateResult::Stopped);
        EXPECT_EQ(messages(),
                  QStringList{"Ya hay otra Actualizacion en marcha en esta carpeta. Espere a que termine."});
        EXPECT_EQ(read(datos("Palomar.mdb")), loft);
        EXPECT_FALSE(QFile::exists(dir.filePath("QMTemp")));
    }
    ui::testing::clearRecord();
    EXPECT_EQ(updater::runUpdate(dir.path()), updater::UpdateResult::Done);
    EXPECT_EQ(messages(), QStringList{kDone});
    EXPECT_EQ(read(datos(".~Palomar.mdb")), "la copia que otro programa prepara");
}

// Every attempt on the same loft uses the copies the first one kept; what an installer cut
// off while copying left half made goes at the next attempt. A loft changed since gets a copy
// of its own, beside the earlier one.
TEST_F(InstallerTest, AttemptsOnTheSameLoftKeepOneCopyAndNoHalfMadeOnes)
{
    // Each attempt stops after its copies.
    db::Database::open(datos("Palomar.mdb"))->exec("alter table coldeta drop column palenv");
    QDir(dir.path()).mkpath("QMTemp");
    for (const char* name :
         {".Palomar.mdb.Ab12Cd", ".Palomar.mdb.Ab12Cd-journal", ".~Tarvelin", "..~Palomar.mdb.Xy34Zw"})
        write(temp(name), "a medio copiar");
    for (const char* name : {".~Palomar.mdb.Qw56Er", ".~Palomar.mdb.Qw56Er-journal", "..~Palomar.mdb.Qw56Er.cierre"})
        write(datos(name), "a medio hacer");

    const QStringList copies{"Palomar.mdb", "Tarvelin", "copias-de-la-actualizacion"};
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_EQ(updater::runUpdate(dir.path()), updater::UpdateResult::Stopped);
        EXPECT_EQ(QDir(temp("")).entryList(QDir::Files | QDir::Hidden, QDir::Name), copies);
        EXPECT_TRUE(halfMade("Datos").isEmpty());
    }
    EXPECT_EQ(summary(temp("Palomar.mdb")), "estirpem 30 60");
    EXPECT_EQ(read(temp("Tarvelin")), "programa viejo");

    db::Database::open(datos("Palomar.mdb"))->exec("delete from Palomas where rowid = 1");
    EXPECT_EQ(updater::runUpdate(dir.path()), updater::UpdateResult::Stopped);
    EXPECT_EQ(QDir(temp("")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"Palomar (2).mdb", "Palomar.mdb", "Tarvelin", "copias-de-la-actualizacion"}));
    EXPECT_EQ(summary(temp("Palomar (2).mdb")), "estirpem 29 60");
}

// Killed after the new loft took its place, before the new program was laid: the next start
// of the installer lays it and ends the update, with nothing to ask.
TEST_F(InstallerTest, AnUpdateCutOffWhileTheProgramWasLaidEndsAtTheNextStart)
{
    ASSERT_EQ(updater::runUpdate(dir.path()), updater::UpdateResult::Done);
    write(dir.filePath("Tarvelin"), "programa viejo");
    write(loftformat::updatePendingMark(dir.path()), "Palomar.mdb");
    ui::testing::clearRecord();

    version3* w = open();
    EXPECT_EQ(read(dir.filePath("Tarvelin")), "programa nuevo");
    EXPECT_FALSE(QFile::exists(loftformat::updatePendingMark(dir.path())));
    EXPECT_EQ(w->Label1->text(), "La Version 3.1.0 esta actualizada");
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_TRUE(messages().isEmpty());
}

// Races without a date, dates that cannot be read and rows not carried are named, each list by
// its first few rows, and the message says where a race gets its date.
TEST_F(InstallerTest, RacesWithoutADateAndRowsNotCarriedAreNamedInPlaceOfTheSuccess)
{
    {
        auto old = db::Database::open(datos("Palomar.mdb"));
        old->exec("update Concurso set fsuelta = null where codigo in ('C0000', 'C0001')");
        old->exec("update Concurso set fsuelta = 43600 where codigo = 'C0002'");  // a day number
        old->exec("update Palomas set pfechanac = 20050312 where panilla = '00-0'");
        old->exec("update Palomas set pfechanac = 38423 where panilla = '01-1'");
    }
    EXPECT_EQ(updater::runUpdate(dir.path()), updater::UpdateResult::Done);
    EXPECT_EQ(messages(), QStringList{"La Actualizacion se ha realizado.\n"
                                      "La fecha de nacimiento de la paloma 00-0 (20050312) no se ha podido leer y se "
                                      "ha dejado vacía: póngasela en su ficha de Mantenimiento de Palomas.\n"
                                      "Los concursos C0000, C0001 no tenían una fecha de suelta válida y se han pasado "
                                      "sin fecha: elija «Sin fecha» en la lista de años de la ventana de Concursos y "
                                      "póngasela a cada uno.\n"
                                      "La Base de Datos anterior se guarda en " + temp("Palomar.mdb")});
    EXPECT_EQ(ui::testing::record().msgBoxes[0].icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(summary(datos("Palomar.mdb")), "paisp 30 60");
    auto loft = db::Database::open(datos("Palomar.mdb"));
    EXPECT_EQ(loft->scalar("select fsuelta from concurso where codigo = 'C0002'"), db::Value(QDate(2019, 5, 15)));
    EXPECT_EQ(loft->scalar("select pfechanac from Palomas where panilla = '01-1'"), db::Value(QDate(2005, 3, 12)));

    updater::MigrationReport one;
    one.copies.push_back({"coldeta", 5, 1, {"codigo C1, anilla 05-1"}, {}});
    one.copies.push_back({"Concurso", 3, 0, {}, {{"C9", ""}}});
    EXPECT_EQ(updater::closingWarning(one, true, true, "/x/Palomar.mdb"),
              "La Actualizacion se ha realizado, pero 1 registro de la Base de Datos anterior no se ha podido "
              "pasar (coldeta: codigo C1, anilla 05-1).\nEl concurso C9 no tenía una fecha de suelta válida y se ha "
              "pasado sin fecha: elija «Sin fecha» en la lista de años de la ventana de Concursos y póngasela.\n"
              "La Base de Datos anterior se guarda en /x/Palomar.mdb");

    // Thousands of rows: the first ten, what each held (cut short), and how many more.
    updater::MigrationReport many;
    many.copies.push_back({"Palomas", 2600, 0, {}, {}});
    for (int i = 0; i < 2600; ++i)
        many.copies[0].undated.push_back({QStringLiteral("05-%1").arg(i), i == 0 ? QString(40, u'x') : "20050312"});
    many.copies.push_back({"Concurso", 1, 0, {}, {{"", "2005-02-30"}}});
    QStringList pigeons{"05-0 (" + QString(19, u'x') + "…)"};
    for (int i = 1; i < 10; ++i)
        pigeons << QStringLiteral("05-%1 (20050312)").arg(i);
    EXPECT_EQ(updater::closingWarning(many, true, true, "/x/Palomar.mdb").split('\n'),
              (QStringList{"La Actualizacion se ha realizado.",
                           "Las fechas de nacimiento de las palomas " + pigeons.join(", ") +
                               " y 2590 más no se han podido leer y se han dejado vacías: póngaselas en sus fichas de "
                               "Mantenimiento de Palomas.",
                           "El concurso (sin código) (2005-02-30) no tenía una fecha de suelta válida y se ha pasado "
                           "sin fecha: elija «Sin fecha» en la lista de años de la ventana de Concursos y póngasela.",
                           "La Base de Datos anterior se guarda en /x/Palomar.mdb"}));
    // The whole list beside the copy of the old loft: every row, none counted.
    const QString list = dir.filePath("Actualizacion - lista entera.txt");
    EXPECT_EQ(updater::closingWarning(many, true, true, "/x/Palomar.mdb", list).split('\n').back(),
              "La lista entera está en " + list);
    QFile whole(list);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QString kept = QString::fromUtf8(whole.readAll());
    EXPECT_TRUE(kept.contains("05-10 (20050312), 05-11 (20050312)")) << kept.left(300).toStdString();
    EXPECT_TRUE(kept.contains("05-2599 (20050312) no se han podido leer"));
    EXPECT_FALSE(kept.contains(u" más "));
    // A warning that names every row whole writes no file.
    QFile::remove(list);
    updater::closingWarning(one, true, true, "/x/Palomar.mdb", list);
    EXPECT_FALSE(QFile::exists(list));
}

// An older loft with its password in the clear, hashed by the main program that opened it
// before the update (the offer answered No), or with none: after the update the main program
// opens with the same password, refuses another, and asks none where there was none.
TEST_F(InstallerTest, AnOlderLoftOpensWithItsPasswordAfterTheUpdate)
{
    struct Case {
        const char* name;
        const char* password;
        bool openedFirst;
    };
    for (const Case& c : {Case{"in the clear", "ab1", false}, Case{"hashed by an opening before the update", "ab1", true},
                          Case{"none", "", false}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        db::Database::open(datos("Palomar.mdb"))->exec("update config set confclave = ?", {c.password});
        const bool asks = *c.password != 0;
        if (c.openedFirst) {
            EXPECT_EQ(startTyping({"AB1"}), (Start{true, true, true}));
            EXPECT_TRUE(db::Database::open(datos("Palomar.mdb"))
                            ->scalar("select confclave from config")
                            .toText()
                            .startsWith(sys::kPasswordHashPrefix));
        }
        ASSERT_EQ(updater::runUpdate(dir.path()), updater::UpdateResult::Done);
        EXPECT_EQ(startTyping({"x", "y", "z"}), (Start{!asks, false, asks}));
        EXPECT_EQ(startTyping({"Ab1"}), (Start{true, false, asks}));
        QDir(dir.filePath("QMTemp")).removeRecursively();
        QDir(datos("")).removeRecursively();
    }
}

// An older loft holding race "7" and race "7 ", each flown by its own pigeon, is carried with
// its codes as they are; the first start after the update stores them trimmed as it does for any
// older loft, and each race keeps its own line.
TEST_F(InstallerTest, TheFirstStartAfterTheUpdateKeepsEachRaceOnItsOwnLines)
{
    testsupport::layClashingCodes(*db::Database::open(datos("Palomar.mdb")));
    ASSERT_EQ(updater::runUpdate(dir.path()), updater::UpdateResult::Done);
    EXPECT_EQ(db::Database::open(datos("Palomar.mdb"))->scalar("select count(*) from concurso where codigo = '7 '"),
              db::Value(1));
    EXPECT_EQ(startTyping({}), (Start{true, false, false}));
    EXPECT_EQ(messages(), QStringList{testsupport::kClashingCodesTold});
    EXPECT_EQ(testsupport::clashingCodeRoads(*db::Database::open(datos("Palomar.mdb"))),
              testsupport::kClashingCodesApart);
}

TEST_F(InstallerTest, WelcomeWindowHoldsItsAdvice)
{
    auto* w = ui::load<Mensajen>();
    EXPECT_EQ(w->windowTitle(), "Aviso");
    EXPECT_EQ(w->Label1->text().split("\n\n").size(), 6);
    EXPECT_TRUE(w->Label1->text().startsWith("Bienvenido a la nueva version del Programa Quiromel\n\n"));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_TRUE(w->isUnloaded());
}

}  // namespace
