/*
 * Computes the sun table's sunrise and sunset times. sunAt gives the sun's declination and the
 * equation of time for a Julian day. eventUtc starts from noon and makes three passes, each
 * evaluating the sun at the time found by the pass before. event turns a month and day into a date
 * of the table's year, finds the event, and formats it as "hh:mm" in peninsular time. sunTimes
 * returns the raw UTC minutes instead.
 */
#include "suntable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace suntable {

namespace {

constexpr double kZenith = 90.833;
constexpr int kTableYear = 2026;
// Used only for 29 February, because 2026 has no such day.
constexpr int kLeapYear = 2028;

double rad(double deg) { return deg * std::numbers::pi / 180.0; }
double deg(double rad) { return rad * 180.0 / std::numbers::pi; }

struct Sun {
    double declination;    // radians
    double equationOfTime; // minutes
};

// The sun's declination and the equation of time at a Julian day.
Sun sunAt(double julianDay)
{
    // Julian centuries counted from Julian day 2451545.0.
    const double t = (julianDay - 2451545.0) / 36525.0;
    const double l0 = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
    const double m = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    const double c = std::sin(rad(m)) * (1.914602 - t * (0.004817 + 0.000014 * t))
        + std::sin(rad(2 * m)) * (0.019993 - 0.000101 * t) + std::sin(rad(3 * m)) * 0.000289;
    const double omega = 125.04 - 1934.136 * t;
    const double lambda = l0 + c - 0.00569 - 0.00478 * std::sin(rad(omega));
    const double eps0 = 23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    const double eps = eps0 + 0.00256 * std::cos(rad(omega));
    const double declination = std::asin(std::sin(rad(eps)) * std::sin(rad(lambda)));
    const double y = std::pow(std::tan(rad(eps) / 2.0), 2);
    const double eot = y * std::sin(2 * rad(l0)) - 2 * e * std::sin(rad(m))
        + 4 * e * y * std::sin(rad(m)) * std::cos(2 * rad(l0))
        - 0.5 * y * y * std::sin(4 * rad(l0)) - 1.25 * e * e * std::sin(2 * rad(m));
    // eot is in radians. Converting it to degrees and multiplying by 4 gives minutes, since the
    // Earth turns one degree every 4 minutes.
    return {declination, 4.0 * deg(eot)};
}

// Minutes UTC of the event; sign -1 for sunrise, +1 for sunset. Evaluated again at the moment
// found, since the sun moves during the morning.
double eventUtc(const QDate& date, Place place, int sign)
{
    // toJulianDay counts from noon, so subtracting 0.5 gives midnight UTC.
    const double midnight = double(date.toJulianDay()) - 0.5;
    double minutes = 720.0;
    for (int pass = 0; pass < 3; ++pass) {
        const Sun sun = sunAt(midnight + minutes / 1440.0);
        const double lat = rad(place.latitude);
        const double cosHa = std::cos(rad(kZenith)) / (std::cos(lat) * std::cos(sun.declination))
            - std::tan(lat) * std::tan(sun.declination);
        // The clamp keeps acos defined on days when the sun never crosses the zenith circle. The
        // hour angle then becomes 0 or 180 degrees.
        const double hourAngle = deg(std::acos(std::clamp(cosHa, -1.0, 1.0)));
        // West longitudes are negative. For Madrid, -4 × -3.7038 adds about 14.8 minutes to noon.
        minutes = 720.0 - 4.0 * place.longitude - sun.equationOfTime + sign * 4.0 * hourAngle;
    }
    return minutes;
}

QString hhmm(double minutesUtc, int offsetHours)
{
    int total = int(std::lround(minutesUtc)) + offsetHours * 60;
    // Wraps the total into 0 to 1439 minutes. For example, -30 becomes -30 + 1440 = 1410, which
    // gives "23:30".
    total = ((total % 1440) + 1440) % 1440;
    return QStringLiteral("%1:%2").arg(total / 60, 2, 10, QLatin1Char('0')).arg(total % 60, 2, 10, QLatin1Char('0'));
}

QDate tableDate(int month, int day)
{
    if (month == 2 && day == 29)
        return QDate(kLeapYear, 2, 29);
    return QDate(kTableYear, month, day);  // invalid for a day the month never has
}

QString event(int month, int day, Place place, int sign)
{
    const QDate date = tableDate(month, day);
    if (!date.isValid())
        return QString();
    return hhmm(eventUtc(date, place, sign), peninsularOffset(month, day));
}

}  // namespace

SunTimes sunTimes(const QDate& date, Place place)
{
    return {eventUtc(date, place, -1), eventUtc(date, place, +1)};
}

int peninsularOffset(int month, int day)
{
    const int md = month * 100 + day;
    // Month and day are packed as month × 100 + day. So 29 March is 329, 24 October is 1024, and
    // 15 June is 615, which gives an offset of 2.
    return (md >= 329 && md <= 1024) ? 2 : 1;
}

QString sunrise(int month, int day, Place place) { return event(month, day, place, -1); }
QString sunset(int month, int day, Place place) { return event(month, day, place, +1); }

}  // namespace suntable
