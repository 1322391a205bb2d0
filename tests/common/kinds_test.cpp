#include "common/kinds.h"

#include <QString>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct TextCase {
    const char16_t* text;
    std::optional<int> value;  // none: refused
};

void expectTable(std::optional<int> (*check)(QStringView), std::initializer_list<TextCase> cases)
{
    for (const TextCase& c : cases)
        EXPECT_EQ(check(QStringView(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(Kinds, ClockTimeIsHoursMinutesSecondsOfOneDayInAsciiDigits)
{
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
    const auto placing = [](QStringView t) { return common::wholeNumber(t, common::kMaxPlacing); };
    const auto loft = [](QStringView t) { return common::wholeNumber(t, common::kMaxLoftCount); };
    struct Case {
        std::optional<int> (*check)(QStringView);
        const char16_t* text;
        std::optional<int> value;
    };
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
    EXPECT_EQ(common::wholeNumber(QString(300, u'9'), common::kMaxPlacing), std::nullopt);
}

// The box is read by its leading number, as before; numerals the reading cannot see are refused
// rather than read as nothing.
TEST(Kinds, PairNumberIsTheBoxsLeadingNumberUpTo99999InTheDigits0To9)
{
    expectTable(common::pairNumber, {
        {u"0", 0},
        {u"12", 12},
        {u"007", 7},
        {u" 7 ", 7},
        {u"99999", 99999},
        {u"12abc", 12},
        {u"", 0},
        {u"x3", 0},
        {u"-0", 0},
        {u"100000", {}},
        {u"-1", {}},
        {u"12.5", {}},
        {u"1e308", {}},
        {u"1e309", {}},
        {u"&HFFFF", {}},
        {u"１２", {}},
        {u"1２", {}},
        {u"12 ٣", {}},
        {u"٣٠", {}},
        {u"\U0001D7D9", {}},  // a mathematical digit, beyond the 16-bit characters
        {u"Ⅻ", {}},
        {u"\U0001F426", 0},
    });
}

TEST(Kinds, AClockTimeOnTheReleaseDayBeforeTheReleaseIsRefused)
{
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
