/*
 * Builds the program's main window from static tables and routes every click through one
 * dispatcher. kMenus becomes the menu bar and kButtons the toolbar. Each menu action, sub-menu and
 * toolbar button is stored in m_entries by name, so the rest of the code enables, disables and
 * looks up entries by name alone. Clicks reach onEntry, which handles a few entries itself and
 * sends the rest to windows through kOpens. The activation, registered with the window system,
 * rereads the configuration and turns entries on or off from row counts, or drops to the
 * no-database state. A one-second timer keeps the status bar's "dia" panel current, and clicks on
 * the panels switch it between date and time.
 */
#include "shell/MDIPalomas.h"

#include "common/variables.h"
#include "platform/db/database.h"
#include "platform/sys/sys.h"
#include "platform/ui/application.h"
#include "platform/ui/bars.h"
#include "platform/ui/desktop.h"
#include "platform/ui/kit.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windows.h"
#include "platform/vb/vb.h"
#include "shell/clubdatabases.h"
#include "common/configrecord.h"
#include "common/status.h"
#include "platform/ui/openers.h"
#include "common/pictures.h"
#include "shell/version.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QTimer>

#include <optional>

namespace {

// Used at construction, and again by refreshFromData whenever no configuration record can be read.
const QString kCaption = QStringLiteral("Programa para la gestion del Palomar");

// The menus in menu-bar order. An entry under "" stands on the menu bar; an entry that others
// stand under is a sub-menu; "-" is a separator line.
struct MenuEntry {
    const char* name;
    const char16_t* caption;
    const char* under;
    const char* shortcut = nullptr;
};

// Order matters: buildMenus finds a parent menu only if that menu was built earlier, so a parent
// must come before the entries under it. A separator must stand under a menu, because it is added
// to that menu directly. Entries under "" that have nothing under them (censo, config, Apli,
// ayuda) become plain actions on the menu bar.
const MenuEntry kMenus[] = {
    {"mcanteni", u"&1-Mantenimiento", ""},
    {"m1parejas", u"Parejas", "mcanteni"},
    {"m1paloma", u"&Palomas", "mcanteni"},
    {"mssep", u"-", "mcanteni"},
    {"m1color", u"Color", "mcanteni"},
    {"mssep1", u"-", "mcanteni"},
    {"m1salir", u"&Salir", "mcanteni", "Ctrl+S"},
    {"mconcursos", u"&2-Concursos", ""},
    {"m4concursos", u"&Concursos", "mconcursos", "Ctrl+O"},
    {"m4sep", u"-", "mconcursos"},
    {"m5datos", u"&Datos Concursos", "mconcursos", "Ctrl+D"},
    {"pssep", u"-", "mconcursos"},
    {"Psuelt", u"&Ptos de Sueltas", "mconcursos"},
    {"mutilidades", u"&3-Imp/Exp/Util.", ""},
    {"imp", u"Importar", "mutilidades"},
    {"icclub", u"Imp. Concurso del Club", "imp"},
    {"rcseguridad", u"Restaurar Copia Seg", "imp"},
    {"psimp", u"-", "mutilidades"},
    {"exp", u"Exportar", "mutilidades"},
    {"mconc", u"Mandar Concurso", "exp"},
    {"mcenso", u"Mandar Censo", "exp"},
    {"spexp", u"-", "mutilidades"},
    {"utilid", u"Utilidades", "mutilidades"},
    {"uconf", u"Configuración", "utilid"},
    {"ucclave", u"Cambio de Clave", "utilid"},
    {"ucseguridad", u"Copia de Seguridad", "utilid"},
    {"uqcero", u"Quitar Cero a las Anillas", "utilid"},
    {"censo", u"&4-Censo", ""},
    {"mlistados", u"&5-Listados", ""},
    {"parej", u"Parejas", "mlistados"},
    {"pmch", u"Macho con Hembras", "parej"},
    {"phcma", u"Hembra con Machos", "parej"},
    {"lmmacho", u"Mejor Macho", "parej"},
    {"lmhembra", u"Mejor Hembra", "parej"},
    {"lmpareja", u"Mejor Pareja", "parej"},
    {"lgpareja", u"Listado General de Parejas", "parej"},
    {"pasp", u"-", "mlistados"},
    {"lpaloma", u"Paloma", "mlistados"},
    {"lpalomas", u"Listado de Palomas", "lpaloma"},
    {"lmpalo", u"Mejor Paloma", "lpaloma"},
    {"lpedigrii", u"Pedigrii", "lpaloma"},
    {"lpsp", u"-", "mlistados"},
    {"lconcurso", u"Concurso", "mlistados"},
    {"lpvuelo", u"Plan de Vuelo", "lconcurso"},
    {"luconcur", u"Listado de un Concurso", "lconcurso"},
    {"lspc", u"-", "mlistados"},
    {"lsuelta", u"P. de Sueltas", "mlistados"},
    {"lpsuelta", u"Puntos de Sueltas", "lsuelta"},
    {"config", u"&6-Configuración", ""},
    {"Apli", u"&7-Aplicación", ""},
    {"ayuda", u"&8-Ayuda", ""},
};

// The toolbar; a button without caption is a separator.
struct ToolButton {
    const char* key;
    const char16_t* caption;
    const char16_t* toolTip;
};

// These keys share one namespace with the menu names in m_entries, kOpens and kNeedDatabase.
// Separators (boton3, boton11) get no entry, so enabling them by name does nothing.
const ToolButton kButtons[] = {
    {"boton1", u"Parejas", u"Mantenimiento de Parejas"},
    {"boton2", u"Palomas", u"Mantenimiento de Palomas"},
    {"boton3", nullptr, nullptr},
    {"boton4", u"Concurso", u"Concursos"},
    {"boton5", u"Dat Concursos", u"Encestar y Comprobar"},
    {"boton6", u"Ptos Sueltas", u"Puntos de Sueltas"},
    {"boton7", u"Censo", u"Censo"},
    {"boton8", u"Imp/Exp/Util", u"Imp/Exp/Utilidades"},
    {"boton9", u"Listados Varios", u"Listados Varios"},
    {"boton10", u"Copia Segur.", u"Hacer Copia de Seguridad"},
    {"boton11", nullptr, nullptr},
    {"boton12", u"Salir", u"Salir de la Aplicación"},
};

// What an entry opens: a window by name, shown as said.
struct Opens {
    const char* entry;
    const char16_t* window;
    ui::ShowMode mode;
};

// Consulted only after onEntry's own cases, and the first match wins. The same window can open in
// different modes: Concurso1 opens modeless from the menu and modal from the toolbar. An entry
// that is neither handled earlier nor listed here opens nothing.
const Opens kOpens[] = {
    {"m1parejas", u"Parejas", ui::ShowMode::Modal},
    {"m1color", u"Color", ui::ShowMode::Modal},
    {"m4concursos", u"Concurso1", ui::ShowMode::Modeless},
    {"Psuelt", u"Psueltas", ui::ShowMode::Modeless},
    {"icclub", u"Idatoswin", ui::ShowMode::Modal},
    {"mcenso", u"Censos", ui::ShowMode::Modal},
    {"uconf", u"Configuración", ui::ShowMode::Modal},
    {"ucclave", u"CACLAVE", ui::ShowMode::Modal},
    {"ucseguridad", u"Copseg", ui::ShowMode::Modal},
    {"censo", u"Censos", ui::ShowMode::Modal},
    {"lpedigrii", u"Pedigri", ui::ShowMode::Modal},
    {"lpvuelo", u"Lisconc", ui::ShowMode::Modal},
    {"config", u"Configuración", ui::ShowMode::Modal},
    {"Apli", u"Aplica", ui::ShowMode::Modeless},
    {"boton1", u"Parejas", ui::ShowMode::Modal},
    {"boton2", u"Palomas1", ui::ShowMode::Modal},
    {"boton4", u"Concurso1", ui::ShowMode::Modal},
    {"boton6", u"Psueltas", ui::ShowMode::Modal},
    {"boton7", u"Censos", ui::ShowMode::Modal},
    {"boton8", u"ImpExp", ui::ShowMode::Modal},
    {"boton9", u"Listado", ui::ShowMode::Modal},
    {"boton10", u"Copseg", ui::ShowMode::Modal},
};

// The entries that need the main database: off while the program runs without one.
const char* const kNeedDatabase[] = {
    "boton1",  "boton2",   "boton4",     "boton5", "boton6",    "boton7", "boton9",
    "boton10", "m1parejas", "m1paloma",  "m1color", "mconcursos", "censo", "mlistados",
    "config",  "exp",      "utilid",     "icclub",
};

// Counts the rows of a table; 0 when it cannot be read.
int countRows(const QString& table)
{
    // With no connection the count is 0, so every entry gated on rows goes off.
    if (!common::vars().dbPalomar)
        return 0;
    try {
        // The table name is concatenated into the SQL, so callers pass only fixed names. Any
        // db::Error, such as a missing table, also gives 0.
        return int(common::vars().dbPalomar->scalar(QStringLiteral("select count(*) from ") + table).toNumber());
    } catch (const db::Error&) {
        return 0;
    }
}

// Paints the background colour with the picture centred on it.
class Backdrop : public QWidget {
public:
    // The owner is kept so each paint reads its current picture, which setBackground can replace.
    explicit Backdrop(MDIPalomas* owner) : QWidget(owner), m_owner(owner)
    {
        setObjectName(QStringLiteral("fondo"));
        // Auto-fill is off because paintEvent fills the whole rectangle itself.
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), common::backgroundColour());
        const QImage picture = m_owner->background();
        if (picture.isNull())
            return;
        // Centred, shrunk to fit when the window is smaller than the picture.
        const QSize shown = picture.size().scaled(size().boundedTo(picture.size()), Qt::KeepAspectRatio);
        // Example: with an 800x600 window and a 1024x768 picture, boundedTo gives 800x600 and the
        // picture is drawn at (0,0) at 800x600. With a 1280x1024 window it stays 1024x768 at
        // (128,128). The picture is never enlarged.
        const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, picture);
    }

