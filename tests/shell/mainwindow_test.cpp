/*
 * Drives the shell's main window end to end: each test starts it with runMain, then triggers menu
 * entries and toolbar buttons or clicks dialog controls, and checks captions, enabled state, the
 * message boxes recorded by ui::testing and rows in the loft database. MainWindowTest registers
 * window openers by name, so triggering an entry appends an Opened record holding the show mode
 * and the wform and wsexob values of that moment. TearDown unregisters those openers before the
 * base teardown because each one captures the fixture. trigger runs posted events after every
 * action, so deferred openings and status changes have happened before the assertions read them.
 */
#include "platform/db/recordset.h"
#include "platform/sys/sys.h"
#include "platform/ui/bars.h"
#include "platform/ui/form.h"
#include "shell/Aplica.h"
#include "shell/Configuracion.h"
#include "shell/Copseg.h"
#include "platform/ui/openers.h"
#include "shell_support.h"
#include "support/old_layout.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <sqlite3.h>

using namespace shelltest;

namespace {

// A stand-in for a window another part of the program builds: it records how it was opened.
struct Opened {
    QString name;
    ui::ShowMode mode;
    // Copied from common::vars() when the opener runs, so a test sees what the entry set just
    // before asking for the window.
    QString wform;
    QString wsexob;
};

// Adds opener registration, entry triggering and menu caption listing to ShellTest; opened
// collects one record per opener call and tests clear it between cases.
class MainWindowTest : public ShellTest {
protected:
    // Stand-ins last for one test: they refer to it.
    void TearDown() override
    {
        for (const QString& name : m_fakes)
            ui::unregisterWindowOpener(name);
        ShellTest::TearDown();
    }
    void fakeWindow(const QString& name)
    {
        // Kept so TearDown can unregister the name; registering the same name twice adds it twice
        // here.
        m_fakes << name;
        ui::registerWindowOpener(name, [this, name](ui::ShowMode mode) {
            opened.append({name, mode, common::vars().wform, common::vars().wsexob});
            // Only Palomas1 builds a real ui::Form parented to main, because one test finds it
            // with findForm and unloads it to see the exit button come back.
            if (name == u"Palomas1") {
                auto* form = new ui::Form(name, main);
                form->show();
            }
        });
    }
    void trigger(const char* name)
    {
        // Entries are looked up by object name; a failed ASSERT in this void helper returns from
        // the helper only, so the calling test goes on.
        QAction* action = main->entry(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
        // Lets queued work started by the action, such as a deferred opening, finish before the
        // caller checks.
        runPosted();
    }
    QStringList captionsOf(QWidget* menu)
    {
        QStringList captions;
        // Separators become "-", so a menu compares as one flat list, e.g. mcanteni reads Parejas,
        // &Palomas, -, Color, -, &Salir.
        for (QAction* action : menu->actions())
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return captions;
    }

    QList<Opened> opened;

private:
    QStringList m_fakes;
};

TEST_F(MainWindowTest, MenusHoldEveryEntryWithItsCaptionAndShortcut)
{
    runMain();
    // The top-level captions carry & mnemonics numbered 1 to 8 in menu-bar order.
    EXPECT_EQ(captionsOf(main->menuBar()),
              QStringList({"&1-Mantenimiento", "&2-Concursos", "&3-Imp/Exp/Util.", "&4-Censo", "&5-Listados",
                           "&6-Configuración", "&7-Aplicación", "&8-Ayuda"}));
    const struct {
        const char* menu;
        QStringList captions;
    } menus[] = {
        {"mcanteni", {"Parejas", "&Palomas", "-", "Color", "-", "&Salir"}},
        {"mconcursos", {"&Concursos", "-", "&Datos Concursos", "-", "&Ptos de Sueltas"}},
        {"mutilidades", {"Importar", "-", "Exportar", "-", "Utilidades"}},
        {"imp", {"Imp. Concurso del Club", "Restaurar Copia Seg"}},
        {"exp", {"Mandar Concurso", "Mandar Censo"}},
        {"utilid", {"Configuración", "Cambio de Clave", "Copia de Seguridad", "Quitar Cero a las Anillas"}},
        {"mlistados", {"Parejas", "-", "Paloma", "-", "Concurso", "-", "P. de Sueltas"}},
        {"parej", {"Macho con Hembras", "Hembra con Machos", "Mejor Macho", "Mejor Hembra", "Mejor Pareja",
                   "Listado General de Parejas"}},
        {"lpaloma", {"Listado de Palomas", "Mejor Paloma", "Pedigrii"}},
        {"lconcurso", {"Plan de Vuelo", "Listado de un Concurso"}},
        {"lsuelta", {"Puntos de Sueltas"}},
    };
    for (const auto& m : menus) {
        // findChild searches the whole tree under main, so submenus such as imp, exp and utilid
        // are found without walking mutilidades.
        QMenu* menu = main->findChild<QMenu*>(QString::fromLatin1(m.menu));
        ASSERT_NE(menu, nullptr) << m.menu;
        EXPECT_EQ(captionsOf(menu), m.captions) << m.menu;
    }
    // Only these three entries are checked for shortcuts.
    EXPECT_EQ(main->entry("m1salir")->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(main->entry("m4concursos")->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(main->entry("m5datos")->shortcut(), QKeySequence("Ctrl+D"));
}

TEST_F(MainWindowTest, ToolbarButtonsHaveCaptionsTipsAndPictures)
{
    runMain();
    const auto* toolbar = main->findChild<ui::ToolBar*>("Toolbar1");
    ASSERT_NE(toolbar, nullptr);
    const struct {
        const char* key;
        const char* caption;
        const char* tip;
    } buttons[] = {
        {"boton1", "Parejas", "Mantenimiento de Parejas"},
        {"boton2", "Palomas", "Mantenimiento de Palomas"},
        {"boton4", "Concurso", "Concursos"},
        {"boton5", "Dat Concursos", "Encestar y Comprobar"},
        {"boton6", "Ptos Sueltas", "Puntos de Sueltas"},
        {"boton7", "Censo", "Censo"},
        {"boton8", "Imp/Exp/Util", "Imp/Exp/Utilidades"},
        {"boton9", "Listados Varios", "Listados Varios"},
        {"boton10", "Copia Segur.", "Hacer Copia de Seguridad"},
        {"boton12", "Salir", "Salir de la Aplicación"},
    };
    QStringList keys;
    for (const auto& b : buttons) {
        keys << b.key;
        QAction* action = toolbar->button(b.key);
        ASSERT_NE(action, nullptr) << b.key;
        EXPECT_EQ(action->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(b.tip));
        // A non-null icon can still have no pixels; rendering at 32x32 shows that a picture was
        // loaded.
        EXPECT_FALSE(action->icon().isNull()) << b.key;
        EXPECT_FALSE(action->icon().pixmap(32, 32).toImage().isNull()) << b.key;
    }
    // keys() lists only the ten buttons in order, without the separator keys boton3 and boton11.
    EXPECT_EQ(toolbar->keys(), keys);
    // The two separators stand after "Palomas" and before "Salir".
    const QList<QAction*> all = toolbar->actions();
    // Actions run boton1, boton2, separator at 2, boton4 to boton10 at 3 to 9, separator at 10,
    // boton12 at 11.
    EXPECT_TRUE(all[2]->isSeparator());
    EXPECT_EQ(all[2]->objectName(), "boton3");
    EXPECT_TRUE(all[10]->isSeparator());
    EXPECT_EQ(all[10]->objectName(), "boton11");
}

TEST_F(MainWindowTest, EveryToolbarButtonStaysInSightOnNarrowScreens)
{
    runMain();
    auto* toolbar = main->findChild<ui::ToolBar*>("Toolbar1");
    ASSERT_NE(toolbar, nullptr);
    const struct {
        int width;
        int picture;  // 0: any size smaller than the full one
    } screens[] = {{1280, 32}, {800, 0}, {640, 0}, {1280, 32}};
    for (const auto& screen : screens) {
        main->resize(screen.width, 600);
        // processEvents handles the resize, then the queued LayoutRequest is flushed so the
        // toolbar has laid itself out before any geometry is read.
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (const QString& key : toolbar->keys()) {
            const QToolButton* button = toolbar->buttonWidget(key);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible()) << key.toStdString() << " at " << screen.width;
            // The right edge must fall inside the toolbar's width at every screen width, so no
            // button is pushed past the end.
            EXPECT_LE(button->geometry().right(), toolbar->width()) << key.toStdString() << " at " << screen.width;
        }
        if (screen.picture)
            EXPECT_EQ(toolbar->iconSize(), QSize(screen.picture, screen.picture)) << screen.width;
        else
            EXPECT_LT(toolbar->iconSize().width(), 32) << screen.width;
    }
}

TEST_F(MainWindowTest, ActivationWritesTheStatusAndAddsTheConfigurationRecordOnce)
{
    runMain();
    EXPECT_EQ(main->statusText(), "Federación Colombófila Ortevana");
    EXPECT_EQ(palomar()->scalar("select count(*) from config").toNumber(), 1);
    // The new record holds an empty password, not NULL; both checks are needed because a NULL also
    // reads back as empty text.
    EXPECT_EQ(palomar()->scalar("select confclave from config").toText(), "");
    EXPECT_FALSE(palomar()->scalar("select confclave from config").isNull());
    // The shipped default page length holds in the new record.
    EXPECT_EQ(palomar()->scalar("select salto from config").toText(), "66");
    // A second activation finds the record and adds no other.
    main->activacion();
    EXPECT_EQ(palomar()->scalar("select count(*) from config").toNumber(), 1);
    // A password changed meanwhile is read again.
    palomar()->exec("update config set confclave = 'x'");
    // Activation reads confclave again each time, so the changed value reaches wclaveprog.
    main->activacion();
    EXPECT_EQ(common::vars().wclaveprog, "x");
}

// Another program holds the loft (BEGIN EXCLUSIVE on a connection of its own) while a window
// closes: the return to the main window says the loft is busy, in the words every save uses,
// keeps the password read before and ends nothing; once the loft is free again it reads it.
TEST_F(MainWindowTest, ABusyLoftOnReturningToTheMainWindowIsToldAndEndsNothing)
{
    runMain();
    palomar()->exec("update config set confclave = 'x'");
    main->activacion();
    // An open form that must survive the failed return to the main window.
    auto* other = new ui::Form("Otra", main);  // a window the user has open
    other->show();
    trigger("Apli");
    QPointer<QWidget> about = ui::findForm("Aplica");
    ASSERT_TRUE(about && ui::testing::waitActive(about));
    // The ASSERT inside returns only from this lambda; main is activated by hand when closing the
    // about window left it inactive.
    const auto returnToMain = [this] {
        runPosted();
        if (!main->isActiveWindow()) {
            main->activateWindow();
            ASSERT_TRUE(ui::testing::waitActive(main));
            runPosted();
        }
    };

    sqlite3* holder = nullptr;
    // A second, separate connection to the same Palomar.mdb in the data folder; the exclusive
    // transaction locks the file against the shell's own connection.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(folder.datos() + "/Palomar.mdb").constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Closing the about window activates main, which runs activation while the loft is locked.
    QTest::mouseClick(control<QPushButton>(about, "Command1"), Qt::LeftButton);
    returnToMain();
    EXPECT_EQ(boxTexts(), QStringList{"No se ha podido completar la operación: la Base de Datos Palomar está en uso "
                                      "por otro programa. Cierre ese programa y vuelva a intentarlo."});
    EXPECT_EQ(lastBox().title, "Aviso");
    EXPECT_TRUE(main && main->isVisible());
    EXPECT_TRUE(other->isVisible());
    EXPECT_EQ(common::vars().wclaveprog, "x");

    // Rolling back and closing releases the lock, so the next activation can read the loft.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // Clears the recorded boxes so the check below sees only what the second return shows.
    ui::testing::clearRecord();
    // Going to the other window first makes the return to main an activation again.
    other->activateWindow();
    ASSERT_TRUE(ui::testing::waitActive(other));
    returnToMain();
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_EQ(common::vars().wclaveprog, "x");
    EXPECT_EQ(main->statusText(), "Federación Colombófila Ortevana");
}

// After a backup of the earlier layout is restored from the main window's Imp/Exp/Util (the
// installer is there to update it at the next start), what needs the loft is off until then,
// as without a loft: "Palomas" opens nothing and the program goes on.
TEST_F(MainWindowTest, AfterRestoringAnEarlierLayoutBackupWhatNeedsTheLoftIsOff)
{
    QDir().mkpath(folder.file("Copia"));
    // Builds an earlier-layout loft as the backup in Copia; the three counts passed are kept as
    // given.
    testsupport::fillOldLoft(*testsupport::makeOldLayout(folder.file("Copia/Palomar.mdb")), 3, 1, 2);
    runMain();
    // Laid after the start, which removes an installer a finished update left.
    QFile installer(folder.file("Carvolin"));
    ASSERT_TRUE(installer.open(QIODevice::WriteOnly));
    installer.close();
    auto* toolbar = main->findChild<ui::ToolBar*>("Toolbar1");
    ASSERT_NE(toolbar, nullptr);
    // whenUp runs these clicks once ImpExp is up: pick the folder in Combo1, then press Command4
    // and Command3 in that order.
    whenUp("ImpExp", [](QWidget* impexp) {
        click(control<QPushButton>(impexp, "Command1"));
        choose(control<QComboBox>(impexp, "Combo1"), "C:\\Copia");
        click(control<QPushButton>(impexp, "Command4"));
        click(control<QPushButton>(impexp, "Command3"));
    });
    QTest::mouseClick(toolbar->buttonWidget("boton8"), Qt::LeftButton);
    runPosted();
    // The window closed itself once the restore was done.
    ASSERT_EQ(ui::findForm("ImpExp"), nullptr);
    const QStringList restored{"Copia  Restaurada", "La copia restaurada es de la version anterior del programa. "
                                                    "Cierre el programa y vuelva a abrirlo para actualizarla."};
    EXPECT_EQ(boxTexts(), restored);
    for (const char* name : {"boton1", "boton2", "boton4", "boton5", "boton6", "boton7", "boton9", "boton10",
                             "m1parejas", "m1paloma", "m1color", "mconcursos", "censo", "mlistados", "config", "exp",
                             "utilid", "icclub"})
        EXPECT_FALSE(main->isEntryEnabled(name)) << name;
    EXPECT_TRUE(main->isEntryEnabled("boton8"));  // a restore can still be made
    EXPECT_TRUE(main->isEntryEnabled("boton12"));

    // Clicking a disabled button opens nothing and adds no box, so the two texts stay as after the
    // restore.
    click(toolbar, "boton2");
    EXPECT_EQ(ui::findForm("Palomas1"), nullptr);
    EXPECT_EQ(boxTexts(), restored);
    EXPECT_TRUE(main && main->isVisible());
}

TEST_F(MainWindowTest, ActivationBringsCaptionAndDataEntriesUpToDate)
{
    runMain();
    // Activation added the record, with no name yet.
    EXPECT_EQ(main->windowTitle(), "Palomar de :           Version : 3.1.1");
    EXPECT_FALSE(main->isEntryEnabled("boton5"));
    EXPECT_FALSE(main->isEntryEnabled("m1parejas"));
    // A club member name, one race and one pigeon are enough to turn on the data, census and pairs
    // entries at the next activation.
    palomar()->exec("update config set socio = 'ANA'");
    palomar()->exec("insert into concurso (codigo) values ('1')");
    palomar()->exec("insert into Palomas (panilla) values ('05-1')");
    main->activacion();
    EXPECT_EQ(main->windowTitle(), "Palomar de : ANA          Version : 3.1.1");
    for (const char* name : {"boton5", "m5datos", "boton7", "mcenso", "censo", "boton1", "m1parejas", "parej"})
        EXPECT_TRUE(main->isEntryEnabled(name)) << name;
}

TEST_F(MainWindowTest, EntriesOpenTheirWindowsModalOrModeless)
{
    // Openers are registered before runMain so every entry reaches one of them instead of a real
    // window.
    for (const char* name : {"Parejas", "Color", "Concurso1", "Psueltas", "Idatoswin", "Censos", "Pedigri", "Lisconc",
                             "ImpExp", "Listado", "DatosConcur", "Palomas1", "Lmachoh"})
        fakeWindow(name);
    // One race and one pigeon keep the data and register entries on.
    palomar()->exec("insert into concurso (codigo) values ('1')");
    palomar()->exec("insert into Palomas (panilla) values ('05-1')");
    runMain();
    const struct {
        const char* entry;
        const char* window;
        ui::ShowMode mode;
    } cases[] = {
        {"m1parejas", "Parejas", ui::ShowMode::Modal},     {"m1color", "Color", ui::ShowMode::Modal},
        {"m4concursos", "Concurso1", ui::ShowMode::Modeless}, {"m5datos", "DatosConcur", ui::ShowMode::Modeless},
        {"Psuelt", "Psueltas", ui::ShowMode::Modeless},   {"icclub", "Idatoswin", ui::ShowMode::Modal},
        {"mcenso", "Censos", ui::ShowMode::Modal},         {"censo", "Censos", ui::ShowMode::Modal},
        {"lpedigrii", "Pedigri", ui::ShowMode::Modal},     {"lpvuelo", "Lisconc", ui::ShowMode::Modal},
        {"boton1", "Parejas", ui::ShowMode::Modal},        {"boton2", "Palomas1", ui::ShowMode::Modal},
        {"boton4", "Concurso1", ui::ShowMode::Modal},      {"boton5", "DatosConcur", ui::ShowMode::Modal},
        {"boton6", "Psueltas", ui::ShowMode::Modal},       {"boton7", "Censos", ui::ShowMode::Modal},
        {"boton8", "ImpExp", ui::ShowMode::Modal},         {"boton9", "Listado", ui::ShowMode::Modal},
    };
    for (const auto& c : cases) {
        opened.clear();
        trigger(c.entry);
        ASSERT_EQ(opened.size(), 1) << c.entry;
        EXPECT_EQ(opened[0].name, QString::fromLatin1(c.window)) << c.entry;
        EXPECT_EQ(opened[0].mode, c.mode) << c.entry;
    }
    // Entries that open nothing.
    opened.clear();
    // These entries are triggered only to see that they open nothing and show no box.
    for (const char* name : {"rcseguridad", "mconc", "uqcero", "lmmacho", "lmhembra", "lmpareja", "lgpareja",
                             "lpalomas", "lmpalo", "luconcur", "lpsuelta"})
        trigger(name);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty());
}

TEST_F(MainWindowTest, BreedingListingsGetTheirModeAndSex)
{
    fakeWindow("Lmachoh");
    runMain();
    // Each entry sets wform and wsexob before opening Lmachoh, and the opener copies them, so the
    // order of the two records follows the order of the triggers.
    trigger("pmch");
    trigger("phcma");
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].wform, "Macho con Hembras");
    EXPECT_EQ(opened[0].wsexob, "Macho");
    EXPECT_EQ(opened[0].mode, ui::ShowMode::Modal);
    EXPECT_EQ(opened[1].wform, "Hembra con Machos");
    EXPECT_EQ(opened[1].wsexob, "Hembra");
}

