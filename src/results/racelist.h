#pragma once
// The pigeons of one race as the results desk lists them, the update pass that recomputes
// every row of the race, and the loft placings by velocity.

#include "common/shownrow.h"
#include "platform/db/value.h"
#include "results/flight.h"

#include <QHash>
#include <QString>
#include <vector>

namespace db { class Database; }

namespace results {

// The list's order: by velocity, fastest first (equal velocities by loft placing), or in the
// order of arrival (common::arrivalOrderSql: by day, then clock time; not clocked last).
enum class ListOrder { Velocity, Arrival };

// One row as the list shows it, with the line it shows (its row and mark, the item's key: a race
// may hold one ring on two lines).
struct ListRow {
    common::ShownRow line;
    QString anilla;
    QString sexo;   // " " when the ring is not in the register
    QString hora;
    QString dia;
    QString treal;  // "0.00"; "" when the row holds no flight time
    QString vel;    // "0.00"; "" when the row holds no velocity
    QString op;
    QString cl;
    QString fd;
    QString nota;
};

// What "Hora" shows: nothing for a row not clocked (common::notClocked), as the entry's clock
// box holds it; a clock time whose third character is not ":" through "@@:@@:@@".
QString horaShown(const db::Value& comprobacion);

// Reads the rows of the race in one query. A row whose tireal is 0 (not a missing value) is
// first recomputed with the rule from the "Hora" and "Dia" it shows and stored (tireal, and
// the velocity rounded to two decimals), all in one transaction. Throws db::Error.
std::vector<ListRow> listRows(db::Database& database, const QString& code, ListOrder order, const RaceData& race);

// The country of each ring of the race (keyed by the ring case folded) as the pigeon that owns
// the ring has it (common::registerRowSql); a ring the register lacks has none. One query.
QHash<QString, QString> ringCountries(db::Database& database, const QString& code);

// The update pass: every row of the race whose ring is in the register gets its flight time,
// unrounded velocity, the distance in whole metres (storedDistance) and desviacion1 0; the
// other rows keep theirs. A missing clock time counts as not clocked, a missing day as day 0. Returns the
// number of rows of the race. Throws db::Error.
int actconcurso(db::Database& database, const QString& code, const RaceData& race);

// Loft placings: the rows with a positive velocity numbered 1, 2, 3 ... fastest first (equal
// velocities in the order they were entered), every other row 0. Throws db::Error.
void numberPlacings(db::Database& database, const QString& code);

// The update command: the pass and the placings in one transaction; on failure nothing
// changes. Returns the number of rows of the race.
int updateRace(db::Database& database, const QString& code, const RaceData& race);

}  // namespace results
