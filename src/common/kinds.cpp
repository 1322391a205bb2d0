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
    for (const char32_t c : text.toUcs4())
        if (QChar::isNumber(c) && (c < U'0' || c > U'9'))
            return std::nullopt;
    const std::optional<double> number = vb::tryVal(text);
    if (!number || !(*number >= 0 && *number <= kMaxPairNumber) || *number != std::floor(*number))
        return std::nullopt;
    return int(*number);
}

QString pairNumberRange()
{
    return wholeNumberRange(kMaxPairNumber);
}

bool beforeRelease(int clockSeconds, int day, int releaseMinute)
{
    return day == 1 && clockSeconds < releaseMinute * 60;
}

}  // namespace common
