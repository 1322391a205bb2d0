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
    Date,       // a date (a date or a day-first text), else Null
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

// A database file held against every other writer while the object lives: a connection of its
// own in a write transaction that writes nothing, so that no other connection can begin to
// write the file (it waits, then fails as on a file in use) and the file stays as it is. A
// file that cannot be written is only read, which is enough: nobody writes it. Nothing is
// written; the transaction ends unwritten with the object. Throws Error (Cause::Locked when
// another connection is writing and does not end within the busy timeout).
class WriteHold {
public:
    explicit WriteHold(const QString& path);
    ~WriteHold();
    WriteHold(const WriteHold&) = delete;
    WriteHold& operator=(const WriteHold&) = delete;

    // What tells this state of the file from every later one: which file the path names
    // (device and inode), its size and modification time, and the change counter of its
    // header, which every commit moves. Throws Error.
    QByteArray state() const;

private:
    sqlite3* m_db = nullptr;
    QString m_path;
};

}  // namespace db
