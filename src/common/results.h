#pragma once
// Rules on race-result rows that several windows share.

#include "platform/db/value.h"

#include <QDate>
#include <QString>

namespace db { class Database; }

namespace common {

struct ShownRow;

// Not clocked: no clock time at all (basketed, never clocked), an empty one (the results desk)
// or "00:00:00" (the clocks and the imports), blanks around it not counting. Every reader and
// every pass that asks whether a line was clocked (to count it, show it or measure its flight)
// asks here, or in SQL through notClockedSql; the state a line gives its pigeon is lostByResult.
bool notClocked(const QString& comprobacion);
bool notClocked(const db::Value& comprobacion);

// The same test as an SQL expression (1 or 0, never Null) on a clock time column or expression.
QString notClockedSql(const QString& comprobacion);

// Whether a race released on `released` is still to come on `today`: released after it, so
// not flown yet. A race without a release date has been flown. The results desk baskets into
// such a race, and no line of it says a pigeon was lost.
bool raceToCome(const QDate& released, const QDate& today);

// Whether a result line says its pigeon was lost. This is not "not clocked" (notClocked, which
// counts and shows a line): a pigeon is lost only when a result says so. A line with no clock
// time at all was basketed and nothing has been entered for it yet, and a line of a race still
// to come (raceToCome) has not been flown, whatever it holds: neither says anything. Only a
// line saved not clocked (an empty clock time from the desk, "00:00:00" from the clocks and the
// imports) of a race flown does. Every road that gives a pigeon its state from a result line
// (the update pass, the desk, the clock sheet, the imports and the ring clean-up, for the
// pigeons they add too) asks here, or in SQL through lostByResultSql.
bool lostByResult(const db::Value& comprobacion, bool raceToCome);

// The state a result line gives its pigeon: "Extraviada" when lostByResult, else "Disponible".
QString resultState(const db::Value& comprobacion, bool raceToCome);

// The state a pigeon's lines of one race give it together (an older loft may hold its ring on
// two lines of a race, which the start names): clocked on any of them, it has arrived; lost only
// when none is clocked and one says it was lost (lostByResult). One line gives what it gives
// alone (resultState). The update pass and every road that saves a result read a race's lines so.
struct RaceLines {
    bool clocked = false;
    bool lost = false;
    void add(bool lineClocked, bool lineLost)
    {
        clocked = clocked || lineClocked;
        lost = lost || lineLost;
    }
    bool lostTogether() const { return lost && !clocked; }
};

// RaceLines as an SQL expression for a race flown (not raceToCome): the state, "Extraviada" or
// "Disponible", that the stored lines of the ring `ring` in the race of code `code` (SQL
// expressions, as the lines store them) give together.
QString raceLinesStateSql(const QString& ring, const QString& code);

// lostByResult as an SQL expression (1 or 0, never Null) on a clock time column or expression,
// the line's race code (its race the first stored with the code, as common::findRace finds it;
// a code no race has is a race flown) and today's date, an SQL expression (a bound parameter).
// The columns are named with their table ("coldeta.codigo"): a bare codigo would be the race's.
QString lostByResultSql(const QString& comprobacion, const QString& code, const QString& today);
// What a line says, on the same terms, for a pass that reads both: kLineClocked (not
// notClocked), kLineLost (lostByResult) or kLineSilent (neither: a basket, a line of a race to
// come).
enum LineResult { kLineSilent = 0, kLineLost = 1, kLineClocked = 2 };
QString lineResultSql(const QString& comprobacion, const QString& code, const QString& today);

// The state a basket gives its pigeon, on every road that baskets (the races window, and the
// desk and the clock sheet in basketing mode, for the pigeons the sheet adds too): "Encestada",
// whatever the pigeon was, since it is in the basket.
inline const QString kBasketed = QStringLiteral("Encestada");

// The order of races that tells a pigeon's last race: the update pass takes the pigeon's state
// from the last line in it, and savedStateSql spares a pigeon with a line of a later race. The
// race of a line is the first stored with its code (as common::findRace finds it). Races go by
// release day (common::releaseDaySql); a race without one (an older loft's), and a line whose
// race is no longer stored, before every dated race; among races of one day, or without one,
// by the number the code begins with (val: "10" after "9", a code without digits 0, a line
// without a code first); among lines of equal races, the line entered last is the last, and
// its race's lines (one code) are read together (RaceLines).
// As an SQL list of two terms on a line's code (an SQL expression, "coldeta.codigo"): an order
// list, or, in parentheses, a row value that compares two lines' races. A code too large to
// read as a number stops the statement that reads its number (val).
QString raceOrderSql(const QString& code);

// The one rule for the state a result saved into a race gives the register's pigeon of its ring,
// whichever road saves it (the results desk, the clock sheet; the club import and the "*"
// clean-up give a state only to the pigeons they add, which have none yet), as an SQL expression
// for pestado. `noted` is the pigeon's stored state (its column), `ring` the line's ring, `code`
// the line's race code and `state` the state the result gives (resultState), each an SQL
// expression. The pigeon keeps its state when:
// - it is "Muerta" or "Cedida" (letter case and blanks aside): the fancier set them, and the
//   update pass leaves them too; a result saved late or corrected says nothing of a pigeon that
//   has died or been given away since;
// - it has a line in a race after the line's race in the order of races (raceOrderSql): it is
//   basketed for, or has flown, that later race, and its state is that race's; an earlier result
//   saved now would take it out of its basket. A race without a release date comes before every
//   dated race: a result saved late into one never undoes a dated race's state.
// Otherwise it takes `state`: a pigeon of this race's basket, or one whose last race this is,
// takes its result, as the update pass gives it afterwards.
QString savedStateSql(const QString& noted, const QString& ring, const QString& code, const QString& state);

// Deletes one line of a race as a window lists it (common::ShownRow of Listed::RaceLine: by its
// row, never by its ring, since an older loft may hold one ring twice in a race, while the row
// still holds the race's code and ring the list showed); false when it holds them no more.
// Throws db::Error.
bool deleteRaceLine(db::Database& database, const ShownRow& line);
// What names such a line in a question: "Anilla 25-1001 del Concurso 1"; where the race holds the
// ring on another line too (lines an older loft's rings brought together once stored trimmed),
// the line's arrival tells it apart: ", llegada 12:30:00", or ", sin comprobar".
QString raceLineNamed(db::Database& database, const ShownRow& line);

// The order of arrival of a race's result rows as an SQL order list, on the alias of coldeta:
// by day of arrival, then by clock time; the rows not clocked after every arrival, among
// themselves in the order that follows this list (the callers' entry order, rowid).
QString arrivalOrderSql(const QString& row);

}  // namespace common
