#pragma once
// A dynaset: the row ids of a query, read field by field as they are read, so writes made
// through another cursor are seen. A row deleted elsewhere reads Null and cannot be edited.

#include "platform/db/database.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace db {

class Recordset {
public:
    Recordset();  // not open: every access throws Error
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    bool isOpen() const;
    QString table() const;

    // Positions of the cursor; a row removed through it stays as a position that reads Null.
    int recordCount() const;
    bool eof() const;  // past the last row, empty, or no current row after a missed find
    bool bof() const;  // before the first row, empty, or no current row after a missed find
    // A row to read or edit is current (not bof/eof, not after a missed find).
    bool hasCurrent() const;
    // moveFirst/moveLast on an empty cursor leave it empty; moveNext at eof, movePrevious at
    // bof and either after a missed find throw Error. Moving drops a pending edit or addNew.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // 0-based position of the current row, -1 when there is none.
    int absolutePosition() const;
    void setAbsolutePosition(int position);

    // Fields by name (any case, accents exact) or by index in table order. Reading needs a
    // current row (else Error); during edit/addNew a field that was set reads as set.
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
    // set converts to the column's kind (text: CStr; number: CDbl; whole number: rounded half
    // to even; date: a date, a day-first text or a day number; yes/no: a non-zero number,
    // "True" or "Verdadero" is True) and throws Error when the value does not convert ("" or a
    // non-number into a number field).
    // update after edit writes only the fields set; a row added joins the end of this cursor
    // and becomes its current row. A failed update keeps the edit pending.
    void addNew();
    void edit();
    void set(const QString& field, const Value& value);
    void update();
    void cancelUpdate();
    bool editing() const;  // between addNew/edit and update/cancelUpdate
    void remove();  // deletes the current row; the cursor keeps its position (now a deleted row)

    // The row id of the current row (not a field); for tests and bookmarks.
    long long rowId() const;

    struct Impl;

private:
    friend class Database;
    explicit Recordset(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

// A field of the current row, or Null when the cursor has no current row or no such field
// (a row that is gone, a file of an older layout). Null reads "" as text.
Value fieldOrNull(const Recordset& rs, const QString& name);

}  // namespace db
