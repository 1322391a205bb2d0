/*
 * Checks the parsers of typed text against tables: clock and release times, race days, bounded
 * whole numbers, pair numbers and decimal numbers, each giving the value or none when the text is
 * refused. The cases pin exact widths, ASCII digits only (full-width and Arabic-Indic refused),
 * blanks, signs and overflow. Further tests check that every number the program shows reads back
 * through typedNumber under either separator locale, how groupedNumber and readAs write a value
 * for messages, and when beforeRelease refuses a clock time.
 */
#include "common/kinds.h"

#include <QString>
#include <gtest/gtest.h>
#include <optional>

namespace {

// UTF-16 literals, so a character beyond 16 bits arrives as a surrogate pair and must be refused
// like any non-digit.
struct TextCase {
    const char16_t* text;
    std::optional<int> value;  // none: refused
};

// Every single-text parser fits this signature; the failure message shows the text that was
// checked.
void expectTable(std::optional<int> (*check)(QStringView), std::initializer_list<TextCase> cases)
{
    for (const TextCase& c : cases)
        EXPECT_EQ(check(QStringView(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(Kinds, ClockTimeIsHoursMinutesSecondsOfOneDayInAsciiDigits)
{
    // Seconds since midnight: 08:30:01 gives 8 × 3600 + 30 × 60 + 1 = 30601. Each field must be
    // exactly two ASCII digits in range.
    expectTable(common::clockTime, {
        {u"00:00:00", 0},
        {u"23:59:59", 86399},
        {u"08:30:01", 30601},
        {u"24:00:00", {}},
        {u"99:99:99", {}},
        {u"12:60:00", {}},
        {u"12:00:60", {}},
        {u"25:00", {}},
        {u"12:00", {}},
        {u"9:05:00", {}},
        {u"1e:30:8", {}},
        {u"-0::", {}},
        {u"12:00:00 ", {}},
        {u" 12:00:00", {}},
        {u"12-00-00", {}},
        {u"+1:00:00", {}},
        {u"１２:００:００", {}},
        {u"٠٨:٣٠:٠٠", {}},
        {u"", {}},
    });
}

TEST(Kinds, ReleaseTimeIsHoursAndMinutesOfOneDay)
{
    // Minutes since midnight: 08:30 gives 8 × 60 + 30 = 510. Mask blanks such as "__:__" are
    // refused.
    expectTable(common::releaseTime, {
        {u"00:00", 0},
        {u"23:59", 1439},
        {u"08:30", 510},
        {u"24:00", {}},
        {u"25:00", {}},
        {u"99:99", {}},
        {u"12:60", {}},
        {u"__:__", {}},
        {u"12:__", {}},
        {u"8:30", {}},
        {u"08:30:00", {}},
        {u"１２:００", {}},
        {u"", {}},
    });
}

TEST(Kinds, RaceDayIsAWholeNumberFromOneInAsciiDigits)
{
    // A leading zero is allowed ("01" is 1), but the value must lie in 1 to 99.
    expectTable(common::raceDay, {
        {u"1", 1},
        {u"2", 2},
        {u"01", 1},
        {u"99", 99},
        {u"0", {}},
        {u"00", {}},
        {u"-0", {}},
        {u"-1", {}},
        {u"100", {}},
        {u"1.5", {}},
        {u"1e1", {}},
        {u" 1", {}},
        {u"１２", {}},
        {u"٣", {}},
        {u"\U0001F426", {}},
        {u"", {}},
    });
}

TEST(Kinds, WholeNumberIsZeroUpToTheBoundOfItsField)
{
    // The lambdas fix the bound of each field; the unary plus turns each captureless lambda into a
    // plain function pointer, so it fits Case::check.
    const auto placing = [](QStringView t) { return common::wholeNumber(t, common::kMaxPlacing); };
    const auto loft = [](QStringView t) { return common::wholeNumber(t, common::kMaxLoftCount); };
    struct Case {
        std::optional<int> (*check)(QStringView);
        const char16_t* text;
        std::optional<int> value;
    };
    // The cases put the placing bound at 9999 and the loft-count bound at 999; "-0" is refused, so
    // no sign is accepted.
    const Case cases[] = {
        {+placing, u"0", 0},
        {+placing, u"1", 1},
        {+placing, u"007", 7},
        {+placing, u"9999", 9999},
        {+placing, u"10000", {}},
        {+placing, u"1e308", {}},
        {+placing, u"-0", {}},
        {+placing, u"-1", {}},
        {+placing, u"12,5", {}},
        {+placing, u"１２", {}},
        {+placing, u"\U0001F426", {}},
        {+placing, u"99999999999999999999", {}},
        {+placing, u"", {}},
        {+loft, u"999", 999},
        {+loft, u"1000", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.check(QStringView(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
    // Three hundred nines must be refused without the value overflowing.
    EXPECT_EQ(common::wholeNumber(QString(300, u'9'), common::kMaxPlacing), std::nullopt);
}

// The box holds a whole number as typed, blanks around it aside: a number that is not what was
// typed ("12abc" as 12, "" as 0) is never stored.
TEST(Kinds, PairNumberIsAWholeNumberUpTo99999AsTyped)
{
    // Blanks are accepted around the digits only, never between them, and no sign or other base is
    // read.
    expectTable(common::pairNumber, {
        {u"0", 0},
        {u"12", 12},
        {u"007", 7},
        {u" 7 ", 7},
        {u"99999", 99999},
        {u"12abc", {}},
        {u"abc", {}},
        {u"", {}},
        {u"  ", {}},
        {u"x3", {}},
        {u"1 2", {}},
        {u"-0", {}},
        {u"+1", {}},
        {u"100000", {}},
        {u"-1", {}},
        {u"12.5", {}},
        {u"1e3", {}},
        {u"&HFFFF", {}},
        {u"１２", {}},
        {u"٣٠", {}},
        {u"\U0001D7D9", {}},  // a mathematical digit, beyond the 16-bit characters
        {u"\U0001F426", {}},
    });
}

// A decimal number typed in a box is the number the user means: a grouping character where no
// thousands separator can stand is the decimal sign; where one can, it stays a separator.
TEST(Kinds, ATypedNumberIsTheNumberMeant)
{
    // The first member is the decimal sign and the second the grouping character, as
    // c.locale.decimal is printed below.
    const vb::NumberLocale spanish{u',', u'.'};
    const vb::NumberLocale english{u'.', u','};
    const struct {
        const char16_t* text;
        vb::NumberLocale locale;
        std::optional<double> value;  // none: not a number
    } cases[] = {
        {u"486000.5", spanish, 486000.5},
        {u"486.000,5", spanish, 486000.5},
        {u"486000,5", spanish, 486000.5},
        {u"4481375.73", spanish, 4481375.73},
        {u"469.113", spanish, 469113},
        {u"1.234.567,8", spanish, 1234567.8},
        {u"4.481.375.73", spanish, 4481375.73},  // the last point cannot group: the decimal sign
        {u"4481.375", spanish, 4481.375},        // four digits before it
        {u"1.2345", spanish, 1.2345},            // four after it
        {u"0.125", spanish, 0.125},              // no group begins with 0
        {u".5", spanish, 0.5},
        {u"5.", spanish, 5},
        {u"-486000.5", spanish, -486000.5},
        {u"+1.000", spanish, 1000},
        {u"30.000", spanish, 30000},
        {u" 30 ", spanish, 30},
        {u"1.5E3", spanish, 1500},
        {u"1.500E3", spanish, 1500000},
        // A point that can be neither a separator nor the decimal sign: no number.
        {u"1.23.456", spanish, {}},
        {u"4481375.7,3", spanish, {}},
        {u"1.23,5", spanish, {}},
        {u"1,234.5", spanish, {}},
        {u"4481375.73.5", spanish, {}},
        {u".", spanish, {}},
        {u"", spanish, {}},
        {u"   ", spanish, {}},
        {u"abc", spanish, {}},
        {u"48 6000", spanish, {}},
        {u"1e400", spanish, {}},
        {u"１２.５", spanish, {}},
        // The same rule with English separators.
        {u"486000,5", english, 486000.5},
        {u"469,113", english, 469113},
        {u"1,234,567.8", english, 1234567.8},
        {u"4481375.73", english, 4481375.73},
        {u"486.000,5", english, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::typedNumber(QStringView(c.text), c.locale), c.value)
            << QString::fromUtf16(c.text).toStdString() << " decimal " << QString(c.locale.decimal).toStdString();
}

// Every form in which the program shows a number in a box, or a message shows what was read,
// reads back as that number, with either separators.
TEST(Kinds, EveryShownNumberReadsBack)
{
    // The destructor puts back the Spanish separators however the test ends, so later tests see
    // the same locale.
    struct Restore {
        ~Restore() { vb::setNumberLocale({u',', u'.'}); }
    } restore;
    const double values[] = {0, 0.5, -0.125, 30, 469.113, 469113, 486000.5, 4481375.73, 1234567.8, -20000000.01, 1e20};
    for (const vb::NumberLocale locale : {vb::NumberLocale{u',', u'.'}, vb::NumberLocale{u'.', u','}}) {
        vb::setNumberLocale(locale);
        for (const double v : values) {
            // Exact equality: what CStr and groupedNumber write must read back to the very same
            // double.
            EXPECT_EQ(common::typedNumber(vb::CStr(v), locale), v) << v;
            EXPECT_EQ(common::typedNumber(common::groupedNumber(v), locale), v) << v;
            for (const char16_t* pattern : {u"0.00", u"#,##0.00", u"#,###0.000"}) {
                const QString shown = vb::Format(v, pattern);
                // The patterns round to two or three decimals, so the shown text is compared with
                // tryCDbl's reading of it rather than with v.
                EXPECT_EQ(common::typedNumber(shown, locale), vb::tryCDbl(shown, locale)) << shown.toStdString();
            }
        }
    }
}

TEST(Kinds, AMessageShowsTheNumberAsItWasRead)
{
    // Messages group with points and use a comma for decimals, whichever locale the boxes use.
    EXPECT_EQ(common::readAs(4481375.73), " (se ha leído 4.481.375,73)");
    EXPECT_EQ(common::groupedNumber(88923), "88.923");
    EXPECT_EQ(common::groupedNumber(-0.5), "-0,5");
    EXPECT_EQ(common::groupedNumber(0), "0");
    // Values this large are written with an exponent instead of groups.
    EXPECT_EQ(common::groupedNumber(1e20), "1E+20");
}

TEST(Kinds, AClockTimeOnTheReleaseDayBeforeTheReleaseIsRefused)
{
    // The release is in minutes since midnight and the clock in seconds, so the boundary is
    // release × 60. Only day 1, the release day, can be before the release.
    const int release = 8 * 60 + 30;  // 08:30
    const struct {
        int clock;
        int day;
        bool before;
    } cases[] = {
        {7 * 3600, 1, true},
        {release * 60 - 1, 1, true},
        {release * 60, 1, false},
        {release * 60 + 1, 1, false},
        {7 * 3600, 2, false},
        {0, 3, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::beforeRelease(c.clock, c.day, release), c.before) << c.clock << " day " << c.day;
}

}  // namespace
