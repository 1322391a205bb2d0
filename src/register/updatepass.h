#pragma once
// The register's update pass: every pigeon's year, strain, birth date, state from its last
// race, leaving date and type brought up to date in one go; and the ring clean-up.

#include <QDate>
#include <QString>
#include <functional>

namespace db { class Database; }

namespace registro {

// Called after each pigeon with how many are done and how many there are.
using Progress = std::function<void(int done, int total)>;

// Walks every pigeon (in entry order; the race rows are read once for all of them, and the
// changes written at the end, a few statements per field). For each: paño from the ring (its
// two-digit year read on today, vb::fullYear); a Null strain made empty; a
// "Disponible"/"Extraviada" pigeon takes the state of its last race in the order of races
// (common::raceOrderSql: by release day, then by code number, then the race of the line entered
// last), the one the results desk's save follows, its lines of that race (one code as the store
// compares codes, common::codeKey; an older loft may hold a ring twice in a race) read together
// (common::RaceLines: "Extraviada" only when none is clocked and one was saved not clocked of a
// race released by today, common::lostByResult; a basket not clocked yet leaves it "Disponible");
// a missing birth date becomes 1 January of the ring's year; an empty leaving date gets today
// for "Extraviada"/"Muerta" (a "Cedida" pigeon keeps it empty); a "Pichon"/"Pichón" born
// before this year becomes "Viajera".
// A ring without a two-digit year skips only the year and birth-date steps.
// One transaction: on failure nothing is changed and db::Error is thrown. Returns the number
// of pigeons walked.
int actualiza(db::Database& database, const QDate& today, const Progress& progress = {});

// The ring clean-up: every panilla trimmed, and a ring whose fourth character is "0" rewritten
// as year, "-" and its number without leading zeros. Only panilla changes, in no other table.
// One transaction; throws db::Error.
void cerani(db::Database& database);

}  // namespace registro
