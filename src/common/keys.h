#pragma once
// The window-level key-press rules of the windows that preview keys: Enter moves to the next
// field as Tab does. Each window calls its rule from its keyPress.

namespace ui { class Form; }

namespace common {

// Enter (13) is cancelled and a Tab is sent, so the focus moves on; other keys pass.
void intro(ui::Form* form, int& ascii);
// intro, and Escape (27) closes the window whichever control has the focus.
void tecla(ui::Form* form, int& ascii);
// Records the focused control's name in wcontrol, then intro.
void pasatab(ui::Form* form, int& ascii);
// Records wcontrol, then intro except in the observations box Text14, which keeps Enter for
// new lines.
void pasaficha(ui::Form* form, int& ascii);

}  // namespace common
