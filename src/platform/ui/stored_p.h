#pragma once
// What a box keeps of a value from the store it could not show whole (ui::showStored), as the
// layer's forms read it.

#include <QString>
#include <optional>

class QWidget;

namespace ui::detail {

// The stored value box was shown and could not show whole, while nothing changed the box
// since; nothing for a box shown its value whole, or never shown one.
std::optional<QString> keptStoredValue(const QWidget* box);
// The box was shown a stored value it could not show whole, and has been changed since.
bool changedFromStored(const QWidget* box);

}  // namespace ui::detail
