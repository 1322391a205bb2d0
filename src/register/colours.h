#pragma once
// The colour table's rule on names: the pigeon card offers each colour by its name.

#include <QString>
#include <optional>

namespace db { class Database; }

namespace registro {

// A colour as it is stored and compared: without the blanks around it.
QString storedColour(const QString& typed);

// The stored colour that a new colour, or the colour `changed` renamed, would repeat (blanks
// around either and letter case ignored, as the store compares): its text as stored. None when
// the colour is free, is empty, or is `changed` itself in other letters (a change that does
// not rename).
std::optional<QString> colourTaken(db::Database& database, const QString& colour, const QString& changed = {});
// The message naming that colour.
QString colourTakenMessage(const QString& stored);

}  // namespace registro
