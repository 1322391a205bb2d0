// Number conversions. Everything goes through std::from_chars/to_chars, which ignore the C locale,
// and rounding is decided on decimal digits so that what the user sees is what gets rounded.

#include "platform/vb/vb.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace vb {

namespace {

// The decimal and grouping characters in force; a test or the start-up may change them.
NumberLocale& currentLocale()
{
    static NumberLocale locale = systemNumberLocale();
    return locale;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// ---- reading ----

struct Scan {
    std::optional<double> value;  // nothing when no digit was read
    size_t end = 0;               // the first character not taken
};

// Reads "[+-]digits[.digits][E[+-]digits]" from the start of an ASCII text, as far as it goes.
// `dExponent` also takes "D" as the exponent letter.
Scan scanNumber(std::string_view s, bool dExponent)
{
    size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-')
            number += '-';
        ++i;
    }
    std::string intDigits, fracDigits;
    while (i < s.size() && isDigit(s[i]))
        intDigits += s[i++];
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            fracDigits += s[i++];
    }
    if (intDigits.empty() && fracDigits.empty())
        return {};
    number += (intDigits.empty() ? "0" : intDigits) + '.' + fracDigits + "e";

    // The exponent counts only when a digit follows its letter and sign.
    long exponent = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || (dExponent && (s[i] == 'D' || s[i] == 'd')))) {
        size_t j = i + 1;
        const bool negative = j < s.size() && s[j] == '-';
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && isDigit(s[j])) {
            for (; j < s.size() && isDigit(s[j]); ++j)
                exponent = std::min(exponent * 10 + (s[j] - '0'), 100000L);
            if (negative)
                exponent = -exponent;
            i = j;
        }
    }
    number += std::to_string(exponent);

    double value = 0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Out of range either way: the place of the first significant digit tells which.
        const auto firstInt = intDigits.find_first_not_of('0');
        const long magnitude = firstInt != std::string::npos
                                   ? long(intDigits.size() - firstInt) + exponent
                                   : exponent - long(fracDigits.find_first_not_of('0'));
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        if (number.front() == '-')
            value = -value;
    }
    return {value, i};
}

// "&H" and "&O" numbers: as many digits of the base as fit in 32 bits, then two's complement of
// the smallest of 16 or 32 bits that holds them ("&HFFFF" is -1, "&H10000" is 65536).
double readRadix(std::string_view digits, int base)
{
    std::uint64_t n = 0;
    for (char c : digits) {
        int d = -1;
        if (isDigit(c))
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        if (d < 0 || d >= base || n * base + d > 0xFFFFFFFFu)
            break;
        n = n * base + d;
    }
    if (n <= 0xFFFF)
        return std::int16_t(n);
    return std::int32_t(n);
}

// ---- decimal digits ----

// A finite value as decimal digits: value = 0.digits x 10^point. No leading or trailing zeros;
// zero has no digits.
struct Decimal {
    std::string digits;
    int point = 0;
    bool negative = false;

    void normalize()
    {
        digits.erase(digits.find_last_not_of('0') + 1);
        if (digits.empty())
            point = 0;
    }
};

// The shortest digits that read back as the value, or the value rounded to `significant` digits.
Decimal decimalOf(double value, int significant = 0)
{
    std::array<char, 64> buf;
    const double magnitude = std::fabs(value);
    const auto r = significant > 0
                       ? std::to_chars(buf.begin(), buf.end(), magnitude,
                                       std::chars_format::scientific, significant - 1)
                       : std::to_chars(buf.begin(), buf.end(), magnitude,
                                       std::chars_format::scientific);
    // The text is "d[.ddd]e(+|-)XX".
    Decimal d;
    d.negative = std::signbit(value);
    const char* p = buf.begin();
    for (; *p != 'e'; ++p)
        if (*p != '.')
            d.digits += *p;
    ++p;
    if (*p == '+')
        ++p;
    int exponent = 0;
    std::from_chars(p, r.ptr, exponent);
    d.point = exponent + 1;
    d.normalize();
    return d;
}

enum class Half { ToEven, AwayFromZero };

