#pragma once
// Where windows go on the screen. A window must lie wholly on the screen's available area (the
// screen less the desktop's own panels, sys::availableScreen), with the title bar and borders
// the window system adds around it, so that every control stays in reach on an 800 x 600 screen.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace ui {

// The room the window system takes around a window, before the window has been shown and the
// real frame is known.
inline constexpr QMargins kWindowFrame{4, 30, 4, 4};

// The area a window's own rectangle (without its frame) may take on the available screen.
QRect windowRoom();

// Fixes a window's size: the size it prefers, less where the screen has no room for it, and
// never less than its layout needs.
void fixSizeWithin(QWidget* window, const QSize& preferred);

// Places a top-level window on the available screen with its frame: where the window put itself
// (a window that moved itself keeps its place), or else centred on its owner; then moved as
// little as needed to lie wholly on the screen. A window larger than the screen keeps its top
// left corner on it. Form does this whenever it shows.
void placeOnScreen(QWidget* window);

}  // namespace ui
