#pragma once
// Databases in the earlier layout, as the installations before the current one hold them: no
// parents' countries in Palomas, no licnac1/licnac2/licreg2 in config, numbers where the
// current layout keeps texts (huso, salto, numero).

#include "platform/db/database.h"
#include "support/rows.h"

#include <QString>
#include <memory>

namespace testsupport {

// Fields of a row by name; a field not named stays Null. Rows go in with insertRow (rows.h).
using OldRow = Row;

// Makes a new file at path holding the earlier layout's tables, without rows.
std::shared_ptr<db::Database> makeOldLayout(const QString& path);

// Turns a current-layout database into the earlier layout: drops the columns the current
// layout added (Palomas.paisp and paism, config.licnac1, licnac2 and licreg2).
void toEarlierLayout(db::Database& database);

// Fills an earlier-layout database with a loft of the given size in one transaction:
// pigeons whose parents are earlier pigeons, races on release points, and results spread over
// the races. Deterministic.
void fillOldLoft(db::Database& database, int pigeons, int races, int results);

}  // namespace testsupport
