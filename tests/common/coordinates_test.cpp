#include "common/coordinates.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using common::Dms;
using common::geoutm;
using common::GridPlace;
using common::utmgeo;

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
    const common::Geographic g = utmgeo(440000, 4470000, 30);
    EXPECT_EQ(g.latitude.degrees, 40);
    EXPECT_EQ(g.latitude.minutes, 22);
    EXPECT_DOUBLE_EQ(g.latitude.seconds, 39.84);
    EXPECT_EQ(g.longitude.degrees, 3);
    EXPECT_EQ(g.longitude.minutes, 42);
    EXPECT_DOUBLE_EQ(g.longitude.seconds, 24.42);

    const common::Plane p = geoutm({3, 42, 24.42}, {40, 22, 39.84}, true);
    EXPECT_DOUBLE_EQ(p.x, 439999.97);
    EXPECT_DOUBLE_EQ(p.y, 4470000.09);
    EXPECT_EQ(p.zone, 30);
}

TEST(Coordinates, GeographicToPlaneInThreeZones)
{
    for (const Point& pt : kPoints) {
        const common::Plane p = geoutm(pt.longitude, pt.latitude, pt.west);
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
        const common::Geographic g = utmgeo(pt.x, pt.y, pt.zone);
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
        const common::Geographic g = utmgeo(500000, 4470000, zone);
        EXPECT_EQ(g.longitude.degrees, degrees) << zone;
        EXPECT_EQ(g.longitude.minutes, 0) << zone;
        EXPECT_EQ(g.longitude.seconds, 0) << zone;
    }
    // The same X and Y read with zone 29 lie 6° further west.
    const double in30 = seconds(utmgeo(440000, 4470000, 30).longitude);
    const double in29 = seconds(utmgeo(440000, 4470000, 29).longitude);
    EXPECT_NEAR(in29 - in30, 6 * 3600, 0.01);
    // Y = 0 is the equator.
    const common::Geographic equator = utmgeo(500000, 0, 30);
    EXPECT_EQ(equator.latitude.degrees, 0);
    EXPECT_EQ(equator.latitude.minutes, 0);
    EXPECT_EQ(equator.latitude.seconds, 0);
}

TEST(Coordinates, ZoneFromTheLongitude)
{
    // Six degrees a zone, each from its western edge: 12° W to 6° W is 29, 18° W to 12° W 28.
    const struct {
        Dms longitude;
        bool west;
        int zone;
    } cases[] = {
        {{0, 0, 0}, true, 31},      {{0, 0, 0}, false, 31},      {{6, 0, 0}, true, 30},
        {{6, 0, 0.01}, true, 29},   {{6, 0, 0}, false, 32},      {{9, 0, 0}, true, 29},
        {{12, 0, 0}, true, 29},     {{12, 0, 0.01}, true, 28},   {{15, 25, 0}, true, 28},
        {{18, 0, 0}, true, 28},     {{18, 0, 0.01}, true, 27},   {{2, 10, 12}, false, 31},
    };
    for (const auto& c : cases)
        EXPECT_EQ(geoutm(c.longitude, {40, 0, 0}, c.west).zone, c.zone)
            << c.longitude.degrees << " " << c.longitude.seconds << (c.west ? " W" : " E");
}

TEST(Coordinates, ZoneOfAStoredText)
{
    for (const auto& [text, zone] : {std::pair{"30", 30}, {" 29 ", 29}, {"1", 1}, {"60", 60}, {"", 0}, {"0", 0},
                                     {"61", 0}, {"30,5", 0}, {"-30", 0}, {"treinta", 0}})
        EXPECT_EQ(common::zoneOf(QString::fromUtf8(text)), zone) << text;
}

