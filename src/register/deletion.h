#pragma once
// Deleting a pigeon removes its own row of Palomas and nothing else: its race rows, the pairs
// and the children's parent rings keep naming its ring.

#include <QString>

namespace db { class Database; }

namespace registro {

// Whether the pigeon has taken part in races: any coldeta row with its ring, clocked or not.
bool hasRaceRows(db::Database& database, const QString& ring);

// Deletes the first Palomas row whose panilla is the ring; false when there was none.
// Throws db::Error when the delete fails.
bool deletePigeonRow(db::Database& database, const QString& ring);

}  // namespace registro
