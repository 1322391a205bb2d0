/*
 * Drives the main window's start-up against a fresh program folder and checks what it shows and
 * leaves: missing, broken or locked databases, the index check with its progress window, the
 * layout update and its installer, leftover files, a second running copy, release point distances,
 * trimmed rings and race codes, enabled entries, caption, cover picture and the password prompt.
 * Each test prepares the folder or the database through `palomar()` before `startMain()`, which
 * drops the test's own connection so the program opens the file alone. The test then reads the
 * recorded message boxes, the shared `common::vars()` and the window. A test that starts twice
 * deletes the window and clears the shared database handles (or all variables) first, so the
 * second start opens everything anew.
 */
#include "loftformat/loftformat.h"
#include "platform/db/recordset.h"
#include "platform/sys/filelock.h"
#include "platform/sys/sys.h"
#include "shell/Comprobacion.h"
#include "shell/password.h"
#include "shell/startupsteps.h"
#include "shell_support.h"
#include "results/DatosConcur.h"
#include "support/clashing_codes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <limits>
#include <sqlite3.h>

using namespace shelltest;

namespace {

// Every entry that needs the main database: what the program runs without when it has none.
const QSet<QString> kNeedDatabase = {
    "boton1", "boton2", "boton4",     "boton5", "boton6",    "boton7", "boton9",  "boton10", "m1parejas",
    "m1paloma", "m1color", "mconcursos", "censo", "mlistados", "config", "exp", "utilid", "icclub",
};

// Collects the named, non-separator actions that the window reports as disabled and that it also
// knows as entries. The result is compared as a whole set, so one entry too many or too few turned
// off fails the check.
QSet<QString> disabledEntries(const MDIPalomas* window)
{
    QSet<QString> off;
    for (QAction* action : window->findChildren<QAction*>())
        if (!action->objectName().isEmpty() && !action->isSeparator() && !window->isEntryEnabled(action->objectName())
            && window->entry(action->objectName()))
            off.insert(action->objectName());
    return off;
}

// The state expected whenever the program runs without a usable main database: exactly the
// database entries off, an empty `stm1`, no main or configuration connection, and no password
// prompt left open.
void expectNoDatabaseState(const MDIPalomas* window)
{
    EXPECT_EQ(disabledEntries(window), kNeedDatabase);
    EXPECT_TRUE(window->stm1().isEmpty());
    EXPECT_FALSE(common::vars().dbPalomar);
    EXPECT_FALSE(common::vars().dbConfig);
    EXPECT_EQ(ui::findForm("Clavef"), nullptr);
}

// Creates or truncates the file with a single byte. A failed `ASSERT` here returns only from this
// helper, so the calling test carries on.
void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// With no databases the start still counts as successful; the single box is the only thing the
// user is told.
TEST_F(NoDatabaseTest, StartupTellsTheUserAndLeavesOnlyWhatRestoresABackup)
{
    startMain();
    EXPECT_TRUE(started);
    ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1);
    const ui::MsgBoxCall& box = ui::testing::record().msgBoxes[0];
    EXPECT_EQ(box.text, "La Base de Datos Palomar se ha Borrado,retaurala ");
    EXPECT_EQ(box.icon, ui::MsgIcon::Information);
    EXPECT_EQ(box.title, "Aviso");
    expectNoDatabaseState(main);
    // These entries stay usable without a database.
    for (const char* on : {"boton8", "boton12", "m1salir", "mutilidades", "imp", "rcseguridad", "Apli", "ayuda"})
        EXPECT_TRUE(main->isEntryEnabled(on)) << on;
    EXPECT_EQ(main->windowTitle(), "Programa para la gestion del Palomar");
}

// A plain shell test over a folder with both databases.
class Startup : public ShellTest {};

// A database the program cannot work: the message says why, and the program runs as without one.
struct BrokenCase {
    // Also used as the parameter's name in the generated test name.
    const char* name;
    // Spoils the folder or the test's open connection before the program starts.
    void (*spoil)(const testsupport::ProgramFolder& folder, db::Database& database);
    // The one message box text the start must show.
    const char* message;
};

class BrokenDatabase : public ShellTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenDatabase, IsTreatedAsMissing)
{
    // `palomar()` opens the test's own connection here; `startMain()` drops it before the program
    // opens the file.
    GetParam().spoil(folder, *palomar());
    startMain();
    EXPECT_TRUE(started);
    EXPECT_EQ(boxTexts(), QStringList{GetParam().message});
    expectNoDatabaseState(main);
}

