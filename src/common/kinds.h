#pragma once
// What a time, a day or a number kept in the loft can be. Every box and every file that stores
// one of these kinds asks the one check of its kind before anything is written, so an impossible
// value (a 25th hour, day 0, a placing in full-width digits) is refused where it comes in; the
// rules that compute from stored values still read them leniently.
//
// The checks take the text as it would be stored: ASCII digits only, no sign, no blanks and no
// other digits. An empty text is no value of any kind; a caller that lets a box stay empty (a
// pigeon not clocked, a placing stored as 0) says so itself.

#include "platform/vb/vb.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace common {

// A clock time "hh:mm:ss" from 00:00:00 to 23:59:59: its seconds from midnight, none for any
// other text ("9:05:00", "12:00", "24:00:00", "1e:30:8").
std::optional<int> clockTime(QStringView text);
// "una hora entre 00:00:00 y 23:59:59", as the messages say it.
QString clockTimeRange();

// A release time (and a sunrise or sunset of the race) "hh:mm" from 00:00 to 23:59: its
// minutes from midnight, none for any other text ("25:00", "__:__", "8:30").
std::optional<int> releaseTime(QStringView text);
// "una hora entre 00:00 y 23:59".
QString releaseTimeRange();

// A day of arrival: 1 is the day of the release. A day past the race's days is allowed (a
// pigeon may come home late); two digits bound it, as its box does.
inline constexpr int kMaxRaceDay = 99;
// The day, none unless the text is a whole number from 1 to kMaxRaceDay ("01" is 1).
std::optional<int> raceDay(QStringView text);
// "un número entero entre 1 y 99".
QString raceDayRange();

// A placing in a race, or a count of pigeons sent, is a whole number from 0 to the bound of
// its field: the count boxes of a race hold three digits for the loft and four for the club and
// the federation, and no placing is beyond the widest of them.
inline constexpr int kMaxLoftCount = 999;
inline constexpr int kMaxCount = 9999;
inline constexpr int kMaxPlacing = 9999;
// The number, none unless the text is a whole number from 0 to max ("007" is 7).
std::optional<int> wholeNumber(QStringView text, int max);
// "un número entero entre 0 y <max>".
QString wholeNumberRange(int max);

// A pair's number as its box is read: a whole number from 0 to 99999, blanks around it ignored
// (" 7 " is 7). None for any other text ("12abc", "", "x3", "12.5", "-1", "１２"): a number that
// is not what was typed is never stored. That no other pair has it is the pair register's own
// check.
inline constexpr int kMaxPairNumber = 99999;
std::optional<int> pairNumber(QStringView text);
// "un número entero entre 0 y 99999".
QString pairNumberRange();

// A decimal number typed in a box (a coordinate, a zone, a distance, an angle's degrees, minutes
// or seconds): the number the user means, read with the separators of `locale` (the program
// passes vb::numberLocale()). Blanks around it are ignored; a sign and an exponent are read as
// vb::tryCDbl reads them. A grouping character ("." in Spanish) is a thousands separator only
// where one can stand: after one to three digits that do not begin with 0 at the start of the
// number, or three digits after another separator, and before exactly three digits; there it
// is dropped, as always ("469.113" is 469113, "1.234.567,8" is 1234567.8). The first one that
// cannot be a separator is the decimal sign, when the text has no other ("486000.5" is
// 486000.5, "4481375.73" is 4481375.73, "0.125" is 0.125, "4.481.375.73" is 4481375.73). None
// for an empty text, one that is not a number, a grouping character that can be neither
// ("1.23.456", "4481375.7,3"), and a number too large for a double. Pure: the same text and
// separators always read the same.
std::optional<double> typedNumber(QStringView text, vb::NumberLocale locale);
std::optional<double> typedNumber(QStringView text);  // with the system's separators

// A number as a message shows it: grouped every three digits, with the decimals it has and the
// system's decimal character ("4.481.375,73", "88.923"); exponent form from 10^15 on.
QString groupedNumber(double value);
// What a refusal says of the number it read from a box, so the user sees how the text was
// taken: " (se ha leído 4.481.375,73)".
QString readAs(double value);

// A pigeon cannot be clocked before it was released: true for a clock time (seconds from
// midnight) on day 1 earlier than the release (minutes from midnight). A clock time at the
// release itself, or on any later day, is not before it.
bool beforeRelease(int clockSeconds, int day, int releaseMinute);

}  // namespace common
