#pragma once
// Small pieces the races windows share: writing a date or time box, and a combo's choice.

#include "platform/ui/maskedbox.h"

#include <QString>
#include <functional>

class QComboBox;

namespace races {

// Writes a stored text into a date or time box: an empty box's text, or a text that does not
// fit the mask, empties it.
void setMasked(ui::MaskedBox* box, const QString& text);

// Runs handler when an entry of the combo box is chosen (mouse or arrow keys), not when the box
// is merely left with a text that matches an entry.
void onChosen(QComboBox* combo, std::function<void()> handler);

}  // namespace races
