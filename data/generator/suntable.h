#pragma once
// Sunrise and sunset for the shipped sun table.

#include <QDate>
#include <QString>

namespace suntable {

struct Place {
    double latitude;   // degrees, north positive
    double longitude;  // degrees, east positive
};

// Madrid, the place the shipped table belongs to.
constexpr Place kMadrid{40.4168, -3.7038};

// Minutes after midnight UTC of sunrise and sunset on a date: the moment the upper limb of the
// sun touches the horizon, refraction included (zenith 90.833 degrees), as almanacs give it.
// Computed with the NOAA solar calculator's equations (after Meeus, "Astronomical Algorithms").
struct SunTimes {
    double sunriseUtc;
    double sunsetUtc;
};
SunTimes sunTimes(const QDate& date, Place place);

// Official peninsular time offset in hours: +1, and +2 from 29 March to 24 October inclusive
// (the summer time of 2026, the year the table is made for).
int peninsularOffset(int month, int day);

// "hh:mm" of sunrise or sunset in official peninsular time for a day and month, taken in the
// table's year 2026 (29 February in 2028); "" for a day the month never has.
QString sunrise(int month, int day, Place place = kMadrid);
QString sunset(int month, int day, Place place = kMadrid);

}  // namespace suntable
