#pragma once
// What the main program and the update installer agree on without sharing code: the layout of
// the main database, current and earlier, and the files through which they meet.

#include "platform/db/database.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace loftformat {

// The main database's schema in the current layout (data/palomar.sql).
QString schemaText();

// Runs a schema script: statements split at ";", lines starting with "--" left out.
void runScript(db::Database& database, const QString& script);
// The tables of the current layout, without their indexes, in an empty database.
void makeTables(db::Database& database);
// The indexes of the current layout: made once the rows are in, each in one pass.
void makeIndexes(db::Database& database);

struct Table {
    QString name;
    QStringList columns;
};
// The tables and columns of the current layout, in schema order.
const std::vector<Table>& currentLayout();
// The tables and fields the update reads from a database of the earlier layout, in reading
// order; their column order in the file is free.
const std::vector<Table>& earlierLayout();

// The first table ("tabla") or column ("tabla.campo") of tables that the database's schema
// (main, or an attached one) lacks; "" when it has them all. Names compare without regard to case.
QString firstMissing(db::Database& database, const std::vector<Table>& tables,
                     const QString& schema = QStringLiteral("main"));

// The layout mark: the name of the sixteenth column (index 15) of Palomas, "paisp" (exactly)
// in the current layout; "" when the table has fewer columns or there is none.
QString layoutMark(db::Database& database);

enum class Layout {
    Current,  // the mark, and every table and column of the current layout
    Earlier,  // another mark, and every table and field the update reads
    Unknown,  // anything else: not a loft this program or its update can use
};
Layout layoutOf(db::Database& database);

// The entry of the year lists of the races window and the results desk that holds the races
// without a release date (an older loft's, carried by the update): the installer's closing
// message sends the user there to give them one.
inline const QString kUndatedRaces = QStringLiteral("Sin fecha");
// Where the user gives such a race its date, as every message that names one says it.
inline QString undatedRaceAdvice()
{
    return QStringLiteral("elija «%1» en la lista de años de la ventana de Concursos").arg(kUndatedRaces);
}

// The installer's backup folder QMTemp/ under the program folder.
QString tempFolder(const QString& programFolder);
// The mark the installer keeps in QMTemp/ from its backup of the loft until the update has
// finished: while it is there the way back stays open, and the installer is kept.
QString updatePendingMark(const QString& programFolder);
// The installer's file in the program folder.
inline const QString kInstaller = QStringLiteral("Carvolin");
// The lock an installer holds beside the loft while it works (sys::FileLock): one installer at
// a time, and the main program's start-up leaves what a working installer makes alone.
QString installerLock(const QString& programFolder);

}  // namespace loftformat
