/*
 * Gives a test its own program folder: a temporary directory with a Datos subfolder holding copies
 * of the shipped databases, registered as the program folder; open then loads those copies into
 * the shared variables as start-up does.
 */
#include "support/program_folder.h"

#include "common/variables.h"
#include "platform/sys/sys.h"

#include <QDir>
#include <QFile>

namespace testsupport {

namespace {

void copyShipped(const QString& name, const QString& target)
{
    const QString source = QStringLiteral(TEST_SHIPPED_DIR "/") + name;
    // QFile::copy does not overwrite, so an existing target is removed first.
    QFile::remove(target);
    if (!QFile::copy(source, target))
        throw std::runtime_error("cannot copy the shipped database " + name.toStdString());
    // Owner read and write, so the copy is writable whatever mode the source file had.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace

ProgramFolder::ProgramFolder(Databases databases)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("Datos"));
    // None leaves Datos empty, PalomarOnly copies Palomar.mdb, and Both adds ortoocaso.mdb.
    if (databases != None)
        copyShipped(QStringLiteral("Palomar.mdb"), datos() + QStringLiteral("/Palomar.mdb"));
    if (databases == Both)
        copyShipped(QStringLiteral("ortoocaso.mdb"), datos() + QStringLiteral("/ortoocaso.mdb"));
    sys::setProgramFolder(m_dir.path());
}

std::shared_ptr<db::Database> ProgramFolder::open()
{
    common::Variables& v = common::vars();
    v.wruta = path();
    v.wrutab = path() + u'/';
    v.wdatos = datos() + u'/';
    v.dbPalomar = db::Database::open(datos() + QStringLiteral("/Palomar.mdb"));
    v.dbConfig = v.dbPalomar;
    const QString orto = datos() + QStringLiteral("/ortoocaso.mdb");
    if (QFile::exists(orto))
        v.dbOrto = db::Database::open(orto);
    return v.dbPalomar;
}

std::shared_ptr<db::Database> freshPalomar(const QString& path)
{
    copyShipped(QStringLiteral("Palomar.mdb"), path);
    return db::Database::open(path);
}

}  // namespace testsupport