// The name lambda turns each case into a readable suffix, such as `IsTreatedAsMissing/NoEnceste`.
INSTANTIATE_TEST_SUITE_P(
    Startup, BrokenDatabase,
    ::testing::Values(
        BrokenCase{"NoEnceste", [](const testsupport::ProgramFolder&, db::Database& d) { d.exec("drop table enceste"); },
                   "A la Base de Datos Palomar le falta la tabla enceste. Restaure una Copia de Seguridad."},
        BrokenCase{"NoPalomas", [](const testsupport::ProgramFolder&, db::Database& d) { d.exec("drop table Palomas"); },
                   "A la Base de Datos Palomar le falta la tabla Palomas. Restaure una Copia de Seguridad."},
        BrokenCase{"NotADatabase",
                   [](const testsupport::ProgramFolder& folder, db::Database&) {
                       // Overwrites the main database with 4096 letters, so the file exists but
                       // holds no database.
                       QFile f(folder.datos() + "/Palomar.mdb");
                       // This `ASSERT` leaves only the lambda, not the test.
                       ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                       f.write(QByteArray(4096, 'A'));
                   },
                   "La Base de Datos Palomar no se puede abrir. Restaure una Copia de Seguridad."}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// Yields an empty array when the file cannot be opened, so two reads of a missing file compare
// equal.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Another program holding the file: an intact loft is read and shown; one that needs its
// indexes rebuilt is told apart from a broken one, and its file is left as it was.
TEST_F(Startup, ADatabaseHeldByAnotherProgramIsNotCalledBroken)
{
    const QString file = folder.datos() + "/Palomar.mdb";
    palomar()->exec("insert into Palomas (panilla) values (?)", {"05-1"});
    palomar().reset();
    // One row is stored before this first start, which the second start must then read back.
    startMain();  // the first start records the file as this program closed it
    delete main.data();
    // Clearing the shared handles lets the next start open its own connections.
    common::vars().dbPalomar.reset();
    common::vars().dbConfig.reset();

    sqlite3* holder = nullptr;
    // A second SQLite connection stands for the other program.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &holder), SQLITE_OK);
    // `begin immediate` takes the write lock: readers still get in, but no one else can write
    // until the rollback.
    ASSERT_EQ(sqlite3_exec(holder, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
    // Snapshot taken under the lock; every later start must leave these bytes unchanged.
    const QByteArray before = bytesOf(file);

    startMain();
    EXPECT_TRUE(started);
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(" | ").toStdString();
    ASSERT_TRUE(common::vars().dbPalomar);
    // The intact loft is read despite the lock: the one row stored above is there.
    EXPECT_EQ(common::vars().dbPalomar->scalar("select count(*) from Palomas").toNumber(), 1);
    delete main.data();
    common::vars().dbPalomar.reset();
    common::vars().dbConfig.reset();
    EXPECT_EQ(bytesOf(file), before);

    // Without the close mark the program must treat the file as changed elsewhere and wants to
    // check it, which it cannot do while another program holds the write lock.
    QFile::remove(folder.datos() + "/.Palomar.mdb.cierre");  // as if another tool wrote it
    startMain();
    EXPECT_EQ(boxTexts(), QStringList{"La Base de Datos Palomar está en uso por otro programa. Cierre ese programa y "
                                      "vuelva a abrir este."});
    expectNoDatabaseState(main);
    EXPECT_EQ(bytesOf(file), before);
    // Releases the other program's lock only after both starts have been checked.
    sqlite3_exec(holder, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}

// What the application shows while it runs: the checking window's texts and how far its bar
// went, each time it appears.
class CheckingWindowWatch : public QObject {
public:
    // Watching lasts exactly as long as this object, so it must be built before the start-up it
    // observes.
    CheckingWindowWatch() { qApp->installEventFilter(this); }
    ~CheckingWindowWatch() override { qApp->removeEventFilter(this); }
    struct Seen {
        QString title, text;
        // `highest` stays -1 until the bar reports a value; `maximum` is the bar's end as it was
        // when the window appeared.
        int highest = -1, maximum = 0;
    };
    std::vector<Seen> seen;

protected:
    // Records one entry for each time a widget named `Comprobacion` is shown, then follows that
    // window's bar. The lambda captures the entry's index rather than a reference, because later
    // `push_back` calls may move the vector's storage. Returning false lets every event go on to
    // its target.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == u"Comprobacion") {
            auto* window = static_cast<QWidget*>(watched);
            auto* bar = window->findChild<QProgressBar*>("ProgressBar1");
            seen.push_back({window->windowTitle(), window->findChild<QLabel*>("Label1")->text(), -1, bar->maximum()});
            const size_t at = seen.size() - 1;
            connect(bar, &QProgressBar::valueChanged, this,
                    [this, at](int value) { seen[at].highest = std::max(seen[at].highest, value); });
        }
        return false;
    }
};

// A loft another program wrote is checked (its indexes rebuilt) with a window that tells so,
// and its rings are then found as this program compares them; the next start needs no check.
TEST_F(Startup, ALoftChangedByAnotherProgramIsCheckedFirst)
{
    const QString file = folder.datos() + "/Palomar.mdb";
    // The test's connection is dropped so the raw SQLite writer below is the only one on the file.
    palomar().reset();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &other), SQLITE_OK);
    // SQLite's own NOCASE folds ASCII letters only: its index puts "ña" elsewhere.
    ASSERT_EQ(sqlite3_exec(other, "insert into Palomas (panilla) values ('ña'),('nb'),('oa'),('na'),('nz')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closing this writer before the start leaves the file as another program would leave it.
    sqlite3_close(other);

    // Built before the start so the checking window's first show is seen.
    CheckingWindowWatch watch;
    startMain();
    EXPECT_TRUE(started);
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(" | ").toStdString();
    ASSERT_EQ(watch.seen.size(), 1u);
    EXPECT_EQ(watch.seen[0].title, "Comprobando el Palomar");
    EXPECT_EQ(watch.seen[0].text, "Se están comprobando los datos del Palomar. Espere, por favor.");
    // The bar went all the way to its end during the rebuild.
    EXPECT_EQ(watch.seen[0].highest, watch.seen[0].maximum);
    EXPECT_EQ(ui::findForm("Comprobacion"), nullptr);
    // Searching for `ÑA` finds exactly one of the five rows, so the program's ring comparison
    // folds `ñ` to `Ñ`, which SQLite's own NOCASE does not.
    EXPECT_EQ(palomar()->scalar("select count(*) from Palomas where panilla = ?", {"ÑA"}).toNumber(), 1);

    delete main.data();
    common::resetVars();
    startMain();
    EXPECT_TRUE(started);
    // The count stays at one: the second start showed no checking window.
    EXPECT_EQ(watch.seen.size(), 1u);
}

// The checking window's bar on whatever the rebuild tells it: never past its ends, never an
// overflow (a sum of rows near the largest number).
TEST(CheckingProgress, StaysOnTheBarWhateverItIsTold)
{
    // `perMille` maps done of total to 0..1000 on the bar. A total of zero or less counts as
    // finished, done is clamped to 0..total, and near the largest value no product may overflow: 5
    // of 10 gives 500, 11 of 10 gives 1000, -1 of 10 gives 0, and half of the largest of the
    // largest still gives 500.
    constexpr long long kMost = std::numeric_limits<long long>::max();
    const struct {
        long long done, total;
        int perMille;
    } cases[] = {
        {0, 0, 1000},  {5, 0, 1000},   {0, -3, 1000},       {0, 10, 0},          {5, 10, 500},
        {10, 10, 1000}, {11, 10, 1000}, {-1, 10, 0},         {kMost, kMost, 1000}, {kMost / 2, kMost, 500},
        {kMost, 1, 1000}, {1, kMost, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::perMille(c.done, c.total), c.perMille) << c.done << " of " << c.total;
}

TEST_F(Startup, ARefusedDatabaseIsNotWritten)
{
    const QString file = folder.datos() + "/Palomar.mdb";
    palomar()->exec("drop table enceste");
    palomar().reset();
    // With the close mark gone the start would otherwise regard the file as changed elsewhere; the
    // refusal must still leave it untouched.
    QFile::remove(folder.datos() + "/.Palomar.mdb.cierre");
    const QByteArray before = bytesOf(file);
    startMain();
    EXPECT_EQ(boxTexts(), QStringList{"A la Base de Datos Palomar le falta la tabla enceste. Restaure una Copia de Seguridad."});
    // The handles are cleared before reading the bytes, so the comparison sees the file after the
    // program has let it go.
    common::vars().dbPalomar.reset();
    common::vars().dbConfig.reset();
    EXPECT_EQ(bytesOf(file), before);
}

TEST_F(Startup, AnEarlierLayoutIsOfferedTheUpdateAndGoesOnAfterNo)
{
    // Column 15 named "Paisp": letter case counts, this is not the current layout.
    {
        // The block only limits the local pointer; the test's connection stays open until
        // `startMain()` drops it.
        auto database = palomar();
        QStringList columns = database->columns("Palomas");
        // The current layout names this column `paisp`, as the next test's `wcampo` shows, so this
        // differs only in letter case.
        columns[15] = "Paisp";
        database->exec("drop table Palomas");
        database->exec("create table Palomas (\"" + columns.join("\", \"") + "\")");
    }
    // Leftovers of an update, which the current layout would delete; after No they must stay.
    touch(folder.file("Palomarxx.mdb"));
    touch(folder.file("Carvolin"));
    ui::testing::answerMsgBox(ui::MsgResult::No);
    startMain();
    EXPECT_TRUE(started);
    ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1);
    const ui::MsgBoxCall& box = ui::testing::record().msgBoxes[0];
    EXPECT_EQ(box.text, "Hay una Version nueva Deseas Actualizarla ");
    EXPECT_EQ(box.buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(box.icon, ui::MsgIcon::None);
    EXPECT_EQ(box.title, "Aviso");
    // `wcampo` holds the column name as read from the database.
    EXPECT_EQ(common::vars().wcampo, "Paisp");
    // Answering No starts no installer.
    EXPECT_TRUE(ui::testing::record().startedPrograms.isEmpty());
    // The database is opened as for the current layout; the leftovers stay.
    EXPECT_EQ(main->stm1(), "Palomar.mdb");
    EXPECT_TRUE(common::vars().dbPalomar);
    EXPECT_TRUE(QFile::exists(folder.file("Palomarxx.mdb")));
    EXPECT_TRUE(QFile::exists(folder.file("Carvolin")));
}

TEST_F(Startup, YesStartsTheInstallerAndEndsTheProgram)
{
    palomar()->exec("drop table Palomas");
    palomar()->exec("create table Palomas (panilla, pais, psnombre)");
    touch(folder.file("Carvolin"));
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    startMain();
    EXPECT_FALSE(started);
    // Yes starts the installer found in the folder.
    EXPECT_EQ(ui::testing::record().startedPrograms, QStringList{folder.file("Carvolin")});
    EXPECT_EQ(boxTexts(), QStringList{"Hay una Version nueva Deseas Actualizarla "});
    // The program lets go of the database the installer replaces.
    EXPECT_FALSE(common::vars().dbPalomar);
}

TEST_F(Startup, AnInstallerThatCannotStartSaysErrorAndTheStartGoesOn)
{
    palomar()->exec("drop table Palomas");
    palomar()->exec("create table Palomas (panilla, pais, psnombre)");
    // No installer file is laid here, and the start of a program is made to fail.
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    ui::testing::setStartProgramResult(false);
    startMain();
    EXPECT_TRUE(started);
    ASSERT_EQ(ui::testing::record().msgBoxes.size(), 2);
    const ui::MsgBoxCall& error = ui::testing::record().msgBoxes[1];
    EXPECT_EQ(error.text, "Error");
    EXPECT_EQ(error.buttons, ui::MsgButtons::Ok);
    EXPECT_EQ(error.icon, ui::MsgIcon::None);
    // The error box comes second, after the update question.
    EXPECT_EQ(error.title, "Tarvelin");
    EXPECT_EQ(main->stm1(), "Palomar.mdb");
}

TEST_F(Startup, TheCurrentLayoutDeletesWhatTheUpdateLeft)
{
    // The leftover's name in upper case is still recognised and removed.
    touch(folder.file("PALOMARXX.MDB"));
    touch(folder.file("Carvolin"));
    // The installer is removed even though it is read-only.
    QFile(folder.file("Carvolin")).setPermissions(QFile::ReadOwner);  // read-only
    startMain();
    EXPECT_TRUE(started);
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_EQ(common::vars().wcampo, "paisp");
    EXPECT_FALSE(QFile::exists(folder.file("PALOMARXX.MDB")));
    EXPECT_FALSE(QFile::exists(folder.file("Carvolin")));
    // The start also fills the program and data paths and opens the sun table.
    EXPECT_EQ(common::vars().wruta, folder.path());
    EXPECT_EQ(common::vars().wdatos, folder.path() + "/Datos/");
    EXPECT_TRUE(common::vars().dbOrto);
}

// A restore or an update cut off leaves files half made; an update cut off after its backup
// keeps the way back open: the installer stays until the update's mark is gone. While an
// installer works (it holds its lock) what it is making is its own, not a leftover.
TEST_F(Startup, WhatACutOffRestoreOrUpdateLeftIsRemovedAndTheInstallerKeptUntilTheUpdateEnds)
{
    QDir(folder.path()).mkpath("QMTemp");
    // Files whose names start with `.~` or `..~` are half made by a cut-off restore or update; the
    // names in `kept` are finished files that must stay.
    const QStringList halfMade{"Datos/.~Palomar.mdb",        "Datos/.~Palomar.mdb-journal",
                               "Datos/..~Palomar.mdb.Ab12Cd", "Datos/.~Palomar.mdb.Qw56Er",
                               "QMTemp/.~Palomar (2).mdb",    "QMTemp/.~Tarvelin.Zx98Yw",
                               ".~Tarvelin"};
    const QStringList kept{"Datos/Palomar.mdb.anterior", "QMTemp/Palomar.mdb", "QMTemp/Tarvelin"};
    for (const QString& f : halfMade + kept)
        touch(folder.file(f));
    touch(folder.file("Palomarxx.mdb"));
    touch(folder.file("Carvolin"));
    // The update's pending mark keeps the installer and the old database file alive.
    touch(loftformat::updatePendingMark(folder.path()));

    // Deletes the window and clears the shared handles before starting again.
    const auto restart = [this] {
        delete main.data();
        common::vars().dbPalomar.reset();
        common::vars().dbConfig.reset();
        startMain();
    };
    {
        // While the installer's lock is held, even half-made files are left alone.
        sys::FileLock installer(loftformat::installerLock(folder.path()));
        ASSERT_EQ(installer.lock(), sys::FileLock::Outcome::Held);
        startMain();
        for (const QString& f : halfMade)
            EXPECT_TRUE(QFile::exists(folder.file(f))) << f.toStdString();
    }

    // Leaving the block ends the lock's scope, in the way `first.reset()` frees the loft below;
    // this start then runs with the installer gone.
    restart();
    EXPECT_TRUE(started);
    EXPECT_TRUE(boxTexts().isEmpty());
    for (const QString& f : halfMade)
        EXPECT_FALSE(QFile::exists(folder.file(f))) << f.toStdString();
    // The installer and `Palomarxx.mdb` stay, because the update's mark is still there.
    for (const QString& f : kept + QStringList{"Palomarxx.mdb", "Carvolin"})
        EXPECT_TRUE(QFile::exists(folder.file(f))) << f.toStdString();

    QFile::remove(loftformat::updatePendingMark(folder.path()));
    restart();
    // Once the mark is gone the next start removes both.
    EXPECT_FALSE(QFile::exists(folder.file("Carvolin")));
    EXPECT_FALSE(QFile::exists(folder.file("Palomarxx.mdb")));
}

// A second copy of the program on a loft that a running copy holds is told so and must end;
// once the first has ended (closed or killed) the loft is free.
TEST_F(Startup, ASecondCopyOnTheSameLoftIsRefused)
{
    // The returned lock owns the loft for as long as it lives.
    std::unique_ptr<sys::FileLock> first = shell::holdLoft(folder.path());
    ASSERT_TRUE(first);
    EXPECT_TRUE(boxTexts().isEmpty());
    // The second claim fails and shows exactly one box.
    EXPECT_FALSE(shell::holdLoft(folder.path()));
    ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1);
    const ui::MsgBoxCall& box = ui::testing::record().msgBoxes[0];
    EXPECT_EQ(box.text, "El programa ya está abierto con los Datos de la carpeta " + folder.datos() +
                            ". Siga en esa ventana: dos copias a la vez borrarían lo que graba la otra.");
    EXPECT_EQ(box.icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(box.title, "Aviso");

    // Dropping the first lock frees the loft for a new claim.
    first.reset();
    EXPECT_TRUE(shell::holdLoft(folder.path()));
}

TEST_F(Startup, MeasuresTheReleasePointsFromTheLoft)
{
    // Loft coordinates: both points lie straight north of it.
    palomar()->exec("insert into config (abcisa, ordenada) values (500000, 4000000)");
    palomar()->exec("insert into Psuelta (suelta, coordx, coordy, modalidad) values ('Lejos', 500000, 4300001, 'x')");
    palomar()->exec("insert into Psuelta (suelta, coordx, coordy, modalidad) values ('Justo', 500000, 4300000, 'x')");
    startMain();
    auto database = palomar();
    // 4300001 − 4000000 gives 300001 m.
    EXPECT_EQ(database->scalar("select distancia from Psuelta where suelta = 'Lejos'").toNumber(), 300001);
    // Just over 300000 m the point's class is rewritten; at exactly 300000 m its class `x` is
    // kept.
    EXPECT_EQ(database->scalar("select modalidad from Psuelta where suelta = 'Lejos'").toText(), "Medio Fondo");
    EXPECT_EQ(database->scalar("select distancia from Psuelta where suelta = 'Justo'").toNumber(), 300000);
    EXPECT_EQ(database->scalar("select modalidad from Psuelta where suelta = 'Justo'").toText(), "x");
}

// A start that changes a point's stored distance tells it, once.
TEST_F(Startup, TellsOnceThePointsWhoseDistanceChanged)
{
    palomar()->exec("insert into config (abcisa, ordenada, huso) values (500000, 4000000, '30')");
    // The stored 250000 differs from the measured 300001, so this start must report the change.
    palomar()->exec("insert into Psuelta (suelta, coordx, coordy, huso, distancia) "
                    "values ('Lejos', 500000, 4300001, '30', 250000)");
    startMain();
    ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1);
    const ui::MsgBoxCall& box = ui::testing::record().msgBoxes[0];
    // The box's last line names the point with its old and new distance, written with dots as
    // thousands marks.
    EXPECT_EQ(box.text.split('\n').last(), "Lejos: antes 250.000 m, ahora 300.001 m");
    EXPECT_EQ(box.icon, ui::MsgIcon::Information);
    EXPECT_EQ(box.title, "Aviso");

    delete main.data();
    common::resetVars();
    ui::testing::clearRecord();
    startMain();
    // The stored distance now matches, so a later start says nothing.
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty());
}

// An older loft's rings are stored without their blanks at the start; two pigeons that then
// hold one ring are both kept, and named once.
// An older loft's rings are stored trimmed at its first start, under the checking window; what
// that brings together or empties is named once the window is gone, and nothing is merged.
TEST_F(Startup, StoresTheRingsTrimmedAndNamesOnceWhatThatBringsTogether)
{
    // Rings with leading or trailing blanks; the all-blank ring becomes empty once trimmed.
    palomar()->exec("insert into Palomas (panilla, psnombre) values ('25-1005 ', 'a'), ('25-1005', 'b'), "
                    "(' 25-1006', 'c'), ('   ', 'd')");
    // Two arrivals for what becomes one ring after trimming.
    palomar()->exec("insert into coldeta (codigo, anilla, comprobacion) values ('1', ' 25-1006 ', '10:15:00'), "
                    "('1', '25-1006', '10:20:00')");
    CheckingWindowWatch watch;
    bool checkingShownWithTheBox = true;
    // The hook records whether the checking window still exists when the box appears, and answers
    // Ok.
    ui::testing::onMsgBox([&](const ui::MsgBoxCall&) {
        checkingShownWithTheBox = ui::findForm("Comprobacion") != nullptr;
        return ui::MsgResult::Ok;
    });
    startMain();
    ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1);
    const ui::MsgBoxCall& box = ui::testing::record().msgBoxes[0];
    // The box names the doubled ring, the pigeon left without a ring, and the two arrivals brought
    // together.
    for (const char* named : {": 25-1005 (", "sin Anilla: d (", "Concurso 1, Anilla 25-1006, llegadas 10:15:00 y 10:20:00"})
        EXPECT_TRUE(box.text.contains(QString::fromUtf8(named))) << box.text.toStdString();
    EXPECT_EQ(box.icon, ui::MsgIcon::Information);
    EXPECT_EQ(box.title, "Aviso");
    EXPECT_FALSE(checkingShownWithTheBox);
    ASSERT_EQ(watch.seen.size(), 1u);
    EXPECT_EQ(watch.seen[0].highest, watch.seen[0].maximum);
    auto database = palomar();
    // Every row is kept after trimming: nothing is merged.
    EXPECT_EQ(database->scalar("select group_concat(panilla || ':' || psnombre, ' ') from Palomas").toText(),
              "25-1005:a 25-1005:b 25-1006:c :d");
    // Both arrival rows survive, each with the trimmed ring.
    EXPECT_EQ(database->scalar("select group_concat(anilla, ' ') from coldeta").toText(), "25-1006 25-1006");

    delete main.data();
    common::resetVars();
    ui::testing::clearRecord();
    startMain();
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty());
    EXPECT_EQ(watch.seen.size(), 1u);
}

