/*
 * Keeps one process-wide table from window names to openers, which registration adds to or
 * replaces and openWindow looks up and runs. A second static holds the main window in a QPointer,
 * so mainWindow() returns null once that widget is destroyed.
 */
#include "platform/ui/openers.h"

#include "platform/ui/openers_p.h"

namespace ui {

namespace detail {

QHash<QString, WindowOpener>& openerTable()
{
    // A function-local static is built on first use, so registrations that run from other files'
    // static initialisers find the table ready, whatever order those initialisers run in.
    static QHash<QString, WindowOpener> table;
    return table;
}

}  // namespace detail

namespace {

QHash<QString, WindowOpener>& openers()
{
    return detail::openerTable();
}

QPointer<QWidget>& mainWindowPointer()
{
    static QPointer<QWidget> window;
    return window;
}

}  // namespace

void registerWindowOpener(const QString& name, WindowOpener opener)
{
    openers().insert(name, std::move(opener));
}

void registerWindowOpener(const QString& name, std::function<void(ShowMode)> opener)
{
    // The wrapper drops the owner, so a window registered this way is never told which window it
    // belongs to.
    registerWindowOpener(name, WindowOpener([opener = std::move(opener)](ShowMode mode, QWidget*) { opener(mode); }));
}

void unregisterWindowOpener(const QString& name)
{
    openers().remove(name);
}

bool hasWindowOpener(const QString& name)
{
    return openers().contains(name);
}

bool openWindow(const QString& name, ShowMode mode, QWidget* owner)
{
    const auto it = openers().constFind(name);
    // An unregistered name runs nothing and reports false.
    if (it == openers().cend())
        return false;
    // A copy: the opener may register windows of its own while it runs.
    const WindowOpener opener = *it;
    opener(mode, owner);
    return true;
}

WindowRegistration::WindowRegistration(const QString& name, WindowOpener opener)
{
    registerWindowOpener(name, std::move(opener));
}

WindowRegistration::WindowRegistration(const QString& name, std::function<void(ShowMode)> opener)
{
    registerWindowOpener(name, std::move(opener));
}

void setMainWindow(QWidget* window)
{
    mainWindowPointer() = window;
}

QWidget* mainWindow()
{
    return mainWindowPointer();
}

}  // namespace ui
