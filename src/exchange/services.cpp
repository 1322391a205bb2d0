/*
 * Enables the main window's action with this object name; a missing window or action does nothing.
 */
#include "exchange/services.h"

#include "platform/ui/openers.h"

#include <QAction>

namespace exchange {

void enableMainEntry(const QString& name)
{
    if (QWidget* main = ui::mainWindow())
        if (auto* action = main->findChild<QAction*>(name))
            action->setEnabled(true);
}

}  // namespace exchange
