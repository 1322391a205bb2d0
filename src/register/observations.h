#pragma once
// The register's observations panel: a pigeon's observations read and stored on their own,
// without the card's modify mode.

#include <QString>

namespace db { class Database; }

namespace registro {

// The stored observations of the pigeon with this ring; "" when it has none or is not there.
QString loadObservations(db::Database& database, const QString& ring);

// Stores the text trimmed at both ends, as the card trims it (but an empty result is stored as
// ""), into the first row with the ring. False when there is no such row. Throws db::Error when the store
// fails.
bool saveObservations(db::Database& database, const QString& ring, const QString& text);

}  // namespace registro
