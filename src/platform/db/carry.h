#pragma once
// Copying rows between tables of different layouts in one statement ("insert ... select"),
// every value becoming what a cursor would make of it: read from its old column as that
// column's kind reads it, taken as the copy says, and set into its new column with set()'s
// conversions; a value the new column refuses becomes Null. And the file such a copy replaces,
// held against other writers while it is replaced.

#include "platform/db/database.h"

#include <QString>
#include <optional>

namespace db {

// What the copy does to a value between reading and setting it.
enum class Taken {
    AsIs,       // as read
    Text,       // joined to an empty text: numbers as CStr, dates as "dd/mm/yyyy", Null as ""
    TextBlank,  // joined to one blank: Null gives " "
    Date,       // a date (a date, a day-first text or a number of days from 30/12/1899), else Null
};

// An SQL expression and the values bound to its "?", in their order.
struct Expression {
    QString sql;
    Params params;
};

// The SQL expression that copies the old value `source` (an expression over the old row, with
// no "?") of a column declared fromType into a column declared toType. ifNull, when given, is
// set in place of an old Null. Plain SQL where that gives the same value as the cursors would,
// else a call of carry(), which Carry registers.
Expression carryExpression(const QString& source, const QString& fromType, Taken taken, const QString& toType,
                           const std::optional<Value>& ifNull = std::nullopt);
// A value written into a column declared toType whatever the old row holds: what set() makes
// of it there (Null when the column refuses it).
Expression carryConstant(const Value& value, const QString& toType);

// The same expression always calling carry(): the rule itself, for checking the plain SQL.
QString carryCall(const QString& source, const QString& fromType, Taken taken, const QString& toType);

// Registers carry() on the connection (it stays registered with it).
void registerCarry(Database& database);

// Another database file attached to a connection under a schema name for reading only: the
// connection cannot write to it. Detached when the object ends. Not inside a transaction.
class ReadOnlyAttachment {
public:
    ReadOnlyAttachment(Database& database, const QString& path, const QString& schema);  // throws Error
    ~ReadOnlyAttachment();
    ReadOnlyAttachment(const ReadOnlyAttachment&) = delete;
    ReadOnlyAttachment& operator=(const ReadOnlyAttachment&) = delete;

private:
    Database& m_database;
    QString m_schema;
};

// Whether the connection has a schema of that name attached.
bool isAttached(Database& database, const QString& schema);

}  // namespace db
