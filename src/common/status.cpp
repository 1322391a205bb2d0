#include "common/status.h"

#include "platform/ui/windows.h"

#include <QLabel>

namespace common {

void writeStatus(const QString& text)
{
    // The main window sits above every subsystem: it is reached through the registry, and its
    // status bar keeps the line as the panel named by its key.
    if (QWidget* main = ui::findForm(QStringLiteral("MDIPalomas")))
        if (auto* panel = main->findChild<QLabel*>(QStringLiteral("texto")))
            panel->setText(text);
}

}  // namespace common