TEST_F(MainWindowTest, TheResultsDeskNeedsARaceAtTheMomentOfTheClick)
{
    fakeWindow("DatosConcur");
    runMain();
    // The entries are off without races; their actions open nothing even when forced.
    main->setEntryEnabled("m5datos", true);
    main->setEntryEnabled("boton5", true);
    trigger("m5datos");
    trigger("boton5");
    EXPECT_TRUE(opened.isEmpty());
    // Once a race exists the same entry opens the window, without a new activation.
    palomar()->exec("insert into concurso (codigo) values ('1')");
    trigger("m5datos");
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(MainWindowTest, TheRegisterFromTheMenuTurnsTheExitButtonOffWhileItIsOpen)
{
    fakeWindow("Palomas1");
    runMain();
    trigger("m1paloma");
    ASSERT_EQ(opened.size(), 1);
    // The register opened from the menu is modeless, so boton12 is turned off while it is open;
    // m1salir is not.
    EXPECT_EQ(opened[0].mode, ui::ShowMode::Modeless);
    EXPECT_FALSE(main->isEntryEnabled("boton12"));
    EXPECT_TRUE(main->isEntryEnabled("m1salir"));
    auto* registro = qobject_cast<ui::Form*>(ui::findForm("Palomas1"));
    ASSERT_NE(registro, nullptr);
    registro->unload();
    // Posted events and deferred deletes are run so the form is destroyed and its closing turns
    // boton12 back on.
    runPosted();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->isEntryEnabled("boton12"));
}

