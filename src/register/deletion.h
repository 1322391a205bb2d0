#pragma once
// Deleting a pigeon removes its own row of Palomas and nothing else: its race rows, the pairs
// and the children's parent rings keep naming its ring.

#include <QString>

namespace db { class Database; }

namespace registro {

// Whether the pigeon of the row has taken part in races: any coldeta row with the ring whose
// links it owns (common::RegisterPigeon::linkRing), clocked or not.
bool hasRaceRows(db::Database& database, long long row);

// What names the pigeon of the row in a question: "Anilla 24-1"; when another pigeon carries
// its ring too, or it has none, its name tells it apart ("Anilla 25-1001, Gemelo"). "" when the
// row is gone.
QString pigeonNamed(db::Database& database, long long row);

// Deletes the Palomas row; false when there was none. Throws db::Error when the delete fails.
bool deletePigeonRow(db::Database& database, long long row);

}  // namespace registro
