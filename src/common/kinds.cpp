#include "common/kinds.h"

#include "platform/vb/vb.h"

#include <cmath>

namespace common {

namespace {

// "hh:mm" followed by ":ss" when withSeconds: the parts in order, none when the shape or a
// part's range is wrong.
std::optional<int> timeOfDay(QStringView text, bool withSeconds)
{
    const qsizetype length = withSeconds ? 8 : 5;
    if (text.size() != length || text[2] != u':' || (withSeconds && text[5] != u':'))
        return std::nullopt;
    const auto h = vb::asciiDigits(text.mid(0, 2), 2);
    const auto m = vb::asciiDigits(text.mid(3, 2), 2);
    const auto s = withSeconds ? vb::asciiDigits(text.mid(6, 2), 2) : std::optional<int>(0);
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59)
        return std::nullopt;
    return withSeconds ? (*h * 60 + *m) * 60 + *s : *h * 60 + *m;
}

}  // namespace

std::optional<int> clockTime(QStringView text)
{
    return timeOfDay(text, true);
}

QString clockTimeRange()
{
    return QStringLiteral("una hora entre 00:00:00 y 23:59:59");
}

std::optional<int> releaseTime(QStringView text)
{
    return timeOfDay(text, false);
}

QString releaseTimeRange()
{
    return QStringLiteral("una hora entre 00:00 y 23:59");
}

std::optional<int> raceDay(QStringView text)
{
    const auto day = wholeNumber(text, kMaxRaceDay);
    return day && *day >= 1 ? day : std::nullopt;
}

QString raceDayRange()
{
    return QStringLiteral("un número entero entre 1 y %1").arg(kMaxRaceDay);
}

std::optional<int> wholeNumber(QStringView text, int max)
{
    // Leading zeros are allowed, so the length is bounded only to keep the sum in range.
    const auto n = vb::asciiDigits(text, 9);
    return n && *n <= max ? n : std::nullopt;
}

QString wholeNumberRange(int max)
{
    return QStringLiteral("un número entero entre 0 y %1").arg(max);
}

std::optional<int> pairNumber(QStringView text)
{
    return wholeNumber(text.trimmed(), kMaxPairNumber);
}

QString pairNumberRange()
{
    return wholeNumberRange(kMaxPairNumber);
}

namespace {

bool asciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The run of ASCII digits that starts at `from`, up to `end`: its length, or -1 when anything
// else comes before the next grouping character (or `end`).
qsizetype digitRun(QStringView text, qsizetype from, qsizetype end, QChar group)
{
    qsizetype i = from;
    for (; i < end && text[i] != group; ++i)
        if (!asciiDigit(text[i]))
            return -1;
    return i - from;
}

}  // namespace

std::optional<double> typedNumber(QStringView text, vb::NumberLocale locale)
{
    const QStringView t = text.trimmed();
    // The integer part ends at the decimal character or an exponent.
    qsizetype end = 0;
    while (end < t.size() && t[end] != locale.decimal && t[end] != u'E' && t[end] != u'e')
        ++end;
    const bool hasDecimal = t.contains(locale.decimal);
    const qsizetype digits = !t.isEmpty() && (t[0] == u'+' || t[0] == u'-') ? 1 : 0;

    QString read = t.toString();
    qsizetype runStart = digits;
    for (qsizetype i = digits; i < end; ++i) {
        if (t[i] != locale.group)
            continue;
        const qsizetype before = i - runStart;
        const qsizetype after = digitRun(t, i + 1, end, locale.group);
        const bool firstGroup = runStart == digits;
        const bool digitsBefore = digitRun(t, runStart, i, locale.group) == before;
        const bool separator = digitsBefore && after == 3
                               && (firstGroup ? before >= 1 && before <= 3 && t[runStart] != u'0' : before == 3);
        if (!separator) {
            // Where no thousands separator can stand it is the decimal sign, if the text has none.
            if (hasDecimal)
                return std::nullopt;
            read[i] = locale.decimal;
            break;
        }
        runStart = i + 1;
    }
    return vb::tryCDbl(read, locale);
}

std::optional<double> typedNumber(QStringView text)
{
    return typedNumber(text, vb::numberLocale());
}

QString groupedNumber(double value)
{
    if (!(std::abs(value) < 1e15))
        return vb::CStr(value);
    QString number = vb::Format(value, u"#,##0.##############");
    // The pattern writes the decimal character even when no decimal follows it.
    if (number.endsWith(vb::numberLocale().decimal))
        number.chop(1);
    return number;
}

QString readAs(double value)
{
    return QStringLiteral(" (se ha leído %1)").arg(groupedNumber(value));
}

bool beforeRelease(int clockSeconds, int day, int releaseMinute)
{
    return day == 1 && clockSeconds < releaseMinute * 60;
}

}  // namespace common
