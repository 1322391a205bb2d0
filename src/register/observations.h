#pragma once
// The register's observations panel: a pigeon's observations read and stored on their own,
// without the card's modify mode.

#include <QString>

namespace db { class Database; }
namespace common { struct ShownRow; }

namespace registro {

// The stored observations of the pigeon of the row; "" when it has none or the row no longer
// holds it.
QString loadObservations(db::Database& database, const common::ShownRow& shown);

// Stores the text trimmed at both ends, as the card trims it (but an empty result is stored as
// ""), into the pigeon's row. False when the row no longer holds the pigeon. Throws db::Error
// when the store fails.
bool saveObservations(db::Database& database, const common::ShownRow& shown, const QString& text);

}  // namespace registro
