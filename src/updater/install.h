#pragma once
// The update flow of the installer, apart from its window: it keeps a copy of the installed
// database and main program in QMTemp/, builds the current-layout database beside the
// installed one (a file of its own in Datos/) from the schema it knows, carries the data into
// it, checks it, and only then renames it over Datos/Palomar.mdb and lays the new main program
// (from QuiromelV3.1/ when the update brings one there; an installed folder has it already).
// It works on the installer's own program folder and tells the user through message boxes.
//
// It never loses the loft: until the rename Datos/ holds the old loft untouched, after it the
// whole migrated one; a kill at any moment leaves one of the two. The rename is made only over
// the loft as it was backed up: what another program wrote into the loft meanwhile is never
// replaced. From the backup until the end a mark in QMTemp/ keeps the main program from
// removing the installer. One installer works on a folder at a time. A database already in the
// current layout is neither backed up nor migrated again; a backup never overwrites an earlier
// one, and a later attempt on the same loft (or with the same program) uses the copy an earlier
// attempt kept.

#include "updater/migration.h"

#include <QString>

namespace updater {

// The folders under the installer's program folder (no final "/").
QString datosFolder(const QString& programFolder);
QString tempFolder(const QString& programFolder);
QString newVersionFolder(const QString& programFolder);

enum class Layout {
    Missing,     // no Datos/Palomar.mdb
    Earlier,     // the sixteenth column of Palomas is not "paisp"
    Current,     // it is
    Unreadable,  // not a database we can read, or no table Palomas
};
// The version test: opens Datos/Palomar.mdb for reading only, reads the mark and closes it.
Layout versionTest(const QString& programFolder);

// A name for a new file in folder: name itself when no file has it (in any letter case), else
// name with " (2)", " (3)"... before its extension.
QString freeName(const QString& folder, const QString& name);

enum class UpdateResult {
    Stopped,   // nothing was changed (or the old database was put back); the update may be tried again
    UpToDate,  // the database already had the current layout
    Done,      // the database has the current layout with the loft's data
};

// The flow after the user agreed, from the look-up of the installed database to the last
// message. progress gives the share of the whole update done, out of 1000.
UpdateResult runUpdate(const QString& programFolder, const Progress& progress = {});

// An update cut off after its new loft took the old one's place (its mark still in QMTemp/):
// lays the new main program when the update brings one and marks the update finished. Does
// nothing when no update was cut off so, or while another installer works on the folder.
void finishCutOffUpdate(const QString& programFolder);

// The message that closes a migrated update in place of the success message: "" when every
// step succeeded, else a warning that names what was not carried, the races carried without
// a release date and where to give them one, the pigeons whose birth date could not be read,
// and the backup. Each list names its first few rows and counts the others; then, when
// wholeList is given, the whole warning is written into that file (beside the backup) and the
// warning says where.
QString closingWarning(const MigrationReport& report, bool programBackedUp, bool programCopied,
                       const QString& backupPath, const QString& wholeList = {});

}  // namespace updater
