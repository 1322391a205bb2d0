#pragma once
// The main window's status line, its panel "texto": the data windows write their help line
// there when they open or change mode, and a closing text when they close.

#include <QString>

namespace common {

// Writes the line; nothing when the main window is not open.
void writeStatus(const QString& text);

}  // namespace common
