#include "register/services.h"

#include "platform/ui/application.h"
#include "platform/ui/windows.h"

#include <QPalette>
#include <QWidget>

namespace registro {

void guarded(const std::function<void()>& handler)
{
    ui::runReported(handler);
}

void writeStatus(const QString& text)
{
    ui::setControlText(QStringLiteral("MDIPalomas"), QStringLiteral("texto"), text);
}

void keepTextReadable(QWidget* panel)
{
    QPalette p = panel->palette();
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::Base})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    panel->setPalette(p);
}

}  // namespace registro
