/*
 * Tests common::formanilla, which rewrites a typed ring into its stored form, and
 * formanillaModificada, the shortened form used while a line is being modified. Each case gives a
 * typed text with the result expected from each RingVariant. EmptyBox decides whether an empty or
 * blank text stays empty or gets the bare separator. The QLineEdit form writes its result back
 * into the box. When a number is too large, that form empties the box, returns false and shows one
 * message instead of throwing.
 */
#include "common/ring.h"
#include "platform/ui/testing.h"
#include "platform/vb/vb.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// One typed ring with the text expected from the Plain and the Numeric variant, held as UTF-16
// literals and read through QString::fromUtf16.
struct RingCase {
    const char16_t* typed;
    const char16_t* plain;
    const char16_t* numeric;
};

TEST(Formanilla, RewritesTypedRingsInBothVariants)
{
    // Traced from the cases: "05" has no separator, so Plain adds one ("05-") and Numeric reads
    // the empty part as 0 ("05-0"). "05 0012" keeps its blank in Plain ("05- 0012"), while Numeric
    // reads 12 and drops the zeros. "05-12AB" reads its leading 12, but "05-AB12" reads nothing
    // and gives 0.
    const RingCase cases[] = {
        {u"05-0001234", u"05-0001234", u"05-1234"},
        {u"0501", u"05-01", u"05-1"},
        {u"05/0001234", u"05-0001234", u"05-1234"},
        {u"05-1234", u"05-1234", u"05-1234"},
        {u"05-12AB", u"05-12AB", u"05-12"},
        {u"05-AB12", u"05-AB12", u"05-0"},
        {u"05", u"05-", u"05-0"},
        {u"5", u"5-", u"5-0"},
        {u"05 0012", u"05- 0012", u"05-12"},
        {u"00-0000000", u"00-0000000", u"00-0"},
        // A separator elsewhere than third place: both the separator step and the insert act.
        {u"0512-34", u"05--2-34", u"05--2"},
        {u"2005-0012", u"20--5-0012", u"20--5"},
        {u"05-12/3", u"05-12/3", u"05-12"},
        {u"NEGRO", u"NE-GRO", u"NE-0"},
        {u"ab-12", u"ab-12", u"ab-12"},
        // Blanks around the text are not part of the ring, as it is stored; blanks inside are.
        {u" 26-4004", u"26-4004", u"26-4004"},
        {u"05-0012  ", u"05-0012", u"05-12"},
        {u"\t 0501 ", u"05-01", u"05-1"},
        {u" 05 0012 ", u"05- 0012", u"05-12"},
        {u"  05/0001234", u"05-0001234", u"05-1234"},
    };
    for (const RingCase& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        // The typed text is streamed after the check so that a failure names the case that broke.
        EXPECT_EQ(common::formanilla(typed, common::RingVariant::Plain, common::EmptyBox::Rewrite), QString::fromUtf16(c.plain)) << typed.toStdString();
        EXPECT_EQ(common::formanilla(typed, common::RingVariant::Numeric, common::EmptyBox::Rewrite), QString::fromUtf16(c.numeric)) << typed.toStdString();
        // Keep-empty changes nothing for a text that is not empty.
        EXPECT_EQ(common::formanilla(typed, common::RingVariant::Numeric, common::EmptyBox::Keep), QString::fromUtf16(c.numeric));
    }
}

// Rewrite gives an empty box the separator alone in Plain and "-0" in Numeric, so the result
// always has a dash. Keep returns an empty QString in both variants.
TEST(Formanilla, EmptyTextIsKeptOrRewritten)
{
    EXPECT_EQ(common::formanilla(QString(), common::RingVariant::Plain, common::EmptyBox::Keep), QString());
    EXPECT_EQ(common::formanilla(QString(), common::RingVariant::Numeric, common::EmptyBox::Keep), QString());
    EXPECT_EQ(common::formanilla(QString(), common::RingVariant::Plain, common::EmptyBox::Rewrite), QStringLiteral("-"));
    EXPECT_EQ(common::formanilla(QString(), common::RingVariant::Numeric, common::EmptyBox::Rewrite), QStringLiteral("-0"));
    // Blanks alone are an empty box.
    EXPECT_EQ(common::formanilla(QStringLiteral("   "), common::RingVariant::Numeric, common::EmptyBox::Keep), QString());
    EXPECT_EQ(common::formanilla(QStringLiteral("   "), common::RingVariant::Plain, common::EmptyBox::Rewrite), QStringLiteral("-"));
}

