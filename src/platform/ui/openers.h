#pragma once
// Windows opened by name. The main window's menus and toolbar, and any other window, open a
// window through its name ("Parejas", "Configuración"); each window's own source says how it
// opens. A name nobody registered opens nothing, so an entry can stand before its window.
//
// A window registers itself in its source file, next to its class:
//
//     const ui::WindowRegistration registration(QStringLiteral("Parejas"), ui::formOpener<Parejas>());
//
// The program links every object of its libraries, so every such registration runs.

#include "platform/ui/form.h"

#include <QPointer>
#include <QString>
#include <functional>

namespace ui {

enum class ShowMode { Modal, Modeless };
// owner is the window the new one belongs to; null means the main window.
using WindowOpener = std::function<void(ShowMode mode, QWidget* owner)>;

// Registers (or replaces) how the window of that name opens.
void registerWindowOpener(const QString& name, WindowOpener opener);
void registerWindowOpener(const QString& name, std::function<void(ShowMode)> opener);
void unregisterWindowOpener(const QString& name);
bool hasWindowOpener(const QString& name);
// Opens the window of that name as asked, owned by owner (the main window when null); false
// when no window is registered under it. A modal window has closed when this returns.
bool openWindow(const QString& name, ShowMode mode, QWidget* owner = nullptr);

struct WindowRegistration {
    WindowRegistration(const QString& name, WindowOpener opener);
    WindowRegistration(const QString& name, std::function<void(ShowMode)> opener);
};

// The window that owns every other one: set by the main window when it is built; null before
// and after it.
void setMainWindow(QWidget* window);
QWidget* mainWindow();

// How a ui::Form opens: loaded once (an open one is brought to the front), owned by the owner
// or the main window, shown modal or modeless. A window that refused to load (its onLoad
// unloaded it) is not shown.
template <class T>
WindowOpener formOpener()
{
    return [](ShowMode mode, QWidget* owner) {
        T* window = ui::load<T>(owner ? owner : mainWindow());
        if (!window || window->isUnloaded())
            return;
        if (mode == ShowMode::Modal)
            ui::showModal(window);
        else
            window->show();
    };
}

}  // namespace ui
