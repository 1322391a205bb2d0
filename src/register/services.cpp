#include "register/services.h"

#include "platform/ui/msgbox.h"
#include "platform/ui/windows.h"

#include <QPalette>
#include <QWidget>
#include <exception>

namespace registro {

void guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("No se ha podido completar la operación: ") + QString::fromUtf8(e.what()),
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("Aviso"));
    }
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
