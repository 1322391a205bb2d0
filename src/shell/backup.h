#pragma once
// The places and names of the backup copies of the two databases. The restore reads the main
// database back from the same places, so these are the backup format.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace db { class Database; }

namespace shell {

// The destinations offered, in their order: "A:", "C:\Copia", "C:", "D:", "E:", "F:", "G:".
QStringList backupDestinations();

// Where one destination's copies go.
struct BackupTarget {
    QString folder;    // the local folder; "" when a folder copy has no folder typed
    QString mainName;  // the main database's copy
    QString sunName;   // the sun table's copy
    bool drive = false;  // a drive letter's current folder rather than a folder
};

// The target of a destination text and the folder box's text. "C:\Copia" and "C:" copy into
// the folder of the box (a typed "C:\..." is under the home folder; the program's Copia folder
// is a path of its own); a drive letter copies into that drive's folder. The main database
// keeps the name it has in Datos for a folder copy and is "palomar.mdb" on a drive; the sun
// table is "OrtoOcaso.mdb". Nothing for a text that is not one of backupDestinations().
std::optional<BackupTarget> backupTarget(const QString& destination, const QString& folderText,
                                         const QString& mainNameInDatos);

// Why a copy was not made, as far as the user can act on it.
enum class BackupFailure {
    None,
    NoFolder,  // the target's folder (a drive's folder) is not there
    ReadOnly,  // the target's folder or medium cannot be written
    DiskFull,  // the target's disk has no room for the copy
    InUse,     // another program holds the database being copied
    Other,
};

// Copies the SQLite database at source into target through the online backup, replacing a
// file of that name in any letter case. The open connection is used when it is the source's,
// so a database in use is copied consistently. False, with the reason, on failure; failure
// tells the user's side of it. A failed copy leaves nothing of its own in the target's folder.
bool backupDatabase(const QString& source, const QString& target, const std::shared_ptr<db::Database>& open,
                    QString* error = nullptr, BackupFailure* failure = nullptr);

// What follows "Copia de <file> incorrecta" for a failure: ": " and its cause, said of the
// drive with that letter, or of the folder when drive is null; empty when the cause is not one
// the user can act on.
QString backupFailureText(BackupFailure failure, QChar drive = {});

}  // namespace shell
