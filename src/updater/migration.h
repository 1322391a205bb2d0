#pragma once
// The migration of a loft's data from a database of the earlier layout into a database of the
// current layout, table by table. Pure rules on the old file and the new database; no window.
//
// The old file is attached to the new database's connection for reading only and each table
// is carried by "insert ... select" in row-id order (the order the rows were entered), every
// value converted as a cursor would convert it (db::carryExpression). The old file is never
// written, and its indexes are never used.

#include "platform/db/database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace updater {

// The name of the sixteenth column (index 15) of table Palomas as "select * from Palomas"
// returns it; "" when the table has fewer columns. Throws db::Error when there is no Palomas.
QString layoutMark(db::Database& database);
// The current layout: that name is exactly "paisp" (letter case counts).
bool isCurrentLayout(db::Database& database);

// A failure told in the user's words: Spanish, naming the table and the row, never SQL.
class Refusal : public db::Error {
public:
    using db::Error::Error;
};

// A row carried without the date it held: what the old row held could not be read as a date.
struct Undated {
    QString key;   // the row's key: a race's code, a pigeon's ring
    QString held;  // the old value as text; "" when it held none (a race needs one all the same)
    bool operator==(const Undated&) const = default;
};

// What one table copy did.
struct CopyCount {
    QString table;
    int carried = 0;               // rows added to the new table
    int skipped = 0;               // old rows the new table refused
    QStringList refused;           // those rows, by their key ("codigo C1, anilla 05-1")
    std::vector<Undated> undated;  // rows carried without their date, in the order they were entered
};

struct MigrationReport {
    std::vector<CopyCount> copies;  // in the order the copies ran
    int skipped() const;
};

// Called as the rows go in: rows done and rows in all the old tables together.
using Progress = std::function<void(int done, int total)>;

// The table copies. Each carries every row of its old table into the new table, in row-id
// order. In the copies that skip (all but pairs and settings) a row the new table refuses is
// counted and named; in pairs and settings it fails the copy with a Refusal. A value its new
// field refuses, or that cannot be read as its kind, is written as Null. Throws db::Error when
// a table cannot be read or written.
//
// Colours: when the old list has a colour, the new list is emptied and gets the old colours;
// otherwise it stays as it is.
CopyCount pasaColores(const QString& oldPath, db::Database& target, const Progress& progress = {});
// Pairs: six text fields.
CopyCount pasaParejas(const QString& oldPath, db::Database& target, const Progress& progress = {});
// A date is read as a date, a day-first text or a number of days from 30/12/1899
// (db::Taken::Date); a row whose date cannot be read so is carried without it and named in
// undated.
//
// Pigeons: sixteen fields as texts (the observation with a blank appended, the birth date as a
// date), and the countries of the father and the mother from their own old rows (the first
// entered of that ring, letter case ignored; " " when the ring has no row). A pigeon without a
// birth date is no fault: only one whose date cannot be read is named.
CopyCount pasaPalomas(const QString& oldPath, db::Database& target, const Progress& progress = {});
// Races: 21 fields; Null numbers give 0 (dias 2). A race without a valid release date, Null
// included, is carried without one and named in undated: the user must give it one.
CopyCount pasaConcursos(const QString& oldPath, db::Database& target, const Progress& progress = {});
// Race results: 16 fields; nreloj and clasifc keep the new table's defaults.
CopyCount pasaColdeta(const QString& oldPath, db::Database& target, const Progress& progress = {});
// Release points: 8 fields, eo not carried.
CopyCount pasaSueltas(const QString& oldPath, db::Database& target, const Progress& progress = {});
// Settings: the new table is emptied; the first old row, when there is one, is carried with
// "0" in licnac1, licnac2 and licreg2 and the password as the main program keeps it
// (sys::keptPassword): one in the clear hashed, one the main program hashed already as it is.
CopyCount pasaConfig(const QString& oldPath, db::Database& target, const Progress& progress = {});

// The first table or field of the earlier layout that the old database lacks, as
// "tabla" or "tabla.campo"; "" when it has them all.
QString missingOldField(db::Database& old);

// The seven copies in order (colours, pairs, pigeons, races, results, release points,
// settings) in one transaction on the new database, then the check that every table holds
// what was carried and every old row was carried or named. On any failure nothing of the new
// database changes and db::Error (a Refusal where the words are the user's) is thrown. The old
// file is only read.
MigrationReport traspaso(const QString& oldPath, db::Database& target, const Progress& progress = {});

}  // namespace updater
