/*
 * Sets a date or time input mask on a line edit and lets text be written into it only when the
 * text has exactly that mask's shape, or is empty.
 */
#include "platform/ui/maskedbox.h"

namespace ui {

MaskedBox::MaskedBox(Kind kind, QWidget* parent) : QLineEdit(parent), m_kind(kind)
{
    setInputMask(kind == Date ? QStringLiteral("99/99/9999;_") : QStringLiteral("99:99;_"));
}

QString MaskedBox::emptyText() const
{
    return m_kind == Date ? QStringLiteral("__/__/____") : QStringLiteral("__:__");
}

bool MaskedBox::fits(Kind kind, const QString& value)
{
    if (value.isEmpty())
        return true;
    const QString shape = kind == Date ? QStringLiteral("99/99/9999") : QStringLiteral("99:99");
    if (value.size() != shape.size())
        return false;
    // Each '9' in the shape needs one digit from '0' to '9', and every other place must be that
    // same separator. So "12/05/2005" fits Date, but "12-05-2005" and "1/05/2005" do not.
    for (qsizetype i = 0; i < shape.size(); ++i) {
        const QChar c = value.at(i);
        if (shape.at(i) == u'9' ? !(c >= u'0' && c <= u'9') : c != shape.at(i))
            return false;
    }
    return true;
}

bool MaskedBox::setText(const QString& value)
{
    if (!fits(m_kind, value))
        return false;
    QLineEdit::setText(value);
    return true;
}

}  // namespace ui
