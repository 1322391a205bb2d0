/*
 * Tests suntable, which gives sunrise and sunset as hh:mm text for a month and day in peninsular
 * time, and peninsularOffset, each day's hour offset.
 */
#include "suntable.h"

#include <QTime>
#include <gtest/gtest.h>

namespace {

// Minutes since midnight, so two times compare by difference; "08:38" gives 8 * 60 + 38 = 518.
int minutesOf(const QString& hhmm)
{
    const QTime t = QTime::fromString(hhmm, QStringLiteral("hh:mm"));
    return t.hour() * 60 + t.minute();
}

TEST(SunTable, MadridTimesAgreeWithTheAlmanac)
{
    // Published times for Madrid, official peninsular time.
    struct Case { int month, day; const char* sunrise; const char* sunset; };
    const Case cases[] = {
        {1, 1, "08:38", "17:59"},
        {6, 21, "06:44", "21:48"},
        {12, 21, "08:33", "17:51"},
    };
    for (const Case& c : cases) {
        // Each computed time may differ from the published one by at most two minutes.
        EXPECT_LE(std::abs(minutesOf(suntable::sunrise(c.month, c.day)) - minutesOf(QString::fromLatin1(c.sunrise))), 2)
            << c.day << "/" << c.month;
        EXPECT_LE(std::abs(minutesOf(suntable::sunset(c.month, c.day)) - minutesOf(QString::fromLatin1(c.sunset))), 2)
            << c.day << "/" << c.month;
    }
}

TEST(SunTable, SummerTimeRunsFrom29MarchTo24October)
{
    // The offset is 1 up to 28 March, 2 from 29 March through 24 October, and 1 again from 25
    // October.
    EXPECT_EQ(suntable::peninsularOffset(3, 28), 1);
    EXPECT_EQ(suntable::peninsularOffset(3, 29), 2);
    EXPECT_EQ(suntable::peninsularOffset(10, 24), 2);
    EXPECT_EQ(suntable::peninsularOffset(10, 25), 1);
    // The clock change shows as a jump of about an hour between two days.
    EXPECT_GT(minutesOf(suntable::sunrise(3, 29)) - minutesOf(suntable::sunrise(3, 28)), 55);
    EXPECT_GT(minutesOf(suntable::sunset(10, 24)) - minutesOf(suntable::sunset(10, 25)), 55);
}

TEST(SunTable, DaysAMonthNeverHasAreEmpty)
{
    // 29 February has times, while the days a month never reaches give empty text for both sunrise
    // and sunset.
    EXPECT_FALSE(suntable::sunrise(2, 29).isEmpty());
    for (auto [month, day] : {std::pair{2, 30}, {2, 31}, {4, 31}, {6, 31}, {9, 31}, {11, 31}}) {
        EXPECT_TRUE(suntable::sunrise(month, day).isEmpty());
        EXPECT_TRUE(suntable::sunset(month, day).isEmpty());
    }
}

}  // namespace
