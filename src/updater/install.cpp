#include "updater/install.h"

#include "platform/sys/sys.h"
#include "platform/ui/msgbox.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace updater {

namespace {

// A file loaded into the loft must hold its pigeons' table; the words for one that does not.
const QString kLoftTable = QStringLiteral("Palomas");
const QString kNotABackup = QStringLiteral("El archivo no es una copia de seguridad válida");

const QString kDatabase = QStringLiteral("Palomar.mdb");
const QString kBlank = QStringLiteral("Palomarxx.mdb");
const QString kProgram = QStringLiteral("Tarvelin");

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

}  // namespace

QString datosFolder(const QString& programFolder)
{
    return programFolder + QStringLiteral("/Datos");
}

QString tempFolder(const QString& programFolder)
{
    return programFolder + QStringLiteral("/QMTemp");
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
        auto database = db::Database::open(sys::findFile(datos, kDatabase));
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
                tables << QStringLiteral("%1: %2").arg(c.table).arg(c.skipped);
        const QString where = tables.join(QStringLiteral(", "));
        lines << (skipped == 1 ? QStringLiteral("La Actualizacion se ha realizado, pero 1 registro de la Base de "
                                                "Datos anterior no se ha podido pasar (%1).")
                                     .arg(where)
                               : QStringLiteral("La Actualizacion se ha realizado, pero %1 registros de la Base de "
                                                "Datos anterior no se han podido pasar (%2).")
                                     .arg(skipped)
                                     .arg(where));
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

    const QString dbName = lookUp(datos, kDatabase);
    if (dbName.isEmpty())
        return UpdateResult::Stopped;

    // The one connection to the installed database: its backup, its replacement and the
    // migration all go through it, so no open file is ever overwritten.
    std::shared_ptr<db::Database> current;
    try {
        current = db::Database::open(datos + u'/' + dbName);
        if (isCurrentLayout(*current))
            return UpdateResult::UpToDate;
    } catch (const db::Error&) {
        aviso(QStringLiteral("La Base de Datos %1 no se puede abrir.").arg(shown(datos + u'/' + dbName)));
        nothingChanged();
        return UpdateResult::Stopped;
    }

    if (!sys::makeFolder(temp)) {
        aviso(QStringLiteral("No se puede crear la carpeta %1").arg(shown(temp)));
        nothingChanged();
        return UpdateResult::Stopped;
    }

    // The backup of the database, under a name no earlier backup has.
    const QString backupPath = temp + u'/' + freeName(temp, dbName);
    try {
        current->backupTo(backupPath);
    } catch (const db::Error&) {
        copyFailed(dbName);
        nothingChanged();
        return UpdateResult::Stopped;
    }

    // The backup of the main program; its failure does not stop the update.
    bool programBackedUp = true;
    if (const QString program = lookUp(programFolder, kProgram); !program.isEmpty()) {
        if (!sys::copyFile(programFolder + u'/' + program, temp + u'/' + freeName(temp, program))) {
            copyFailed(program);
            programBackedUp = false;
        }
    }

    // The blank database replaces the installed one only when it is sound and of the current layout.
    const QString blank = lookUp(nueva, kBlank);
    try {
        if (blank.isEmpty())
            throw db::Error(QStringLiteral("no blank database"));
        {
            auto blankDb = db::Database::open(nueva + u'/' + blank);
            if (!isCurrentLayout(*blankDb))
                throw db::Error(QStringLiteral("the blank database has the earlier layout"));
        }
        current->restoreFrom(nueva + u'/' + blank, kLoftTable, kNotABackup);
    } catch (const db::Error&) {
        copyFailed(blank);
        nothingChanged();
        return UpdateResult::Stopped;
    }

    // The new main program, copied under a temporary name and renamed over the old one.
    const QString program = lookUp(nueva, kProgram);
    const bool programCopied =
        !program.isEmpty() && sys::copyFile(nueva + u'/' + program, programFolder + u'/' + program);
    if (!programCopied)
        copyFailed(program);

    MigrationReport report;
    try {
        auto old = db::Database::open(backupPath);
        report = traspaso(*old, *current, progress);
    } catch (const db::Error& failure) {
        try {
            current->restoreFrom(backupPath, kLoftTable, kNotABackup);
        } catch (const db::Error&) {
            aviso(QStringLiteral("La Actualizacion no se ha podido completar (%1) y la Base de Datos anterior no se "
                                 "ha podido reponer. Restaure la copia que se guarda en %2")
                      .arg(failure.message(), shown(backupPath)),
                  ui::MsgIcon::Critical);
            return UpdateResult::Stopped;
        }
        aviso(QStringLiteral("La Actualizacion no se ha podido completar (%1). Se ha repuesto la Base de Datos "
                             "anterior; su copia se guarda en %2")
                  .arg(failure.message(), shown(backupPath)),
              ui::MsgIcon::Critical);
        return UpdateResult::Stopped;
    }

    const QString warning = closingWarning(report, programBackedUp, programCopied, backupPath);
    if (warning.isEmpty())
        aviso(QStringLiteral("La Actualizacion se ha realizado con exito"), ui::MsgIcon::Information);
    else
        aviso(warning);
    return UpdateResult::Done;
}

}  // namespace updater