// An older loft holding race "7" and race "7 ", each flown by its own pigeon: the first start
// stores the codes trimmed without bringing the two races together, says what it did, and every
// road reaches each race's line by that race alone.
TEST_F(Startup, KeepsEachRaceOnItsOwnLinesWhereTrimmedCodesWouldBeOne)
{
    testsupport::layClashingCodes(*palomar());
    runMain();
    // The first start's single box reports what the trimming did to the two codes.
    EXPECT_EQ(boxTexts(), QStringList{testsupport::kClashingCodesTold});
    // The desk itself, on each race's year.
    QStringList desk;
    // Opens the race desk once for each race's year and records its code field together with the
    // rings listed.
    for (const char* year : {"2025", "2026"}) {
        ASSERT_TRUE(ui::openWindow(QStringLiteral("DatosConcur"), ui::ShowMode::Modeless));
        auto* w = dynamic_cast<DatosConcur*>(ui::findForm(QStringLiteral("DatosConcur")));
        ASSERT_TRUE(w && ui::testing::waitActive(w));
        runPosted();
        choose(w->Combo1, year);
        desk << w->Text1->text() + u' ' + column(w->ListView1).join(u',');
        w->unload();
        runPosted();
    }
    // The expected lines show the two races kept apart: `7` in 2025, and `7-2` in 2026.
    EXPECT_EQ(desk, (QStringList{"7 25-1", "7-2 26-1"}));
    // Every other road to a race's lines must also reach it by that race alone.
    EXPECT_EQ(testsupport::clashingCodeRoads(*palomar()), testsupport::kClashingCodesApart);
}

