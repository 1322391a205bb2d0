#pragma once
// Small pieces the races windows share: the status line, a combo's choice, and the boxes built
// the same way in each window.

#include "platform/ui/maskedbox.h"

#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace races {

QLineEdit* lineEdit(QWidget* parent, const QString& name, int maxLength = 0);
// A borderless box that shows a value and takes no focus.
QLineEdit* summaryBox(QWidget* parent, const QString& name);
ui::MaskedBox* maskedBox(QWidget* parent, const QString& name, ui::MaskedBox::Kind kind);
// Writes a stored text into a date or time box: an empty box's text, or a text that does not
// fit the mask, empties it.
void setMasked(ui::MaskedBox* box, const QString& text);

// Runs handler when an entry of the combo box is chosen (mouse or arrow keys), not when the box
// is merely left with a text that matches an entry.
void onChosen(QComboBox* combo, std::function<void()> handler);

}  // namespace races
