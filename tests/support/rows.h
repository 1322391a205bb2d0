#pragma once
// Test rows written with only the fields a test names; every other field stays Null.

#include "platform/db/database.h"

#include <QString>
#include <utility>
#include <vector>

namespace testsupport {

// Fields of a row by name.
using Row = std::vector<std::pair<QString, db::Value>>;

// Inserts one row with exactly the fields given (values bound); no fields is a row of Nulls.
void insertRow(db::Database& database, const QString& table, const Row& row);

// The Palomas row of the pigeon every road finds for the ring (common::registerRowSql); -1 when
// the register lacks it.
long long registerRow(db::Database& database, const QString& ring);

}  // namespace testsupport
