#pragma once
// How far a release point lies from the loft, and the race category that distance gives.
// Every point is measured on the loft's plane grid, whatever its zone.

#include <QString>
#include <QStringView>
#include <optional>

namespace releasepoints {

// Whole metres between a point and the loft: the integer part of the straight line between
// them, coordinates taken as stored. Nothing when a coordinate cannot be that of a place on the
// Earth (common/places.h).
std::optional<long long> pointDistance(double pointX, double pointY, double loftX, double loftY);

// Whether the start-up measures a point: its coordinates and the loft's all above zero, and
// all those of a place on the Earth.
bool pointMeasurable(double pointX, double pointY, double loftX, double loftY);

// The release-points window's measure, from the texts of its X and Y boxes: the four values
// are rounded to two decimals first. 0 when the point's rounded X or Y is not above zero, when
// a box does not hold a number (an empty box included), or when a coordinate cannot be that of
// a place.
long long windowPointDistance(QStringView pointX, QStringView pointY, double loftX, double loftY);

// The category of a whole-metre distance. Nothing on a bound (150000, 300000, 500000, 700000,
// 1000000): the point keeps the category it had.
std::optional<QString> distanceCategory(long long metres);

}  // namespace releasepoints