Decimal roundDecimal(Decimal d, int decimals, Half half)
{
    const long keep = long(d.point) + decimals;  // digits that stay
    if (keep >= long(d.digits.size()))
        return d;
    if (keep < 0)
        return {{}, 0, d.negative};
    const char dropped = d.digits[keep];
    const bool beyondHalf = keep + 1 < long(d.digits.size());  // trailing digits are never zero
    const bool lastOdd = keep > 0 && (d.digits[keep - 1] - '0') % 2 == 1;
    const bool up = half == Half::AwayFromZero
                        ? dropped >= '5'
                        : dropped > '5' || (dropped == '5' && (beyondHalf || lastOdd));
    d.digits.resize(keep);
    if (up) {
        long i = keep - 1;
        for (; i >= 0 && d.digits[i] == '9'; --i)
            d.digits[i] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[i];
        }
    }
    d.normalize();
    return d;
}

double toDouble(const Decimal& d)
{
    if (d.digits.empty())
        return 0.0;
    const std::string text = "0." + d.digits + 'e' + std::to_string(d.point);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return d.negative ? -value : value;
}

// The digits in plain positional form, without sign: at least `minInt` integer digits and
// `minFrac` decimals, `group` (when not null) every three integer digits, and the decimal
// character when there are decimals or `alwaysPoint`.
QString renderFixed(const Decimal& d, int minInt, int minFrac, QChar group, bool alwaysPoint)
{
    const int n = int(d.digits.size());
    std::string intPart, fracPart;
    if (d.point > 0)
        intPart = d.digits.substr(0, std::min(d.point, n)) + std::string(std::max(0, d.point - n), '0');
    if (n > d.point)
        fracPart = std::string(std::max(0, -d.point), '0') + d.digits.substr(std::max(0, d.point));
    if (int(intPart.size()) < minInt)
        intPart.insert(0, minInt - intPart.size(), '0');
    if (int(fracPart.size()) < minFrac)
        fracPart.append(minFrac - fracPart.size(), '0');

    QString out;
    for (size_t i = 0; i < intPart.size(); ++i) {
        out += QChar::fromLatin1(intPart[i]);
        const size_t left = intPart.size() - i - 1;
        if (!group.isNull() && left > 0 && left % 3 == 0)
            out += group;
    }
    if (!fracPart.empty() || alwaysPoint)
        out += currentLocale().decimal + QString::fromLatin1(fracPart);
    return out;
}

QString sign(const Decimal& d) { return d.negative && !d.digits.empty() ? QStringLiteral("-") : QString(); }

QString nonFinite(double value)
{
    std::array<char, 16> buf;
    const auto r = std::to_chars(buf.begin(), buf.end(), value);
    return QString::fromLatin1(buf.data(), r.ptr - buf.data());
}

// Languages whose decimal character is the point; every other one counts as Spanish.
bool pointDecimalLanguage(QStringView language)
{
    static const std::array<QStringView, 11> languages = {
        u"en", u"fil", u"ga", u"he", u"hi", u"ja", u"ko", u"ms", u"mt", u"th", u"zh"};
    return std::find(languages.begin(), languages.end(), language) != languages.end();
}

}  // namespace

// ---- locale ----

NumberLocale numberLocaleFor(QStringView localeName)
{
    qsizetype end = 0;
    while (end < localeName.size() && localeName[end] != u'_' && localeName[end] != u'.'
           && localeName[end] != u'@')
        ++end;
    const QString language = localeName.left(end).toString().toLower();
    if (pointDecimalLanguage(language))
        return {u'.', u','};
    return {};
}

NumberLocale systemNumberLocale()
{
    static const NumberLocale system = [] {
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
            const QString value = qEnvironmentVariable(name);
            if (!value.isEmpty())
                return numberLocaleFor(value);
        }
        return NumberLocale{};
    }();
    return system;
}

NumberLocale numberLocale() { return currentLocale(); }

void setNumberLocale(NumberLocale locale) { currentLocale() = locale; }

// ---- reading ----

double Val(QStringView text)
{
    if (const auto value = tryVal(text))
        return *value;
    throw Overflow();
}

std::optional<double> tryVal(QStringView text)
{
    std::string s;
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        if (c.unicode() > 127)
            break;  // nothing outside ASCII continues a number
        s += char(c.unicode());
    }
    if (s.size() >= 2 && s[0] == '&') {
        const char prefix = s[1];
        if (prefix == 'H' || prefix == 'h')
            return readRadix(std::string_view(s).substr(2), 16);
        if (prefix == 'O' || prefix == 'o')
            return readRadix(std::string_view(s).substr(2), 8);
        return 0;
    }
    const double value = scanNumber(s, true).value.value_or(0.0);
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

