#pragma once
// Rules on the register's pigeons that several windows share.

#include <QString>
#include <optional>

namespace db { class Database; }

namespace common {

// The one look-up of a ring where a pigeon of the register is asked for: an SQL expression
// giving the row id of the register's pigeon with the ring that the SQL expression `ring`
// gives, null when the register lacks it. Letter case and blanks around either ring are
// ignored (older lofts hold rings with a trailing blank); of several, the first stored of a
// ring stored as asked, else of one stored with blanks after it, else before it. An empty ring
// is no pigeon.
QString registerRowSql(const QString& ring);

// A ring the register lacks: a fault where a pigeon of the register is asked for (a pair's
// parent, a pigeon basketed or clocked), accepted where an unknown pigeon may stand (a card's
// parents).
enum class UnknownRing { Refused, Accepted };

// A ring typed where a pigeon of the register is asked for: what is wrong with it, as a message
// that names the ring and why, or none when the register holds the ring (as registerRowSql
// finds it), or lacks it where `unknown` accepts that, and, for a box of one sex (sex "Macho"
// or "Hembra"; empty for any), the register holds it with that sex (letter case ignored). An
// empty ring is no fault here: each window says what an empty box means.
std::optional<QString> registerRingFault(db::Database& database, const QString& ring, const QString& sex = {},
                                         UnknownRing unknown = UnknownRing::Refused);

}  // namespace common
