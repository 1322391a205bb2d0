#pragma once
// Inside the db layer only: a prepared statement, the columns of a table and their kinds, and
// the conversions between Value and what SQLite stores.

#include "platform/db/database.h"

#include <QString>
#include <QStringList>
#include <string_view>
#include <vector>

struct sqlite3_stmt;
struct sqlite3_value;
struct sqlite3_context;

namespace db::detail {

// The kind of a column, from its declared type: TEXT, REAL, INTEGER, DATE, BOOLEAN.
enum class ColumnKind { Text, Number, Whole, Date, Bool };
ColumnKind kindOfDeclaredType(const QString& declared);

struct TableInfo {
    QString name;    // as declared
    QString quoted;  // ready for SQL text
    QStringList columns;
    std::vector<ColumnKind> kinds;
    // Column index by name in any case (accents exact); -1 when there is none.
    int indexOf(const QString& field) const;
};

QString quoteIdentifier(const QString& name);
Error sqlError(sqlite3* db, const QString& context);

// set()'s conversion into a column of the given kind; throws Error naming the field.
Value convertForColumn(const Value& value, ColumnKind kind, const QString& field);

// A stored value (an SQL function's argument) read as a column of the kind reads it.
Value storedValue(sqlite3_value* value, ColumnKind kind);
// An SQL function's result, stored as a bound value is.
void setResult(sqlite3_context* context, const Value& value);

// Ends the walks that read through a statement left open on this connection (see Recordset).
// Runs before every write: a write beside a pending read would keep its implicit transaction
// open until the read ends.
void closeStreams(sqlite3* db);

class Statement {
public:
    // One statement of program-made SQL; throws Error.
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Resets and binds every parameter; the count must match. Throws Error.
    void bind(const Params& params);
    void bind(int index, const Value& value);  // 1-based, no reset
    // True while there is a row; throws Error on failure (the statement is reset then).
    bool step();
    void reset();

    int columnCount() const;
    long long int64(int column) const;
    // A column read as the given kind; Null stays Null.
    Value column(int column, ColumnKind kind) const;
    // A column's stored text; "" for Null.
    QString text(int column) const;
    // The same text as SQLite's UTF-8, valid until the next step; empty for Null.
    std::string_view utf8(int column) const;
    // A column read by its declared type when it is a table column, else by what it holds.
    Value column(int column) const;
    // The kind column(column) reads by.
    ColumnKind declaredKind(int column) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
};

}  // namespace db::detail
