#pragma once
// The restore of a backup of the main database: where the backup is looked for, and how it is
// put in the place of Datos/Palomar.mdb without ever leaving a half-written database there.

#include <QString>
#include <optional>

namespace exchange {

// Where a source of the restore looks for its backup.
struct BackupPlace {
    bool drive = false;  // a drive letter's folder rather than a folder
    QString folder;      // the local folder searched
    QString name;        // "Palomar.mdb" in a folder, "palomar.mdb" on a drive
};

// The place named by the source text and the folder box: "C:" and "C:\Copia" search the
// folder of the box as typed (a typed "C:\..." is under the home folder); "A:\", "D:\", "E:\",
// "F:\" and "G:\" the drive's folder. Nothing for any other text, exactly compared.
std::optional<BackupPlace> backupPlace(const QString& source, const QString& folderText);

// The backup file at the place, found in any letter case; empty when there is none, also when
// the drive or the folder is missing or cannot be read.
QString findBackup(const BackupPlace& place);

struct RestoreOutcome {
    enum Result { Restored, InUse, Failed } result = Failed;
    QString error;  // the reason of a failure, for the log
};

// Puts the database file backupFile in the place of the main database of datosFolder (its
// name found in any letter case; the backup's own name when there is none). The backup must be
// a sound database with table Palomas. It is copied through SQLite's backup into a temporary
// file in datosFolder; the current database is kept beside it as "<name>.anterior"; the
// handles in vars() are closed and the copy renamed over the database; when the data store
// was open it is opened again on the restored file. InUse (nothing done) when a handle on the
// database is held elsewhere; Failed leaves the database and the handles as they were.
RestoreOutcome restoreMainDatabase(const QString& backupFile, const QString& datosFolder);

}  // namespace exchange
