// The start-up of the main program: the main window's load, run before the window is shown.

#include "common/variables.h"
#include "loftformat/loftformat.h"
#include "platform/db/database.h"
#include "platform/sys/filelock.h"
#include "platform/sys/sys.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form.h"
#include "platform/ui/msgbox.h"
#include "shell/Clavef.h"
#include "shell/Comprobacion.h"
#include "shell/MDIPalomas.h"
#include "common/configrecord.h"
#include "common/pigeons.h"
#include "shell/startupsteps.h"
#include "common/nodatabase.h"
#include "platform/ui/kit.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {

const QString kMainDatabase = QStringLiteral("Palomar.mdb");

QString datosFolder()
{
    return common::vars().wruta + QStringLiteral("/Datos");
}

void aviso(const QString& text, ui::MsgIcon icon = ui::MsgIcon::Exclamation)
{
    ui::msgBox(text, ui::MsgButtons::Ok, icon, QStringLiteral("Aviso"));
}

// What keeps the database from being used, told as the user can act on it: only a file that is
// not a database, or a damaged one, calls for a backup copy.
void unusableDatabase(const db::Error& error)
{
    switch (error.cause()) {
    case db::Error::Cause::Damaged:
        aviso(QStringLiteral("La Base de Datos Palomar no se puede abrir. Restaure una Copia de Seguridad."));
        return;
    case db::Error::Cause::Other:
        aviso(QStringLiteral("La Base de Datos Palomar no se puede leer. Compruebe que el archivo Palomar.mdb y "
                             "la carpeta Datos se pueden leer y vuelva a abrir el programa."));
        return;
    case db::Error::Cause::ReadOnly:
    case db::Error::Cause::FolderReadOnly:
    case db::Error::Cause::Locked:
    case db::Error::Cause::DiskFull:
    case db::Error::Cause::Replaced:
        // The same words every save uses for these causes.
        aviso(ui::dataFailureCause(error.cause(), sys::findFile(datosFolder(), kMainDatabase),
                                   ui::DataMoment::Opening));
        return;
    }
}

void missingTable(const QString& table)
{
    aviso(QStringLiteral("A la Base de Datos Palomar le falta la tabla %1. Restaure una Copia de Seguridad.")
              .arg(table));
}

// Removes what a finished update leaves in the program folder. While the update's mark says it
// has not finished, the installer stays: with the loft's backup in QMTemp/ it is the way back.
void deleteLeftovers()
{
    if (QFileInfo::exists(loftformat::updatePendingMark(common::vars().wruta)))
        return;
    for (const char* name : {"Palomarxx.mdb", "Carvolin"}) {
        const QString path = sys::findFile(common::vars().wruta, QString::fromLatin1(name));
        if (sys::fileExists(common::vars().wruta, QString::fromLatin1(name)))
            sys::deleteFile(path);
    }
}

}  // namespace

std::unique_ptr<sys::FileLock> shell::holdLoft(const QString& programFolder)
{
    const QString datos = programFolder + QStringLiteral("/Datos");
    auto lock = std::make_unique<sys::FileLock>(datos + QStringLiteral("/.Tarvelin.lock"));
    if (lock->lock() != sys::FileLock::Outcome::Taken)
        return lock;
    aviso(QStringLiteral("El programa ya está abierto con los Datos de la carpeta %1. Siga en esa ventana: dos "
                         "copias a la vez borrarían lo que graba la otra.")
              .arg(QDir::toNativeSeparators(datos)));
    return nullptr;
}

bool MDIPalomas::arranque()
{
    common::Variables& v = common::vars();
    v.wruta = sys::programFolder();

    // Any screen but one 800 pixels wide shows the cover picture, when it can be read.
    if (sys::screenWidth() != 800) {
        const QImage cover(sys::findFile(v.wruta, QStringLiteral("Portada1024.bmp")));
        if (!cover.isNull())
            setBackground(cover);
    }

    v.wayuda = false;

    // What a restore or an update cut off (a power cut, a closed window) left half made; what
    // an installer at work is making is not (it holds its lock). The installer waits for the
    // moment this takes.
    sys::FileLock installer(loftformat::installerLock(v.wruta));
    if (installer.lock(0, true) != sys::FileLock::Outcome::Taken)
        for (const QString& folder : {datosFolder(), loftformat::tempFolder(v.wruta), v.wruta})
            sys::removeStaging(folder);
    installer.unlock();

    if (sys::fileExists(datosFolder(), kMainDatabase)) {
        switch (probeLayout()) {
        case Probe::End:
            return false;
        case Probe::NoDatabase:
            sinBaseDatos();
            return true;
        case Probe::Go:
            break;
        }
    }

    if (!sys::fileExists(datosFolder(), kMainDatabase)) {
        aviso(common::kDatabaseDeleted, ui::MsgIcon::Information);
        sinBaseDatos();
        return true;
    }

    if (!openDatabases()) {
        sinBaseDatos();
        return true;
    }
    m_stm1 = kMainDatabase;
    refreshFromData();
    return askPassword();
}

