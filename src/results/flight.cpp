#include "results/flight.h"

#include "common/results.h"
#include "platform/vb/vb.h"

#include <algorithm>
#include <cmath>

namespace results {

namespace {

// Characters `from` (1-based) and the next one, read leniently.
double part(const QString& text, int from)
{
    return vb::Val(QStringView(text).mid(from - 1, 2));
}

double minuteOf(const QString& hhmm)
{
    return part(hhmm, 1) * 60 + part(hhmm, 4);
}

struct SunLimits {
    double lo = 0;
    double hi = 0;
    bool set = false;  // false: neither sunrise nor sunset, so no window and no night
};

SunLimits sunLimits(const RaceData& race)
{
    const double a = minuteOf(race.amanecer);
    const double s = minuteOf(race.atardecer);
    return {a - 30, s + 30, a != 0 || s != 0};
}

}  // namespace

Release calsuelta(const RaceData& race)
{
    Release r;
    r.wsuelt = minuteOf(race.hsuelta);
    const SunLimits sun = sunLimits(race);
    if (vb::Val(race.dias) > 1 && sun.set)
        r.wnoct = (1440 - sun.hi) + sun.lo;
    return r;
}

Flight calveloc(const RaceData& race, const Release& release, const QString& comprobacion,
                const QString& dia)
{
    const QString clock = common::notClocked(comprobacion) ? QStringLiteral("00:00:00") : comprobacion;
    const double t = part(clock, 1) * 60 + part(clock, 4) + part(clock, 7) / 60;

    const SunLimits sun = sunLimits(race);
    double u = t;
    if (sun.set && !(sun.lo < t && t < sun.hi))
        u = (sun.hi <= t && t < 1440) ? sun.hi : sun.lo + 1.0 / 60;

    // A day below 1 reads as the release day (a club race file may write 0, and an empty day
    // reads 0): read as it is written it would take a whole day off the flight.
    const double d = std::max(vb::Val(dia), 1.0);
    Flight f;
    f.wreal = (u - release.wsuelt) + (d - 1) * 1440 - (d - 1) * release.wnoct;
    const std::optional<double> distance = vb::tryCDbl(race.distancia.trimmed());
    f.distanceRead = distance.has_value();
    f.wdistancia = distance.value_or(0);
    // An arrival counted before the release (a stored or imported line: the desk and the clock
    // sheet refuse one) has no flight to measure, as a pigeon not clocked.
    if (t == 0 || f.wreal < 0) {
        f.wreal = 0;
        f.wveloc = 0;
    } else if (f.wreal != 0 && f.distanceRead) {
        f.wveloc = f.wdistancia / f.wreal;
    }
    // A distance or a day too large for a number fails here with Overflow, rather than
    // reaching a box, a listing or the store as an infinity.
    if (!std::isfinite(f.wreal) || !std::isfinite(f.wveloc))
        throw vb::Overflow();
    return f;
}

Flight flightOf(const RaceData& race, const QString& comprobacion, const QString& dia)
{
    return calveloc(race, calsuelta(race), comprobacion, dia);
}

double storedDistance(const Flight& flight)
{
    return std::trunc(flight.wdistancia);
}

}  // namespace results
