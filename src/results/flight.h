#pragma once
// The flight time and velocity of one arrival: release minute and night length of the race
// (calsuelta), then the counted arrival, the flight minutes and the metres per minute
// (calveloc). Pure functions on the texts the results desk shows; every caller (the entry,
// the list refill, the update pass, the clock import) runs the same two steps.

#include <QString>

namespace results {

// The race as the desk's boxes show it.
struct RaceData {
    QString hsuelta;    // release time "hh:mm"
    QString dias;       // days of the race
    QString amanecer;   // sunrise "hh:mm"
    QString atardecer;  // sunset "hh:mm"
    QString distancia;  // metres, in the system's number format
};

struct Release {
    double wsuelt = 0;  // release minute of the day
    double wnoct = 0;   // minutes taken out per night; 0 for a race of one day
};

struct Flight {
    double wreal = 0;       // flight minutes, night taken out
    double wveloc = 0;      // metres per minute; 0 when not clocked
    double wdistancia = 0;  // the distance read, metres (0 when it is no number)
    bool distanceRead = true;  // false when the distance text holds no number
};

// Release minute = hours (characters 1-2) x 60 + minutes (4-5), each read leniently. The
// night, from half an hour after sunset to half an hour before sunrise, counts only when the
// days read above 1 and the race has a sunrise or a sunset (not both 0).
Release calsuelta(const RaceData& race);

// One arrival: clock time "hh:mm:ss" (not clocked counts as "00:00:00") and day (1 = release day;
// a day below 1, an empty day among them, reads as the release day too).
// An arrival outside the day window counts at the evening limit when later, else one second
// after the morning limit; a race with neither sunrise nor sunset has no window. Flight =
// counted minute - release + (day - 1) x (1440 - night), never negative: a clock minute of 0 or
// an arrival counted before the release gives flight 0 and velocity 0; a flight of 0 minutes
// or a distance that is no number give velocity 0. A flight or a velocity too large for a
// number (a huge distance or day) throws vb::Overflow.
Flight calveloc(const RaceData& race, const Release& release, const QString& comprobacion,
                const QString& dia);

// Both steps in order.
Flight flightOf(const RaceData& race, const QString& comprobacion, const QString& dia);

// The distance a result row stores with the velocity of its flight: whole metres, the fraction
// dropped (0 when the distance was no number, so that readers take the release point's).
double storedDistance(const Flight& flight);

}  // namespace results
