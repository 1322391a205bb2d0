#include "exchange/restore.h"

#include "common/variables.h"
#include "platform/db/database.h"
#include "platform/sys/sys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

namespace exchange {

namespace {

const QString kMainName = QStringLiteral("Palomar.mdb");

bool renameOver(const QString& from, const QString& to, QString* error)
{
    std::error_code code;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), code);
    if (code && error)
        *error = QString::fromStdString(code.message());
    return !code;
}

std::shared_ptr<db::Database> openMain(const QString& path)
{
    auto database = db::Database::open(path, false, db::Database::Check::WhenAccepted);
    database->acceptFile();
    return database;
}

}  // namespace

std::optional<BackupPlace> backupPlace(const QString& source, const QString& folderText)
{
    BackupPlace place;
    if (source == u"C:" || source == u"C:\\Copia") {
        place.folder = sys::localPath(folderText);
        place.name = kMainName;
        return place;
    }
    for (const char16_t letter : {u'A', u'D', u'E', u'F', u'G'})
        if (source == QString(QChar(letter)) + QStringLiteral(":\\")) {
            place.drive = true;
            place.folder = sys::driveFolder(QChar(letter));
            place.name = QStringLiteral("palomar.mdb");
            return place;
        }
    return std::nullopt;
}

QString findBackup(const BackupPlace& place)
{
    // An empty folder box searches the current folder, as the typed path says.
    const QString folder = place.folder.isEmpty() ? QDir::currentPath() : place.folder;
    const QString path = sys::findFile(folder, place.name);
    const QFileInfo info(path);
    return info.isFile() && info.isReadable() ? path : QString();
}

RestoreOutcome restoreMainDatabase(const QString& backupFile, const QString& datosFolder)
{
    RestoreOutcome outcome;
    if (!QFileInfo(datosFolder).isDir()) {
        outcome.error = QStringLiteral("no Datos folder %1").arg(datosFolder);
        return outcome;
    }
    const QString current = sys::findFile(datosFolder, kMainName);
    const bool hadFile = QFileInfo(current).isFile();
    const QString target = hadFile ? current : QDir(datosFolder).filePath(QFileInfo(backupFile).fileName());
    if (hadFile && QFileInfo(current).canonicalFilePath() == QFileInfo(backupFile).canonicalFilePath()) {
        outcome.error = QStringLiteral("the backup is the database itself");
        return outcome;
    }

    // The copy is made and checked beside the database before anything is replaced.
    const QString stage = QDir(datosFolder).filePath(QStringLiteral(".restaura-") + QFileInfo(target).fileName());
    QFile::remove(stage);
    try {
        auto source = db::Database::open(backupFile, false, db::Database::Check::WhenAccepted);
        if (!source->hasTable(QStringLiteral("Palomas")))
            throw db::Error(QStringLiteral("no table Palomas in %1").arg(backupFile));
        const QString check = source->scalar(QStringLiteral("PRAGMA quick_check")).toText();
        if (check != u"ok")
            throw db::Error(QStringLiteral("damaged backup: %1").arg(check));
        source->backupTo(stage);
    } catch (const db::Error& e) {
        QFile::remove(stage);
        outcome.error = e.message();
        return outcome;
    }

    // Every handle on the database is let go of before its file is replaced.
    common::Variables& v = common::vars();
    const bool wasOpen = v.dbPalomar != nullptr;
    const std::weak_ptr<db::Database> held = v.dbPalomar;
    v.dbPalomar.reset();
    v.dbConfig.reset();
    auto reopenOld = [&] {
        if (wasOpen)
            v.dbPalomar = held.lock() ? held.lock() : openMain(current);
        v.dbConfig = v.dbPalomar;
    };
    if (!held.expired()) {
        reopenOld();
        QFile::remove(stage);
        outcome.result = RestoreOutcome::InUse;
        return outcome;
    }

    try {
        const QString safety = hadFile ? sys::findFile(datosFolder, QFileInfo(current).fileName() + QStringLiteral(".anterior")) : QString();
        if (hadFile) {
            QFile::remove(safety);
            if (!QFile::copy(current, safety))
                throw db::Error(QStringLiteral("cannot keep the current database as %1").arg(safety));
            QFile::setPermissions(stage, QFile::permissions(current));
        }
        QString error;
        if (!renameOver(stage, target, &error))
            throw db::Error(QStringLiteral("cannot replace %1: %2").arg(target, error));
        if (wasOpen) {
            try {
                v.dbPalomar = openMain(target);
                v.dbConfig = v.dbPalomar;
            } catch (const db::Error&) {
                // The restored file cannot be used: the kept one goes back in its place.
                v.dbPalomar.reset();
                if (hadFile) {
                    QFile::remove(stage);
                    if (QFile::copy(safety, stage))
                        renameOver(stage, target, nullptr);
                }
                throw;
            }
        }
    } catch (const db::Error& e) {
        QFile::remove(stage);
        outcome.error = e.message();
        try {
            reopenOld();
        } catch (const db::Error&) {
        }
        return outcome;
    }
    outcome.result = RestoreOutcome::Restored;
    return outcome;
}

}  // namespace exchange