TEST_F(MainWindowTest, OwnWindowsOpenFromTheirEntries)
{
    runMain();
    trigger("Apli");
    auto* about = ui::findForm<Aplica>();
    ASSERT_NE(about, nullptr);
    // Modeless: the window is visible and trigger returned while it stays open.
    EXPECT_TRUE(about->isVisible());  // modeless
    EXPECT_EQ(about->windowTitle(), "Programa Tarvelin.");
    EXPECT_EQ(control<QLabel>(about, "Label1")->text(), "Programa : Quiromel");
    EXPECT_EQ(control<QLabel>(about, "Label2")->text(), "Gestión de un Palomar ");
    QTest::mouseClick(control<QPushButton>(about, "Command1"), Qt::LeftButton);
    runPosted();
    EXPECT_EQ(ui::findForm<Aplica>(), nullptr);

    for (const char* entry : {"config", "uconf", "ucseguridad", "boton10", "ucclave"}) {
        // The single-shot is queued before trigger, so it runs inside the modal window's own event
        // loop and closes it; testScope ties the timer to the test.
        QTimer::singleShot(0, testsupport::testScope(), [entry] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr) << entry;
            testsupport::closeModal(modal);
        });
        trigger(entry);
    }
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty());
}

TEST_F(MainWindowTest, ExitAsksAndClosesEveryWindowOnYes)
{
    runMain();
    trigger("Apli");
    QPointer<QWidget> about = ui::findForm("Aplica");
    // Answers the next message box with No before it appears, so trigger does not wait for a
    // click.
    ui::testing::answerMsgBox(ui::MsgResult::No);
    trigger("m1salir");
    ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1);
    const ui::MsgBoxCall& question = ui::testing::record().msgBoxes[0];
    EXPECT_EQ(question.text, "Deseas Salir de la Aplicación");
    EXPECT_EQ(question.buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(question.icon, ui::MsgIcon::None);
    EXPECT_EQ(question.title, "Aviso");
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(about && about->isVisible());

    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    // The exit button asks the same question as m1salir; Yes hides main and closes the other
    // windows.
    QTest::mouseClick(main->findChild<QToolButton*>("boton12"), Qt::LeftButton);
    runPosted();
    EXPECT_FALSE(main->isVisible());
    // Running the deferred deletes makes the QPointer to the about window null once it is
    // destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!about);
    // No backup was offered: the switch is off.
    EXPECT_EQ(ui::testing::record().msgBoxes.size(), 2);
}

