#pragma once
// Key codes and shift states as the windows' key handlers expect them: Windows virtual-key
// numbers (letters 65..90, main-row digits 48..57, keypad digits 96..105, F1 = 112, Enter 13,
// Escape 27...) and the shift mask 1 Shift, 2 Ctrl, 4 Alt. They are computed from the key and
// the modifiers of the event, never from its text, so a window's rules read the same under any
// keyboard layout, under Xvfb and in tests.

#include <Qt>

namespace ui {

// Shift mask bits of a key-down or key-up handler.
enum ShiftMask : int { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };

// Key codes used by the windows' rules.
namespace vk {
constexpr int Back = 8, Tab = 9, Enter = 13, Shift = 16, Control = 17, Alt = 18, Pause = 19,
              CapsLock = 20, Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35,
              Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46,
              Digit0 = 48, A = 65, Numpad0 = 96, Multiply = 106, Add = 107, Subtract = 109,
              Decimal = 110, Divide = 111, F1 = 112;
}  // namespace vk

// The key code of a Qt key with its modifiers; 0 for a key that has none.
int keyCode(int qtKey, Qt::KeyboardModifiers modifiers);

// The shift mask of the modifiers. A modifier key itself counts as held while it is down, as
// a key-down of Ctrl reports Ctrl and its key-up does not.
int shiftState(int qtKey, Qt::KeyboardModifiers modifiers, bool pressed = true);

// The character code a key-press handler receives: letters (upper case with Shift), digits,
// punctuation, blank, Enter 13, Escape 27, Backspace 8, Ctrl+letter 1..26. 0 when the key gives
// no character (arrows, function keys, Tab, anything with Alt, Ctrl with a non-letter).
int keyAscii(int qtKey, Qt::KeyboardModifiers modifiers);

// The Qt key that types the character code (the inverse of keyAscii for printable characters).
int qtKeyForAscii(int ascii);

// True for Ctrl with a digit 1..9 or 0 of the main keyboard row and no other modifier; digit
// receives 0..9. Keypad digits never match.
bool isCtrlDigit(int code, int shift, int* digit = nullptr);

}  // namespace ui
