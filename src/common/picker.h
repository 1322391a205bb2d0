#pragma once
// The pigeon picker's hand-over (`ayudapal`). A ring box that opens the picker sets the caller
// markers of vars() and shows APalo1 modal; the picker reads the markers to choose its list and
// writes the chosen ring (and for the register's parent boxes the country) back into the box.

#include "platform/db/database.h"

#include <QString>
#include <optional>

class QWidget;

namespace common {

// What the picker lists for the markers: the where clause (empty for all pigeons) with its
// values, and the title of its label ("" keeps the design title). Markers that match no caller
// give no context: the picker then lists nothing and writes nothing.
struct PickerList {
    QString where;
    db::Params params;
    QString title;
};
std::optional<PickerList> pickerList(const QString& wform, const QString& wcontrol, const QString& wsexob);

// Where a chosen pigeon goes: the caller window's name, its ring box and, for the register's
// parent boxes, its country box (else empty).
struct PickerTarget {
    QString window;
    QString ringBox;
    QString countryBox;
};
std::optional<PickerTarget> pickerTarget(const QString& wform, const QString& wcontrol);


// The caller's side of the hand-over: records the caller window's name (`wform`, unless
// keepForm, as the spouse listing does), the box's name (`wcontrol`), the sex wanted (`wsexob`,
// when given), sets `wayuda` and shows the picker modal over the caller. Returns when the
// picker has closed.
void ayudapal(QWidget* callerWindow, const QString& box, const QString& sex = QString(), bool keepForm = false);

}  // namespace common
