#pragma once
// Plane (transverse Mercator) and geographic coordinates of a place, converted both ways by
// closed formulas on the ellipsoid of the loft's maps (International 1924): scale 0.9996 on the
// central meridian, false easting 500000 m, no false northing (northern hemisphere only). A
// place's plane coordinates belong to one six-degree zone; carried into another zone they are
// the same place on that zone's grid, and two places are measured on one grid.

#include <QString>
#include <optional>

namespace common {

// An angle as three boxes show it: whole degrees, whole minutes, seconds.
struct Dms {
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;
};

// Plane to geographic (`utmgeo`). Degrees and minutes are truncated toward zero and the seconds
// rounded to two decimals, halves to even, with no carry (a rounding can give 60 seconds). The
// latitude keeps its sign; the longitude is given without sign, as its side is chosen apart.
struct Geographic {
    Dms latitude;
    Dms longitude;
};
Geographic utmgeo(double x, double y, double zone);

// A place as the loft stores it: plane coordinates in metres and the zone they belong to
// (0 when not known).
struct GridPlace {
    double x = 0;
    double y = 0;
    int zone = 0;
};

// The loft's zone is required once the loft has coordinates: true for a loft with a
// coordinate other than 0 and no zone (0). Such a loft measures no point of a known zone
// (placeDistance).
bool lacksZone(const GridPlace& loft);
// What the user is told of such a loft.
QString loftWithoutZone();

// Geographic to plane (`geoutm`). The longitude comes without sign and west says its side;
// the zone is derived from the longitude (0° gives 31, 6° west 30, 6° east 32). X and Y are
// rounded to two decimals, halves to even.
using Plane = GridPlace;
Plane geoutm(const Dms& longitude, const Dms& latitude, bool west);

// The zone a stored zone text names, read as its box read it (common::typedNumber): a whole
// number from 1 to 60 ("30", " 30 ", "30,0"); 0 for any other text, an empty one included.
int zoneOf(const QString& text);

// The same place on the grid of another zone, its coordinates not rounded; the place itself
// when the zones are the same. Nothing when a zone is not one of 1 to 60, or the place lies too
// far from that zone's central meridian to be drawn on its grid.
std::optional<GridPlace> carried(const GridPlace& place, int zone);

// Whole metres between a point and the loft: the integer part of the straight line between
// them on the loft's grid. A point whose zone differs from the loft's is carried into the
// loft's zone first; a point whose zone is not known is taken as it is stored. Nothing when
// the point's zone is known and the loft's is not (the loft may lie in another zone, and a
// straight line across two grids is no distance), when a coordinate cannot be that of a place
// on the Earth (common/places.h) or the point cannot be carried.
std::optional<long long> placeDistance(const GridPlace& point, const GridPlace& loft);

}  // namespace common
