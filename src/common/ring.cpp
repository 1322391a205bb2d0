#include "common/ring.h"

#include "platform/vb/vb.h"

#include <QLineEdit>

namespace common {

QString ringNumber(const QString& text)
{
    return vb::CStr(vb::Val(text));
}

QString formanilla(const QString& text, RingVariant variant, EmptyBox empty)
{
    if (empty == EmptyBox::Keep && text.isEmpty())
        return text;

    const auto number = [variant](const QString& part) {
        return variant == RingVariant::Numeric ? ringNumber(part) : part;
    };
    // Year, "-", and the number from a 1-based position on; the year is the first two
    // characters, or the whole text when it is shorter.
    const auto rebuild = [&number](const QString& t, int from) {
        return t.left(2) + u'-' + number(t.mid(from - 1));
    };

    // The third character as typed decides the last step, whatever the first steps do.
    const QString c3 = text.mid(2, 1);
    QString t = text;
    if (t.contains(u'-'))
        t = rebuild(t, 4);
    if (t.contains(u'/'))
        t = rebuild(t, 4);
    if (c3 != u"/" && c3 != u"-")
        t = rebuild(t, 3);
    return t;
}

void formanilla(QLineEdit* box, RingVariant variant, EmptyBox empty)
{
    box->setText(formanilla(box->text(), variant, empty));
}

QString formanillaModificada(const QString& text)
{
    const QString t = text.trimmed();
    if (t.mid(2, 1) == u"-")
        return text;
    return t.left(2) + u'-' + ringNumber(t.mid(2));
}

}  // namespace common
