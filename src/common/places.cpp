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
    return std::abs(metres) <= bound(axis);
}

QString coordinateRange(Axis axis)
{
    const QString b = vb::Format(bound(axis), u"#,##0");
    return QStringLiteral("entre -%1 y %1 metros").arg(b);
}

}  // namespace common
