#pragma once
// Small pieces the races windows share: writing a date or time box.

#include "platform/ui/maskedbox.h"

#include <QString>

namespace races {

// Writes a stored text into a date or time box: an empty box's text, or a text that does not
// fit the mask, empties it.
void setMasked(ui::MaskedBox* box, const QString& text);

}  // namespace races
