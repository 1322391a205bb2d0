#pragma once
// Small services the register's windows share.

#include <QString>
#include <functional>

class QWidget;

namespace registro {

// Runs a handler. A failure of the data store inside it is told to the user in a message box
// and the handler's work stops there, instead of ending the program.
void guarded(const std::function<void()>& handler);

// Writes a line into the main window's status panel "texto" (nothing when it is not open).
void writeStatus(const QString& text);

// A disabled panel whose texts read as plainly as enabled ones: it shows, it is not typed over.
void keepTextReadable(QWidget* panel);

}  // namespace registro