// The points of kPoints on the grids of zones 29, 30 and 31, by the same independent projection.
const struct {
    GridPlace in29, in30, in31;
} kCarried[] = {
    {{483793.076, 4800899.808, 29}, {-2470.875, 4819583.742, 30}, {-489014.028, 4873744.216, 31}},
    {{537568.479, 4747677.064, 29}, {47492.649, 4762485.059, 30}, {-442924.232, 4812649.130, 31}},
    {{949812.484, 4486849.444, 29}, {440604.178, 4473577.203, 30}, {-68707.946, 4494950.958, 31}},
    {{1242026.602, 4404639.828, 29}, {725387.222, 4372286.326, 30}, {209220.249, 4374464.883, 31}},
    {{1434768.325, 4641667.334, 29}, {932392.360, 4593936.985, 30}, {430594.702, 4581354.694, 31}},
    {{1633615.667, 4507281.711, 29}, {1119627.325, 4447530.077, 30}, {606783.738, 4423031.464, 31}},
};

// Carried into another zone a point lands where the independent projection puts it: within
// half a metre on the next zone's grid, three metres two zones away, as the closed formulas
// drift from the central meridian. In its own zone it is given back as it came.
TEST(Coordinates, CarriedIntoAnotherZoneIsTheSamePlace)
{
    for (std::size_t i = 0; i < std::size(kPoints); ++i) {
        const Point& pt = kPoints[i];
        for (const GridPlace& expected : {kCarried[i].in29, kCarried[i].in30, kCarried[i].in31}) {
            const std::optional<GridPlace> there = common::carried({pt.x, pt.y, pt.zone}, expected.zone);
            ASSERT_TRUE(there) << pt.x << " " << expected.zone;
            EXPECT_EQ(there->zone, expected.zone);
            if (expected.zone == pt.zone) {
                EXPECT_EQ(there->x, pt.x);
                EXPECT_EQ(there->y, pt.y);
            } else {
                const double tolerance = std::abs(expected.zone - pt.zone) == 1 ? 0.5 : 3;
                EXPECT_NEAR(there->x, expected.x, tolerance) << pt.x << " " << expected.zone;
                EXPECT_NEAR(there->y, expected.y, tolerance) << pt.x << " " << expected.zone;
            }
        }
    }
    // A Coruña (zone 29) on the grid of zone 30, over five degrees from that zone's meridian.
    const std::optional<GridPlace> coruna = common::carried({547687.12, 4801304.01, 29}, 30);
    ASSERT_TRUE(coruna);
    EXPECT_NEAR(coruna->x, 61460.131, 0.5);
    EXPECT_NEAR(coruna->y, 4815377.256, 0.5);
}

