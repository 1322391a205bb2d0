#pragma once
// A box whose text chooses what its window shows: the year of a window that works on one year,
// a filter of a listing.

#include <functional>

class QComboBox;

namespace ui {

class Form;

// Makes an editable combo box the choice of what form shows. choose runs when an entry is
// picked from the box's list (the mouse, the arrow keys), and when the box is left after the
// user typed in it since the focus came into it (a year typed again over the same year lists
// it again): by Tab, Enter-as-Tab, a click elsewhere, or a command, which reads the box as it
// would be left (Form::onValidate). So the window's lists, printouts and commands are of what
// the box shows. Leaving without typing chooses nothing, nor does the window's Salir
// (Form::exitsBy). check, when given, is the box's leave check: a text it refuses (its message
// told) keeps the focus in the box and chooses nothing. The box's leave and choice handlers
// are this function's: the window gives no other.
void choiceBox(Form* form, QComboBox* box, std::function<void()> choose, std::function<bool()> check = {});

}  // namespace ui
