#include "common/ring.h"

#include "common/pigeons.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"

#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace common {

Characters::Characters(const QString& text) : m_text(text)
{
    // Below U+0300 (where the combining marks begin) every unit is a character of its own, but
    // for CR LF: nearly every ring, counted without the boundary finder.
    const bool simple = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x300; })
        && !text.contains(QStringLiteral("\r\n"));
    if (simple)
        return;
    m_bounds.append(0);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        m_bounds.append(at);
}

QString Characters::left(qsizetype n) const
{
    return m_text.left(unitAt(std::min(n, count())));
}

QString Characters::mid(qsizetype position, qsizetype length) const
{
    const qsizetype from = std::min(position - 1, count());
    const qsizetype to = length < 0 ? count() : std::min(from + length, count());
    return m_text.mid(unitAt(from), unitAt(to) - unitAt(from));
}

QString ringNumber(const QString& text)
{
    return vb::CStr(vb::Val(text));
}

QString formanilla(const QString& typed, RingVariant variant, EmptyBox empty)
{
    // The ring as it is stored: a blank typed before it would move every position.
    const QString text = storedRing(typed);
    if (empty == EmptyBox::Keep && text.isEmpty())
        return text;

    const auto number = [variant](const QString& part) {
        return variant == RingVariant::Numeric ? ringNumber(part) : part;
    };
    // Year, "-", and the number from a 1-based position on; the year is the first two
    // characters, or the whole text when it is shorter.
    const auto rebuild = [&number](const QString& t, int from) {
        const Characters c(t);
        return c.left(2) + u'-' + number(c.mid(from));
    };

    // The third character as typed decides the last step, whatever the first steps do.
    const QString c3 = Characters(text).mid(3, 1);
    QString t = text;
    if (t.contains(u'-'))
        t = rebuild(t, 4);
    if (t.contains(u'/'))
        t = rebuild(t, 4);
    if (c3 != u"/" && c3 != u"-")
        t = rebuild(t, 3);
    return t;
}

bool formanilla(QLineEdit* box, RingVariant variant, EmptyBox empty)
{
    try {
        box->setText(formanilla(box->text(), variant, empty));
        return true;
    } catch (const vb::Overflow&) {
        ui::msgBox(QStringLiteral("Anilla Incorrecta"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Aviso"));
        box->clear();
        return false;
    }
}

QString formanillaModificada(const QString& text)
{
    const QString t = storedRing(text);
    const Characters c(t);
    if (c.mid(3, 1) == u"-")
        return t;
    return c.left(2) + u'-' + ringNumber(c.mid(3));
}

}  // namespace common
