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
    enum Result { Restored, NotABackup, InUse, Failed } result = Failed;
    bool needsUpdate = false;  // a loft of the earlier layout: the next start offers the update
    QString error;             // the reason of a failure, for the log
    QString ringsTold;         // what the user is told of the restored loft's rings; "" for nothing
};

// The safety copies of the replaced database kept in the data folder: at most this many.
inline constexpr int kSafetyCopies = 5;

// Puts the database file backupFile in the place of the main database of datosFolder (its
// name found in any letter case; the backup's own name when there is none).
//
// The backup is only read, as a file, with the journal or write-ahead log beside it: nothing
// is ever written to it or beside it. Its copy, a staging file in datosFolder, must be a sound
// loft (integrity check) of the current layout, or of the earlier one when the update
// installer is in the program folder (the folder above datosFolder) to update it; else
// NotABackup and nothing changes. The handles in vars() are let go; a whole copy of the
// current database is kept beside it under a name no earlier safety copy has
// ("<name>.anterior", "<name>.anterior-2"...; the oldest pruned beyond kSafetyCopies); the
// staging file is renamed over the database; when the data store was open it is opened again
// on a restored loft of the current layout (one of the earlier layout leaves it closed until
// the next start updates it), and its rings are stored trimmed as the start does
// (common::keepRingsTrimmed). InUse (nothing done) when a handle on the database is held
// elsewhere; Failed leaves the database and the handles as they were.
RestoreOutcome restoreMainDatabase(const QString& backupFile, const QString& datosFolder);

}  // namespace exchange
