#pragma once
// The single configuration record, read by its own cursor over "select * from config" on the
// configuration handle.

#include "platform/db/recordset.h"

namespace common {

// A cursor on the configuration table, on its first record (at its end when the table is
// empty). Throws db::Error when there is no configuration database.
db::Recordset openConfig();

// Adds the configuration record, with an empty password, when the table has none; true when
// it added one.
bool ensureConfigRecord();

// A field of the configuration record; Null when there is no database or no record.
db::Value configField(const QString& field);

}  // namespace common
