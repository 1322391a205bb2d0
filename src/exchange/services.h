#pragma once
// What the dispatcher windows do with the main window.

#include <QString>

namespace exchange {

// Enables an entry of the main window's menus (nothing when it is not open).
void enableMainEntry(const QString& name);

}  // namespace exchange
