#include "releasepoints/distance.h"

#include "common/coordinates.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

TEST(PointDistance, MeasuresOnlyWhenEveryCoordinateIsAboveZero)
{
    EXPECT_TRUE(releasepoints::pointMeasurable(1, 1, 1, 1));
    EXPECT_FALSE(releasepoints::pointMeasurable(0, 4100000, 500000, 4000000));
    EXPECT_FALSE(releasepoints::pointMeasurable(600000, -1, 500000, 4000000));
    EXPECT_FALSE(releasepoints::pointMeasurable(600000, 4100000, 0, 4000000));
    EXPECT_FALSE(releasepoints::pointMeasurable(600000, 4100000, 500000, 0));
    // Nor a coordinate no place on the Earth can have.
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(releasepoints::pointMeasurable(1e20, 1e20, 500000, 4000000));
    EXPECT_FALSE(releasepoints::pointMeasurable(20000000.5, 4100000, 500000, 4000000));
    EXPECT_FALSE(releasepoints::pointMeasurable(600000, 10000001, 500000, 4000000));
    EXPECT_FALSE(releasepoints::pointMeasurable(600000, 4100000, 1e300, 4000000));
    EXPECT_FALSE(releasepoints::pointMeasurable(nan, 4100000, 500000, 4000000));
    EXPECT_FALSE(releasepoints::pointMeasurable(600000, 4100000, 500000, inf));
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

const common::GridPlace kLoft{500000, 4000000, 30};

TEST(WindowPointDistance, RoundsTheFourValuesToTwoDecimalsFirst)
{
    // Tests pin the Spanish number settings: "," is the decimal character.
    EXPECT_EQ(releasepoints::windowPointDistance(u"600000", u"4100000", "30", kLoft), 141421);
    // 0.004 rounds away: the point is at 100000 m exactly, not 100000.004.
    EXPECT_EQ(releasepoints::windowPointDistance(u"600000,004", u"4000000", "30", kLoft), 100000);
    // 0.005 rounds up (half away from zero) and the metre is reached.
    EXPECT_EQ(releasepoints::windowPointDistance(u"600000,9951", u"4000000", "30", kLoft), 100001);
    // The loft's coordinates are not tested: a loft at 0 measures from the grid's origin.
    EXPECT_EQ(releasepoints::windowPointDistance(u"3", u"4", "30", {0, 0, 30}), 5);
}

// The zone box: a point of another zone than the loft's is carried into the loft's zone; a zone
// box without a zone measures the coordinates as they stand; a loft without one measures no
// point of a zone.
TEST(WindowPointDistance, MeasuresAPointOfAnotherZoneOnTheLoftsGrid)
{
    const common::GridPlace loft{469114.19, 4481376.34, 30};
    const std::optional<long long> measured = common::placeDistance({547687.12, 4801304.01, 29}, loft);
    ASSERT_TRUE(measured);
    const long long carried = *measured;
    EXPECT_NEAR(double(carried), 526773, 526773 * 0.005);
    EXPECT_EQ(releasepoints::windowPointDistance(u"547687,12", u"4801304,01", "29", loft), carried);
    EXPECT_EQ(releasepoints::windowPointDistance(u"547687,124", u"4801304,01", " 29", loft), carried);
    for (const QString& zone : {QString("30"), QString(), QString("huso")})
        EXPECT_EQ(releasepoints::windowPointDistance(u"547687,12", u"4801304,01", zone, loft), 329435)
            << zone.toStdString();
    for (const QString& zone : {QString("29"), QString("30")})
        EXPECT_EQ(releasepoints::windowPointDistance(u"547687,12", u"4801304,01", zone, {loft.x, loft.y, 0}), 0)
            << zone.toStdString();
    // The boxes are read as the user means them: a point that cannot group thousands is the
    // decimal sign.
    EXPECT_EQ(releasepoints::windowPointDistance(u"547687.12", u"4.801.304,01", "29", loft), carried);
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
        EXPECT_EQ(releasepoints::windowPointDistance(c.x, c.y, "30", kLoft), 0)
            << QString::fromUtf16(c.x).toStdString() << " " << QString::fromUtf16(c.y).toStdString();
    // Nothing beyond the Earth is measured.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(releasepoints::windowPointDistance(u"1e20", u"1e20", "30", kLoft), 0);
    EXPECT_EQ(releasepoints::windowPointDistance(u"600000", u"4100000", "30", {inf, 4000000, 30}), 0);
    // Nor a point of a zone half the globe away from the loft's.
    EXPECT_EQ(releasepoints::windowPointDistance(u"440000", u"4470000", "1", {440000, 4470000, 31}), 0);
}

}  // namespace
