#include "updater/install.h"

#include "loftformat/loftformat.h"
#include "platform/sys/sys.h"
#include "platform/ui/application.h"
#include "platform/ui/msgbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace updater {

namespace {

const QString kDatabase = QStringLiteral("Palomar.mdb");
const QString kProgram = QStringLiteral("Tarvelin");

// The share of the update (out of 1000) done after each step.
constexpr int kAfterBackup = 30;
constexpr int kAfterProgramBackup = 60;
constexpr int kAfterRows = 850;
constexpr int kAfterIndexes = 920;
constexpr int kAfterCheck = 970;
constexpr int kWhole = 1000;

void aviso(const QString& text, ui::MsgIcon icon = ui::MsgIcon::Exclamation)
{
    ui::msgBox(text, ui::MsgButtons::Ok, icon, QStringLiteral("Aviso"));
}

// The copy-failure message; name is "" when the look-up found no file.
void copyFailed(const QString& name)
{
    ui::msgBox(QStringLiteral("Copia de ") + name + QStringLiteral(" incorrecta"));
}

void nothingChanged()
{
    aviso(QStringLiteral("La Actualizacion se ha detenido. Los Datos no se han modificado."));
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
bool copyWhole(const QString& source, const QString& target)
{
    const QString stage = sys::stagingPath(target);
    if (!sys::copyFile(source, stage))
        return false;
    if (sys::replaceFile(stage, target))
        return true;
    QFile::remove(stage);
    return false;
}

// A failure of the new database's making, as a sentence in the user's words: a full disk, a
// read-only folder or a file held by another program in the words every save uses.
QString reason(const db::Error& error, const QString& loft)
{
    QString text;
    if (dynamic_cast<const Refusal*>(&error)) {
        text = error.message() + u'.';
    } else {
        qWarning("Update: %s", error.what());
        text = ui::dataFailureCause(error.cause(), loft, ui::DataMoment::Working);
        if (text.isEmpty())
            text = error.cause() == db::Error::Cause::Damaged
                       ? QStringLiteral("La Base de Datos anterior está dañada.")
                       : QStringLiteral("No se ha podido escribir la nueva Base de Datos.");
    }
    return text;
}

// At most a few names, then how many more.
QString someOf(const QStringList& names, int most)
{
    QStringList shownNames = names.mid(0, most);
    for (QString& n : shownNames)
        if (n.isEmpty())
            n = QStringLiteral("(sin código)");
    QString text = shownNames.join(QStringLiteral(", "));
    if (names.size() > most)
        text += QStringLiteral(" y %1 más").arg(names.size() - most);
    return text;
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

QString closingWarning(const MigrationReport& report, bool programBackedUp, bool programCopied,
                       const QString& backupPath)
{
    QStringList lines;
    if (const int skipped = report.skipped(); skipped > 0) {
        QStringList tables;
        for (const CopyCount& c : report.copies)
            if (c.skipped > 0)
                tables << QStringLiteral("%1: %2").arg(c.table, c.refused.isEmpty() ? QString::number(c.skipped)
                                                                                    : someOf(c.refused, 10));
        const QString where = tables.join(QStringLiteral("; "));
        lines << (skipped == 1 ? QStringLiteral("La Actualizacion se ha realizado, pero 1 registro de la Base de "
                                                "Datos anterior no se ha podido pasar (%1).")
                                     .arg(where)
                               : QStringLiteral("La Actualizacion se ha realizado, pero %1 registros de la Base de "
                                                "Datos anterior no se han podido pasar (%2).")
                                     .arg(skipped)
                                     .arg(where));
    }
    if (const QStringList undated = report.undated(); !undated.isEmpty()) {
        if (lines.isEmpty())
            lines << QStringLiteral("La Actualizacion se ha realizado.");
        lines << (undated.size() == 1
                      ? QStringLiteral("El concurso %1 no tenía una fecha de suelta válida y se ha pasado sin "
                                       "fecha: póngasela en la ventana de Concursos.")
                      : QStringLiteral("Los concursos %1 no tenían una fecha de suelta válida y se han pasado sin "
                                       "fecha: póngasela en la ventana de Concursos."))
                     .arg(someOf(undated, 20));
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

UpdateResult runUpdate(const QString& programFolder, const Progress& progress)
{
    const QString datos = datosFolder(programFolder);
    const QString temp = tempFolder(programFolder);
    const QString nueva = newVersionFolder(programFolder);
    const auto reach = [&](int share) {
        if (progress)
            progress(share, kWhole);
    };

    const QString dbName = lookUp(datos, kDatabase);
    if (dbName.isEmpty())
        return UpdateResult::Stopped;
    const QString loft = datos + u'/' + dbName;

    // The installed database is only read: its backup and the migration's source is its copy.
    std::shared_ptr<db::Database> current;
    try {
        current = db::Database::openReadOnly(loft);
        if (isCurrentLayout(*current))
            return UpdateResult::UpToDate;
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

    // The backup of the database, under a name no earlier backup has.
    const QString backupPath = temp + u'/' + freeName(temp, dbName);
    const QString mark = loftformat::updatePendingMark(programFolder);
    try {
        current->backupTo(backupPath);
        current.reset();
        // From here until the end the way back stays open: the main program keeps the installer.
        QFile pending(mark);
        if (!pending.open(QIODevice::WriteOnly) || pending.write(QFileInfo(backupPath).fileName().toUtf8()) < 0)
            throw db::Error(QStringLiteral("No se puede escribir %1").arg(mark));
    } catch (const db::Error&) {
        QFile::remove(mark);
        copyFailed(dbName);
        nothingChanged();
        return UpdateResult::Stopped;
    }
    reach(kAfterBackup);

    // The backup of the main program; its failure does not stop the update.
    bool programBackedUp = true;
    if (const QString program = lookUp(programFolder, kProgram); !program.isEmpty()) {
        if (!copyWhole(programFolder + u'/' + program, temp + u'/' + freeName(temp, program))) {
            copyFailed(program);
            programBackedUp = false;
        }
    }
    reach(kAfterProgramBackup);

    // The new database is made beside the loft and takes its place only once it is whole and checked.
    const QString stage = sys::stagingPath(loft);
    MigrationReport report;
    try {
        QFile::remove(stage + QStringLiteral("-journal"));
        QFile::remove(stage);
        report = buildNewDatabase(stage, backupPath, progress);
        QFile::setPermissions(stage, QFile::permissions(loft));
        QString error;
        if (!sys::replaceFile(stage, loft, &error))
            throw db::Error(QStringLiteral("Rename %1: %2").arg(stage, error));
    } catch (const db::Error& failure) {
        const QString why = reason(failure, loft);
        QFile::remove(stage);
        sys::removeStaging(datos);
        QFile::remove(mark);
        aviso(QStringLiteral("La Actualizacion no se ha podido completar. Los Datos no se han modificado; la copia "
                             "de la Base de Datos se guarda en %1\n%2")
                  .arg(shown(backupPath), why),
              ui::MsgIcon::Critical);
        return UpdateResult::Stopped;
    }
    sys::removeStaging(datos);
    reach(kAfterCheck + (kWhole - kAfterCheck) / 2);

    // The new main program, when the update brings one; an installed folder has it already.
    bool programCopied = true;
    if (sys::folderExists(nueva)) {
        const QString program = lookUp(nueva, kProgram);
        programCopied = !program.isEmpty() && copyWhole(nueva + u'/' + program, programFolder + u'/' + program);
        if (!programCopied)
            copyFailed(program);
    }
    QFile::remove(mark);
    reach(kWhole);

    const QString warning = closingWarning(report, programBackedUp, programCopied, backupPath);
    if (warning.isEmpty())
        aviso(QStringLiteral("La Actualizacion se ha realizado con exito"), ui::MsgIcon::Information);
    else
        aviso(warning);
    return UpdateResult::Done;
}

}  // namespace updater
