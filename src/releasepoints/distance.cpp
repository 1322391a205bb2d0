/*
 * Turns a release point's coordinates into a distance from the loft, and a distance into a race
 * category. windowPointDistance reads the box texts and rounds all four coordinates to two
 * decimals, as the window shows them. It then passes them with both zones to
 * common::placeDistance. Any failed check gives 0 rather than an error.
 */
#include "releasepoints/distance.h"

#include "common/kinds.h"
#include "common/places.h"
#include "platform/vb/vb.h"

#include <cmath>

namespace releasepoints {

using common::possiblePlace;

bool pointMeasurable(double pointX, double pointY, double loftX, double loftY)
{
    return pointX > 0 && pointY > 0 && loftX > 0 && loftY > 0 && possiblePlace(pointX, pointY)
           && possiblePlace(loftX, loftY);
}

namespace {

// A value as the window sees it after "0.00": rounded to two decimals and read back with the
// system's decimal character.
double twoDecimals(double value)
{
    return vb::CDbl(vb::Format(value, u"0.00"));
}

}  // namespace

long long windowPointDistance(QStringView pointX, QStringView pointY, const QString& pointZone,
                              const common::GridPlace& loft)
{
    const std::optional<double> x = common::typedNumber(pointX);
    const std::optional<double> y = common::typedNumber(pointY);
    if (!x || !y || !possiblePlace(*x, *y) || !possiblePlace(loft.x, loft.y))
        return 0;
    const double px = twoDecimals(*x);
    const double py = twoDecimals(*y);
    // This check comes after rounding, so a coordinate of 0.004 rounds to 0.00 and gives 0.
    if (!(px > 0 && py > 0))
        return 0;
    return common::placeDistance({px, py, common::zoneOf(pointZone)},
                                 {twoDecimals(loft.x), twoDecimals(loft.y), loft.zone})
        .value_or(0);
}

std::optional<QString> distanceCategory(long long d)
{
    struct Band {
        long long below;  // the band holds the distances strictly under this bound
        const char16_t* name;
    };
    static constexpr Band bands[] = {
        {150000, u"Entrenamiento"}, {300000, u"Velocidad"}, {500000, u"Medio Fondo"},
        {700000, u"Fondo"},         {1000000, u"Gran Fondo"},
    };
    for (const Band& band : bands) {
        // The bound is tested before the band's less-than test. For example, 300000 passes the
        // 150000 band, then equals the next bound and gives nothing, while 299999 gives Velocidad.
        if (d == band.below)
            return std::nullopt;
        if (d < band.below)
            return QString::fromUtf16(band.name);
    }
    return QStringLiteral("Especial");
}

}  // namespace releasepoints
