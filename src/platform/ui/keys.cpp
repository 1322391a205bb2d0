/*
 * Turns a Qt key and its modifiers into the Windows-style key code, shift mask and character code
 * that the windows' key handlers test, and turns a character back into a Qt key. keyCode maps
 * digits, letters and function keys by their offset from the first key of each run, then the named
 * keys, then the keypad operators, and falls back to punctuationCode. keyAscii reads the same key
 * and modifiers, never the event's text; isCtrlDigit reads the codes and masks the others produce.
 */
#include "platform/ui/keys.h"

namespace ui {

namespace {

bool isLatinPrintable(int qtKey)
{
    // Qt's key values for Latin-1 characters equal their code points, so this accepts printable
    // ASCII and the upper Latin-1 half; Qt's named keys, all above 0xff, give false.
    return (qtKey >= 0x20 && qtKey <= 0x7e) || (qtKey >= 0xa0 && qtKey <= 0xff);
}

// Windows codes of the punctuation keys of a Spanish keyboard, enough for handlers that test
// them; the rules of the program test letters, digits and the named keys only.
int punctuationCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Plus: case Qt::Key_Asterisk: return 187;
    case Qt::Key_Comma: case Qt::Key_Semicolon: return 188;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 189;
    case Qt::Key_Period: case Qt::Key_Colon: return 190;
    case Qt::Key_Ccedilla: return 191;
    case Qt::Key_Ntilde: return 192;
    case Qt::Key_Apostrophe: case Qt::Key_Question: return 219;
    case Qt::Key_masculine: case Qt::Key_ordfeminine: return 220;
    case Qt::Key_exclamdown: case Qt::Key_questiondown: return 221;
    case Qt::Key_Less: case Qt::Key_Greater: return 226;
    default: return 0;
    }
}

}  // namespace

int keyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // The keypad modifier tells the two digit rows apart: Qt::Key_5 gives 53 from the main row and
    // 101 from the keypad.
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (keypad ? vk::Numpad0 : vk::Digit0) + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return vk::A + (qtKey - Qt::Key_A);
    // Function keys keep their order: Qt::Key_F3 gives 112 + 2 = 114.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return vk::F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Tab: case Qt::Key_Backtab: return vk::Tab;
    case Qt::Key_Return: case Qt::Key_Enter: return vk::Enter;
    case Qt::Key_Shift: return vk::Shift;
    case Qt::Key_Control: return vk::Control;
    case Qt::Key_Alt: case Qt::Key_AltGr: return vk::Alt;
    case Qt::Key_Pause: return vk::Pause;
    case Qt::Key_CapsLock: return vk::CapsLock;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_PageUp: return vk::PageUp;
    case Qt::Key_PageDown: return vk::PageDown;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Insert: return vk::Insert;
    case Qt::Key_Delete: return vk::Delete;
    default: break;
    }
    // Keypad operators are tried only with the keypad modifier; on the main row the same keys fall
    // through to punctuationCode, so Plus gives 107 from the keypad and 187 otherwise.
    if (keypad) {
        switch (qtKey) {
        case Qt::Key_Asterisk: return vk::Multiply;
        case Qt::Key_Plus: return vk::Add;
        case Qt::Key_Minus: return vk::Subtract;
        case Qt::Key_Period: case Qt::Key_Comma: return vk::Decimal;
        case Qt::Key_Slash: return vk::Divide;
        default: break;
        }
    }
    return punctuationCode(qtKey);
}

int shiftState(int qtKey, Qt::KeyboardModifiers modifiers, bool pressed)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= ShiftMask;
    if (modifiers & Qt::ControlModifier) shift |= CtrlMask;
    if (modifiers & Qt::AltModifier) shift |= AltMask;
    // A modifier key's own bit follows the press or release, whatever the event's modifiers say:
    // releasing Ctrl while Shift is held gives 1.
    int own = 0;
    switch (qtKey) {
    case Qt::Key_Shift: own = ShiftMask; break;
    case Qt::Key_Control: own = CtrlMask; break;
    case Qt::Key_Alt: own = AltMask; break;
    default: break;
    }
    return pressed ? (shift | own) : (shift & ~own);
}

int keyAscii(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Alt cancels every character, even Enter and Escape, since this test comes first.
    if (modifiers & Qt::AltModifier)
        return 0;
    switch (qtKey) {
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    default: break;
    }
    const bool letter = (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        || (qtKey >= 0xc0 && qtKey <= 0xde && qtKey != 0xd7);
    // With Ctrl only A..Z give a character, and before the Shift test: Ctrl+C and Ctrl+Shift+C
    // both give 3, while Ctrl with a digit or an accented capital gives 0.
    if (modifiers & Qt::ControlModifier)
        return (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) ? qtKey - Qt::Key_A + 1 : 0;
    if (!isLatinPrintable(qtKey))
        return 0;
    // Example: Qt::Key_A (65) without Shift gives 97.
    if (letter && !(modifiers & Qt::ShiftModifier))
        return qtKey + 0x20;  // Qt's letter keys carry the capital's code
    return qtKey;
}

int qtKeyForAscii(int ascii)
{
    switch (ascii) {
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    case 8: return Qt::Key_Backspace;
    default: break;
    }
    // A lower-case letter, plain or Latin-1, maps to its capital's key 0x20 lower; 0xf7 is skipped
    // as 0xd7 is in keyAscii. Any other code is its own key.
    if ((ascii >= 'a' && ascii <= 'z') || (ascii >= 0xe0 && ascii <= 0xfe && ascii != 0xf7))
        return ascii - 0x20;
    return ascii;
}

bool isCtrlDigit(int code, int shift, int* digit)
{
    // Only the exact Ctrl mask matches, so Ctrl+Shift+1 is refused; keypad digits start at 96 and
    // fall outside 48..57.
    if (shift != CtrlMask || code < vk::Digit0 || code > vk::Digit0 + 9)
        return false;
    if (digit)
        *digit = code - vk::Digit0;
    return true;
}

}  // namespace ui
