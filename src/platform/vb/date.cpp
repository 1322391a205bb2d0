// Date and time conversions: day-first reading, two-digit years, and the letter patterns of Format.

#include "platform/vb/vb.h"

#include "platform/sys/sys.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace vb {

namespace {

QString padded(int value, int width) { return QString::number(value).rightJustified(width, u'0'); }

// Expands a pattern run by run of the same letter (case ignored); `field` gives the text of a
// run, or nothing to copy it as it is.
template <typename Field>
QString expand(QStringView pattern, Field field)
{
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar letter = pattern[i].toLower();
        qsizetype n = 1;
        while (i + n < pattern.size() && pattern[i + n].toLower() == letter)
            ++n;
        if (const std::optional<QString> text = field(letter.toLatin1(), int(n)))
            out += *text;
        else
            out += pattern.mid(i, n);
        i += n;
    }
    return out;
}

}  // namespace

QString Format(const QDate& date, QStringView pattern)
{
    if (!date.isValid())
        return {};
    return expand(pattern, [&](char letter, int n) -> std::optional<QString> {
        switch (letter) {
        case 'd':
            return padded(date.day(), std::min(n, 2));
        case 'm':
            return padded(date.month(), std::min(n, 2));
        case 'y':
            return n >= 3 ? padded(date.year(), 4) : padded(date.year() % 100, 2);
        default:
            return std::nullopt;
        }
    });
}

QString Format(const QTime& time, QStringView pattern)
{
    if (!time.isValid())
        return {};
    return expand(pattern, [&](char letter, int n) -> std::optional<QString> {
        switch (letter) {
        case 'h':
            return padded(time.hour(), std::min(n, 2));
        case 'm':
        case 'n':
            return padded(time.minute(), std::min(n, 2));
        case 's':
            return padded(time.second(), std::min(n, 2));
        default:
            return std::nullopt;
        }
    });
}

namespace {

// The day-first reading; a two-digit year is read on `today`, or on the clock's today when none
// is given (looked at only when such a year is met: most dates carry four digits).
std::optional<QDate> readDate(QStringView text, const QDate* today)
{
    QVarLengthArray<QStringView, 3> parts;
    const QStringView trimmed = text.trimmed();
    qsizetype start = 0;
    for (qsizetype i = 0; i <= trimmed.size(); ++i) {
        if (i < trimmed.size() && trimmed[i] != u'/' && trimmed[i] != u'-' && trimmed[i] != u'.')
            continue;
        if (parts.size() == 3)
            return std::nullopt;
        parts.append(trimmed.mid(start, i - start).trimmed());
        start = i + 1;
    }
    if (parts.size() != 3)
        return std::nullopt;
    const auto day = asciiDigits(parts[0], 2);
    const auto month = asciiDigits(parts[1], 2);
    auto year = asciiDigits(parts[2], 4);
    if (!day || !month || !year)
        return std::nullopt;
    if (parts[2].size() <= 2)
        year = fullYear(*year, today ? *today : sys::today());
    const QDate date(*year, *month, *day);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<int> yearOf(QStringView twoDigits, const QDate* today)
{
    // The year of 1 January of that year, read as any typed date is.
    const auto date = readDate(QStringLiteral("01/01/") + twoDigits.toString(), today);
    return date ? std::optional<int>(date->year()) : std::nullopt;
}

}  // namespace

int fullYear(int twoDigits, const QDate& today)
{
    // Up to next year, as the coming season's rings are handed out before the year turns; never
    // below 2029, so that the window of 2000-2029 holds as long as it serves.
    const int limit = std::max(today.year() + 1, 2029);
    return limit - (limit - twoDigits) % 100;
}

std::optional<int> fullYear(QStringView twoDigits) { return yearOf(twoDigits, nullptr); }

std::optional<int> fullYear(QStringView twoDigits, const QDate& today) { return yearOf(twoDigits, &today); }

std::optional<QDate> parseDate(QStringView text) { return readDate(text, nullptr); }

QDate CDate(QStringView text)
{
    if (const auto date = parseDate(text))
        return *date;
    throw ConversionError(QStringLiteral("No coinciden los tipos"));
}

bool IsDate(QStringView text) { return parseDate(text).has_value(); }

std::optional<QDate> dayNumberDate(double days)
{
    static const QDate dayZero(1899, 12, 30);
    // 1 January 100 and 31 December 9999 as day numbers.
    constexpr double first = -657434;
    constexpr double last = 2958465;
    if (!(days >= first && days < last + 1))  // also refuses NaN
        return std::nullopt;
    return dayZero.addDays(qint64(std::floor(days)));
}

std::optional<int> asciiDigits(QStringView text, qsizetype maxLength)
{
    if (text.isEmpty() || text.size() > maxLength)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

}  // namespace vb
