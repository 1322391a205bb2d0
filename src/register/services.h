#pragma once
// Small services the register's windows share.

#include <QString>

namespace registro {

// Writes a line into the main window's status panel "texto" (nothing when it is not open).
void writeStatus(const QString& text);

}  // namespace registro