// The pointer form reads the box text, formats it and sets it back. With Keep, a cleared box stays
// empty rather than becoming a dash.
TEST(Formanilla, BoxFormRewritesInPlace)
{
    QLineEdit box;
    box.setText(QStringLiteral("05/0001234"));
    common::formanilla(&box, common::RingVariant::Numeric, common::EmptyBox::Keep);
    EXPECT_EQ(box.text(), QStringLiteral("05-1234"));
    box.clear();
    common::formanilla(&box, common::RingVariant::Plain, common::EmptyBox::Keep);
    EXPECT_EQ(box.text(), QString());
}

TEST(Formanilla, PositionsCountWholeCharacters)
{
    // An emoji is two UTF-16 units, an accented letter may be two code points.
    const RingCase cases[] = {
        {u"0\U0001F42612", u"0\U0001F426-12", u"0\U0001F426-12"},
        {u"\U0001F4260012", u"\U0001F4260-012", u"\U0001F4260-12"},
        {u"05\U0001F426", u"05-\U0001F426", u"05-0"},
        {u"e\u0301512", u"e\u03015-12", u"e\u03015-12"},
    };
    for (const RingCase& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        const QString plain = common::formanilla(typed, common::RingVariant::Plain, common::EmptyBox::Keep);
        EXPECT_EQ(plain, QString::fromUtf16(c.plain));
        EXPECT_EQ(common::formanilla(typed, common::RingVariant::Numeric, common::EmptyBox::Keep),
                  QString::fromUtf16(c.numeric));
    }
    // The shortened form also counts the emoji as one character, then drops the leading zero after
    // the dash, giving 12.
    EXPECT_EQ(common::formanillaModificada(QStringLiteral("0\U0001F426012")), QStringLiteral("0\U0001F426-12"));
}

TEST(Formanilla, ANumberTooLargeIsRefused)
{
    // The Numeric variant throws vb::Overflow when the part after the dash, here with an exponent
    // of 999, does not fit a number.
    EXPECT_THROW(common::formanilla(QStringLiteral("05-9e999"), common::RingVariant::Numeric, common::EmptyBox::Keep),
                 vb::Overflow);
    // The plain variant does not read the number.
    EXPECT_EQ(common::formanilla(QStringLiteral("05-9e999"), common::RingVariant::Plain, common::EmptyBox::Keep),
              QStringLiteral("05-9e999"));
    QLineEdit box;
    box.setText(QStringLiteral("05/1e400"));
    // The box form catches the overflow: it returns false, clears the box and records exactly one
    // message box, whose text is checked next.
    EXPECT_FALSE(common::formanilla(&box, common::RingVariant::Numeric, common::EmptyBox::Keep));
    EXPECT_EQ(box.text(), QString());
    ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1);
    EXPECT_EQ(ui::testing::record().msgBoxes.back().text, QStringLiteral("Anilla Incorrecta"));
}

TEST(Formanilla, ShortenedFormWhileALineIsModified)
{
    // Unlike formanilla, a ring that already has a dash keeps its zeros, while "050012" without a
    // separator gets one and is cut to "05-12". Blanks around the text are trimmed in both.
    EXPECT_EQ(common::formanillaModificada(QStringLiteral("05-0012")), QStringLiteral("05-0012"));
    EXPECT_EQ(common::formanillaModificada(QStringLiteral(" 050012 ")), QStringLiteral("05-12"));
    EXPECT_EQ(common::formanillaModificada(QStringLiteral(" 26-4004 ")), QStringLiteral("26-4004"));
    // A "/" in third place is not recognised there.
    EXPECT_EQ(common::formanillaModificada(QStringLiteral("05/0012")), QStringLiteral("05-0"));
}

}  // namespace
