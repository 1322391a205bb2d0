#pragma once
// The ring text rule: a ring typed in a box is rewritten as year, "-", number when the box is
// left. The numeric variant drops the number's leading zeros; the plain one keeps it as typed.
// Every form first takes off the blanks around the text, as the ring is stored
// (common::storedRing): " 26-4004" is 26-4004, and a box of blanks is an empty box.

#include <QList>
#include <QString>

class QLineEdit;

namespace common {

enum class RingVariant { Numeric, Plain };
enum class EmptyBox { Keep, Rewrite };

// A text counted in the characters the user sees, so that a position never cuts a character
// in two (an emoji is two UTF-16 units, an accented letter may be two code points).
class Characters {
public:
    explicit Characters(const QString& text);
    qsizetype count() const { return m_bounds.isEmpty() ? m_text.size() : m_bounds.size() - 1; }
    // The first n characters.
    QString left(qsizetype n) const;
    // The characters from the 1-based position on, at most length of them (all when negative).
    QString mid(qsizetype position, qsizetype length = -1) const;

private:
    // Where character i begins in UTF-16 units (i == count(): the end).
    qsizetype unitAt(qsizetype i) const { return m_bounds.isEmpty() ? i : m_bounds[i]; }

    QString m_text;
    QList<qsizetype> m_bounds;  // empty when every unit is a character
};

// Positions count the characters the user sees: a character is never cut in two. The numeric
// forms throw vb::Overflow for a number too large to be a number.

// The rule on a text. With EmptyBox::Keep an empty text (or one of blanks) gives "".
QString formanilla(const QString& text, RingVariant variant, EmptyBox empty);
// The rule on a box: its text rewritten in place (even when unchanged); runs no handler. A ring
// whose number is too large is refused: "Anilla Incorrecta" is shown, the box emptied, and the
// result is false.
bool formanilla(QLineEdit* box, RingVariant variant, EmptyBox empty);

// The shortened form the results desk applies while a line is modified: the trimmed text, and
// only when its third character is not "-", year, "-" and the numeric form of the rest.
QString formanillaModificada(const QString& text);

// The numeric form of a ring's number part: leading number read leniently, written back.
QString ringNumber(const QString& text);

}  // namespace common
