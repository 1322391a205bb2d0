#pragma once
// The pigeon picker's hand-over (`ayudapal`). A ring box that opens the picker sets the caller
// markers of vars() and shows APalo1 modal; the picker reads the markers to choose its list and
// hands the chosen pigeon back to the caller, which writes it into its own box.

#include "platform/db/database.h"

#include <QString>
#include <optional>

class QWidget;

namespace common {

// What the picker lists for the caller window (`wform`) and the sex it asked for (`wsexob`): the
// where clause (empty for all pigeons) with its values, the title of its label ("" keeps the
// design title), and whether a choice goes back to the caller (not for the empty caller, which
// names no box). A caller the picker does not know gives no context: it then lists nothing.
struct PickerList {
    QString where;
    db::Params params;
    QString title;
    bool handsBack = true;
};
std::optional<PickerList> pickerList(const QString& wform, const QString& wsexob);

// The pigeon chosen in the picker: its ring and the country its list shows, both trimmed.
struct PickedPigeon {
    QString ring;
    QString country;
};

// The caller's side of the hand-over: records the caller window's name (`wform`, unless
// keepForm, as the spouse listing does), the box's name (`wcontrol`), the sex wanted (`wsexob`,
// when given), sets `wayuda` and shows the picker modal over the caller. Returns the pigeon
// chosen once the picker has closed; nothing when it was left without a choice.
std::optional<PickedPigeon> pickPigeon(QWidget* callerWindow, const QString& box, const QString& sex = QString(),
                                       bool keepForm = false);

// The picker's answer: the picker window calls it when a pigeon is chosen, before it closes.
void pigeonPicked(const PickedPigeon& pigeon);

}  // namespace common
