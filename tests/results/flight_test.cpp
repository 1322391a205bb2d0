/*
 * Tests results::flightOf and results::calsuelta against fixed race data. A table of clock times
 * and day numbers goes through flightOf, and each row checks the flight minutes (wreal), the
 * velocity as vb::Format writes it, and that the distance was read. Further tests cover the night
 * length and release minute that calsuelta derives, how the distance text is read, and which
 * oversized figures throw vb::Overflow.
 */
#include "results/flight.h"

#include "platform/vb/vb.h"

#include <gtest/gtest.h>

namespace {

using results::RaceData;

// One table row: its trace label, the race settings, the clock and day texts as entered, and the
// expected flight minutes.
struct Case {
    const char* what;
    RaceData race;
    const char* clock;
    const char* day;
    double flight;
    const char* velocity;  // as the entry shows it: "0.00" with a decimal comma
};

// Release 07:30, sunrise 07:00, sunset 20:00: lo = 390, hi = 1230, night = 600 minutes.
const RaceData twoDays{"07:30", "2", "07:00", "20:00", "600000"};
const RaceData oneDay{"07:30", "1", "07:00", "20:00", "300000"};
// Sunrise and sunset both at midnight: the table shows no window and no night is taken off a later
// day.
const RaceData noSun{"07:30", "3", "00:00", "00:00", "300000"};
const RaceData emptySun{"07:30", "3", "", "", "300000"};

TEST(FlightRule, TableOfArrivals)
{
    const Case cases[] = {
        {"day 2, inside the window", twoDays, "08:15:30", "2", 885.5, "677,58"},
        {"after the evening limit", twoDays, "21:10:00", "1", 780, "769,23"},
        {"exactly at the evening limit", twoDays, "20:30:00", "1", 780, "769,23"},
        {"before the morning limit", twoDays, "06:00:00", "2", 780 + 1.0 / 60, "769,21"},
        {"exactly at the morning limit", twoDays, "06:30:00", "2", 780 + 1.0 / 60, "769,21"},
        {"inside the night, after midnight", twoDays, "02:10:00", "2", 780 + 1.0 / 60, "769,21"},
        {"inside the night, before midnight", twoDays, "23:50:00", "1", 780, "769,23"},
        {"day 3: two nights out", twoDays, "08:00:00", "3", 30 + 2 * 840, "350,88"},
        {"one day", oneDay, "11:42:15", "1", 252.25, "1189,30"},
        {"not clocked, empty", oneDay, "", "1", 0, "0,00"},
        {"not clocked, zeros", oneDay, "00:00:00", "3", 0, "0,00"},
        // A day below 1 is the release day, whatever writes it: no flight comes out negative.
        {"day left empty", oneDay, "11:42:15", "", 252.25, "1189,30"},
        {"day 0 reads as the release day", twoDays, "11:42:15", "0", 252.25, "2378,59"},
        {"a day below 0", twoDays, "11:42:15", "-1", 252.25, "2378,59"},
        {"one day race takes no night", oneDay, "11:42:15", "2", 252.25 + 1440, "177,28"},
        {"before the release", oneDay, "07:00:30", "1", 0, "0,00"},
        {"before the release, day 0", twoDays, "07:00:30", "0", 0, "0,00"},
        {"no sun times: no window, no night", noSun, "23:00:00", "2", 930 + 1440, "126,58"},
        {"empty sun times count as none", emptySun, "05:00:00", "3", -150 + 2880, "109,89"},
        {"flight of exactly 0 minutes", oneDay, "07:30:00", "1", 0, "0,00"},
        {"six digits read by position", oneDay, "114215", "1", 231, "1298,70"},
    };
    // SCOPED_TRACE labels any failure with the row's description, so one failing row does not hide
    // which case broke.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const results::Flight f = results::flightOf(c.race, QString::fromUtf8(c.clock), QString::fromUtf8(c.day));
        // A tolerance is needed because seconds give fractional minutes such as 1/60 that are not
        // exact in a double.
        EXPECT_NEAR(f.wreal, c.flight, 1e-9);
        // The velocity is compared as formatted text, so its rounding to two decimals follows
        // vb::Format.
        EXPECT_EQ(vb::Format(f.wveloc, u"0.00"), QString::fromUtf8(c.velocity));
        EXPECT_TRUE(f.distanceRead);
    }
}

TEST(FlightRule, NightAndReleaseMinute)
{
    struct NightCase {
        const char* days;
        double night;
    };
    // With a day count of "1", empty or unreadable, there is no night. "1.5" and "3" both give the
    // one night of 600 minutes, so the night length does not grow with the count.
    const NightCase cases[] = {{"2", 600}, {"1", 0}, {"", 0}, {"x", 0}, {"1.5", 600}, {"3", 600}};
    for (const NightCase& c : cases) {
        SCOPED_TRACE(c.days);
        const results::Release r = results::calsuelta({"07:30", QString::fromUtf8(c.days), "07:00", "20:00", "1"});
        EXPECT_EQ(r.wsuelt, 450);
        EXPECT_EQ(r.wnoct, c.night);
    }
    // The empty time mask "__:__" yields zero for both the night and the release minute.
    EXPECT_EQ(results::calsuelta({"__:__", "2", "__:__", "__:__", "1"}).wnoct, 0);
    EXPECT_EQ(results::calsuelta({"__:__", "2", "__:__", "__:__", "1"}).wsuelt, 0);
}

TEST(FlightRule, DistanceIsReadInTheSystemFormat)
{
    struct DistanceCase {
        const char* text;
        bool read;
        double metres;
    };
    // The distance is read with a decimal comma. Empty text and text with letters or units are not
    // read and give 0 metres.
    const DistanceCase cases[] = {
        {"300000", true, 300000}, {"300000,5", true, 300000.5}, {"", false, 0}, {"abc", false, 0}, {"12 km", false, 0},
    };
    for (const DistanceCase& c : cases) {
        SCOPED_TRACE(c.text);
        const results::Flight f = results::flightOf({"07:30", "1", "07:00", "20:00", QString::fromUtf8(c.text)},
                                                    QStringLiteral("11:42:15"), QStringLiteral("1"));
        EXPECT_EQ(f.distanceRead, c.read);
        EXPECT_EQ(f.wdistancia, c.metres);
        EXPECT_EQ(f.wreal, 252.25);
        // When the distance is not read, the velocity is 0, while the flight minutes are still
        // computed.
        EXPECT_EQ(f.wveloc, c.read ? c.metres / 252.25 : 0);
    }
}

TEST(FlightRule, AFigureTooLargeForANumberIsAnOverflow)
{
    struct OverflowCase {
        const char* what;
        RaceData race;
        const char* clock;
        const char* day;
    };
    // Both rows push a product or quotient past the range of a double: 1E+308 metres over half a
    // minute, or 9e306 days times a night.
    const OverflowCase cases[] = {
        {"huge distance over half a minute", {"07:30", "1", "07:00", "20:00", "1E+308"}, "07:30:30", "1"},
        {"huge day count", {"07:30", "2", "07:00", "20:00", "300000"}, "08:00:00", "9e306"},
    };
    for (const OverflowCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(results::flightOf(c.race, QString::fromUtf8(c.clock), QString::fromUtf8(c.day)), vb::Overflow);
    }
    // The same huge distance over a real flight is still a number.
    EXPECT_NO_THROW(results::flightOf({"07:30", "1", "07:00", "20:00", "1E+308"}, "09:30:00", "1"));
}

}  // namespace
