#pragma once
// Windows opened by name. The main window's menus and toolbar, and any other window, open a
// window through its name ("Parejas", "Configuración"); each window's own source says how it
// opens. A name nobody registered opens nothing, so an entry can stand before its window.
//
// A window registers itself in its source file, next to its class:
//
//     static const WindowRegistration registration(QStringLiteral("Parejas"), formOpener<Parejas>());
//
// The program links every object of the main library, so every such registration runs.

#include "platform/ui/form.h"

#include <QString>
#include <functional>

enum class ShowMode { Modal, Modeless };
using WindowOpener = std::function<void(ShowMode)>;

// Registers (or replaces) how the window of that name opens.
void registerWindowOpener(const QString& name, WindowOpener opener);
void unregisterWindowOpener(const QString& name);
bool hasWindowOpener(const QString& name);
// Opens the window of that name as asked; false when no window is registered under it. A modal
// window has closed when this returns.
bool openWindow(const QString& name, ShowMode mode);

struct WindowRegistration {
    WindowRegistration(const QString& name, WindowOpener opener);
};

// The window that owns every other one: the main window when it is loaded.
QWidget* mainWindowWidget();

// How a ui::Form opens: loaded once (an open one is brought to the front), owned by the main
// window, shown modal or modeless. A window that refused to load (its onLoad unloaded it) is
// not shown.
template <class T>
WindowOpener formOpener()
{
    return [](ShowMode mode) {
        T* window = ui::load<T>(mainWindowWidget());
        if (!window || window->isUnloaded())
            return;
        if (mode == ShowMode::Modal)
            ui::showModal(window);
        else
            window->show();
    };
}
