#pragma once
// The sun table's hand-back. The races window shows the table over itself from its sunrise or
// sunset box; when the table's Salir closes it, the table says which of the two boxes takes the
// focus back, and the races window moves the focus into its own box.

class QWidget;

namespace common {

enum class SunBox {
    None,     // the table was closed by its close box: the focus stays where it lands
    Sunrise,  // the box that opened the table was the sunrise box
    Sunset,
};

// Shows the sun table modal over the caller; returns when it has closed.
SunBox showSunTable(QWidget* caller);

// The table's answer: the table calls it when Salir closes it.
void sunTableLeft(SunBox box);

}  // namespace common
