#pragma once
// Test rows written with only the fields a test names; every other field stays Null.

#include "common/shownrow.h"
#include "platform/db/database.h"

#include <QString>
#include <utility>
#include <vector>

namespace testsupport {

// Fields of a row by name.
using Row = std::vector<std::pair<QString, db::Value>>;

// Inserts one row with exactly the fields given (values bound); no fields is a row of Nulls.
void insertRow(db::Database& database, const QString& table, const Row& row);

// The Palomas row of the pigeon every road finds for the ring (common::registerRowSql), as a list
// of the register keys it; none when the register lacks it.
common::ShownRow registerRow(db::Database& database, const QString& ring);

}  // namespace testsupport
