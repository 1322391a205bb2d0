#pragma once
// Small pieces the races windows share: the guard of a handler, the status line, and the
// controls built the same way in each window.

#include "platform/ui/maskedbox.h"

#include <QString>
#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace races {

// Runs a handler; a failure of the data store is told to the user instead of ending the program.
void guarded(const std::function<void()>& handler);
// Writes the main window's status panel "texto" (nothing when it is not open).
void writeStatus(const QString& text);
// A disabled panel whose texts read as plainly as enabled ones.
void keepTextReadable(QWidget* panel);

QPushButton* button(const QString& name, const QString& caption, QWidget* parent);
QGroupBox* frame(const QString& name, const QString& caption, QWidget* parent);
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

// The register's pigeon picker for a ring box of the caller (wform its name, wayuda set while
// it is open) and its ring-find dialog (wbusca, wbusok), shown modal by name.
void ayudapal(QWidget* caller);
void pidebusca(QWidget* caller);

}  // namespace races