TEST(Coordinates, WhatCannotBeCarried)
{
    const double nan = std::nan("");
    const struct {
        GridPlace place;
        int zone;
    } cases[] = {
        {{440000, 4470000, 0}, 30},   {{440000, 4470000, 30}, 0},  {{440000, 4470000, 30}, 61},
        {{nan, 4470000, 30}, 29},     {{440000, 1e20, 30}, 29},
        // Half the globe away from the point: no grid of that zone draws it.
        {{440000, 4470000, 30}, 60},  {{440000, 4470000, 1}, 31},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(common::carried(c.place, c.zone)) << c.place.x << " " << c.place.zone << " " << c.zone;
}

// The points of the loft's own zone, or whose zone is not known, are measured as they always
// were: the integer part of the straight line between the stored coordinates.
TEST(PlaceDistance, SameZoneKeepsTheStraightLine)
{
    const struct {
        double x, y, loftX, loftY;
        long long metres;
    } cases[] = {
        // 100 km east and 100 km north of the loft: 141421.356 m.
        {600000, 4100000, 500000, 4000000, 141421},
        {400000, 3900000, 500000, 4000000, 141421},
        {500000, 4149999.9, 500000, 4000000, 149999},
        {500000, 4150000.7, 500000, 4000000, 150000},
        {500000, 4000000, 500000, 4000000, 0},
        {3, 4, 0, 0, 5},
        // The farthest coordinates a place can have are still measured.
        {20000000, 10000000, 500000, 4000000, 20402205},
    };
    for (const auto& c : cases) {
        for (const auto& [zone, loftZone] : {std::pair{30, 30}, {29, 29}, {0, 30}, {0, 0}}) {
            EXPECT_EQ(common::placeDistance({c.x, c.y, zone}, {c.loftX, c.loftY, loftZone}), c.metres)
                << c.x << " " << c.y << " zones " << zone << " " << loftZone;
        }
    }
}

// A loft without a zone may lie in any zone: a point of a zone is not measured from it, rather
// than measured on the flat line across two grids (A Coruña, zone 29, came out 329 km for 527).
// Its zone is required once it has coordinates.
TEST(PlaceDistance, ALoftWithoutAZoneMeasuresNoPointOfAZone)
{
    const GridPlace loft{469114.19, 4481376.34, 0};
    for (const int zone : {29, 30, 31})
        EXPECT_FALSE(common::placeDistance({547687.12, 4801304.01, zone}, loft)) << zone;
    EXPECT_EQ(common::placeDistance({547687.12, 4801304.01, 0}, loft), 329435);

    EXPECT_TRUE(common::lacksZone(loft));
    EXPECT_TRUE(common::lacksZone({0, 4481376.34, 0}));
    EXPECT_TRUE(common::lacksZone({-1, 0, 61}));
    EXPECT_FALSE(common::lacksZone({0, 0, 0}));
    EXPECT_FALSE(common::lacksZone({469114.19, 4481376.34, 30}));
}

// A loft near Alcalá de Henares (zone 30) and points of zones 29 and 31, against the geodesic
// distance on the International 1924 ellipsoid (Vincenty's inverse formula).
TEST(PlaceDistance, PointOfAnotherZoneIsMeasuredOnTheLoftsGrid)
{
    const GridPlace loft{469114.19, 4481376.34, 30};
    const struct {
        const char* name;
        GridPlace point;
        double geodesic;
    } cases[] = {
        {"A Coruña", {547687.12, 4801304.01, 29}, 526773.0},
        {"Badajoz", {676034.35, 4305423.21, 29}, 356863.5},
        {"Barcelona", {430485.51, 4582177.41, 31}, 476637.6},
        {"Girona", {485203.32, 4647586.77, 31}, 544514.0},
    };
    for (const auto& c : cases) {
        const std::optional<long long> metres = common::placeDistance(c.point, loft);
        ASSERT_TRUE(metres) << c.name;
        EXPECT_NEAR(double(*metres), c.geodesic, c.geodesic * 0.005) << c.name;
        // The loft measured from the point's side gives the same figure within metres.
        const std::optional<long long> back = common::placeDistance(loft, c.point);
        ASSERT_TRUE(back) << c.name;
        EXPECT_NEAR(double(*back), c.geodesic, c.geodesic * 0.005) << c.name;
    }
    // The straight line between the coordinates as stored, 329435 m, was the fault.
    EXPECT_EQ(common::placeDistance({547687.12, 4801304.01, 0}, loft), 329435);
}

TEST(PlaceDistance, NothingForWhatIsNoPlace)
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        GridPlace point, loft;
    } cases[] = {
        {{1e20, 1e20, 30}, {500000, 4000000, 30}},     {{20000000.5, 4100000, 30}, {500000, 4000000, 30}},
        {{600000, 10000001, 30}, {500000, 4000000, 30}}, {{600000, 4100000, 30}, {1e300, 4000000, 30}},
        {{nan, 4100000, 30}, {500000, 4000000, 30}},   {{600000, 4100000, 30}, {500000, inf, 30}},
        // A point of a zone half the globe away cannot be carried into the loft's.
        {{440000, 4470000, 1}, {440000, 4470000, 31}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::placeDistance(c.point, c.loft), std::nullopt) << c.point.x << " " << c.loft.x;
}

TEST(Coordinates, SecondsMayRoundToSixty)
{
    // A latitude of 40° 0' 59.997": the seconds round to 60.00 and no minute is carried.
    const double y = geoutm({3, 0, 0}, {40, 0, 59.997}, true).y;
    const common::Geographic g = utmgeo(500000, y, 30);
    EXPECT_EQ(g.latitude.minutes, 0);
    EXPECT_EQ(g.latitude.seconds, 60);
}

}  // namespace