MDIPalomas::Probe MDIPalomas::probeLayout()
{
    common::Variables& v = common::vars();
    v.wrutab = v.wruta + u'/';
    try {
        // Written (its indexes rebuilt) only once the checks below accept it.
        v.dbPalomar = db::Database::open(sys::findFile(datosFolder(), kMainDatabase), false,
                                         db::Database::Check::WhenAccepted);
        if (!v.dbPalomar->hasTable(QStringLiteral("Palomas"))) {
            missingTable(QStringLiteral("Palomas"));
            return Probe::NoDatabase;
        }
        v.wcampo = shell::layoutMark(*v.dbPalomar);
    } catch (const db::Error& e) {
        unusableDatabase(e);
        return Probe::NoDatabase;
    }

    if (v.wcampo == u"paisp") {
        deleteLeftovers();
        return Probe::Go;
    }

    // The earlier layout: the update installer replaces the database, so this program lets go
    // of it first and ends once the installer runs.
    if (ui::msgBox(QStringLiteral("Hay una Version nueva Deseas Actualizarla "), ui::MsgButtons::YesNo,
                   ui::MsgIcon::None, QStringLiteral("Aviso"))
        == ui::MsgResult::Yes) {
        v.dbPalomar.reset();
        if (ui::startProgram(sys::findFile(v.wruta, QStringLiteral("Carvolin"))))
            return Probe::End;
        ui::msgBox(QStringLiteral("Error"));
    }
    return Probe::Go;
}

bool MDIPalomas::openDatabases()
{
    common::Variables& v = common::vars();
    v.wdatos = v.wruta + QStringLiteral("/Datos/");
    v.wrutab = v.wruta + u'/';
    // The long checks show how far they have gone, in one window that shows only when one of
    // them has work to do.
    auto checks = std::make_unique<Comprobacion::WhileChecking>(this);
    const auto checking = [&checks](long long done, long long total) { checks->avance(done, total); };
    try {
        if (!v.dbPalomar)
            v.dbPalomar = db::Database::open(sys::findFile(datosFolder(), kMainDatabase), false,
                                             db::Database::Check::WhenAccepted);
        v.dbConfig = v.dbPalomar;
        const QString missing = shell::missingStartupTable(*v.dbPalomar);
        if (!missing.isEmpty()) {
            missingTable(missing);
            return false;
        }
        // Only a file changed by another program needs its indexes rebuilt; the user sees why
        // the start takes longer.
        v.dbPalomar->acceptFile(checking);
    } catch (const db::Error& e) {
        checks.reset();
        unusableDatabase(e);
        return false;
    }

    // Older lofts hold rings with blanks around them, which every look-up would take for
    // another ring.
    QString ringsTold;
    ui::MsgIcon ringsIcon = ui::MsgIcon::Information;
    try {
        ringsTold = common::sharedRingsMessage(common::keepRingsTrimmed(*v.dbPalomar, checking),
                                               datosFolder() + u'/' + QString::fromUtf16(common::kRingsToMendFile));
    } catch (const db::Error&) {
        ringsTold = common::ringsNotTrimmedMessage();
        ringsIcon = ui::MsgIcon::Exclamation;
    }
    // The message comes once the checking window is gone.
    checks.reset();
    if (!ringsTold.isEmpty())
        aviso(ringsTold, ringsIcon);

    try {
        if (const QString told = shell::pointsPassMessage(shell::refreshReleasePoints(*v.dbPalomar)); !told.isEmpty())
            aviso(told, ui::MsgIcon::Information);
    } catch (const db::Error&) {
        aviso(QStringLiteral("No se han podido calcular las distancias de los Puntos de Suelta; "
                             "quedan las que tenían."));
    }

    openSunTable();
    return true;
}

void MDIPalomas::openSunTable()
{
    const QString name = QStringLiteral("ortoocaso.mdb");
    if (!sys::fileExists(datosFolder(), name))
        return;
    try {
        auto orto = db::Database::open(sys::findFile(datosFolder(), name));
        if (!orto->hasTable(QStringLiteral("ortoocaso")))
            throw db::Error(QStringLiteral("sin tabla ortoocaso"));
        common::vars().dbOrto = orto;
    } catch (const db::Error&) {
        aviso(QStringLiteral("La tabla de Orto y Ocaso (ortoocaso.mdb) no se puede leer: "
                             "las horas de orto y ocaso no estarán disponibles."));
    }
}

bool MDIPalomas::askPassword()
{
    common::Variables& v = common::vars();
    if (!readPassword())
        return false;
    if (v.wclaveprog.isEmpty())
        return true;
    v.wform.clear();
    v.wcontrol.clear();
    Clavef* prompt = ui::load<Clavef>(this);
    ui::showModal(prompt);
    // Only the right password goes on: a prompt closed any other way ends the program.
    return v.wform == u"Clavef" && v.wcontrol == u"Command1" && v.wintentos <= 3;
}

bool MDIPalomas::readPassword()
{
    common::Variables& v = common::vars();
    v.wclaveprog.clear();
    try {
        db::Recordset config = common::openConfig();
        if (!config.eof())
            v.wclaveprog = config.field(QStringLiteral("confclave")).toText();
        return true;
    } catch (const db::Error&) {
        ui::msgBox(QStringLiteral("No se puede leer la clave de la aplicación en la Base de Datos Palomar. "
                                  "El programa se cerrará."),
                   ui::MsgButtons::Ok, ui::MsgIcon::Critical, QStringLiteral("Aviso"));
        return false;
    }
}
