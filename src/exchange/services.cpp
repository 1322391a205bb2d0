#include "exchange/services.h"

#include "platform/ui/openers.h"
#include "platform/ui/windows.h"

#include <QAction>

namespace exchange {

void writeStatus(const QString& text)
{
    ui::setControlText(QStringLiteral("MDIPalomas"), QStringLiteral("texto"), text);
}

void enableMainEntry(const QString& name)
{
    if (QWidget* main = ui::mainWindow())
        if (auto* action = main->findChild<QAction*>(name))
            action->setEnabled(true);
}

}  // namespace exchange
