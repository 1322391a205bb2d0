#pragma once
// Plane (transverse Mercator) and geographic coordinates of a release point, converted both
// ways by closed formulas on the ellipsoid of the loft's maps: scale 0.9996 on the central
// meridian, false easting 500000 m, no false northing (northern hemisphere only).

namespace releasepoints {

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

// Geographic to plane (`geoutm`). The longitude comes without sign and west says its side;
// the zone is derived from the longitude (0° gives 31, 6° west 30, 6° east 32). X and Y are
// rounded to two decimals, halves to even.
struct Plane {
    double x = 0;
    double y = 0;
    int zone = 0;
};
Plane geoutm(const Dms& longitude, const Dms& latitude, bool west);

}  // namespace releasepoints
