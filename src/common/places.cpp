/*
 * Checks plane coordinates, grid zones and distances against fixed bounds, and gives the Spanish
 * range texts that the refusal messages quote. Each check and its text read the same constant, so
 * they always agree.
 */
#include "common/places.h"

#include "platform/vb/vb.h"

#include <cmath>

namespace common {

namespace {

double bound(Axis axis)
{
    return axis == Axis::Easting ? kMaxEasting : kMaxNorthing;
}

}  // namespace

bool possibleCoordinate(Axis axis, double metres)
{
    // A NaN fails this comparison and an infinity exceeds the bound, so both are refused.
    return std::abs(metres) <= bound(axis);
}

bool possiblePlace(double x, double y)
{
    return possibleCoordinate(Axis::Easting, x) && possibleCoordinate(Axis::Northing, y);
}

QString coordinateRange(Axis axis)
{
    const QString b = vb::Format(bound(axis), u"#,##0");
    return QStringLiteral("entre -%1 y %1 metros").arg(b);
}

bool possibleZone(double zone)
{
    return zone >= 1 && zone <= 60 && zone == std::floor(zone);
}

QString zoneRange()
{
    return QStringLiteral("un número entero entre 1 y 60");
}

bool possibleDistance(double metres)
{
    return metres >= 0 && metres <= kMaxDistance;
}

QString distanceRange()
{
    return QStringLiteral("entre 0 y %1 metros").arg(vb::Format(kMaxDistance, u"#,##0"));
}

}  // namespace common
