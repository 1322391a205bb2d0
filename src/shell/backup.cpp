/*
 * Turns a chosen destination into a target folder and file names, and copies a database there.
 * backupTarget gives the folder and names for a destination. backupDatabase copies one file,
 * reusing the caller's open connection when it points at the same file. backupFailureText turns
 * the failure cause into the tail of a user message. A caller goes through them in that order:
 * target first, then one copy per database, then the text for any failed copy.
 */
#include "shell/backup.h"

#include "platform/db/database.h"
#include "platform/sys/sys.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

QStringList backupDestinations()
{
    // The order here is the order offered. backupTarget accepts only these exact texts.
    return {QStringLiteral("A:"), QStringLiteral("C:\\Copia"), QStringLiteral("C:"), QStringLiteral("D:"),
            QStringLiteral("E:"), QStringLiteral("F:"),        QStringLiteral("G:")};
}

std::optional<BackupTarget> backupTarget(const QString& destination, const QString& folderText,
                                         const QString& mainNameInDatos)
{
    // The match is exact and case-sensitive, so "c:" gives nothing.
    if (!backupDestinations().contains(destination))
        return std::nullopt;
    BackupTarget target;
    target.sunName = QStringLiteral("OrtoOcaso.mdb");
    if (destination == u"C:\\Copia" || destination == u"C:") {
        target.folder = sys::localPath(folderText);
        target.mainName = mainNameInDatos;
    } else {
        target.drive = true;
        // The first character is the drive letter, for example "E:" gives 'E'.
        target.folder = sys::driveFolder(destination.at(0));
        target.mainName = QStringLiteral("palomar.mdb");
    }
    return target;
}

bool backupDatabase(const QString& source, const QString& target, const std::shared_ptr<db::Database>& open,
                    QString* error, BackupFailure* failure)
{
    // Fills each output only when the caller passed it, and always returns false.
    const auto failed = [&](BackupFailure why, const QString& text) {
        if (error)
            *error = text;
        if (failure)
            *failure = why;
        return false;
    };
    // Reset up front, so a successful copy reports None.
    if (failure)
        *failure = BackupFailure::None;
    const QFileInfo info(target);
    // Checked before any database is opened, and the only source of NoFolder.
    if (!QFileInfo(info.path()).isDir())
        return failed(BackupFailure::NoFolder, QStringLiteral("no existe la carpeta %1").arg(info.path()));
    try {
        const QString path = sys::findFile(info.path(), info.fileName());
        // Empty when the source does not exist. The self-copy check is then skipped and opening
        // the source reports the error.
        const QString sourcePath = QFileInfo(source).canonicalFilePath();
        // A copy onto its own source would overwrite the database it reads.
        if (!sourcePath.isEmpty() && QFileInfo(path).canonicalFilePath() == sourcePath)
            throw db::Error(QStringLiteral("el destino es la misma Base de Datos"));
        // Canonical paths let a differently spelled path to the same file still use the open
        // connection.
        const bool useOpen = open && QFileInfo(open->path()).canonicalFilePath() == sourcePath;
        if (useOpen) {
            open->backupTo(path);
        } else {
            auto database = db::Database::open(source);
            database->backupTo(path);
        }
        return true;
    } catch (const db::Error& e) {
        // Database errors are sorted into the causes the user can act on. Anything else becomes
        // Other.
        switch (e.cause()) {
        case db::Error::Cause::ReadOnly:
        case db::Error::Cause::FolderReadOnly:
            return failed(BackupFailure::ReadOnly, e.message());
        case db::Error::Cause::DiskFull:
            return failed(BackupFailure::DiskFull, e.message());
        case db::Error::Cause::Locked:
            return failed(BackupFailure::InUse, e.message());
        default:
            return failed(BackupFailure::Other, e.message());
        }
    }
}

QString backupFailureText(BackupFailure failure, QChar drive)
{
    const QString place = drive.isNull() ? QStringLiteral("la carpeta de destino")
                                         : QStringLiteral("la unidad ") + drive;
    switch (failure) {
    case BackupFailure::NoFolder:
        return QStringLiteral(": ") + place
               + (drive.isNull() ? QStringLiteral(" no existe.") : QStringLiteral(" no está disponible."));
    case BackupFailure::ReadOnly:
        return QStringLiteral(": ") + place + QStringLiteral(" es de solo lectura.");
    case BackupFailure::DiskFull:
        return QStringLiteral(": el disco de destino está lleno.");
    case BackupFailure::InUse:
        return QStringLiteral(": la Base de Datos está en uso por otro programa. Cierre ese programa y vuelva a "
                              "intentarlo.");
    case BackupFailure::None:
    case BackupFailure::Other:
        break;
    }
    // None and Other give no text, so the caller shows only its base message.
    return {};
}

}  // namespace shell
