#pragma once
// Rules on race-result rows that several windows share.

#include "platform/db/value.h"

#include <QString>

namespace common {

// Not clocked: no clock time at all (basketed, never clocked), an empty one (the results desk)
// or "00:00:00" (the clocks and the imports), blanks around it not counting. Every reader and
// every pass that asks whether a pigeon was clocked asks here, or in SQL through notClockedSql.
bool notClocked(const QString& comprobacion);
bool notClocked(const db::Value& comprobacion);

// The same test as an SQL expression (1 or 0, never Null) on a clock time column or expression.
QString notClockedSql(const QString& comprobacion);

// The order of arrival of a race's result rows as an SQL order list, on the alias of coldeta:
// by day of arrival, then by clock time; the rows not clocked after every arrival, among
// themselves in the order that follows this list (the callers' entry order, rowid).
QString arrivalOrderSql(const QString& row);

}  // namespace common
