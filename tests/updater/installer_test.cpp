#include "migration_fixture.h"

#include "platform/sys/sys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testing.h"
#include "platform/ui/windows.h"
#include "loftformat/loftformat.h"
#include "updater/install.h"
#include "updater/version3.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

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
    static QStringList messages()
    {
        QStringList texts;
        for (const ui::MsgBoxCall& call : ui::testing::record().msgBoxes)
            texts << call.text;
        return texts;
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
    EXPECT_TRUE(QDir(datos("")).entryList({".~*", "..~*"}, QDir::Files | QDir::Hidden).isEmpty());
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
    struct Case {
        const char* name;
        std::function<void(InstallerTest&)> spoil;
        QString why;
    };
    const std::vector<Case> cases{
        {"old table without a field",
         [](InstallerTest& t) { db::Database::open(t.datos("Palomar.mdb"))->exec("alter table coldeta drop column palenv"); },
         "A la Base de Datos antigua le falta coldeta.palenv."},
        {"new database cannot be made", [](InstallerTest& t) { QDir(t.datos("")).mkpath(".~Palomar.mdb/x"); },
         "No se ha podido escribir la nueva Base de Datos."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.spoil(*this);
        const QByteArray loft = read(datos("Palomar.mdb"));
        ui::testing::clearRecord();
        version3* w = open();
        clickUpdate(w, ui::MsgResult::Yes);
        EXPECT_EQ(messages(), (QStringList{kAsk, "La Actualizacion no se ha podido completar. Los Datos no se han "
                                                 "modificado; la copia de la Base de Datos se guarda en " +
                                                     temp("Palomar.mdb") + "\n" + c.why}));
        EXPECT_EQ(read(datos("Palomar.mdb")), loft);
        EXPECT_EQ(read(dir.filePath("Tarvelin")), "programa viejo");
        EXPECT_FALSE(QFile::exists(loftformat::updatePendingMark(dir.path())));
        EXPECT_TRUE(w->Command1->isEnabled());
        EXPECT_EQ(w->Label1->text(), "Actualizacion de la Version 3.1.0");
        w->unload();
        QDir(dir.filePath("QMTemp")).removeRecursively();
        QDir(datos(".~Palomar.mdb")).removeRecursively();
    }
}

TEST_F(InstallerTest, RacesWithoutADateAndRowsNotCarriedAreNamedInPlaceOfTheSuccess)
{
    {
        auto old = db::Database::open(datos("Palomar.mdb"));
        old->exec("update Concurso set fsuelta = null where codigo in ('C0000', 'C0001')");
    }
    EXPECT_EQ(updater::runUpdate(dir.path()), updater::UpdateResult::Done);
    EXPECT_EQ(messages(), QStringList{"La Actualizacion se ha realizado.\n"
                                      "Los concursos C0000, C0001 no tenían una fecha de suelta válida y se han pasado "
                                      "sin fecha: póngasela en la ventana de Concursos.\n"
                                      "La Base de Datos anterior se guarda en " + temp("Palomar.mdb")});
    EXPECT_EQ(ui::testing::record().msgBoxes[0].icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(summary(datos("Palomar.mdb")), "paisp 30 60");

    updater::MigrationReport one;
    one.copies.push_back({"coldeta", 5, 1, {"codigo C1, anilla 05-1"}, {}});
    one.copies.push_back({"Concurso", 3, 0, {}, {"C9"}});
    EXPECT_EQ(updater::closingWarning(one, true, true, "/x/Palomar.mdb"),
              "La Actualizacion se ha realizado, pero 1 registro de la Base de Datos anterior no se ha podido "
              "pasar (coldeta: codigo C1, anilla 05-1).\nEl concurso C9 no tenía una fecha de suelta válida y se ha "
              "pasado sin fecha: póngasela en la ventana de Concursos.\nLa Base de Datos anterior se guarda en "
              "/x/Palomar.mdb");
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
