#include "common/coordinates.h"
#include "common/kinds.h"

#include "common/places.h"
#include "platform/vb/vb.h"

#include <cmath>

namespace common {

namespace {

// The ellipsoid; this semi-minor axis, not the rounder one of published tables, is the one the
// loft's stored coordinates were made with.
constexpr double kA = 6378388;
constexpr double kB = 6356911.91613;
constexpr double kScale = 0.9996;
constexpr double kFalseEasting = 500000;

struct Ellipsoid {
    double e2 = (kA * kA - kB * kB) / (kB * kB);  // second eccentricity squared
    double c = kA * kA / kB;                      // polar radius of curvature
    double alpha = 3.0 / 4.0 * e2;
    double beta = 5.0 / 3.0 * alpha * alpha;
    double gamma = 35.0 / 27.0 * alpha * alpha * alpha;

    // The meridian arc at latitude phi (radians), scaled.
    double arc(double phi) const
    {
        const double cos2 = std::cos(phi) * std::cos(phi);
        const double a1 = std::sin(2 * phi);
        const double a2 = a1 * cos2;
        const double j2 = phi + a1 / 2;
        const double j4 = (3 * j2 + a2) / 4;
        const double j6 = (5 * j4 + a2 * cos2) / 3;
        return kScale * c * (phi - alpha * j2 + beta * j4 - gamma * j6);
    }
};

// Each direction keeps the value of pi its formulas were fitted with.
constexpr double kPiToDegrees = 3.1415926535;
constexpr double kPiToRadians = 3.14159265358979;

Dms split(double angle)
{
    Dms out;
    out.degrees = std::trunc(angle);
    const double m = (angle - out.degrees) * 60;
    out.minutes = std::trunc(m);
    out.seconds = vb::Round((m - out.minutes) * 60, 2);
    return out;
}

// A place on the ellipsoid: its latitude and its longitude east of a zone's central meridian,
// both in radians.
struct OnEllipsoid {
    double phi = 0;
    double dLambda = 0;
};

// The plane coordinates give the longitude from the zone's own meridian, whichever zone it is.
OnEllipsoid fromPlane(double x, double y)
{
    const Ellipsoid el;
    const double dx = x - kFalseEasting;
    const double phi1 = y / (6366197.724 * kScale);
    const double cos2 = std::cos(phi1) * std::cos(phi1);
    const double nu = el.c * kScale / std::sqrt(1 + el.e2 * cos2);
    const double a = dx / nu;
    const double b = (y - el.arc(phi1)) / nu;
    const double zeta = el.e2 * a * a / 2 * cos2;
    const double xi = a * (1 - zeta / 3);
    const double eta = b * (1 - zeta) + phi1;
    constexpr double kE = 2.71828182845905;
    const double sinhXi = (std::pow(kE, xi) - std::pow(kE, -xi)) / 2;
    const double dLambda = std::atan(sinhXi / std::cos(eta));
    const double tau = std::atan(std::cos(dLambda) * std::tan(eta));
    const double phi = phi1
        + (1 + el.e2 * cos2 - 1.5 * el.e2 * std::sin(phi1) * std::cos(phi1) * (tau - phi1)) * (tau - phi1);
    return {phi, dLambda};
}

// Plane coordinates, not rounded.
GridPlace toPlane(const OnEllipsoid& p, int zone)
{
    const Ellipsoid el;
    const double phi = p.phi;
    const double a = std::cos(phi) * std::sin(p.dLambda);
    const double xi = 0.5 * std::log((1 + a) / (1 - a));
    const double eta = std::atan(std::tan(phi) / std::cos(p.dLambda)) - phi;
    const double cos2 = std::cos(phi) * std::cos(phi);
    const double nu = el.c / std::sqrt(1 + el.e2 * cos2) * kScale;
    const double zeta = el.e2 / 2 * xi * xi * cos2;
    return {xi * nu * (1 + zeta / 3) + kFalseEasting, eta * nu * (1 + zeta) + el.arc(phi), zone};
}

}  // namespace

Geographic utmgeo(double x, double y, double zone)
{
    const OnEllipsoid p = fromPlane(x, y);
    const double lambda0 = 6 * zone - 183;
    Geographic out;
    out.latitude = split(p.phi * 180 / kPiToDegrees);
    const Dms longitude = split(p.dLambda * 180 / kPiToDegrees + lambda0);
    out.longitude = {std::abs(longitude.degrees), std::abs(longitude.minutes), std::abs(longitude.seconds)};
    return out;
}

Plane geoutm(const Dms& longitude, const Dms& latitude, bool west)
{
    double lambda = longitude.degrees + longitude.minutes / 60 + longitude.seconds / 60 / 60;
    const double latDegrees = latitude.degrees + latitude.minutes / 60 + latitude.seconds / 60 / 60;
    if (west)
        lambda = -lambda;
    const double lambdaR = lambda * kPiToRadians / 180;
    const double phi = latDegrees * kPiToRadians / 180;

    // A longitude beyond 180 degrees is refused before it gets here; no zone then.
    const int zone = vb::integerPart<int>(lambda / 6 + 31).value_or(0);
    const double lambda0 = 6.0 * zone - 183;
    Plane out = toPlane({phi, lambdaR - lambda0 * kPiToRadians / 180}, zone);
    out.x = vb::Round(out.x, 2);
    out.y = vb::Round(out.y, 2);
    return out;
}

bool lacksZone(const GridPlace& loft)
{
    return (loft.x != 0 || loft.y != 0) && !possibleZone(loft.zone);
}

QString loftWithoutZone()
{
    return QStringLiteral("La Configuración no tiene el Huso del Palomar, y sin él no se pueden medir las "
                          "distancias de los Puntos de Suelta. Escriba el Huso del Palomar en Configuración.");
}

int zoneOf(const QString& text)
{
    const std::optional<double> zone = typedNumber(text);
    return zone && possibleZone(*zone) ? int(*zone) : 0;
}

std::optional<GridPlace> carried(const GridPlace& place, int zone)
{
    if (!possibleZone(place.zone) || !possibleZone(zone) || !possiblePlace(place.x, place.y))
        return std::nullopt;
    if (place.zone == zone)
        return place;
    OnEllipsoid p = fromPlane(place.x, place.y);
    // The longitude counted from the other zone's meridian, six degrees a zone.
    p.dLambda += 6.0 * (place.zone - zone) * kPiToRadians / 180;
    // The projection draws no more than a quarter of the globe either side of its meridian.
    if (!(std::abs(p.dLambda) < kPiToRadians / 2))
        return std::nullopt;
    const GridPlace out = toPlane(p, zone);
    if (!possiblePlace(out.x, out.y))
        return std::nullopt;
    return out;
}

std::optional<long long> placeDistance(const GridPlace& point, const GridPlace& loft)
{
    if (!possiblePlace(point.x, point.y) || !possiblePlace(loft.x, loft.y))
        return std::nullopt;
    GridPlace p = point;
    if (possibleZone(point.zone) && !possibleZone(loft.zone))
        return std::nullopt;
    if (possibleZone(point.zone) && point.zone != loft.zone) {
        const std::optional<GridPlace> there = carried(point, loft.zone);
        if (!there)
            return std::nullopt;
        p = *there;
    }
    const double dx = loft.x - p.x;
    const double dy = loft.y - p.y;
    return vb::integerPart<long long>(std::floor(std::sqrt(dx * dx + dy * dy)));
}

}  // namespace common
