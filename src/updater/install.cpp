#include "updater/install.h"

#include "loftformat/loftformat.h"
#include "platform/db/database.h"
#include "platform/sys/filelock.h"
#include "platform/sys/sys.h"
#include "platform/ui/application.h"
#include "platform/ui/msgbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace updater {

namespace {

const QString kDatabase = QStringLiteral("Palomar.mdb");
const QString kProgram = QStringLiteral("Tarvelin");
// Beside the copy of the old loft: the closing warning with every list whole.
const QString kWholeListFile = QStringLiteral("Actualizacion - lista entera.txt");

// The share of the update (out of 1000) done after each step.
constexpr int kAfterBackup = 30;
constexpr int kAfterProgramBackup = 60;
constexpr int kAfterRows = 850;
constexpr int kAfterIndexes = 920;
constexpr int kAfterCheck = 970;
constexpr int kWhole = 1000;

// How long an installer waits for another to let go of the lock: the main program's start-up
// holds it for a moment while it clears what a cut-off update left.
constexpr int kLockWaitMs = 1000;

void aviso(const QString& text, ui::MsgIcon icon = ui::MsgIcon::Exclamation)
{
    ui::msgBox(text, ui::MsgButtons::Ok, icon, QStringLiteral("Aviso"));
}

// The copy-failure message; name is "" when the look-up found no file, why (when known) the
// cause as the copy gave it.
void copyFailed(const QString& name, QString why = {})
{
    if (!why.isEmpty())
        why[0] = why[0].toLower();
    ui::msgBox(QStringLiteral("Copia de ") + name + QStringLiteral(" incorrecta")
               + (why.isEmpty() ? QString() : QStringLiteral(": ") + why));
}

// why, when given, says what stopped it.
void nothingChanged(const QString& why = {})
{
    aviso(QStringLiteral("La Actualizacion se ha detenido. Los Datos no se han modificado.")
          + (why.isEmpty() ? QString() : u'\n' + why));
}

// The name of the file in folder as the folder holds it, "" when there is none.
QString lookUp(const QString& folder, const QString& name)
{
    return sys::fileExists(folder, name) ? QFileInfo(sys::findFile(folder, name)).fileName() : QString();
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A file copied under a staging name and renamed into place: a cut-off copy leaves only a
// staging file, which the next start removes.
bool copyWhole(const QString& source, const QString& target, QString* why)
{
    const QString stage = sys::stagingPath(target);
    if (!sys::copyFile(source, stage, why))
        return false;
    if (sys::replaceFile(stage, target))
        return true;
    QFile::remove(stage);
    return false;
}

// What made a write fail, in the words every save uses (a full disk, a read-only folder, a file
// held by another program); "" for another cause. file names the database the words speak of.
QString causeOf(const db::Error& error, const QString& file)
{
    qWarning("Update: %s", error.what());
    return ui::dataFailureCause(error.cause(), file, ui::DataMoment::Working);
}

// A failure of the new database's making, as a sentence in the user's words.
QString reason(const db::Error& error, const QString& loft)
{
    if (dynamic_cast<const Refusal*>(&error))
        return error.message() + u'.';
    if (const QString cause = causeOf(error, loft); !cause.isEmpty())
        return cause;
    if (error.cause() == db::Error::Cause::Damaged)
        return QStringLiteral("La Base de Datos anterior está dañada.");
    return QStringLiteral("No se ha podido escribir la nueva Base de Datos.");
}

// A new file beside the loft, under a name no other file has: each build has one of its own.
// Throws db::Error, with a full disk or a read-only folder as its cause.
QString newStage(const QString& loft)
{
    QByteArray path = QFile::encodeName(sys::stagingPath(loft) + QStringLiteral(".XXXXXX"));
    const int file = ::mkostemp(path.data(), O_CLOEXEC);
    if (file < 0) {
        const int code = errno;
        using Cause = db::Error::Cause;
        const Cause cause = code == EACCES || code == EPERM || code == EROFS ? Cause::FolderReadOnly
                            : code == ENOSPC || code == EDQUOT               ? Cause::DiskFull
                                                                             : Cause::Other;
        throw db::Error(
            QStringLiteral("Making a file beside %1: %2").arg(loft, QString::fromLocal8Bit(std::strerror(code))),
            cause, loft);
    }
    ::close(file);
    return QFile::decodeName(path);
}

// What an installer cut off (a kill, a power cut) left half made: in QMTemp/ the copies being
// made (under a staging name, or, by earlier installers, under the data store's temporary
// name for a copy and its journal); beside the loft the new databases being built. Runs only
// while this installer holds the lock.
void removeHalfMade(const QString& temp, const QString& datos, const QString& dbName)
{
    // Six characters that make a temporary name unique.
    const QString unique = QStringLiteral(".") + QString(6, u'?');
    const QDir backups(temp);
    const QStringList copies{QStringLiteral(".~*"), QStringLiteral("..~*"), QStringLiteral(".*") + unique,
                             QStringLiteral(".*") + unique + QStringLiteral("-journal")};
    for (const QString& name : backups.entryList(copies, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(backups.filePath(name));
    const QDir data(datos);
    const QString stage = QStringLiteral(".~") + dbName + unique;
    for (const QString& name :
         data.entryList({stage, stage + QStringLiteral("-journal"), u'.' + stage + QStringLiteral(".cierre")},
                        QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(data.filePath(name));
}

// The copies an earlier attempt of the update kept in QMTemp/: a later attempt on the same
// loft, or with the same main program, uses them again instead of adding copies.
struct Kept {
    QString loft;          // the copy of the loft (its name in QMTemp/)
    QByteArray loftState;  // the loft's state when it was copied (db::WriteHold::state)
    QString program;       // the copy of the main program
};

QString keptRecord(const QString& temp)
{
    return temp + QStringLiteral("/copias-de-la-actualizacion");
}

Kept readKept(const QString& temp)
{
    Kept kept;
    QFile file(keptRecord(temp));
    if (!file.open(QIODevice::ReadOnly))
        return kept;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        const qsizetype blank = line.indexOf(' ');
        const QByteArray key = line.left(blank);
        const QByteArray value = blank < 0 ? QByteArray() : line.mid(blank + 1);
        if (key == "palomar")
            kept.loft = QString::fromUtf8(value);
        else if (key == "estado")
            kept.loftState = value;
        else if (key == "programa")
            kept.program = QString::fromUtf8(value);
    }
    return kept;
}

// Written whole or not at all; a record that cannot be written only costs a copy next time.
void writeKept(const QString& temp, const Kept& kept)
{
    QSaveFile file(keptRecord(temp));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("palomar " + kept.loft.toUtf8() + "\nestado " + kept.loftState + "\nprograma " + kept.program.toUtf8()
               + '\n');
    file.commit();
}

bool sameBytes(const QString& one, const QString& other)
{
    QFile a(one), b(other);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    while (!a.atEnd())
        if (a.read(1 << 20) != b.read(1 << 20))
            return false;
    return true;
}

// The copy of the loft, held unwritten while it is made: the copy kept by an earlier attempt
// when the loft has not changed since, else a new copy under a name no earlier copy has.
// Returns its path and the loft's state. Throws db::Error.
std::pair<QString, QByteArray> backUpLoft(db::Database& current, const QString& loft, const QString& temp,
                                          Kept& kept)
{
    const db::WriteHold hold(loft);
    const QByteArray state = hold.state();
    if (!kept.loft.isEmpty() && kept.loftState == state && QFileInfo::exists(temp + u'/' + kept.loft))
        return {temp + u'/' + kept.loft, state};
    const QString backup = temp + u'/' + freeName(temp, QFileInfo(loft).fileName());
    const QString stage = sys::stagingPath(backup);
    current.backupTo(stage);
    // Recorded before the copy takes its name: a record never names another file.
    kept.loft = QFileInfo(backup).fileName();
    kept.loftState = state;
    writeKept(temp, kept);
    QString error;
    if (!sys::replaceFile(stage, backup, &error))
        throw db::Error(QStringLiteral("Rename %1: %2").arg(stage, error));
    return {backup, state};
}

// The copy of the main program: the one kept by an earlier attempt when it holds the same
// bytes, else a new one. False when it could not be made.
bool backUpProgram(const QString& program, const QString& temp, Kept& kept, QString* why)
{
    if (!kept.program.isEmpty() && sameBytes(program, temp + u'/' + kept.program))
        return true;
    kept.program = freeName(temp, QFileInfo(program).fileName());
    writeKept(temp, kept);
    return copyWhole(program, temp + u'/' + kept.program, why);
}

// The new main program laid from the update's folder, when the update brings one (an
// installed folder has it already). False when it could not be laid; the user is told.
bool layProgram(const QString& programFolder)
{
    const QString nueva = newVersionFolder(programFolder);
    if (!sys::folderExists(nueva))
        return true;
    const QString program = lookUp(nueva, kProgram);
    QString why;
    if (!program.isEmpty() && copyWhole(nueva + u'/' + program, programFolder + u'/' + program, &why))
        return true;
    copyFailed(program, why);
    return false;
}

// The last step of an update whose new loft is in place: the new program, then the mark gone.
bool finishUpdate(const QString& programFolder)
{
    const bool laid = layProgram(programFolder);
    QFile::remove(loftformat::updatePendingMark(programFolder));
    return laid;
}

// The rows carried without their date, each by its key (nameless for an empty one) and what it
// held, cut short: "0103", "05-1 (20050312)".
QStringList undatedNames(const std::vector<Undated>& rows, const QString& nameless)
{
    constexpr int kHeld = 20;
    QStringList names;
    for (const Undated& row : rows) {
        QString name = row.key.isEmpty() ? nameless : row.key;
        if (!row.held.isEmpty())
            name += QStringLiteral(" (%1)").arg(row.held.size() > kHeld ? row.held.left(kHeld - 1) + u'…' : row.held);
        names << name;
    }
    return names;
}

// Makes the new database at stage from the backup of the old one and checks it; throws
// db::Error. The connection is closed on return.
MigrationReport buildNewDatabase(const QString& stage, const QString& backupPath, const Progress& progress)
{
    const auto share = [&](int from, int to, int done, int total) {
        if (progress)
            progress(from + (total > 0 ? int((to - from) * (long long)done / total) : to - from), kWhole);
    };
    auto target = db::Database::open(stage, true);
    loftformat::makeTables(*target);
    MigrationReport report = traspaso(backupPath, *target, [&](int done, int total) {
        share(kAfterProgramBackup, kAfterRows, done, total);
    });

    // The indexes once, after the rows: each is one pass over its table.
    {
        db::Transaction indexes(*target);
        loftformat::makeIndexes(*target);
        indexes.commit();
    }
    share(kAfterRows, kAfterIndexes, 1, 1);

    const QString check = target->scalar(QStringLiteral("PRAGMA integrity_check")).toText();
    if (check != u"ok") {
        qWarning("Update: integrity check: %s", qUtf8Printable(check));
        throw Refusal(QStringLiteral("La nueva Base de Datos no ha pasado la comprobación de integridad"));
    }
    if (loftformat::layoutOf(*target) != loftformat::Layout::Current)
        throw Refusal(QStringLiteral("La nueva Base de Datos no tiene la estructura de la version actual"));
    share(kAfterIndexes, kAfterCheck, 1, 1);
    return report;
}

}  // namespace

QString datosFolder(const QString& programFolder)
{
    return programFolder + QStringLiteral("/Datos");
}

QString tempFolder(const QString& programFolder)
{
    return loftformat::tempFolder(programFolder);
}

QString newVersionFolder(const QString& programFolder)
{
    return programFolder + QStringLiteral("/QuiromelV3.1");
}

Layout versionTest(const QString& programFolder)
{
    const QString datos = datosFolder(programFolder);
    if (!sys::fileExists(datos, kDatabase))
        return Layout::Missing;
    try {
        auto database = db::Database::openReadOnly(sys::findFile(datos, kDatabase));
        return isCurrentLayout(*database) ? Layout::Current : Layout::Earlier;
    } catch (const db::Error&) {
        return Layout::Unreadable;
    }
}

QString freeName(const QString& folder, const QString& name)
{
    if (!sys::fileExists(folder, name))
        return name;
    const QFileInfo info(name);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int n = 2;; ++n) {
        const QString candidate = info.completeBaseName() + QStringLiteral(" (%1)").arg(n) + suffix;
        if (!sys::fileExists(folder, candidate))
            return candidate;
    }
}

namespace {

// The closing warning, each list whole or cut to its first names (sys::someOf).
QString closingReport(const MigrationReport& report, bool programBackedUp, bool programCopied,
                      const QString& backupPath, bool whole)
{
    const auto someOf = [whole](const QStringList& names) {
        return whole ? names.join(QStringLiteral(", ")) : sys::someOf(names);
    };
    QStringList lines;
    if (const int skipped = report.skipped(); skipped > 0) {
        QStringList tables;
        for (const CopyCount& c : report.copies)
            if (c.skipped > 0)
                tables << QStringLiteral("%1: %2").arg(c.table, c.refused.isEmpty() ? QString::number(c.skipped)
                                                                                    : someOf(c.refused));
        const QString where = tables.join(QStringLiteral("; "));
        lines << (skipped == 1 ? QStringLiteral("La Actualizacion se ha realizado, pero 1 registro de la Base de "
                                                "Datos anterior no se ha podido pasar (%1).")
                                     .arg(where)
                               : QStringLiteral("La Actualizacion se ha realizado, pero %1 registros de la Base de "
                                                "Datos anterior no se han podido pasar (%2).")
                                     .arg(skipped)
                                     .arg(where));
    }
    for (const CopyCount& c : report.copies) {
        if (c.undated.empty())
            continue;
        if (lines.isEmpty())
            lines << QStringLiteral("La Actualizacion se ha realizado.");
        const bool one = c.undated.size() == 1;
        // Where the user gives each its date: a race in the races window's list of the races
        // without a date, a pigeon on its card.
        if (c.table == u"Concurso")
            lines << (one ? QStringLiteral("El concurso %1 no tenía una fecha de suelta válida y se ha pasado sin "
                                           "fecha: %2 y póngasela.")
                          : QStringLiteral("Los concursos %1 no tenían una fecha de suelta válida y se han pasado "
                                           "sin fecha: %2 y póngasela a cada uno."))
                         .arg(someOf(undatedNames(c.undated, QStringLiteral("(sin código)"))),
                              loftformat::undatedRaceAdvice());
        else
            lines << (one ? QStringLiteral("La fecha de nacimiento de la paloma %1 no se ha podido leer y se ha "
                                           "dejado vacía: póngasela en su ficha de Mantenimiento de Palomas.")
                          : QStringLiteral("Las fechas de nacimiento de las palomas %1 no se han podido leer y se "
                                           "han dejado vacías: póngaselas en sus fichas de Mantenimiento de Palomas."))
                         .arg(someOf(undatedNames(c.undated, QStringLiteral("(sin anilla)"))));
    }
    if (!programBackedUp)
        lines << QStringLiteral("No se ha podido guardar una copia del programa anterior.");
    if (!programCopied)
        lines << QStringLiteral("Los Datos se han actualizado, pero el programa nuevo no se ha podido copiar.");
    if (lines.isEmpty())
        return QString();
    lines << QStringLiteral("La Base de Datos anterior se guarda en %1").arg(shown(backupPath));
    return lines.join(u'\n');
}

}  // namespace

QString closingWarning(const MigrationReport& report, bool programBackedUp, bool programCopied,
                       const QString& backupPath, const QString& wholeList)
{
    return sys::withWholeList(closingReport(report, programBackedUp, programCopied, backupPath, false),
                              closingReport(report, programBackedUp, programCopied, backupPath, true),
                              wholeList);
}

UpdateResult runUpdate(const QString& programFolder, const Progress& progress)
{
    const QString datos = datosFolder(programFolder);
    const QString temp = tempFolder(programFolder);
    const auto reach = [&](int share) {
        if (progress)
            progress(share, kWhole);
    };

    // One installer at a time. Where no lock can be made (no Datos/, a read-only one) the
    // update stops at its look-up or at its first write, and says why there.
    sys::FileLock lock(loftformat::installerLock(programFolder));
    if (lock.lock(kLockWaitMs) == sys::FileLock::Outcome::Taken) {
        aviso(QStringLiteral("Ya hay otra Actualizacion en marcha en esta carpeta. Espere a que termine."));
        return UpdateResult::Stopped;
    }

    const QString dbName = lookUp(datos, kDatabase);
    if (dbName.isEmpty())
        return UpdateResult::Stopped;
    const QString loft = datos + u'/' + dbName;

    // The installed database is only read: its backup and the migration's source is its copy.
    std::shared_ptr<db::Database> current;
    try {
        current = db::Database::openReadOnly(loft);
        if (isCurrentLayout(*current)) {
            current.reset();
            if (QFileInfo::exists(loftformat::updatePendingMark(programFolder)))
                finishUpdate(programFolder);
            return UpdateResult::UpToDate;
        }
    } catch (const db::Error&) {
        aviso(QStringLiteral("La Base de Datos %1 no se puede abrir.").arg(shown(loft)));
        nothingChanged();
        return UpdateResult::Stopped;
    }
    reach(0);

    if (!sys::makeFolder(temp)) {
        aviso(QStringLiteral("No se puede crear la carpeta %1").arg(shown(temp)));
        nothingChanged();
        return UpdateResult::Stopped;
    }
    removeHalfMade(temp, datos, dbName);
    Kept kept = readKept(temp);

    // The backup of the database; the loft must stay as it is now until the new one takes its
    // place, or what was written meanwhile would be lost.
    QString backupPath;
    QByteArray loftState;
    const QString mark = loftformat::updatePendingMark(programFolder);
    try {
        std::tie(backupPath, loftState) = backUpLoft(*current, loft, temp, kept);
        current.reset();
        // From here until the end the way back stays open: the main program keeps the installer.
        QFile pending(mark);
        if (!pending.open(QIODevice::WriteOnly) || pending.write(QFileInfo(backupPath).fileName().toUtf8()) < 0)
            throw db::Error(QStringLiteral("No se puede escribir %1").arg(mark));
    } catch (const db::Error& failure) {
        QFile::remove(mark);
        copyFailed(dbName);
        nothingChanged(causeOf(failure, temp + u'/' + dbName));
        return UpdateResult::Stopped;
    }
    reach(kAfterBackup);

    // The backup of the main program; its failure does not stop the update.
    bool programBackedUp = true;
    if (const QString program = lookUp(programFolder, kProgram); !program.isEmpty()) {
        if (QString why; !backUpProgram(programFolder + u'/' + program, temp, kept, &why)) {
            copyFailed(program, why);
            programBackedUp = false;
        }
    }
    reach(kAfterProgramBackup);

    // The new database is made beside the loft and takes its place only once it is whole and
    // checked, and only over the loft that was backed up.
    QString stage;
    MigrationReport report;
    bool changed = false;
    try {
        stage = newStage(loft);
        report = buildNewDatabase(stage, backupPath, progress);
        QFile::setPermissions(stage, QFile::permissions(loft));
        // Nobody writes the loft from the comparison to the rename.
        const db::WriteHold hold(loft);
        changed = hold.state() != loftState;
        QString error;
        if (!changed && !sys::replaceFile(stage, loft, &error))
            throw db::Error(QStringLiteral("Rename %1: %2").arg(stage, error));
    } catch (const db::Error& failure) {
        const QString why = reason(failure, loft);
        if (!stage.isEmpty())
            db::removeDatabaseFiles(stage);
        QFile::remove(mark);
        aviso(QStringLiteral("La Actualizacion no se ha podido completar. Los Datos no se han modificado; la copia "
                             "de la Base de Datos se guarda en %1\n%2")
                  .arg(shown(backupPath), why),
              ui::MsgIcon::Critical);
        return UpdateResult::Stopped;
    }
    db::removeDatabaseFiles(stage);
    if (changed) {
        QFile::remove(mark);
        aviso(QStringLiteral("La Base de Datos ha cambiado durante la Actualizacion: el programa abierto ha grabado "
                             "en ella. Los Datos se quedan como están, con lo grabado. Cierre el programa y vuelva a "
                             "hacer la Actualizacion."));
        return UpdateResult::Stopped;
    }
    reach(kAfterCheck + (kWhole - kAfterCheck) / 2);

    const bool programCopied = finishUpdate(programFolder);
    reach(kWhole);

    const QString warning = closingWarning(report, programBackedUp, programCopied, backupPath,
                                           QFileInfo(backupPath).dir().filePath(kWholeListFile));
    if (warning.isEmpty())
        aviso(QStringLiteral("La Actualizacion se ha realizado con exito"), ui::MsgIcon::Information);
    else
        aviso(warning);
    return UpdateResult::Done;
}

void finishCutOffUpdate(const QString& programFolder)
{
    const QString mark = loftformat::updatePendingMark(programFolder);
    if (!QFileInfo::exists(mark))
        return;
    sys::FileLock lock(loftformat::installerLock(programFolder));
    if (lock.lock() != sys::FileLock::Outcome::Taken && QFileInfo::exists(mark)
        && versionTest(programFolder) == Layout::Current)
        finishUpdate(programFolder);
}

}  // namespace updater
