#pragma once
// Deleting a pigeon removes its own row of Palomas and nothing else: its race rows, the pairs
// and the children's parent rings keep naming its ring.

#include <QString>

namespace db { class Database; }
namespace common { struct ShownRow; }

namespace registro {

// Whether the pigeon of the row has taken part in races: any coldeta row with the ring whose
// links it owns (common::RegisterPigeon::linkRing), clocked or not.
bool hasRaceRows(db::Database& database, const common::ShownRow& shown);

// What names the pigeon of the row in a question: "Anilla 24-1"; when another pigeon carries
// its ring too, or it has none, its name tells it apart ("Anilla 25-1001, Gemelo"). "" when the
// row no longer holds it.
QString pigeonNamed(db::Database& database, const common::ShownRow& shown);

// What the question before deleting the pigeon of the row adds when the deletion gives its links
// to another pigeon: it owns the links of a ring another pigeon carries too, which then owns
// them (common::registerRowSql finds it). "" otherwise.
QString linksPassNote(db::Database& database, const common::ShownRow& shown);

// Deletes the pigeon's row; false when the row no longer holds it. Throws db::Error when the
// delete fails.
bool deletePigeonRow(db::Database& database, const common::ShownRow& shown);

}  // namespace registro
