#include "platform/ui/application.h"

#include "platform/ui/msgbox.h"

namespace ui {

void reportFailure(const std::exception& failure)
{
    msgBox(QStringLiteral("No se ha podido completar la operación: ") + QString::fromUtf8(failure.what()),
           MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Aviso"));
}

bool runReported(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& failure) {
        reportFailure(failure);
        return false;
    }
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    runReported([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

}  // namespace ui