TEST_F(Startup, EnablesWhatNeedsRacesOrPigeonsByWhatTheDatabaseHolds)
{
    const QStringList raceEntries = {"boton5", "m5datos"};
    const QStringList pigeonEntries = {"boton7", "mcenso", "censo", "boton1", "m1parejas", "parej"};
    // An empty loft leaves the race and pigeon entries off.
    startMain();
    for (const QString& name : raceEntries + pigeonEntries)
        EXPECT_FALSE(main->isEntryEnabled(name)) << name.toStdString();
    delete main.data();
    common::resetVars();

    // One race and one pigeon are enough to turn them all on.
    palomar()->exec("insert into concurso (codigo) values ('1')");
    palomar()->exec("insert into Palomas (panilla) values ('05-1')");
    startMain();
    for (const QString& name : raceEntries + pigeonEntries)
        EXPECT_TRUE(main->isEntryEnabled(name)) << name.toStdString();
}

TEST_F(Startup, CaptionNamesTheLoftWithTheVersionWheneverARecordExists)
{
    // Without a configuration row the caption is generic. A null owner counts as an empty name, so
    // one blank follows the colon and ten more come before `Version`, as with a named owner.
    const struct {
        const char* insert;
        const char* caption;
    } cases[] = {
        {nullptr, "Programa para la gestion del Palomar"},
        {"insert into config (socio) values (null)", "Palomar de :           Version : 3.1.1"},
        {"insert into config (socio) values ('JUAN PÉREZ')", "Palomar de : JUAN PÉREZ          Version : 3.1.1"},
    };
    for (const auto& c : cases) {
        palomar()->exec("delete from config");
        if (c.insert)
            palomar()->exec(c.insert);
        startMain();
        EXPECT_EQ(main->windowTitle(), c.caption) << (c.insert ? c.insert : "no record");
        delete main.data();
        common::resetVars();
    }
}

