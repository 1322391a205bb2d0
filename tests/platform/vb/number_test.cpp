// Number conversions under the Spanish separators that every test starts with.

#include "platform/vb/vb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

// Blanks anywhere are skipped ("05 0012" is 50012), and reading stops at the first character that
// cannot go on ("12AB" is 12, "24-9" is 24). The decimal is always '.', so "1,5" is 1. The
// exponent takes e or D, and an unfinished one is dropped ("2e+" is 2). &H and &O read hex and
// octal up to the first foreign digit, so "&O18" is 1.
TEST(Val, ReadsTheLeadingNumberIgnoringBlanks)
{
    const struct {
        const char16_t* text;
        double expected;
    } cases[] = {
        {u"0001234", 1234}, {u"05 0012", 50012}, {u" 1 2", 12}, {u"\t-\n3", -3},
        {u"12AB", 12}, {u"AB12", 0}, {u"", 0}, {u"-", 0}, {u"--3", 0}, {u"+7", 7},
        {u"1.5.3", 1.5}, {u".5", 0.5}, {u"-12.25x", -12.25}, {u"1,5", 1}, {u"24-9", 24},
        {u"3e2", 300}, {u"1D2", 100}, {u"1e-2", 0.01}, {u"2e", 2}, {u"2e+", 2}, {u"1 e 3", 1000},
        {u"123456789012345678901234567890", 123456789012345678901234567890.0},
        {u"1e-400", 0}, {u"5\u00bd", 5},
        {u"&HFF", 255}, {u"&hff", 255}, {u"&O17", 15}, {u"&O18", 1}, {u"&H", 0}, {u"&X1", 0},
        {u"&HFFFF", -1}, {u"&H10000", 65536}, {u"&HFFFFFFFF", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::Val(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
}

TEST(Val, ANumberTooLargeIsAnOverflowNotAnInfinity)
{
    // Each exponent is past the double range, so Val throws Overflow and tryVal returns nullopt,
    // while 1e308 is still in range.
    for (const char16_t* text : {u"1e309", u"-1e400", u"9e999x", u"1e99999999"}) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        EXPECT_THROW(vb::Val(text), vb::Overflow);
        EXPECT_EQ(vb::tryVal(text), std::nullopt);
    }
    EXPECT_EQ(vb::tryVal(u"1e308"), 1e308);
}

// Values are rounded to 15 significant digits, so 0.1 + 0.2 shows "0,3" and -0.0 shows "0". From
// 1E+15 on the E form is used, which 999999999999999.9 reaches once rounded, and small values such
// as 1.5e-5 also take it, with a two-digit exponent.
TEST(CStr, WritesFifteenSignificantDigitsWithTheSystemDecimal)
{
    const struct {
        double value;
        const char16_t* expected;
    } cases[] = {
        {1234, u"1234"}, {0, u"0"}, {-0.0, u"0"}, {-5, u"-5"}, {-2.5, u"-2,5"},
        {0.1 + 0.2, u"0,3"}, {1.0 / 3, u"0,333333333333333"}, {2.0 / 3, u"0,666666666666667"},
        {1234567.891, u"1234567,891"}, {123456789012345, u"123456789012345"},
        {1e15, u"1E+15"}, {999999999999999.9, u"1E+15"}, {-1.25e20, u"-1,25E+20"},
        {1e100, u"1E+100"}, {0.0001, u"0,0001"}, {1.5e-5, u"1,5E-05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::CStr(c.value), QString::fromUtf16(c.expected)) << c.value;
}

// The whole text must be a number in the system separators: ',' is the decimal and '.' a group
// mark that is dropped, so "12.5" is 125. Hex prefixes, a D exponent and a value past the double
// range are refused.
TEST(CDbl, ReadsStrictlyWithTheSystemSeparators)
{
    const struct {
        const char16_t* text;
        double expected;
    } valid[] = {
        {u"12,5", 12.5}, {u"1.234,5", 1234.5}, {u"12.5", 125}, {u" -3 ", -3}, {u"+4", 4},
        {u",5", 0.5}, {u"0", 0}, {u"1E3", 1000}, {u"1,5e-2", 0.015},
    };
    for (const auto& c : valid) {
        EXPECT_EQ(vb::tryCDbl(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(vb::CDbl(c.text), c.expected);
    }
    for (const char16_t* text : {u"", u"  ", u"-", u"abc", u"12a", u"1,2,3", u"1,2.3", u"1-2",
                                 u"E3", u"1E", u"1D3", u"1e400", u"&HFF"}) {
        EXPECT_EQ(vb::tryCDbl(text), std::nullopt) << QString::fromUtf16(text).toStdString();
        EXPECT_THROW(vb::CDbl(text), vb::ConversionError);
    }
}

// Halves are judged on the double's shortest decimal form, so 2.675 is an exact half and goes to
// the even 2.68. In the same way 9.995 goes to 10, and 2.51 is no half, so it goes up to 3.
// Negative decimals round to tens or hundreds: 1250 at -2 goes to the even 1200.
TEST(Round, SendsExactHalvesOfTheShortestFormToEven)
{
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {2.675, 2, 2.68}, {0.125, 2, 0.12}, {0.135, 2, 0.14}, {1.005, 2, 1.0}, {9.995, 2, 10},
        {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {0.5, 0, 0}, {1.5, 0, 2}, {2.51, 0, 3},
        {0.05, 1, 0}, {0.15, 1, 0.2}, {1250, -2, 1200}, {1e300, 2, 1e300}, {1.0 / 3, 4, 0.3333},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::Round(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
}

TEST(CInt, RoundsHalfToEvenWithinIntRange)
{
    const struct {
        double value;
        int expected;
    } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {-0.4, 0},
        {2147483647.4, 2147483647}, {-2147483648.5, -2147483648},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::CInt(c.value), c.expected) << c.value;
    // The range is checked after rounding: 2147483647.5 rounds to the even 2147483648, which
    // overflows int. NaN and infinity also throw.
    for (double value : {2147483647.5, -2147483649.0, std::nan(""), inf})
        EXPECT_THROW(vb::CInt(value), vb::ConversionError) << value;
}

// A double becomes an integer only within the integer's range; anything else is nothing.
TEST(IntegerPart, TruncatesWithinRangeAndRefusesTheRest)
{
    const double nan = std::nan("");
    EXPECT_EQ(vb::integerPart<int>(2147483647.9), 2147483647);
    EXPECT_EQ(vb::integerPart<int>(-2147483648.9), -2147483648);
    EXPECT_EQ(vb::integerPart<int>(-0.9), 0);
    // This is the last double below 2^63; 2^63 itself, in the refused list below, is out of range.
    EXPECT_EQ(vb::integerPart<long long>(9223372036854774784.0), 9223372036854774784LL);
    EXPECT_EQ(vb::integerPart<long long>(-9223372036854775808.0), std::numeric_limits<long long>::min());
    // Truncation comes before the range check, so -0.5 gives 0 even for unsigned while -1.0 is
    // refused.
    EXPECT_EQ(vb::integerPart<unsigned>(-0.5), 0u);
    EXPECT_EQ(vb::integerPart<unsigned>(4294967295.5), 4294967295u);
    for (double value : {2147483648.0, -2147483649.0, 1e20, nan, inf, -inf})
        EXPECT_EQ(vb::integerPart<int>(value), std::nullopt) << value;
    for (double value : {9223372036854775808.0, -1e19, nan, inf})
        EXPECT_EQ(vb::integerPart<long long>(value), std::nullopt) << value;
    for (double value : {-1.0, 4294967296.0, nan})
        EXPECT_EQ(vb::integerPart<unsigned>(value), std::nullopt) << value;
}

// Unlike Round, halves go away from zero (2.5 is 3, -2.5 is -3, 1.005 to two places is 1,01). In
// the pattern '.' is the decimal and ',' turns on grouping, both written with the locale's
// characters. '#' drops the zeros that '0' keeps, so 0 with "#" is empty. A rounded zero loses its
// sign, other text in the pattern is copied, and an empty pattern writes as CStr does.
TEST(FormatNumber, RoundsHalfAwayAndFollowsThePattern)
{
    const struct {
        double value;
        const char16_t* pattern;
        const char16_t* expected;
    } cases[] = {
        {2.5, u"0", u"3"}, {-2.5, u"0", u"-3"}, {1.005, u"0.00", u"1,01"}, {2.675, u"0.00", u"2,68"},
        {-0.004, u"0.00", u"0,00"}, {0.333, u"0.000", u"0,333"}, {7.25, u"#0.00", u"7,25"},
        {1234567.891, u"#,###0.000", u"1.234.567,891"}, {0.5, u"#,##0.00", u"0,50"},
        {-1234.5, u"#,##0.00", u"-1.234,50"}, {999.9996, u"#,##0.000", u"1.000,000"},
        {100, u"#,##0", u"100"}, {1000, u"#,##0", u"1.000"},
        {5, u"00", u"05"}, {123, u"00", u"123"}, {0, u"#", u""}, {12, u"#", u"12"},
        {0.5, u"#.##", u",5"}, {5, u"#.##", u"5,"}, {3.14159, u"0.0#", u"3,14"}, {3.1, u"0.0#", u"3,1"},
        {0.499999999192, u"0.000000000000000", u"0,499999999192000"},
        {1e20, u"0", u"100000000000000000000"}, {2.5, u"0 km.", u"3 km."}, {-1.5, u"", u"-1,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::Format(c.value, c.pattern), QString::fromUtf16(c.expected))
            << c.value << " " << QString::fromUtf16(c.pattern).toStdString();
}

TEST(FormatText, FillsPlaceholdersFromTheRight)
{
    // Characters fill the '@' places from the right, so a short text leaves blanks on the left:
    // "1234" gives "  :12:34".
    EXPECT_EQ(vb::formatText(u"123456", u"@@:@@:@@"), u"12:34:56");
    EXPECT_EQ(vb::formatText(u"1234", u"@@:@@:@@"), u"  :12:34");
    EXPECT_EQ(vb::formatText(u"", u"@@:@@:@@"), u"  :  :  ");
}

TEST(NumberLocale, PointLocaleChangesWritingAndStrictReading)
{
    // The locale pair is decimal then group, so this one is the reverse of the Spanish default.
    vb::setNumberLocale({u'.', u','});
    EXPECT_EQ(vb::CStr(1.5), u"1.5");
    EXPECT_EQ(vb::CStr(1.5e-5), u"1.5E-05");
    EXPECT_EQ(vb::CDbl(u"1,234.5"), 1234.5);
    EXPECT_EQ(vb::CDbl(u"12,5"), 125);
    EXPECT_EQ(vb::Format(1234.5, u"#,##0.00"), u"1,234.50");
    EXPECT_EQ(vb::Val(u"1,5"), 1);  // Val ignores the locale
}

TEST(NumberLocale, SystemNamesMapToSeparators)
{
    // Empty, C and POSIX names map to the Spanish separators, as do the comma-decimal languages
    // tested. English, Japanese and Chinese map to the point. Encoding and @ suffixes do not
    // change the result.
    const vb::NumberLocale spanish{u',', u'.'};
    const vb::NumberLocale point{u'.', u','};
    const struct {
        const char16_t* name;
        vb::NumberLocale expected;
    } cases[] = {
        {u"", spanish}, {u"C", spanish}, {u"POSIX", spanish}, {u"C.UTF-8", spanish},
        {u"es_ES.UTF-8", spanish}, {u"de_DE", spanish}, {u"fr_FR@euro", spanish},
        {u"en_US.UTF-8", point}, {u"en", point}, {u"ja_JP", point}, {u"zh_CN.GB18030", point},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::numberLocaleFor(c.name), c.expected) << QString::fromUtf16(c.name).toStdString();
}

}  // namespace
