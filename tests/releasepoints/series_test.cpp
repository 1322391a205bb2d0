#include "releasepoints/series.h"

#include "platform/vb/vb.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace releasepoints;

namespace {

double number(const QString& text)
{
    return vb::CDbl(text);
}

TEST(Series, SineAboutThirtyDegrees)
{
    double a = 30;
    const QString s30 = wsen(a);
    EXPECT_EQ(s30.size(), 17);  // "0," and fifteen decimals
    EXPECT_NEAR(number(s30), 0.5, 1e-9);
    EXPECT_NEAR(number(s30), 0.499999999192, 1e-12);

    double b = 150;
    EXPECT_EQ(wsen(b), s30);
    EXPECT_EQ(b, 30);  // the caller's variable is folded

    for (double deg : {0.0, 10.0, 45.0, 60.0, 80.0}) {
        double d = deg;
        EXPECT_NEAR(number(wsen(d)), std::sin(deg * M_PI / 180), 1e-7) << deg;
    }
}

TEST(Series, CosineAndTangentSigns)
{
    double a = 120, b = 60;
    const double c120 = number(wcos(a));
    const double c60 = number(wcos(b));
    EXPECT_LT(c120, 0);
    EXPECT_GT(c60, 0);
    EXPECT_NEAR(c120, -c60, 1e-14);
    EXPECT_NEAR(c60, 0.5, 1e-6);
    EXPECT_EQ(a, 60);

    double t = 135;
    EXPECT_NEAR(number(wtan(t)), -1, 1e-6);
    double u = 40;
    EXPECT_NEAR(number(wtan(u)), std::tan(40 * M_PI / 180), 1e-6);
}

TEST(Series, ArctangentByTwentyTwoTerms)
{
    double one = 1, small = 0.3;
    EXPECT_NEAR(number(releasepoints::atan(one)), 44.3492506, 1e-6);
    EXPECT_NEAR(number(releasepoints::atan(small)), 16.6992456, 1e-6);
}

TEST(Series, GeographicToPlane)
{
    // 40° 22' 39.84" N, 3° 42' 24.42" W.
    const SeriesPlane madrid = geoutmser({30, 3, 42, 24.42, 40, 22, 39.84, true});
    EXPECT_EQ(madrid.zone, 30);
    EXPECT_DOUBLE_EQ(madrid.x, 439999.93);
    EXPECT_DOUBLE_EQ(madrid.y, 4470000.14);

    // Greenwich: zone 30, some 255 km east of its central meridian (254693.07 m by the
    // closed formulas at this latitude).
    const SeriesPlane greenwich = geoutmser({30, 0, 0, 0, 40, 22, 39.84, true});
    EXPECT_EQ(greenwich.zone, 30);
    EXPECT_NEAR(greenwich.x, 754693.07, 0.5);

    // Outside the band of zone 30 the point is put on the central meridian of the zone found.
    const SeriesPlane far = geoutmser({30, 8, 0, 0, 40, 0, 0, true});
    EXPECT_EQ(far.zone, 29);
    EXPECT_EQ(far.x, 500000);
}

}  // namespace
