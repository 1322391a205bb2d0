#pragma once
// The ring text rule: a ring typed in a box is rewritten as year, "-", number when the box is
// left. The numeric variant drops the number's leading zeros; the plain one keeps it as typed.

#include <QString>

class QLineEdit;

namespace common {

enum class RingVariant { Numeric, Plain };
enum class EmptyBox { Keep, Rewrite };

// Positions count the characters the user sees: a character is never cut in two. The numeric
// forms throw vb::Overflow for a number too large to be a number.

// The rule on a text. With EmptyBox::Keep an empty text stays empty.
QString formanilla(const QString& text, RingVariant variant, EmptyBox empty);
// The rule on a box: its text rewritten in place (even when unchanged); runs no handler. A ring
// whose number is too large is refused: "Anilla Incorrecta" is shown, the box emptied, and the
// result is false.
bool formanilla(QLineEdit* box, RingVariant variant, EmptyBox empty);

// The shortened form the results desk applies while a line is modified: only when the third
// character of the trimmed text is not "-", year, "-" and the numeric form of the rest.
QString formanillaModificada(const QString& text);

// The numeric form of a ring's number part: leading number read leniently, written back.
QString ringNumber(const QString& text);

}  // namespace common
