/*
 * Keeps a name-to-opener table so that windows can be opened by name. WindowRegistration objects
 * fill it, and openWindow looks a name up and calls its opener.
 */
#include "shell/openers.h"

#include "platform/ui/windows.h"

#include <QHash>

namespace {

QHash<QString, WindowOpener>& openers()
{
    // A function-local static is built on first use, so registrations made during other files'
    // static initialisation find it ready.
    static QHash<QString, WindowOpener> table;
    return table;
}

}  // namespace

void registerWindowOpener(const QString& name, WindowOpener opener)
{
    openers().insert(name, std::move(opener));
}

void unregisterWindowOpener(const QString& name)
{
    openers().remove(name);
}

bool hasWindowOpener(const QString& name)
{
    return openers().contains(name);
}

bool openWindow(const QString& name, ShowMode mode)
{
    const auto it = openers().constFind(name);
    if (it == openers().cend())
        return false;
    // A copy: the opener may register windows of its own while it runs.
    const WindowOpener opener = *it;
    opener(mode);
    return true;
}

WindowRegistration::WindowRegistration(const QString& name, WindowOpener opener)
{
    registerWindowOpener(name, std::move(opener));
}

QWidget* mainWindowWidget()
{
    return ui::findForm(QStringLiteral("MDIPalomas"));
}
