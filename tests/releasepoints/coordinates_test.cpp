#include "releasepoints/coordinates.h"

#include <cmath>
#include <gtest/gtest.h>

using releasepoints::Dms;
using releasepoints::geoutm;
using releasepoints::utmgeo;

namespace {

// Points in zones 29, 30 and 31, on both sides of each central meridian and of Greenwich,
// with their plane coordinates by an independent (Krüger series) projection on the same
// ellipsoid, to the millimetre.
const struct Point {
    int zone;
    Dms latitude;
    Dms longitude;
    bool west;
    double x, y;
} kPoints[] = {
    {29, {43, 21, 36}, {9, 12, 0}, true, 483793.076, 4800899.808},
    {29, {42, 52, 48}, {8, 32, 24}, true, 537568.479, 4747677.064},
    {30, {40, 24, 36}, {3, 42, 0}, true, 440604.178, 4473577.203},
    {30, {39, 28, 12}, {0, 22, 48}, true, 725387.222, 4372286.326},
    {31, {41, 22, 48}, {2, 10, 12}, false, 430594.702, 4581354.694},
    {31, {39, 57, 0}, {4, 15, 0}, false, 606783.738, 4423031.464},
};

double seconds(const Dms& a)
{
    return a.degrees * 3600 + a.minutes * 60 + a.seconds;
}

TEST(Coordinates, WorkedExampleBothWays)
{
    const releasepoints::Geographic g = utmgeo(440000, 4470000, 30);
    EXPECT_EQ(g.latitude.degrees, 40);
    EXPECT_EQ(g.latitude.minutes, 22);
    EXPECT_DOUBLE_EQ(g.latitude.seconds, 39.84);
    EXPECT_EQ(g.longitude.degrees, 3);
    EXPECT_EQ(g.longitude.minutes, 42);
    EXPECT_DOUBLE_EQ(g.longitude.seconds, 24.42);

    const releasepoints::Plane p = geoutm({3, 42, 24.42}, {40, 22, 39.84}, true);
    EXPECT_DOUBLE_EQ(p.x, 439999.97);
    EXPECT_DOUBLE_EQ(p.y, 4470000.09);
    EXPECT_EQ(p.zone, 30);
}

TEST(Coordinates, GeographicToPlaneInThreeZones)
{
    for (const Point& pt : kPoints) {
        const releasepoints::Plane p = geoutm(pt.longitude, pt.latitude, pt.west);
        EXPECT_EQ(p.zone, pt.zone) << pt.x;
        // Within a decimetre: the closed formulas stay that close across a zone.
        EXPECT_NEAR(p.x, pt.x, 0.1) << pt.zone << " " << pt.x;
        EXPECT_NEAR(p.y, pt.y, 0.1) << pt.zone << " " << pt.x;
        // Two decimals, as the boxes show them.
        EXPECT_DOUBLE_EQ(p.x * 100, std::round(p.x * 100));
    }
}

TEST(Coordinates, PlaneToGeographicInThreeZones)
{
    for (const Point& pt : kPoints) {
        const releasepoints::Geographic g = utmgeo(pt.x, pt.y, pt.zone);
        // Within 0.01 of a second of arc (some 30 cm), the side never shown.
        EXPECT_NEAR(seconds(g.latitude), seconds(pt.latitude), 0.011) << pt.zone << " " << pt.x;
        EXPECT_NEAR(seconds(g.longitude), seconds(pt.longitude), 0.011) << pt.zone << " " << pt.x;
        EXPECT_GE(g.longitude.degrees, 0);
        EXPECT_GE(g.longitude.seconds, 0);
    }
}

TEST(Coordinates, CentralMeridianAndZoneRead)
{
    // On the central meridian the longitude is the zone's own: 3° for zone 30, 9° for 29.
    for (const auto& [zone, degrees] : {std::pair{30, 3.0}, {29, 9.0}, {31, 3.0}}) {
        const releasepoints::Geographic g = utmgeo(500000, 4470000, zone);
        EXPECT_EQ(g.longitude.degrees, degrees) << zone;
        EXPECT_EQ(g.longitude.minutes, 0) << zone;
        EXPECT_EQ(g.longitude.seconds, 0) << zone;
    }
    // The same X and Y read with zone 29 lie 6° further west.
    const double in30 = seconds(utmgeo(440000, 4470000, 30).longitude);
    const double in29 = seconds(utmgeo(440000, 4470000, 29).longitude);
    EXPECT_NEAR(in29 - in30, 6 * 3600, 0.01);
    // Y = 0 is the equator.
    const releasepoints::Geographic equator = utmgeo(500000, 0, 30);
    EXPECT_EQ(equator.latitude.degrees, 0);
    EXPECT_EQ(equator.latitude.minutes, 0);
    EXPECT_EQ(equator.latitude.seconds, 0);
}

TEST(Coordinates, ZoneFromTheLongitude)
{
    EXPECT_EQ(geoutm({0, 0, 0}, {40, 0, 0}, true).zone, 31);
    EXPECT_EQ(geoutm({0, 0, 0}, {40, 0, 0}, false).zone, 31);
    EXPECT_EQ(geoutm({6, 0, 0}, {40, 0, 0}, true).zone, 30);
    EXPECT_EQ(geoutm({6, 0, 0.01}, {40, 0, 0}, true).zone, 29);
    EXPECT_EQ(geoutm({6, 0, 0}, {40, 0, 0}, false).zone, 32);
}

TEST(Coordinates, SecondsMayRoundToSixty)
{
    // A latitude of 40° 0' 59.997": the seconds round to 60.00 and no minute is carried.
    const double y = geoutm({3, 0, 0}, {40, 0, 59.997}, true).y;
    const releasepoints::Geographic g = utmgeo(500000, y, 30);
    EXPECT_EQ(g.latitude.minutes, 0);
    EXPECT_EQ(g.latitude.seconds, 60);
}

}  // namespace
