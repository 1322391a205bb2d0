#pragma once
// A record as a window's list shows it, and as the window's commands find it again.
//
// A list keys each item by the row its record is stored in, since two rows may carry one ring or
// one code. But a row number is that record only while the row still holds it: another window
// may change or delete the record while the list shows it, and the row a deletion frees is given
// to the next record stored. So an item's key is its row together with what the user knows the
// record by, read with the list; a command finds its record by both, in the statement that acts
// on it, and a row that no longer holds what the list showed is not the list's record: the
// command changes nothing, says so (changedSinceShown) and the window shows its list again
// (ui::Form::showStoreAgain).

#include "platform/db/database.h"

#include <QMetaType>
#include <QString>

namespace ui {
class Form;
class ListView;
}  // namespace ui

namespace common {

// The records the lists show, each known by what the user reads of it.
enum class Listed {
    Pigeon,    // a row of Palomas, by its ring
    RaceLine,  // a row of coldeta, by its race's code and its ring
    Race,      // a row of concurso, by its code
    Pair,      // a row of Parejas, by its number
    Point,     // a row of Psuelta, by its name
};

struct ShownRow {
    ShownRow() = default;
    explicit ShownRow(Listed kind, long long row = -1, QString mark = {}) : kind(kind), row(row), mark(std::move(mark)) {}

    Listed kind = Listed::Pigeon;
    long long row = -1;  // none: -1
    QString mark;        // what the row held as the list was read (markSql)
    // The list shown again no longer holds it (chosenAt): no statement finds it, so every
    // command on it changes nothing and says so.
    bool lost = false;

    bool isNone() const { return row < 0; }
    // The record as the list showed it, for a message: "La Paloma 25-1003", "El Concurso 12".
    QString named() const;
    // A race line's mark read back: its race's code and its ring, as stored.
    QString lineCode() const { return mark.section(u'\t', 0, 0); }
    QString lineRing() const { return mark.section(u'\t', 1); }
    // The item's tag in a list, and the record of a tag.
    QString tag() const;
    static ShownRow ofTag(Listed kind, const QString& tag);
    // The SQL condition on the kind's table (under an alias, when given) that finds the record: the
    // row, while it holds what the list showed (letter case aside, as the store compares). Its
    // parameters are params(), in that order.
    QString whereSql(const QString& alias = {}) const;
    db::Params params() const;

    bool operator==(const ShownRow&) const = default;
};

// What a row of the kind is known by, as an SQL expression on a table alias ("" for none): the
// list reads it beside the row id, and an item's key is both (shownRow).
QString markSql(Listed kind, const QString& alias = {});
// The record of a list's read: the row id and the mark, as read with markSql.
ShownRow shownRow(Listed kind, const db::Value& row, const db::Value& mark);
// The record of a list's item (none at index 0 or out of range).
ShownRow shownAt(Listed kind, const ui::ListView* list, int index);
// The record the user chose in the list: its selected item's; when the list, shown again, no
// longer held it (ui::ListView::choiceLost), that record, lost; none when nothing is chosen.
// Commands act on this one, so that none acts on what now stands at the old place.
ShownRow chosenAt(Listed kind, const ui::ListView* list);

// The record the row holds now, as a list would read it; none when the row is gone. For a row the
// window has just stored or found itself, not one a list showed a while ago.
ShownRow shownNow(db::Database& database, Listed kind, long long row);

// Whether the row still holds the record the list showed (never for a lost one).
bool stillShown(db::Database& database, const ShownRow& shown);

// What a command tells, changing nothing, when the row of the record it was given no longer holds
// it.
QString changedSinceShown(const ShownRow& shown);
// The window's side of it: tells the user (changedSinceShown) and shows the window's lists again
// (ui::Form::showStoreAgain).
void tellChangedSinceShown(ui::Form* window, const ShownRow& shown);
// A list's follow that finds the item the user chose no longer held by its row: the window shows
// nothing of it, and this says so and shows the window's lists again once the change of
// selection is over, so that the choice falls on no other record.
void tellChosenChanged(ui::Form* window, const ShownRow& shown);
// A command's check before it acts (asks, opens an entry or a viewer, prints): true while the row
// still holds the record; else tellChangedSinceShown, and false. The statement that acts finds the
// record by its row and mark again (whereSql), so what another window does meanwhile is caught.
bool stillShownFor(ui::Form* window, db::Database& database, const ShownRow& shown);

}  // namespace common

Q_DECLARE_METATYPE(common::ShownRow)
