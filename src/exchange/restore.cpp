#include "exchange/restore.h"

#include "common/pigeons.h"
#include "common/variables.h"
#include "loftformat/loftformat.h"
#include "platform/db/database.h"
#include "platform/sys/sys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>

namespace exchange {

namespace {

const QString kMainName = QStringLiteral("Palomar.mdb");

std::shared_ptr<db::Database> openMain(const QString& path)
{
    auto database = db::Database::open(path, false, db::Database::Check::WhenAccepted);
    database->acceptFile();
    return database;
}

// The safety copies of name in folder by their number: "<name>.anterior" is 1, "-2" on.
std::map<int, QString> safetyCopies(const QString& folder, const QString& name)
{
    const QRegularExpression pattern(u'^' + QRegularExpression::escape(name + QStringLiteral(".anterior"))
                                         + QStringLiteral("(?:-(\\d+))?$"),
                                     QRegularExpression::CaseInsensitiveOption);
    std::map<int, QString> copies;
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = pattern.match(entry);
        if (m.hasMatch())
            copies[m.captured(1).isEmpty() ? 1 : m.captured(1).toInt()] = QDir(folder).filePath(entry);
    }
    return copies;
}

// A name for the next safety copy that no earlier one has.
QString nextSafetyCopy(const QString& folder, const QString& name)
{
    const auto copies = safetyCopies(folder, name);
    const int n = copies.empty() ? 1 : copies.rbegin()->first + 1;
    const QString number = n == 1 ? QString() : QStringLiteral("-%1").arg(n);
    return QDir(folder).filePath(name + QStringLiteral(".anterior") + number);
}

// A whole copy of the file under name, made by staging. Never a second name for the same file:
// a restore cut off before the loft is replaced would leave the loft itself as its "copy".
bool keepAs(const QString& file, const QString& name)
{
    const QString stage = sys::stagingPath(name);
    if (sys::copyFile(file, stage) && sys::replaceFile(stage, name))
        return true;
    QFile::remove(stage);
    return false;
}

// A copy of the database file with the journal or log that completes it, made by reading them
// as plain files: SQLite, even reading only, may write beside a database (a log's index, a
// new log).
bool copyDatabaseFile(const QString& database, const QString& copy, QString* error)
{
    db::removeDatabaseFiles(copy);
    if (!sys::copyFile(database, copy, error))
        return false;
    for (const char* sibling : {"-journal", "-wal"})
        if (QFileInfo::exists(database + QLatin1String(sibling))
            && !sys::copyFile(database + QLatin1String(sibling), copy + QLatin1String(sibling), error))
            return false;
    return true;
}

// What a backup's copy holds: a sound loft of a layout the program can use, or nothing.
std::optional<loftformat::Layout> usableLayout(db::Database& source, const QString& programFolder)
{
    // Indexes made with this program's letter folding can be checked whole; others are rebuilt
    // when the loft is first opened, so only the file's own structure is checked.
    const bool ourIndexes = source.scalar(QStringLiteral("PRAGMA application_id")).toNumber() == db::kApplicationId
                            && source.scalar(QStringLiteral("PRAGMA user_version")).toNumber() == db::foldingVersion();
    const QString check =
        source.scalar(ourIndexes ? QStringLiteral("PRAGMA integrity_check") : QStringLiteral("PRAGMA quick_check"))
            .toText();
    if (check != u"ok")
        return std::nullopt;
    const loftformat::Layout layout = loftformat::layoutOf(source);
    if (layout == loftformat::Layout::Current)
        return layout;
    if (layout == loftformat::Layout::Earlier && sys::fileExists(programFolder, loftformat::kInstaller))
        return layout;
    return std::nullopt;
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

    // The backup is copied beside the database and the copy checked, before anything is
    // replaced; the backup itself is only read.
    const QString stage = sys::stagingPath(target);
    if (QString error; !copyDatabaseFile(backupFile, stage, &error)) {
        db::removeDatabaseFiles(stage);
        outcome.error = error;
        return outcome;
    }
    loftformat::Layout layout = loftformat::Layout::Unknown;
    try {
        // Opening it completes a write the backup's journal or log holds, and leaves it in the
        // loft's journal mode.
        auto staged = db::Database::open(stage, false, db::Database::Check::WhenAccepted);
        const std::optional<loftformat::Layout> usable = usableLayout(*staged, QFileInfo(datosFolder).absolutePath());
        if (!usable) {
            staged.reset();
            db::removeDatabaseFiles(stage);
            outcome.result = RestoreOutcome::NotABackup;
            return outcome;
        }
        layout = *usable;
    } catch (const db::Error& e) {
        db::removeDatabaseFiles(stage);
        outcome.error = e.message();
        // A file SQLite cannot read as a database is no backup at all.
        if (e.cause() == db::Error::Cause::Damaged)
            outcome.result = RestoreOutcome::NotABackup;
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
        db::removeDatabaseFiles(stage);
        outcome.result = RestoreOutcome::InUse;
        return outcome;
    }

    QString safety;
    try {
        if (hadFile) {
            safety = nextSafetyCopy(datosFolder, QFileInfo(current).fileName());
            if (!keepAs(current, safety))
                throw db::Error(QStringLiteral("cannot keep the current database as %1").arg(safety));
            QFile::setPermissions(stage, QFile::permissions(current));
        }
        QString error;
        if (!sys::replaceFile(stage, target, &error))
            throw db::Error(QStringLiteral("cannot replace %1: %2").arg(target, error));
        if (wasOpen && layout == loftformat::Layout::Current) {
            try {
                v.dbPalomar = openMain(target);
                v.dbConfig = v.dbPalomar;
            } catch (const db::Error&) {
                // The restored file cannot be used: the kept one goes back in its place.
                v.dbPalomar.reset();
                if (hadFile && keepAs(safety, stage))
                    sys::replaceFile(stage, target);
                throw;
            }
        }
    } catch (const db::Error& e) {
        db::removeDatabaseFiles(stage);
        outcome.error = e.message();
        try {
            reopenOld();
        } catch (const db::Error&) {
        }
        return outcome;
    }

    // The oldest safety copies go once there are more than a few.
    if (hadFile) {
        auto copies = safetyCopies(datosFolder, QFileInfo(current).fileName());
        while (int(copies.size()) > kSafetyCopies) {
            QFile::remove(copies.begin()->second);
            copies.erase(copies.begin());
        }
    }
    outcome.result = RestoreOutcome::Restored;
    outcome.needsUpdate = layout == loftformat::Layout::Earlier;
    // The loft open again takes its rings as the start gives them; a failure leaves the
    // restored loft whole, and the next start tries again.
    if (v.dbPalomar) {
        try {
            outcome.ringsTold = common::sharedRingsMessage(common::keepRingsTrimmed(*v.dbPalomar),
                                                          QDir(datosFolder).filePath(QString::fromUtf16(common::kRingsToMendFile)));
        } catch (const db::Error&) {
            outcome.ringsTold = common::ringsNotTrimmedMessage();
        }
    }
    return outcome;
}

}  // namespace exchange
