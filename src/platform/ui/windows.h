#pragma once
// The program's windows as one registry, and the focus and keystroke services the windows'
// handlers use. Windows find each other by name through the registry (a value one window hands
// another goes by a typed call, never into a box by its name); the main window closes the others
// through it, newest first; focus moves and keystrokes from code are posted, so they act after the
// handler that asked for them has returned: a handler finishes its own work before the handlers it
// sets off run.

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

namespace ui {

// --- Registry -------------------------------------------------------------------------------

// Every loaded window in load order: each ui::Form from its construction until it unloads, and
// the windows added with registerWindow (the main window) until they are destroyed.
QList<QWidget*> loadedForms();

// The loaded window with that objectName, or nullptr.
QWidget* findForm(const QString& name);

// Adds a window that is not a ui::Form (the main window) to the registry. onActivate runs,
// posted, whenever it becomes the active window after another window of the program was.
void registerWindow(QWidget* window, std::function<void()> onActivate = {});

// Closes every loaded window but except, the newest first: forms through their unload (mode
// OwnerClosing), other windows with close(). False when a window refused to close.
bool closeAllForms(QWidget* except = nullptr);

// --- Focus ----------------------------------------------------------------------------------

// Moves the focus to control, posted: after the current handler returns, then its got-focus
// handler runs. A control that is not visible (the window is loading and not yet shown) or not
// enabled is left alone. The window is activated when it is not the active one (unless a modal
// window blocks it; then the control gets the focus when its window is active again).
void setFocus(QWidget* control);

// Hides a panel. When it held the focus, the focus moves on to the next control without running
// any focus handler: what the window shows afterwards is the panel's own action's to decide.
void hidePanel(QWidget* panel);

// The objectName of the window's focused control: the nearest named ancestor-or-self of the
// focus widget (Qt's internal names "qt_..." do not count). Empty when nothing has the focus.
QString focusedControlName(const QWidget* window);

// The focus habits of entry boxes, for got-focus handlers: the whole text selected, or the
// caret after the last character with nothing selected. For line edits, editable combos and
// text editors; other controls are left alone.
void selectAllText(QWidget* control);
void caretToEnd(QWidget* control);

// --- Keystrokes -----------------------------------------------------------------------------

// Posts a key press and release to the control that has the focus in window when the keystroke
// is delivered (the window itself when nothing has). They go through key preview like typed keys.
void sendKey(QWidget* window, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Enter-as-Tab: a Tab keystroke to the focused control, so the focus moves to the next control.
void sendTab(QWidget* window);
// The Tabs of a leave rule that has just filled the boxes after it: when the focus went on into
// one of filled, Tabs take it past them; a focus the user put elsewhere (a click on another box
// or a button) stays where it is.
void tabPast(QWidget* window, const QList<QWidget*>& filled);
// The Right-arrow keystroke a list search sends to the list.
void sendRight(QWidget* window);

}  // namespace ui
