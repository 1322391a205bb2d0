#include "releasepoints/distance.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

TEST(PointDistance, TakesTheWholeMetresOfTheStraightLine)
{
    // 100 km east and 100 km north of the loft: 141421.356 m.
    EXPECT_EQ(releasepoints::pointDistance(600000, 4100000, 500000, 4000000), 141421);
    EXPECT_EQ(releasepoints::pointDistance(400000, 3900000, 500000, 4000000), 141421);
    EXPECT_EQ(releasepoints::pointDistance(500000, 4149999.9, 500000, 4000000), 149999);
    EXPECT_EQ(releasepoints::pointDistance(500000, 4150000.7, 500000, 4000000), 150000);
    EXPECT_EQ(releasepoints::pointDistance(500000, 4000000, 500000, 4000000), 0);
}

TEST(PointDistance, MeasuresOnlyWhenEveryCoordinateIsAboveZero)
{
    EXPECT_TRUE(releasepoints::pointMeasurable(1, 1, 1, 1));
    EXPECT_FALSE(releasepoints::pointMeasurable(0, 4100000, 500000, 4000000));
    EXPECT_FALSE(releasepoints::pointMeasurable(600000, -1, 500000, 4000000));
    EXPECT_FALSE(releasepoints::pointMeasurable(600000, 4100000, 0, 4000000));
    EXPECT_FALSE(releasepoints::pointMeasurable(600000, 4100000, 500000, 0));
}

TEST(PointDistance, NoPlaceBeyondTheEarthIsMeasured)
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // The farthest coordinates a place can have are still measured.
    EXPECT_EQ(releasepoints::pointDistance(20000000, 10000000, 500000, 4000000), 20402205);
    const struct {
        double x, y, loftX, loftY;
    } cases[] = {
        {1e20, 1e20, 500000, 4000000}, {20000000.5, 4100000, 500000, 4000000},
        {600000, 10000001, 500000, 4000000}, {600000, 4100000, 1e300, 4000000},
        {nan, 4100000, 500000, 4000000}, {600000, 4100000, 500000, inf},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(releasepoints::pointDistance(c.x, c.y, c.loftX, c.loftY), std::nullopt) << c.x << " " << c.loftX;
        EXPECT_FALSE(releasepoints::pointMeasurable(c.x, c.y, c.loftX, c.loftY)) << c.x << " " << c.loftX;
    }
    EXPECT_EQ(releasepoints::windowPointDistance(u"1e20", u"1e20", 500000, 4000000), 0);
    EXPECT_EQ(releasepoints::windowPointDistance(u"600000", u"4100000", inf, 4000000), 0);
}

TEST(DistanceCategory, StrictBandsLeaveTheBoundsWithoutCategory)
{
    const struct {
        long long metres;
        const char* category;  // nullptr: no category
    } cases[] = {
        {0, "Entrenamiento"},        {149999, "Entrenamiento"}, {150000, nullptr},
        {150001, "Velocidad"},       {299999, "Velocidad"},     {300000, nullptr},
        {300001, "Medio Fondo"},     {499999, "Medio Fondo"},   {500000, nullptr},
        {500001, "Fondo"},           {699999, "Fondo"},         {700000, nullptr},
        {700001, "Gran Fondo"},      {999999, "Gran Fondo"},    {1000000, nullptr},
        {1000001, "Especial"},       {5000000, "Especial"},
    };
    for (const auto& c : cases) {
        const std::optional<QString> got = releasepoints::distanceCategory(c.metres);
        if (c.category)
            EXPECT_EQ(got, QString::fromUtf8(c.category)) << c.metres;
        else
            EXPECT_FALSE(got.has_value()) << c.metres;
    }
}

TEST(WindowPointDistance, RoundsTheFourValuesToTwoDecimalsFirst)
{
    // Tests pin the Spanish number settings: "," is the decimal character.
    EXPECT_EQ(releasepoints::windowPointDistance(u"600000", u"4100000", 500000, 4000000), 141421);
    // 0.004 rounds away: the point is at 100000 m exactly, not 100000.004.
    EXPECT_EQ(releasepoints::windowPointDistance(u"600000,004", u"4000000", 500000, 4000000), 100000);
    // 0.005 rounds up (half away from zero) and the metre is reached.
    EXPECT_EQ(releasepoints::windowPointDistance(u"600000,9951", u"4000000", 500000, 4000000), 100001);
    // The loft's coordinates are not tested: a loft at 0 measures from the grid's origin.
    EXPECT_EQ(releasepoints::windowPointDistance(u"3", u"4", 0, 0), 5);
}

TEST(WindowPointDistance, GivesZeroForAPointWithoutUsableCoordinates)
{
    const struct {
        const char16_t* x;
        const char16_t* y;
    } cases[] = {
        {u"0", u"4100000"}, {u"600000", u"0"}, {u"-5", u"4100000"}, {u"0,004", u"4100000"},
        {u"", u"4100000"},  {u"abc", u"4100000"}, {u"600000", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(releasepoints::windowPointDistance(c.x, c.y, 500000, 4000000), 0)
            << QString::fromUtf16(c.x).toStdString() << " " << QString::fromUtf16(c.y).toStdString();
}

}  // namespace
