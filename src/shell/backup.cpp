#include "shell/backup.h"

#include "platform/db/database.h"
#include "platform/sys/sys.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

QStringList backupDestinations()
{
    return {QStringLiteral("A:"), QStringLiteral("C:\\Copia"), QStringLiteral("C:"), QStringLiteral("D:"),
            QStringLiteral("E:"), QStringLiteral("F:"),        QStringLiteral("G:")};
}

std::optional<BackupTarget> backupTarget(const QString& destination, const QString& folderText,
                                         const QString& mainNameInDatos)
{
    if (!backupDestinations().contains(destination))
        return std::nullopt;
    BackupTarget target;
    target.sunName = QStringLiteral("OrtoOcaso.mdb");
    if (destination == u"C:\\Copia" || destination == u"C:") {
        target.folder = sys::localPath(folderText);
        target.mainName = mainNameInDatos;
    } else {
        target.drive = true;
        target.folder = sys::driveFolder(destination.at(0));
        target.mainName = QStringLiteral("palomar.mdb");
    }
    return target;
}

bool backupDatabase(const QString& source, const QString& target,
                    const std::shared_ptr<db::Database>& open, QString* error, bool* diskFull)
{
    if (diskFull)
        *diskFull = false;
    try {
        const QFileInfo info(target);
        const QString path = sys::findFile(info.path(), info.fileName());
        const QString sourcePath = QFileInfo(source).canonicalFilePath();
        // A copy onto its own source would overwrite the database it reads.
        if (!sourcePath.isEmpty() && QFileInfo(path).canonicalFilePath() == sourcePath)
            throw db::Error(QStringLiteral("el destino es la misma Base de Datos"));
        const bool useOpen = open && QFileInfo(open->path()).canonicalFilePath() == sourcePath;
        if (useOpen) {
            open->backupTo(path);
        } else {
            auto database = db::Database::open(source);
            database->backupTo(path);
        }
        return true;
    } catch (const db::Error& e) {
        if (error)
            *error = e.message();
        if (diskFull)
            *diskFull = e.cause() == db::Error::Cause::DiskFull;
        return false;
    }
}

}  // namespace shell
