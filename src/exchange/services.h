#pragma once
// What the dispatcher windows do with the main window.

#include <QString>

namespace exchange {

// Writes a line into the main window's status panel "texto" (nothing when it is not open).
void writeStatus(const QString& text);
// Enables an entry of the main window's menus (nothing when it is not open).
void enableMainEntry(const QString& name);

}  // namespace exchange
