#pragma once
// The table of every list that shows its selected item's record (lists_test.cpp), and the
// shared helpers of its rows. A window joins with rows of its own in a function of this header,
// listed in allListRows().

#include "platform/db/database.h"
#include "platform/ui/form.h"
#include "platform/ui/listview.h"

#include <QString>
#include <functional>
#include <vector>

namespace liststest {

struct ListRow {
    QString name;                                      // "register: the pigeons"
    std::function<void(db::Database&)> loft;           // the rows there before the window opens
    QString window;                                    // opened by this name
    std::function<void(ui::Form*)> prepare = {};       // what brings the list up (a year chosen...)
    QString list;                                      // the list's objectName
    // The key of the record the window shows (its boxes, its second list), compared with the
    // key of the item selected (its tag, trimmed, unless keyOf says otherwise); none for a list
    // whose item is all the window shows of its record (the desk's lines).
    std::function<QString(ui::Form*)> shown = {};
    // The key a command of the window acts on now (a change opened and read, then cancelled),
    // leaving the window as it found it; none when the list has no such command.
    std::function<QString(ui::Form*)> actsOn = {};
    std::function<QString(ui::ListView*, int)> keyOf = {};
    // A refresh of the list the window makes (a filter changed, the order changed).
    std::function<void(ui::Form*)> refresh = {};
};

std::vector<ListRow> deskLists();
std::vector<ListRow> registerLists();
std::vector<ListRow> raceAndPointLists();
std::vector<ListRow> listingLists();
std::vector<ListRow> pairsLists();

// The window's control by name.
template <class T>
T* named(ui::Form* w, const QString& name)
{
    return w->findChild<T*>(name);
}

// The text of a box (a line edit or a combo box).
QString boxText(ui::Form* w, const QString& name);

// The key a command acts on, as an entry it opens reads it: the entry opened by a command
// (a toolbar button by its key, or a button by its name), its key read, then Cancelar or Escape.
QString entryKeyOf(ui::Form* w, const std::function<void()>& open, const std::function<void()>& cancel);
// The same for the change that Ctrl+3 opens, left with the button named cancel.
QString changedByCtrl3(ui::Form* w, const QString& cancel);

// The year 2026, which the race lofts fill, chosen in the year box (Combo1).
void chooseYear(ui::Form* w);
// The other order (Option2), then the first again (Option1): the list filled anew.
void reorder(ui::Form* w);

}  // namespace liststest