private:
    MDIPalomas* m_owner;
};

}  // namespace

// The background is read before the backdrop is created, since the backdrop paints from it. The
// status bar's construction starts the clock timer. The destructor removes the port that
// installMainWindow installs here.
MDIPalomas::MDIPalomas(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIPalomas"));
    ui::setMainWindow(this);
    setWindowTitle(kCaption);
    setWindowIcon(common::programIcon());
    m_background = common::backgroundPicture();
    m_backdrop = new Backdrop(this);
    setCentralWidget(m_backdrop);
    buildMenus();
    buildToolBar();
    buildStatusBar();
    ui::registerWindow(this, [this] { activacion(); });
    common::installMainWindow(this);
}

MDIPalomas::~MDIPalomas()
{
    common::removeMainWindow(this);
}

void MDIPalomas::buildMenus()
{
    // Built menus by name, so later entries can find their parent.
    QHash<QString, QMenu*> menus;
    // An entry is a sub-menu when another entry stands under it.
    QSet<QString> parents;
    for (const MenuEntry& e : kMenus)
        parents.insert(QString::fromLatin1(e.under));

    for (const MenuEntry& e : kMenus) {
        const QString name = QString::fromLatin1(e.name);
        const QString caption = QString::fromUtf16(e.caption);
        const QString under = QString::fromLatin1(e.under);
        // Null for a menu-bar entry, and also when the parent has not been built yet.
        QMenu* parentMenu = under.isEmpty() ? nullptr : menus.value(under);
        if (caption == u"-") {
            QAction* separator = parentMenu->addSeparator();
            separator->setObjectName(name);
            continue;
        }
        QAction* action = nullptr;
        if (parents.contains(name)) {
            // A sub-menu gets no triggered handler. Its menuAction is stored under its name, so
            // disabling names like "parej", "exp" or "mlistados" greys out the whole sub-menu.
            QMenu* menu = ui::make<QMenu>(this, name);
            menu->setTitle(caption);
            action = menu->menuAction();
            if (parentMenu)
                parentMenu->addMenu(menu);
            else
                menuBar()->addMenu(menu);
            menus.insert(name, menu);
        } else {
            action = new QAction(caption, this);
            if (e.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
            if (parentMenu)
                parentMenu->addAction(action);
            else
                menuBar()->addAction(action);
            // The name is captured by value, so each action reports its own name to onEntry.
            ui::connectGuarded(action, &QAction::triggered, this, [this, name] { onEntry(name); });
        }
        // After this, every entry except a separator is reachable through entry().
        action->setObjectName(name);
        m_entries.insert(name, action);
    }
}

void MDIPalomas::buildToolBar()
{
    Toolbar1 = ui::make<ui::ToolBar>(this, QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar1->setIconSize(QSize(32, 32));
    for (const ToolButton& b : kButtons) {
        const QString key = QString::fromLatin1(b.key);
        // Separators get an object name but no place in m_entries.
        if (!b.caption) {
            Toolbar1->addSeparator()->setObjectName(key);
            continue;
        }
        QAction* action = Toolbar1->addButton(key, common::toolbarIcon(key), QString::fromUtf16(b.toolTip),
                                              QString::fromUtf16(b.caption));
        m_entries.insert(key, action);
    }
    // Button clicks arrive as the button's key through buttonClicked, so toolbar and menu share
    // the same dispatcher.
    ui::connectGuarded(Toolbar1, &ui::ToolBar::buttonClicked, this, [this](const QString& key) { onEntry(key); });
    addToolBar(Qt::TopToolBarArea, Toolbar1);
}

void MDIPalomas::buildStatusBar()
{
    StatusBar1 = ui::make<ui::StatusBar>(this, QStringLiteral("StatusBar1"));
    StatusBar1->setClock([] { return sys::now(); });
    QLabel* texto = StatusBar1->addPanel(QStringLiteral("texto"), ui::StatusBar::Text, 200, true);
    texto->setText(QStringLiteral("Quiromel - Gestión de un Palomar"));
    QLabel* dia = StatusBar1->addPanel(QStringLiteral("dia"), ui::StatusBar::Text, 90);
    dia->setAlignment(Qt::AlignCenter);
    QLabel* hora = StatusBar1->addPanel(QString(), ui::StatusBar::Time, 60);
    hora->setAlignment(Qt::AlignCenter);
    // The filter catches clicks on the three panels and passes them to panelClick.
    for (QLabel* panel : {texto, dia, hora})
        panel->installEventFilter(this);
    setStatusBar(StatusBar1);

    // The "dia" panel shows the date or the time as the panel clicks choose.
    m_clockTimer = new QTimer(this);
    // The panel refreshes every second. The direct call below fills it at once instead of leaving
    // it blank until the first tick.
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &MDIPalomas::showDiaPanel);
    m_clockTimer->start();
    showDiaPanel();
}

QAction* MDIPalomas::entry(const QString& name) const
{
    // Null for an unknown name and for a separator.
    return m_entries.value(name);
}

void MDIPalomas::setEntryEnabled(const QString& name, bool enabled)
{
    // Unknown names are ignored silently.
    if (QAction* action = entry(name))
        action->setEnabled(enabled);
}

bool MDIPalomas::isEntryEnabled(const QString& name) const
{
    QAction* action = entry(name);
    return action && action->isEnabled();
}

QString MDIPalomas::statusText() const
{
    QLabel* panel = StatusBar1->panel(QStringLiteral("texto"));
    return panel ? panel->text() : QString();
}

void MDIPalomas::setStatusText(const QString& text)
{
    // Unlike statusText, this assumes the "texto" panel exists, as buildStatusBar creates it.
    StatusBar1->panel(QStringLiteral("texto"))->setText(text);
}

void MDIPalomas::enableEntry(const QString& name)
{
    setEntryEnabled(name, true);
}

void MDIPalomas::onEntry(const QString& name)
{
    // A disabled entry does nothing even if its click reaches here. An unknown name passes this
    // check and falls through to the table, where it matches nothing.
    if (QAction* action = entry(name); action && !action->isEnabled())
        return;
    if (name == u"m1salir" || name == u"boton12") {
        salir();
    } else if (name == u"ayuda") {
        ayuda();
    } else if (name == u"m1paloma") {
        // The exit button stays off while the register is open from the menu, so the program is
        // not left with a card half typed; it comes back when the register closes.
        setEntryEnabled(QStringLiteral("boton12"), false);
        // This path opens the register modeless. The toolbar's boton2 opens it modal through
        // kOpens and does not touch the exit button.
        ui::openWindow(QStringLiteral("Palomas1"), ui::ShowMode::Modeless);
        QWidget* registro = ui::findForm(QStringLiteral("Palomas1"));
        // If the window did not open or is not visible, the exit button comes back at once.
        // Otherwise it comes back when the window is destroyed.
        if (!registro || registro->isHidden()) {
            setEntryEnabled(QStringLiteral("boton12"), true);
        } else {
            connect(registro, &QObject::destroyed, this, [this] { setEntryEnabled(QStringLiteral("boton12"), true); });
        }
    } else if (name == u"m5datos" || name == u"boton5") {
        // The results desk needs a race to work on, counted at the moment of the click.
        if (countRows(QStringLiteral("concurso")) > 0)
            ui::openWindow(QStringLiteral("DatosConcur"), name == u"boton5" ? ui::ShowMode::Modal : ui::ShowMode::Modeless);
    } else if (name == u"pmch" || name == u"phcma") {
        // The two listings share one window. The shared variables are set first to tell it which
        // listing it is: wform holds the title and wsexob the sex.
        const bool male = name == u"pmch";
        common::vars().wform = male ? QStringLiteral("Macho con Hembras") : QStringLiteral("Hembra con Machos");
        common::vars().wsexob = male ? QStringLiteral("Macho") : QStringLiteral("Hembra");
        ui::openWindow(QStringLiteral("Lmachoh"), ui::ShowMode::Modal);
    } else {
        // First match wins. A name absent from the table opens nothing.
        for (const Opens& o : kOpens)
            if (name == QLatin1String(o.entry)) {
                ui::openWindow(QString::fromUtf16(o.window), o.mode);
                break;
            }
    }
}

void MDIPalomas::mostrar()
{
    // The geometry is set to the screen's available area before maximising.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
    raise();
    activateWindow();
}

void MDIPalomas::salir()
{
    // The backup is offered only when start-up found the database and the configuration field
    // "copia" is true. It comes before the question, whatever the answer turns out to be.
    if (!m_stm1.isEmpty() && common::configField(QStringLiteral("copia")).toBool())
        ui::openWindow(QStringLiteral("Copseg"), ui::ShowMode::Modal);
    if (ui::msgBox(QStringLiteral("Deseas Salir de la Aplicación"), ui::MsgButtons::YesNo, ui::MsgIcon::None,
                   QStringLiteral("Aviso"))
        != ui::MsgResult::Yes)
        return;
    // Closing goes through closeEvent, which can still refuse.
    close();
}

void MDIPalomas::closeEvent(QCloseEvent* event)
{
    // Every other window closes first, the newest first; the program ends with this one.
    if (!ui::closeAllForms(this)) {
        // One window refusing to close keeps the whole program running.
        event->ignore();
        return;
    }
    // The clock stops only once the close is accepted.
    m_clockTimer->stop();
    event->accept();
}

void MDIPalomas::ayuda()
{
    // The help page is looked for in the program's folder, wruta.
    const QString path = sys::findFile(common::vars().wruta, QStringLiteral("Ayuda_Quiromel.html"));
    QString failure;
    // The two failures are told apart. When the page exists but no browser opened it, the message
    // gives its native path so the user can open it by hand.
    if (!QFileInfo::exists(path))
        failure = QStringLiteral("No se encuentra la Ayuda del programa (Ayuda_Quiromel.html)");
    else if (!ui::openDocument(path))
        failure = QStringLiteral("No se ha podido abrir la Ayuda del programa: ningún navegador abrió la página.\n"
                                 "La página está en ")
            + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (!failure.isEmpty())
        ui::msgBox(failure, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("Aviso"));
}

bool MDIPalomas::creabases()
{
    try {
        // The databases are made in wruta/Datos, dated today. Only db::Error becomes false; any
        // other exception propagates.
        shell::makeClubDatabases(common::vars().wruta + QStringLiteral("/Datos"), sys::today());
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

void MDIPalomas::desactivaBotones()
{
    for (const QString& key : Toolbar1->keys())
        Toolbar1->setEnabled(key, false);
}

void MDIPalomas::activaBotones()
{
    for (const QString& key : Toolbar1->keys())
        Toolbar1->setEnabled(key, true);
}

void MDIPalomas::activacion()
{
    // Empty when start-up found no main database, or after sinBaseDatos cleared it, so later
    // activations stop here.
    if (m_stm1.isEmpty())
        return;
    common::Variables& v = common::vars();
    // A restore let go of the data store (a backup of the earlier layout, which the next start
    // updates): until then the program works as without a database.
    if (!v.dbPalomar) {
        // Clears m_stm1, so every later activation returns at the first check.
        sinBaseDatos();
        return;
    }
    common::writeStatus(QStringLiteral("Federación Colombófila Ortevana"));
    try {
        // The inner handler swallows every error except Locked, so a read-only loft still reads
        // its record below. Locked is rethrown to the outer handler.
        try {
            common::ensureConfigRecord();
        } catch (const db::Error& e) {
            // A loft that cannot be written opens all the same; a busy one is told below.
            if (e.cause() == db::Error::Cause::Locked)
                throw;
        }
        db::Recordset config = common::openConfig();
        const int count = config.recordCount();
        // With no record the password becomes "", and wcuenta gets 0.
        const QString password = config.eof() ? QString() : config.field(QStringLiteral("confclave")).toText();
        v.wcuenta = count;
        v.wclaveprog = password;
    } catch (const db::Error& e) {
        // The password asked for at the start stays; the loft may be held by another program
        // for a moment, which is no reason to end this one.
        ui::reportFailure(e);
        // Returning here skips refreshFromData, so the caption and the entries keep their earlier
        // state.
        return;
    }
    refreshFromData();
}

void MDIPalomas::refreshFromData()
{
    // Any configuration record names the loft, even with no name stored yet.
    std::optional<QString> socio;
    // A read error leaves socio empty, and the caption falls back to kCaption.
    try {
        db::Recordset config = common::openConfig();
        if (!config.eof())
            socio = config.field(QStringLiteral("socio")).toText();
    } catch (const db::Error&) {
    }
    if (socio)
        setWindowTitle(QStringLiteral("Palomar de : ") + *socio + QStringLiteral("          Version : ")
                       + shell::versionText());
    else
        setWindowTitle(kCaption);

    // Counted on every activation, so adding the first race or pigeon elsewhere turns these
    // entries on the next time this window becomes active. A failed count reads as 0 and turns
    // them off.
    const bool races = countRows(QStringLiteral("concurso")) > 0;
    for (const char* name : {"boton5", "m5datos"})
        setEntryEnabled(QString::fromLatin1(name), races);
    const bool pigeons = countRows(QStringLiteral("Palomas")) > 0;
    // "parej" is the pairs-listing sub-menu, greyed out as a whole. "mcenso" is the census export
    // under "exp".
    for (const char* name : {"boton7", "mcenso", "censo", "boton1", "m1parejas", "parej"})
        setEntryEnabled(QString::fromLatin1(name), pigeons);
}

void MDIPalomas::sinBaseDatos()
{
    // m_stm1 is cleared first, so activacion stops treating the program as having data.
    m_stm1.clear();
    common::vars().dbPalomar.reset();
    common::vars().dbConfig.reset();
    common::vars().dbOrto.reset();
    // Only the listed entries go off. Exit, help and the import menu with its restore stay usable.
    for (const char* name : kNeedDatabase)
        setEntryEnabled(QString::fromLatin1(name), false);
}

void MDIPalomas::setBackground(const QImage& picture)
{
    // update() schedules a repaint of the backdrop with the new picture.
    m_background = picture;
    m_backdrop->update();
}

bool MDIPalomas::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // Only labels whose parent is the status bar count, which are the panels built in
        // buildStatusBar.
        if (auto* panel = qobject_cast<QLabel*>(watched); panel && panel->parent() == StatusBar1)
            panelClick(panel);
    }
    // The event is not consumed, so the label still receives the press.
    return QMainWindow::eventFilter(watched, event);
}

void MDIPalomas::panelClick(QLabel* panel)
{
    // Every click flips the toggle, but only a click on "dia" can choose the date. From the start
    // state (toggle false, date shown), a first click on "dia" sets toggle true and leaves the
    // date. A second click sets it false and shows the time. A click on "texto" always shows the
    // time, and also flips the toggle.
    m_panelToggle = !m_panelToggle;
    m_diaShowsDate = panel->objectName() == u"dia" && m_panelToggle;
    showDiaPanel();
}

void MDIPalomas::showDiaPanel()
{
    // The time shows as zero-padded hours and minutes without seconds. For example, 9:05 gives
    // "09:05". The one-second timer makes each new minute appear within a second.
    QLabel* dia = StatusBar1->panel(QStringLiteral("dia"));
    const QDateTime now = sys::now();
    if (m_diaShowsDate)
        dia->setText(vb::Format(now.date(), u"dd/mm/yyyy"));
    else
        dia->setText(QString::number(now.time().hour()).rightJustified(2, u'0') + u':'
                     + QString::number(now.time().minute()).rightJustified(2, u'0'));
}
