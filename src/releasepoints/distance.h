#pragma once
// How far a release point lies from the loft, and the race category that distance gives.
// Every point is measured on the loft's grid (common::placeDistance): a point of another zone
// is carried into the loft's zone first.

#include "common/coordinates.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace releasepoints {

// Whether the start-up measures a point: its coordinates and the loft's all above zero, and
// all those of a place on the Earth.
bool pointMeasurable(double pointX, double pointY, double loftX, double loftY);

// The release-points window's measure, from the texts of its X, Y and zone boxes: the four
// coordinates are rounded to two decimals first. 0 when the point's rounded X or Y is not above
// zero, when a box does not hold a number (an empty box included), or when the point cannot be
// measured (common::placeDistance).
long long windowPointDistance(QStringView pointX, QStringView pointY, const QString& pointZone,
                              const common::GridPlace& loft);

// The category of a whole-metre distance. Nothing on a bound (150000, 300000, 500000, 700000,
// 1000000): the point keeps the category it had.
std::optional<QString> distanceCategory(long long metres);

}  // namespace releasepoints
