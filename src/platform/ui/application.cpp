#include "platform/ui/application.h"

#include "platform/db/database.h"
#include "platform/ui/dispatcher_p.h"
#include "platform/ui/msgbox.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

namespace ui {

QString dataFailureCause(db::Error::Cause cause, const QString& file, DataMoment moment)
{
    const QFileInfo info(file);
    const auto naming = [&file](const char16_t* what, const QString& name) {
        return QString::fromUtf16(what) + (file.isEmpty() ? QString() : u' ' + name);
    };
    const QString database = naming(u"la Base de Datos", info.completeBaseName());
    const QString named = naming(u"el archivo", info.fileName());
    const QString folder = naming(u"la carpeta", info.dir().dirName());
    // Once open, a file held by another program, a folder made read-only or a full disk can be
    // put right and the work done again; a file opened read-only needs the program opened again.
    const bool opening = moment == DataMoment::Opening;
    const QString again =
        opening ? QStringLiteral("vuelva a abrir el programa.") : QStringLiteral("vuelva a intentarlo.");
    QString text;
    switch (cause) {
    case db::Error::Cause::ReadOnly:
        text = database + QStringLiteral(" no se puede modificar: ") + named
               + QStringLiteral(" es de solo lectura. Dé permiso de escritura y vuelva a abrir el programa.");
        break;
    case db::Error::Cause::FolderReadOnly:
        text = database + QStringLiteral(" no se puede modificar: ") + folder
               + QStringLiteral(" es de solo lectura. Dé permiso de escritura a ") + folder + QStringLiteral(" y ")
               + again;
        break;
    case db::Error::Cause::Locked:
        text = database + QStringLiteral(" está en uso por otro programa. Cierre ese programa y ")
               + (opening ? QStringLiteral("vuelva a abrir este.") : again);
        break;
    case db::Error::Cause::DiskFull:
        return QStringLiteral("No queda espacio en el disco para ") + database + QStringLiteral(". Libere espacio y ")
               + again;
    case db::Error::Cause::Replaced:
        text = database + QStringLiteral(" ha sido sustituida por otra (una actualización o una copia restaurada) "
                                         "mientras el programa la tenía abierta, y no se ha grabado nada en ella. "
                                         "Cierre el programa y vuelva a abrirlo.");
        break;
    case db::Error::Cause::Damaged:
    case db::Error::Cause::Other:
        return {};
    }
    text[0] = text[0].toUpper();
    return text;
}

QString failureText(const std::exception& failure)
{
    const auto* data = dynamic_cast<const db::Error*>(&failure);
    if (!data)
        return QString::fromUtf8(failure.what());
    qWarning("Data store failure: %s", failure.what());
    QString cause = dataFailureCause(data->cause(), data->file(), DataMoment::Working);
    if (cause.isEmpty())
        return QStringLiteral("no se han podido leer o grabar los datos.");
    // It follows a colon.
    cause[0] = cause[0].toLower();
    return cause;
}

void reportFailure(const std::exception& failure)
{
    msgBox(QStringLiteral("No se ha podido completar la operación: ") + failureText(failure), MsgButtons::Ok,
           MsgIcon::Exclamation, QStringLiteral("Aviso"));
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
    // An open entry keeps the user's clicks off the rest of its window; the focus a click would
    // give moves before any event filter sees the click, so this is the place.
    if (detail::Dispatcher::swallowDuringEntry(receiver, event))
        return true;
    bool handled = false;
    runReported([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

}  // namespace ui
