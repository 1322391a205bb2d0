#pragma once
// Rules on the register's pigeons that several windows share.

#include <QString>
#include <optional>

namespace db { class Database; }

namespace common {

// A ring typed where a pigeon of the register is asked for (a pair's male or female, a pigeon
// basketed or clocked in a race): what is wrong with it, as a message that names the ring and
// why, or none when the register holds the ring (blanks around it and letter case ignored)
// and, for a box of one sex (sex "Macho" or "Hembra"; empty for any), the pigeon is of that
// sex. An empty ring is no fault here: each window says what an empty box means.
std::optional<QString> registerRingFault(db::Database& database, const QString& ring, const QString& sex = {});

}  // namespace common
