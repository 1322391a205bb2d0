#pragma once
// The migration of a loft's data from a database of the earlier layout into a blank database
// of the current layout, table by table. Pure rules on two open databases; no window.

#include "platform/db/database.h"

#include <QString>
#include <functional>
#include <vector>

namespace updater {

// The name of the sixteenth column (index 15) of table Palomas as "select * from Palomas"
// returns it; "" when the table has fewer columns. Throws db::Error when there is no Palomas.
QString layoutMark(db::Database& database);
// The current layout: that name is exactly "paisp" (letter case counts).
bool isCurrentLayout(db::Database& database);

// What one table copy did: rows added to the new table, and old rows that could not be
// carried (a race without a release date, a row the new table refused).
struct CopyCount {
    QString table;
    int carried = 0;
    int skipped = 0;
};

struct MigrationReport {
    std::vector<CopyCount> copies;  // in the order the copies ran
    int skipped() const;
};

// Called after each old row: rows done and rows in all the old tables together.
using Progress = std::function<void(int done, int total)>;

// The table copies. Each reads every row of its old table and adds one row to the new table.
// In the copies that skip (all but pairs and settings) a value the new field refuses leaves
// that field Null, and a row the new table refuses is counted as skipped. A value that cannot
// be read as its kind (a number, whole number or date) is written as Null. Throws db::Error
// when a table cannot be read or, in pairs and settings, when a row cannot be written.
//
// Colours: when the old list has a colour, the new list is emptied and gets the old colours;
// otherwise it stays as it is.
CopyCount pasaColores(db::Database& old, db::Database& target, const Progress& progress = {});
// Pairs: six text fields.
CopyCount pasaParejas(db::Database& old, db::Database& target, const Progress& progress = {});
// Pigeons: sixteen fields as texts (the observation with a blank appended, the birth date as a
// date), and the countries of the father and the mother from their own old rows (the first in
// ring order, letter case ignored; " " when the ring has no row).
CopyCount pasaPalomas(db::Database& old, db::Database& target, const Progress& progress = {});
// Races: 21 fields; Null numbers give 0 (dias 2). A race without a release date is not
// carried: every race needs one.
CopyCount pasaConcursos(db::Database& old, db::Database& target, const Progress& progress = {});
// Race results: 16 fields; nreloj and clasifc keep the new table's defaults.
CopyCount pasaColdeta(db::Database& old, db::Database& target, const Progress& progress = {});
// Release points: 8 fields, eo not carried.
CopyCount pasaSueltas(db::Database& old, db::Database& target, const Progress& progress = {});
// Settings: the new table is emptied; the first old row, when there is one, is carried with
// "0" in licnac1, licnac2 and licreg2 and the password, kept in the clear by the old
// program, stored hashed.
CopyCount pasaConfig(db::Database& old, db::Database& target, const Progress& progress = {});

// The first table or field of the earlier layout that the old database lacks, as
// "tabla" or "tabla.campo"; "" when it has them all.
QString missingOldField(db::Database& old);

// The seven copies in order (colours, pairs, pigeons, races, results, release points,
// settings) in one transaction on the new database. On any failure nothing of the new
// database changes and db::Error is thrown. The old database is only read.
MigrationReport traspaso(db::Database& old, db::Database& target, const Progress& progress = {});

}  // namespace updater
