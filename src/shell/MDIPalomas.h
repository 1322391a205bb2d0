#pragma once
// The program's main window: the menus, the toolbar and the status bar from which every other
// window opens, over the background picture. Its start-up (`arranque`) opens the data store and
// asks for the password before the window is shown; its activation keeps the configuration
// record, the stored password, the caption and the entries that need data up to date; closing
// it ends the program.

#include "common/status.h"

#include <QHash>
#include <QImage>
#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace ui {
class StatusBar;
class ToolBar;
}

class MDIPalomas : public QMainWindow, public common::MainWindowPort {
    Q_OBJECT

public:
    explicit MDIPalomas(QWidget* parent = nullptr);
    ~MDIPalomas() override;

    // The start-up, before the window is shown: true when the program goes on, false when it
    // is to end (cancelled or wrong password, or the update installer started).
    bool arranque();
    // Shows the window over the whole screen, active, once the start-up said to go on (also on
    // a desktop without a window manager, which would neither maximise nor activate it).
    void mostrar();

    // A menu entry (a sub-menu's own entry included) or a toolbar button by its name.
    QAction* entry(const QString& name) const;
    void setEntryEnabled(const QString& name, bool enabled);
    bool isEntryEnabled(const QString& name) const;
    QString statusText() const;
    // The port the other windows reach it by (installed while it lives).
    void setStatusText(const QString& text) override;
    void enableEntry(const QString& name) override;
    // The picture under the windows: the built-in one or Portada1024.bmp.
    QImage background() const { return m_background; }
    // Not empty when the start-up found the main database; the activation works only then.
    QString stm1() const { return m_stm1; }

    // Exit (the menu entry "&Salir" and the toolbar button "Salir"): the backup window when the
    // configuration asks for it, then the question; on Yes every window closes.
    void salir();
    // Opens the help page in the desktop's browser.
    void ayuda();
    // Makes the club-layout databases in Datos (called by nothing in the program); false when
    // one could not be made. It shows no message.
    bool creabases();
    // Every toolbar button but the separators off or on (nothing in the program calls them).
    void desactivaBotones();
    void activaBotones();

    // The activation (run when the window becomes the program's active window). A database
    // that cannot be read (another program holding it) is told, and the password read before
    // stays; once a restore has let go of the data store, the entries that need it go off.
    void activacion();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void onEntry(const QString& name);
    void setBackground(const QImage& picture);
    // The no-database state: every entry that needs the database off.
    void sinBaseDatos();
    // Caption and the entries that need races or pigeons, from what the database holds.
    void refreshFromData();
    void panelClick(QLabel* panel);
    void showDiaPanel();

    // Start-up steps (startup.cpp).
    enum class Probe { Go, End, NoDatabase };
    Probe probeLayout();
    bool openDatabases();
    void openSunTable();
    bool askPassword();
    // Reads the stored password into wclaveprog ("" with no record); false, after telling the
    // user, when it cannot be read: the program must then end rather than open unguarded.
    bool readPassword();

    QHash<QString, QAction*> m_entries;
    ui::ToolBar* Toolbar1 = nullptr;     // the buttons, by key "boton1" .. "boton12"
    ui::StatusBar* StatusBar1 = nullptr; // panels "texto", "dia" and the time
    QWidget* m_backdrop = nullptr;       // paints the background picture
    QImage m_background;
    QString m_stm1;
    bool m_panelToggle = false;  // flipped by every click on a status panel
    bool m_diaShowsDate = true;
    QTimer* m_clockTimer = nullptr;
};
