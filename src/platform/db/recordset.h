#pragma once
// A dynaset: the row ids of a query, read field by field as they are read, so writes made
// through another cursor are seen. A row deleted elsewhere reads Null and cannot be edited.

#include "platform/db/database.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace db {

class Recordset {
public:
    Recordset() = default;  // not open: every access throws Error
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    bool isOpen() const;
    QString table() const;

    int recordCount() const;
    bool eof() const;  // past the last row (or empty)
    bool bof() const;  // before the first row (or empty)
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // 0-based position of the current row, -1 when there is none.
    int absolutePosition() const;
    void setAbsolutePosition(int position);

    // Fields by name (any case) or by index in table order.
    int fieldCount() const;
    QString fieldName(int index) const;
    Value field(const QString& name) const;
    Value field(int index) const;
    Value operator[](const QString& name) const { return field(name); }
    bool hasField(const QString& name) const;

    // Lands on the first row of this cursor (from the start) where field <op> value holds as
    // the SQL compares (case ignored); op is one of = <> < > <= >= like. With trim, the field's
    // trimmed text is compared. On a miss noMatch() is true and there is no current row.
    bool findFirst(const QString& field, const QString& op, const Value& value, bool trim = false);
    bool noMatch() const;

    // Editing: addNew or edit, then set fields, then update (or cancelUpdate).
    // set converts to the column's kind as the original engine did and throws Error when the
    // value does not convert ("" or a non-number into a number field).
    void addNew();
    void edit();
    void set(const QString& field, const Value& value);
    void update();
    void cancelUpdate();
    void remove();  // deletes the current row; the cursor keeps its position (now a deleted row)

    // The row id of the current row (not a field); for tests and bookmarks.
    long long rowId() const;

    struct Impl;

private:
    friend class Database;
    explicit Recordset(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

}  // namespace db
