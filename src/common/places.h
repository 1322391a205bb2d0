#pragma once
// What a plane coordinate of a place on the Earth can be. The release points, the loft and the
// club's race files give their places in metres on a transverse Mercator grid; a value beyond
// these bounds is a typing or file fault, never a place, and is refused where it comes in.

#include <QString>

namespace common {

enum class Axis {
    Easting,   // X, "abcisa"
    Northing,  // Y, "ordenada"
};

// A northing no farther from the equator than the pole (10 000 km); an easting no farther from
// its zone's central meridian than half the Earth's girth (20 000 km), either side.
inline constexpr double kMaxNorthing = 10'000'000;
inline constexpr double kMaxEasting = 20'000'000;

// False for NaN, an infinity or a value beyond the axis's bound.
bool possibleCoordinate(Axis axis, double metres);

// Both plane coordinates of a place: an easting x and a northing y.
bool possiblePlace(double x, double y);

// The bounds as the messages give them: "entre -20.000.000 y 20.000.000 metros".
QString coordinateRange(Axis axis);

// A zone of the grid is a whole number from 1 to 60.
bool possibleZone(double zone);
// "un número entero entre 1 y 60", as the messages say it.
QString zoneRange();

// A distance between two places is 0 to the Earth's girth.
inline constexpr double kMaxDistance = 40'000'000;
bool possibleDistance(double metres);
// "entre 0 y 40.000.000 metros".
QString distanceRange();

}  // namespace common
