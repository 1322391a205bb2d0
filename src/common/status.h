#pragma once
// The main window as the other windows reach it: its status line, the panel "texto", where the
// data windows write their help line when they open or change mode and a closing text when they
// close, and its menu entries, which a window may enable again as it closes. The main window
// installs itself as the port while it lives; without one, writing and enabling do nothing.

#include <QString>

namespace common {

class MainWindowPort {
public:
    virtual void setStatusText(const QString& text) = 0;
    // Enables an entry (a menu entry or a toolbar button) by its name.
    virtual void enableEntry(const QString& name) = 0;

protected:
    ~MainWindowPort() = default;
};

// Installs the port (replacing the one installed); removing takes it away only when it is the
// one installed.
void installMainWindow(MainWindowPort* port);
void removeMainWindow(MainWindowPort* port);

// Writes the status line.
void writeStatus(const QString& text);
// Enables an entry of the main window's menus or toolbar.
void enableMainEntry(const QString& name);

}  // namespace common