std::optional<double> tryCDbl(QStringView text)
{
    return tryCDbl(text, currentLocale());
}

std::optional<double> tryCDbl(QStringView text, NumberLocale locale)
{
    // Rewrite into the ASCII form that scanNumber reads: grouping dropped before the decimal
    // character or an exponent, the decimal character as ".".
    std::string s;
    bool inInteger = true;
    for (QChar c : text.trimmed()) {
        if (inInteger && c == locale.group)
            continue;
        if (c == locale.decimal) {
            s += '.';
        } else if (c.unicode() <= 127 && (isDigit(char(c.unicode())) || c == u'+' || c == u'-'
                                           || c == u'E' || c == u'e')) {
            s += char(c.unicode());
        } else {
            return std::nullopt;
        }
        inInteger = inInteger && c != locale.decimal && c != u'E' && c != u'e';
    }
    const Scan scan = scanNumber(s, false);
    if (!scan.value || scan.end != s.size() || std::isinf(*scan.value))
        return std::nullopt;
    return scan.value;
}

double CDbl(QStringView text)
{
    if (const auto value = tryCDbl(text))
        return *value;
    throw ConversionError(QStringLiteral("No coinciden los tipos"));
}

// ---- writing ----

QString CStr(double value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    const Decimal d = decimalOf(value, 15);
    if (d.digits.empty())
        return QStringLiteral("0");
    const int exponent = d.point - 1;
    if (exponent >= -4 && exponent < 15)
        return sign(d) + renderFixed(d, 1, 0, QChar(), false);

    const Decimal mantissa{d.digits, 1, d.negative};
    const int magnitude = std::abs(exponent);
    return sign(d) + renderFixed(mantissa, 1, 0, QChar(), false) + u'E'
           + QChar(exponent < 0 ? u'-' : u'+') + (magnitude < 10 ? QStringLiteral("0") : QString())
           + QString::number(magnitude);
}

double Round(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    return toDouble(roundDecimal(decimalOf(value), std::clamp(decimals, -400, 400), Half::ToEven));
}

int CInt(double value)
{
    if (const std::optional<int> whole = integerPart<int>(Round(value)))
        return *whole;
    throw ConversionError(QStringLiteral("Desbordamiento"));
}

QString Format(double value, QStringView pattern)
{
    static const QString placeholders = QStringLiteral("0#,.");
    if (!std::isfinite(value) || pattern.isEmpty())
        return CStr(value);
    qsizetype first = 0;
    while (first < pattern.size() && !placeholders.contains(pattern[first]))
        ++first;
    if (first == pattern.size())
        return pattern.toString();
    qsizetype end = first;
    while (end < pattern.size() && placeholders.contains(pattern[end]))
        ++end;

    // Characters around the run of placeholders are copied as they are.
    const QStringView body = pattern.mid(first, end - first);
    const qsizetype dot = body.indexOf(u'.');
    const QStringView intSpec = dot < 0 ? body : body.left(dot);
    const QStringView fracSpec = dot < 0 ? QStringView() : body.mid(dot + 1);
    const int minFrac = int(fracSpec.count(u'0'));
    const int maxFrac = minFrac + int(fracSpec.count(u'#'));
    const QChar group = intSpec.contains(u',') ? currentLocale().group : QChar();

    const Decimal d = roundDecimal(decimalOf(value), maxFrac, Half::AwayFromZero);
    return sign(d) + pattern.left(first).toString()
           + renderFixed(d, int(intSpec.count(u'0')), minFrac, group, dot >= 0)
           + pattern.mid(end).toString();
}

QString formatText(QStringView text, QStringView pattern)
{
    QString out(pattern.size(), u' ');
    qsizetype next = text.size();
    for (qsizetype i = pattern.size() - 1; i >= 0; --i) {
        if (pattern[i] != u'@')
            out[i] = pattern[i];
        else if (next > 0)
            out[i] = text[--next];
    }
    // Characters with no placeholder of their own stay in front.
    return text.left(next).toString() + out;
}

}  // namespace vb
