// Date and time conversions: day-first reading with the two-digit-year rule, letter patterns.

#include "platform/sys/sys.h"
#include "platform/vb/vb.h"

#include <gtest/gtest.h>

namespace {

// Pattern letters are read in any case: "YY" gives two digits of the year, "mm" in a date is the
// month, and a single letter drops the leading zero (5 March 2024 with "d/m/yyyy" gives
// "5/3/2024"). A null QDate formats to empty text.
TEST(FormatDate, LetterPatternsIgnoreCase)
{
    const QDate date(2024, 3, 5);
    const struct {
        const char16_t* pattern;
        const char16_t* expected;
    } cases[] = {
        {u"dd/mm/yyyy", u"05/03/2024"}, {u"dd/mm/YY", u"05/03/24"}, {u"YYYY", u"2024"},
        {u"mm/dd/YYYY", u"03/05/2024"}, {u"YY", u"24"}, {u"d/m/yyyy", u"5/3/2024"},
        {u"DD-MM-YYYY", u"05-03-2024"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::Format(date, c.pattern), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.pattern).toStdString();
    EXPECT_EQ(vb::Format(QDate(2005, 12, 31), u"dd/mm/YY"), u"31/12/05");
    EXPECT_EQ(vb::Format(QDate(), u"dd/mm/yyyy"), u"");
}

// In a time pattern "mm" after the hours is minutes, as "nn" is; "h" drops the hour's zero, so
// 9:05:07 with "h:nn" gives "9:05". A null QTime gives empty text.
TEST(FormatTime, MinutesAfterHours)
{
    const QTime time(9, 5, 7);
    EXPECT_EQ(vb::Format(time, u"hh:mm"), u"09:05");
    EXPECT_EQ(vb::Format(time, u"HH:MM:SS"), u"09:05:07");
    EXPECT_EQ(vb::Format(time, u"h:nn"), u"9:05");
    EXPECT_EQ(vb::Format(QTime(), u"hh:mm"), u"");
}

// Day and month come first and may have one or two digits; '/', '-' and '.' all separate, and
// blanks around the text are trimmed. Two-digit years follow the window tested below (29 is 2029,
// 30 is 1930), and one digit is read the same way ("5" is 2005). parseDate, IsDate and CDate must
// agree on every case.
TEST(ParseDate, ReadsRealDaysDayFirst)
{
    const struct {
        const char16_t* text;
        QDate expected;
    } cases[] = {
        {u"05/03/2024", {2024, 3, 5}}, {u"5/3/2024", {2024, 3, 5}}, {u"05-03-24", {2024, 3, 5}},
        {u"5.3.24", {2024, 3, 5}}, {u"  5/3/2024 ", {2024, 3, 5}}, {u"29/02/2024", {2024, 2, 29}},
        {u"31/12/1999", {1999, 12, 31}}, {u"1/1/29", {2029, 1, 1}}, {u"1/1/30", {1930, 1, 1}},
        {u"01/01/00", {2000, 1, 1}}, {u"01/01/99", {1999, 1, 1}}, {u"1/1/5", {2005, 1, 1}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(vb::parseDate(text), c.expected) << text.toStdString();
        EXPECT_TRUE(vb::IsDate(text));
        EXPECT_EQ(vb::CDate(text), c.expected);
    }
}

// Refused are days that do not exist (2023 is no leap year), the underscores of an unfilled mask,
// month 13, day 0, a month-first date, too few or too many parts, a five-digit year and trailing
// text. Each gives nullopt from parseDate and false from IsDate, and makes CDate throw.
TEST(ParseDate, RefusesWhatIsNotARealDay)
{
    for (const char16_t* text :
         {u"29/02/2023", u"31/02/2007", u"12/__/____", u"__/__/____", u"", u"abc", u"13/13/2024",
          u"0/1/2024", u"03/31/2024", u"1/1", u"1/1/2024/5", u"1/2/20245", u"1/2/2024 x"}) {
        const QString t = QString::fromUtf16(text);
        EXPECT_EQ(vb::parseDate(t), std::nullopt) << t.toStdString();
        EXPECT_FALSE(vb::IsDate(t));
        EXPECT_THROW(vb::CDate(t), vb::ConversionError);
    }
}

TEST(FullYear, UsesTheTwoDigitWindow)
{
    const struct {
        const char16_t* text;
        std::optional<int> expected;
    } cases[] = {
        {u"05", 2005}, {u"45", 1945}, {u"29", 2029}, {u"30", 1930}, {u"5", 2005},
        {u"ab", std::nullopt}, {u"", std::nullopt}, {u"2-", std::nullopt},
    };
    // A text that is empty, has letters or ends in a sign has no year.
    for (const auto& c : cases)
        EXPECT_EQ(vb::fullYear(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
}

// A two-digit year is the latest year ending in those digits that is not after next year or
// 2029, whichever is later: the window of 2000-2029 holds until 2029, then slides. The same on
// the pure rule, on a text read on a given day, and on a typed date read on the clock's today.
TEST(FullYear, SlidesWithTheCalendar)
{
    // These digits sit on the window's edges: 29 and 30 at its start, 31 and 32 where it slides
    // once today passes 2029. On 2 January 2030 the limit is next year, 2031, so 31 gives 2031 and
    // 32 gives 1932.
    static constexpr int digits[] = {0, 29, 30, 31, 32, 99};
    const struct {
        QDate today;
        int years[std::size(digits)];
    } cases[] = {
        {{2026, 12, 15}, {2000, 2029, 1930, 1931, 1932, 1999}},
        {{2029, 12, 31}, {2000, 2029, 2030, 1931, 1932, 1999}},
        {{2030, 1, 2}, {2000, 2029, 2030, 2031, 1932, 1999}},
        {{2099, 12, 31}, {2100, 2029, 2030, 2031, 2032, 2099}},
    };
    for (const auto& c : cases) {
        for (size_t i = 0; i < std::size(digits); ++i) {
            const QString text = QString::number(digits[i]).rightJustified(2, u'0');
            SCOPED_TRACE(c.today.toString(u"yyyy-MM-dd").toStdString() + " " + text.toStdString());
            // The clock is set to another day, so a match shows that the day passed in is what
            // counts.
            sys::setClock(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));  // a day given wins over the clock
            EXPECT_EQ(vb::fullYear(digits[i], c.today), c.years[i]);
            EXPECT_EQ(vb::fullYear(text, c.today), c.years[i]);
            // The clock then shows the case's day, so fullYear without a day and parseDate take it
            // as today.
            sys::setClock(QDateTime(c.today, QTime(23, 59)));
            EXPECT_EQ(vb::fullYear(text), c.years[i]);
            EXPECT_EQ(vb::parseDate(QStringLiteral("31/12/") + text), QDate(c.years[i], 12, 31));
        }
    }
}

}  // namespace