TEST_F(MainWindowTest, ExitWithTheBackupSwitchShowsTheBackupWindowFirst)
{
    runMain();
    palomar()->exec("update config set copia = 1");
    bool backupShown = false;
    // Runs inside Copseg's modal loop: it checks that the backup window is the active modal, then
    // unloads it so the exit question can follow.
    QTimer::singleShot(0, testsupport::testScope(), [&backupShown] {
        auto* backup = ui::findForm<Copseg>();
        ASSERT_NE(backup, nullptr);
        backupShown = QApplication::activeModalWidget() == backup;
        backup->unload();
    });
    ui::testing::answerMsgBox(ui::MsgResult::No);
    trigger("m1salir");
    EXPECT_TRUE(backupShown);
    EXPECT_EQ(boxTexts(), QStringList{"Deseas Salir de la Aplicación"});
    EXPECT_TRUE(main->isVisible());  // No: nothing closes
}

TEST_F(MainWindowTest, TheCloseBoxClosesEverythingWithoutAsking)
{
    // The backup switch is on here, yet the close box neither asks nor shows the backup window.
    palomar()->exec("insert into config (copia) values (1)");
    runMain();
    trigger("Apli");
    QPointer<QWidget> about = ui::findForm("Aplica");
    main->close();
    runPosted();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(!about);
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty());
}

