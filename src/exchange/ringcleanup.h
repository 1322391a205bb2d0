#pragma once
// The two clean-ups of the rings stored in the data store: leading zeros off the number part
// (register, results, pairs) and a leading "*" off the result rings, registering the rings
// that are missing. Each runs in one transaction: it changes everything or nothing.

#include <QString>
#include <QStringList>
#include <functional>

namespace db { class Database; }

namespace exchange {

// The zero rule on one ring: trimmed; when the number part (characters 4 to 10) begins with
// "0", year part, "-" and the number without leading zeros ("05-0000000" gives "05-0");
// otherwise the trimmed text.
QString quitaCeros(const QString& ring);

// The rings the zero clean-up left as they were (trimmed), sorted.
struct ZeroKept {
    QStringList pigeons;  // another pigeon already has (or would get) the ring without zeros
    QStringList lines;    // "ring (concurso code)": that race holds the ring without zeros already
};

// The zero clean-up over Palomas (panilla, ppadre, pmadre), coldeta (anilla) and Parejas
// (anillap, anillam). Rings are one when every look-up finds them alike (blanks around them and
// letter case ignored). A ring that would become another pigeon's, or make a race hold one ring
// in two lines, is kept (only trimmed) with every line and link that names it, and told.
// Fields without a value stay without one. Throws db::Error (nothing changed).
// progress, when given, is told the pass (0 Palomas, 1 coldeta, 2 Parejas) with how far it has
// gone: done of total, total three times the rows of its table (0 for an empty table; the rows
// read, written and indexed), once with 0 done as each pass begins, then as the rows are read,
// the parts written and the indexes made (whenever the thousandths change), ending with
// done = total.
using ZeroProgress = std::function<void(int pass, int done, int total)>;
ZeroKept quitaCerosAnillas(db::Database& database, const ZeroProgress& progress = {});

// The "*" clean-up over coldeta: a ring beginning with "*" loses that one "*" (and the spaces
// round it) and the row's note; every result ring not in Palomas (blanks and letter case
// ignored, as every look-up finds a ring) is registered as a new pigeon, once, in the state its
// row gives (common::lostByResult, with sys::today()). A row whose cleaned ring its race
// already holds in another row is left as it is; those rows' rings are returned, in the order
// met. Throws db::Error (nothing changed).
// progress, when given, is told the steps done of all the steps: one for each result row read,
// as many again for the writing (told when it ends).
using StarProgress = std::function<void(qsizetype done, qsizetype total)>;
QStringList quitaster(db::Database& database, const StarProgress& progress = {});

}  // namespace exchange
