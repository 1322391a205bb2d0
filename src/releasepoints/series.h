#pragma once
// A second way from geographic to plane coordinates: the classic series of the transverse
// Mercator projection, with sines, cosines and tangents from Taylor series in degrees. Nothing
// in the program calls it; the closed formulas of common/coordinates.h are the ones in use.

#include <QString>

namespace releasepoints {

// Sine, cosine and tangent of an angle in degrees, as text with fifteen decimals (the system's
// decimal character), from the Taylor series about 30 degrees. An angle above 90 is replaced
// by 180 minus it in the caller's variable. The cosine and the tangent are negative for an
// angle passed in strictly between 90 and 270.
QString wsen(double& angle);
QString wcos(double& angle);
QString wtan(double& angle);

// The arctangent in degrees by the first 22 terms of its power series, as text with fifteen
// decimals; slow to converge near 1 (atan(1) gives 44.3492506..., not 45).
QString atan(double& x);

// What `geoutmser` reads from the conversion window: the zone box, the longitude and latitude
// boxes (degrees, minutes, seconds), each read by the leading-number rule (vb::Val), and the
// side of the longitude.
struct SeriesInput {
    double zone = 0;
    double lonDegrees = 0, lonMinutes = 0, lonSeconds = 0;
    double latDegrees = 0, latMinutes = 0, latSeconds = 0;
    bool west = true;
};

struct SeriesPlane {
    double x = 0;  // rounded to two decimals
    double y = 0;
    double zone = 0;  // a whole number
};

// Geographic to plane by the series: a longitude on the west side up to 6 degrees (or exactly
// Greenwich) is zone 30, measured from 3 degrees west. Elsewhere the zone follows the longitude's
// band, and where no offset from a central meridian applies the point is put on it (X = 500000).
SeriesPlane geoutmser(const SeriesInput& in);

}  // namespace releasepoints