TEST_F(MainWindowTest, DatePanelShowsDateTimeDateOnClicks)
{
    // A fixed clock makes the shown date and time predictable: 15/06/2026 and 09:05.
    sys::setClock(QDateTime(QDate(2026, 6, 15), QTime(9, 5)));
    runMain();
    QLabel* dia = main->findChild<QLabel*>("dia");
    QLabel* texto = main->findChild<QLabel*>("texto");
    ASSERT_TRUE(dia && texto);
    EXPECT_EQ(dia->text(), "15/06/2026");
    QStringList shown;
    // Each click on dia switches between date and time, so three clicks give date, time, date.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(dia, Qt::LeftButton);
        shown << dia->text();
    }
    EXPECT_EQ(shown, QStringList({"15/06/2026", "09:05", "15/06/2026"}));
    // A click on texto switches dia as well, from date to time here.
    QTest::mouseClick(texto, Qt::LeftButton);
    EXPECT_EQ(dia->text(), "09:05");
}

TEST_F(MainWindowTest, HelpOpensThePageOrSaysWhatFailed)
{
    runMain();
    QFile page(folder.file("Ayuda_Quiromel.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    trigger("ayuda");
    // The opened document is the full path of the page in the program folder.
    EXPECT_EQ(ui::testing::record().openedDocuments, QStringList{folder.file("Ayuda_Quiromel.html")});
    EXPECT_TRUE(boxTexts().isEmpty());

    // The page is there but nothing opens it: not reported as missing.
    ui::testing::setOpenDocumentResult(false);
    trigger("ayuda");
    EXPECT_EQ(boxTexts(), QStringList{"No se ha podido abrir la Ayuda del programa: ningún navegador abrió la "
                                      "página.\nLa página está en "
                                      + folder.file("Ayuda_Quiromel.html")});
    ui::testing::clearRecord();

    // With the file gone the message names the page, and nothing is opened.
    QFile::remove(folder.file("Ayuda_Quiromel.html"));
    trigger("ayuda");
    EXPECT_EQ(boxTexts(), QStringList{"No se encuentra la Ayuda del programa (Ayuda_Quiromel.html)"});
}

TEST_F(MainWindowTest, ProceduresNothingCallsYetWork)
{
    runMain();
    // desactivaBotones turns off all ten toolbar buttons, including boton8 and boton12.
    main->desactivaBotones();
    for (const char* key : {"boton1", "boton2", "boton4", "boton5", "boton6", "boton7", "boton8", "boton9", "boton10",
                            "boton12"})
        EXPECT_FALSE(main->isEntryEnabled(key)) << key;
    main->activaBotones();
    for (const char* key : {"boton1", "boton5", "boton12"})
        EXPECT_TRUE(main->isEntryEnabled(key)) << key;

    // creabases makes the data files under this clock; QDir::Name sorts case-sensitively, so
    // ortoocaso.mdb comes last.
    sys::setClock(QDateTime(QDate(2031, 2, 1), QTime(8, 0)));
    EXPECT_TRUE(main->creabases());
    EXPECT_EQ(QDir(folder.datos()).entryList({"*.mdb"}, QDir::Files, QDir::Name),
              QStringList({"Config.mdb", "Pal31.mdb", "Palomar.mdb", "Reloj.mdb", "ortoocaso.mdb"}));
}

}  // namespace