TEST_F(Startup, ShowsTheCoverPictureOnScreensNot800PixelsWide)
{
    // A 64 x 48 cover; its size tells it apart from the default background.
    QImage cover(64, 48, QImage::Format_RGB32);
    cover.fill(Qt::red);
    ASSERT_TRUE(cover.save(folder.file("portada1024.BMP"), "BMP"));
    // At 1024 pixels wide the cover file is shown.
    sys::setScreenWidth(1024);
    startMain();
    EXPECT_EQ(main->background().size(), QSize(64, 48));
    delete main.data();
    common::resetVars();

    sys::setScreenWidth(800);
    startMain();
    // At 800 pixels wide some other, non-empty background is used.
    EXPECT_NE(main->background().size(), QSize(64, 48));
    EXPECT_FALSE(main->background().isNull());
}

TEST_F(Startup, RunsWithoutTheSunTable)
{
    QFile::remove(folder.datos() + "/ortoocaso.mdb");
    startMain();
    EXPECT_TRUE(started);
    EXPECT_TRUE(boxTexts().isEmpty());
    // The start still succeeds: only the sun table's connection is missing.
    EXPECT_FALSE(common::vars().dbOrto);
    EXPECT_TRUE(common::vars().dbPalomar);
}

// The password prompt during the start-up: `answer` acts on it once it is shown.
class StartupPassword : public ShellTest {
protected:
    void storePassword(const QString& stored)
    {
        // Stores the password exactly as given, in clear or hashed.
        palomar()->exec("insert into config (confclave) values (?)", {stored});
    }
    bool startAnswering(const std::function<void(QWidget*)>& answer)
    {
        // The answer is scheduled before the start, because the prompt appears inside
        // `startMain()`; the zero-delay call then runs from the event loop the start-up enters. A
        // failed `ASSERT` here leaves only the lambda, and the prompt stays unanswered.
        QTimer::singleShot(0, testsupport::testScope(), [answer] {
            QWidget* prompt = ui::findForm("Clavef");
            ASSERT_NE(prompt, nullptr);
            ASSERT_TRUE(ui::testing::waitActive(prompt));
            runPosted();
            answer(prompt);
        });
        startMain();
        return started;
    }
    static void type(QWidget* prompt, const QString& text)
    {
        // Replaces the box's text, types it key by key and presses the accept button.
        auto* box = prompt->findChild<QLineEdit*>("Text1");
        box->clear();
        QTest::keyClicks(box, text);
        QTest::mouseClick(prompt->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        runPosted();
    }
};

TEST_F(StartupPassword, AnOldClearPasswordIsAcceptedInAnyCaseAndStoredHashed)
{
    storePassword("abc");
    EXPECT_TRUE(startAnswering([](QWidget* prompt) { type(prompt, "ABC"); }));
    // The password was answered while the start-up was still running.
    EXPECT_FALSE(main->isVisible());  // shown by the program once the start-up is done
    const QString stored = palomar()->scalar("select confclave from config").toText();
    // The clear password is replaced by its hash at the first successful entry.
    EXPECT_TRUE(shell::isHashedPassword(stored));
    EXPECT_TRUE(shell::passwordMatches("abc", stored));
    EXPECT_EQ(common::vars().wclaveprog, stored);
    // One try was enough.
    EXPECT_EQ(common::vars().wintentos, 1);
}

TEST_F(StartupPassword, CancelEndsTheProgram)
{
    storePassword(shell::hashPassword("abc"));
    EXPECT_FALSE(startAnswering([](QWidget* prompt) {
        QTest::mouseClick(prompt->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    }));
    // The shared variables record which window and button ended the program.
    EXPECT_EQ(common::vars().wform, "Clavef");
    EXPECT_EQ(common::vars().wcontrol, "Command2");
}

TEST_F(StartupPassword, TheThirdWrongPasswordEndsTheProgram)
{
    storePassword(shell::hashPassword("abc"));
    EXPECT_FALSE(startAnswering([](QWidget* prompt) {
        // The empty entry counts as a wrong try as well.
        for (const char* wrong : {"x", "", "abd"})
            type(prompt, wrong);
    }));
    EXPECT_EQ(boxTexts(), QStringList({"Clave Incorrecta", "Clave Incorrecta", "Clave Incorrecta"}));
    // The counter has gone past the third try, which ended the program.
    EXPECT_EQ(common::vars().wintentos, 4);
}

TEST_F(StartupPassword, APasswordThatCannotBeReadEndsTheProgram)
{
    storePassword(shell::hashPassword("abc"));
    // With the column gone the stored password cannot be read.
    palomar()->exec("alter table config drop column confclave");
    startMain();
    EXPECT_FALSE(started);
    EXPECT_EQ(boxTexts(), QStringList{"No se puede leer la clave de la aplicación en la Base de Datos Palomar. El programa se cerrará."});
    // The program ends without ever showing the prompt.
    EXPECT_EQ(ui::findForm("Clavef"), nullptr);
}

TEST_F(StartupPassword, WrongWrongRightStarts)
{
    storePassword(shell::hashPassword("abc"));
    // `aBc` is accepted against the hash of `abc`, so letter case does not count for hashed
    // passwords either.
    EXPECT_TRUE(startAnswering([](QWidget* prompt) {
        for (const char* typed : {"x", "y", "aBc"})
            type(prompt, typed);
    }));
    EXPECT_EQ(common::vars().wintentos, 3);
}

}  // namespace
