#pragma once
// The conversions the windows' rules are written with (Val, CDbl, CStr, Format, Round, CInt,
// day-first dates), made reproducible: no function here follows LANG or QLocale, so a listing
// prints the same on every machine. Only a two-digit year depends on the day it is read (the
// clock seam, which tests pin).

#include <QDate>
#include <QString>
#include <QTime>
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <stdexcept>

namespace vb {

// A failed conversion: a text that is not a number or a date where one is required.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// A number too large for a double; its text, "Desbordamiento", is the one the user sees.
class Overflow : public ConversionError {
public:
    Overflow() : ConversionError(QStringLiteral("Desbordamiento")) {}
};

// The system's decimal and grouping characters. A C or POSIX system counts as Spanish.
struct NumberLocale {
    QChar decimal = u',';
    QChar group = u'.';
    bool operator==(const NumberLocale&) const = default;
};
NumberLocale numberLocale();
void setNumberLocale(NumberLocale locale);  // tests pin Spanish
NumberLocale systemNumberLocale();          // read once from LC_ALL / LC_NUMERIC / LANG
// The separators of a POSIX locale name such as "es_ES.UTF-8", "en_US" or "C".
NumberLocale numberLocaleFor(QStringView localeName);

// Lenient reading: the leading number of the text, 0 when there is none. Blanks, tabs and line
// feeds anywhere are ignored; "." is the decimal point; "E"/"D" exponents; "&H" and "&O" prefixes
// (read as 16-bit, then 32-bit two's complement: "&HFFFF" is -1). A number too small for a
// double reads as 0; one too large throws Overflow, so that no infinity reaches a box, a
// listing or the data store.
double Val(QStringView text);
// The same reading, with nothing for a number too large.
std::optional<double> tryVal(QStringView text);

// Strict reading with the system's separators; grouping characters are dropped.
std::optional<double> tryCDbl(QStringView text);
// The same reading with the given separators.
std::optional<double> tryCDbl(QStringView text, NumberLocale locale);
double CDbl(QStringView text);  // throws ConversionError

// General number-to-text: 15 significant digits, the system's decimal character, no grouping,
// exponent form ("1E+16") for very large or very small values.
QString CStr(double value);

// Rounding: half to even, as Round and CInt do.
double Round(double value, int decimals = 0);
int CInt(double value);  // throws ConversionError when out of range

// The integer part (toward zero) of a double as an integer of type T; nothing for NaN, an
// infinity or a value beyond what T holds. A double becomes an integer only through this: a
// cast of an out-of-range double is undefined behaviour, and a typed or stored number can be
// anything.
template <std::integral T>
std::optional<T> integerPart(double value)
{
    // Both bounds are powers of two, exact as doubles; the upper one is just out of range.
    constexpr double lowest = double(std::numeric_limits<T>::min());
    constexpr double beyond = 2.0 * double(std::numeric_limits<T>::max() / 2 + 1);
    const double whole = std::trunc(value);
    if (!(whole >= lowest && whole < beyond))
        return std::nullopt;
    return static_cast<T>(whole);
}

// Number patterns: "0", "0.00", "#,##0.00", "#,###0.000" and the like. Half away from zero on the
// shortest decimal form of the value; grouping every three digits when the pattern has a ",".
// Text before and after the run of placeholders is copied; a "." in the pattern always writes the
// decimal character (5 with "#.##" gives "5,"); an empty pattern gives CStr.
QString Format(double value, QStringView pattern);

// Text patterns: every "@" takes one character of the text, filled from the right, a blank where
// the text runs out ("123456" with "@@:@@:@@" gives "12:34:56"); other characters are copied.
QString formatText(QStringView text, QStringView pattern);

// Date patterns: "dd/mm/yyyy", "dd/mm/YY", "YYYY", "mm/dd/YYYY" (case of the letters ignored;
// "d" and "m" without padding). An invalid date gives "".
QString Format(const QDate& date, QStringView pattern);
// Time patterns: "hh:mm", "hh:mm:ss"; here "mm" (or "nn") is the minutes. An invalid time gives "".
QString Format(const QTime& time, QStringView pattern);

// Day-first date reading: "d/m/yyyy", "dd/mm/yy", "d-m-yy"; a year of one or two digits is
// read by fullYear on the clock's today (sys::today()). A text that is not a real day gives
// nothing.
std::optional<QDate> parseDate(QStringView text);
QDate CDate(QStringView text);  // throws ConversionError
bool IsDate(QStringView text);
// The day a date held as a number stands for: whole days from 30/12/1899 (1 is 31/12/1899,
// 38423 is 12/03/2005; a fraction, the time of day, is dropped). Nothing outside the years
// 100 to 9999, which the older program's dates span and "yyyy-mm-dd" can hold.
std::optional<QDate> dayNumberDate(double days);

// The four-digit year of a two-digit year (0 to 99) read on the day `today`: the latest year
// ending in those digits that is not after next year or 2029, whichever is later. Up to
// 2028, 00-29 are 2000-2029 and 30-99 are 1930-1999; then the window slides with the calendar
// (on 2 January 2030, "31" is 2031 and "32" 1932). Every two-digit year is read by this rule.
int fullYear(int twoDigits, const QDate& today);
// The same of a text, read as the year of the typed date "01/01/" and the text: "05" -> 2005;
// nothing when that is not a date ("ab", "2-"). On the clock's today, or on the day given.
std::optional<int> fullYear(QStringView twoDigits);
std::optional<int> fullYear(QStringView twoDigits, const QDate& today);

// The value of a run of ASCII digits only, at most maxLength of them: none for an empty text, a
// longer one, or one holding anything else (a sign, a blank, another script's digits).
std::optional<int> asciiDigits(QStringView text, qsizetype maxLength);

}  // namespace vb
