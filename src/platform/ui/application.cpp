#include "platform/ui/application.h"

#include "platform/db/database.h"
#include "platform/ui/msgbox.h"

#include <QtGlobal>

namespace ui {

void reportFailure(const std::exception& failure)
{
    QString what = QString::fromUtf8(failure.what());
    if (dynamic_cast<const db::Error*>(&failure)) {
        qWarning("Data store failure: %s", failure.what());
        what = QStringLiteral("no se han podido leer o grabar los datos.");
    }
    msgBox(QStringLiteral("No se ha podido completar la operación: ") + what, MsgButtons::Ok, MsgIcon::Exclamation,
           QStringLiteral("Aviso"));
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
