#pragma once
// Parts the breeding windows share: the print-and-exit toolbar with its key legend, the
// placing in the middle of the screen, and the row an arrow key in a list loads before the list
// moves its selection.

class QFrame;
class QWidget;
namespace ui {
class ListView;
class ToolBar;
}

namespace pairs {

// The vertical toolbar down the left edge with mb4 (print) and mb5 (exit), taking no focus.
ui::ToolBar* printExitToolbar(QWidget* window);

// The hidden legend "I Imprimir" / "S Salir" in the tooltip colour at the top left.
QFrame* printExitLegend(QWidget* window);

// Places the window, already sized, in the middle of its screen (not of the window that opens
// it, which may stand anywhere).
void centreOnScreen(QWidget* window);

// The row Down (the next, or the last again) or Up (the previous, or the first again) loads;
// 0 for any other key.
int arrowTarget(const ui::ListView* list, int code);

}  // namespace pairs
