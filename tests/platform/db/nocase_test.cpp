// The case rules: NOCASE order and equality, like, and the SQL functions every connection gets.

#include "db_fixture.h"

#include "platform/db/nocase.h"

using db::Value;

// Each pair is compared both ways, and noCaseKey is checked against the same equality. The
// expected signs mean letters are compared with case and accents ignored before any tie is broken.
// "Ábaco" < "abeja" is decided at 'a' < 'e' before the accent counts. "a" < "á" and "Ü" > "u" are
// ties broken only by the accent. "nz" < "ña" shows ñ sorting as its own letter after n, not as an
// accented n. "10" < "9" shows digits compare as text.
TEST(NoCase, OrdersLettersWithoutAccentsThenUpperCasedText)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int sign;
    };
    const Case cases[] = {
        {u"ÑANDU", u"ñandu", 0},  {u"Á", u"á", 0},         {u"MACHO", u"Macho", 0},
        {u"a", u"á", -1},         {u"á", u"b", -1},        {u"Ábaco", u"abeja", -1},
        {u"éa", u"eb", -1},       {u"n", u"ñ", -1},        {u"nz", u"ña", -1},
        {u"ñz", u"o", -1},        {u"ü", u"v", -1},        {u"abc", u"abcd", -1},
        {u"", u"a", -1},          {u"10", u"9", -1},       {u"ç", u"Ç", 0},
        {u"ıa", u"IA", 0},        {u"e\u0301", u"É", -1},  {u"Ü", u"u", 1},
    };
    for (const auto& c : cases) {
        const QString a = QString::fromUtf16(c.a), b = QString::fromUtf16(c.b);
        const int forward = db::compareNoCase(a, b), backward = db::compareNoCase(b, a);
        // compareNoCase may return any magnitude, so both results are reduced to -1, 0 or 1 before
        // comparing with sign.
        EXPECT_EQ((forward > 0) - (forward < 0), c.sign) << a.toStdString() << " vs " << b.toStdString();
        // Swapping the arguments must flip the sign, so the order is antisymmetric.
        EXPECT_EQ((backward > 0) - (backward < 0), -c.sign) << b.toStdString() << " vs " << a.toStdString();
        // The hash key agrees with the equality.
        EXPECT_EQ(db::noCaseKey(a.toStdString()) == db::noCaseKey(b.toStdString()), c.sign == 0)
            << a.toStdString() << " vs " << b.toStdString();
    }
}

// likeMatch ignores case, but accents still count: "%a%" does not match "xÁy". '*' is literal, and
// the backslash escape makes '%' literal.
TEST(NoCase, LikeIgnoresCaseAndHonoursTheEscape)
{
    struct Case {
        const char16_t* pattern;
        const char16_t* text;
        bool matches;
    };
    const Case cases[] = {
        {u"ñan%", u"ÑANDU", true}, {u"%á%", u"xÁy", true},   {u"%a%", u"xÁy", false},
        {u"a_c", u"abc", true},    {u"a_c", u"ac", false},   {u"%", u"", true},
        {u"a%b%c", u"aXbYc", true}, {u"a%b", u"ab c", false}, {u"a*", u"abc", false},
        {u"a\\%", u"a%", true},    {u"a\\%", u"ab", false},  {u"_", u"ñ", true},
    };
    for (const auto& c : cases) {
        // Patterns and texts are passed as UTF-8. The "_" against "ñ" case shows '_' consumes one
        // character, not one byte.
        const QByteArray p = QString::fromUtf16(c.pattern).toUtf8(), t = QString::fromUtf16(c.text).toUtf8();
        EXPECT_EQ(db::likeMatch(p.toStdString(), t.toStdString(), U'\\'), c.matches)
            << p.toStdString() << " like " << t.toStdString();
    }
}

// Gives these tests the DbTest database in m_db.
class NoCaseSql : public DbTest {};

TEST_F(NoCaseSql, TextColumnsCompareAndSortIgnoringCaseOfEveryLetter)
{
    // Rows go in out of order and in mixed case. The two ñandú spellings differ only in case, and
    // both are kept.
    for (const char16_t* c : {u"oscuro", u"ÑANDÚ", u"nube", u"Ámbar", u"azul", u"ñandú", u"zorro"})
        m_db->exec(QStringLiteral("insert into color (color) values (?)"), {QString::fromUtf16(c)});

    QStringList order;
    auto rs = m_db->openRecordset(QStringLiteral("select * from color order by color"));
    for (; !rs.eof(); rs.moveNext())
        order << rs.field(0).toText().toUpper();
    EXPECT_EQ(order, (QStringList{u"ÁMBAR"_qs, u"AZUL"_qs, u"NUBE"_qs, u"ÑANDÚ"_qs, u"ÑANDÚ"_qs,
                                  u"OSCURO"_qs, u"ZORRO"_qs}));

    // "Ñandú" equals both stored spellings, because equality ignores case.
    EXPECT_EQ(m_db->scalar(u"select count(*) from color where color = ?"_qs, {u"Ñandú"_qs}), Value(2));
    // "ambar" does not equal "Ámbar", because equality keeps the accent.
    EXPECT_EQ(m_db->scalar(u"select count(*) from color where color = ?"_qs, {u"ambar"_qs}), Value(0));
    // The find runs on the recordset already walked to eof. It lands on the first ñandú row, index
    // 3 after ámbar, azul and nube.
    EXPECT_TRUE(rs.findFirst(u"color"_qs, u"="_qs, u"ñANDÚ"_qs));
    EXPECT_EQ(rs.absolutePosition(), 3);
}

// likePrefix escapes the user's %, _ and backslash with '\' and lets the rest of the ring follow,
// as the escape clause in sql expects.
TEST_F(NoCaseSql, LikePrefixTakesTheUsersWildcardsLiterally)
{
    for (const char* ring : {"05-1%", "05-12", "05-1_a", "05-1xa", "c:\\x", "c:y", "05-1*"})
        addPigeon(ring);
    const QString sql = u"select * from Palomas where panilla like ? escape '\\' order by panilla"_qs;
    // The '%' is literal, so "05-12" and the others are excluded.
    EXPECT_EQ(rings(sql, {db::likePrefix(u"05-1%"_qs)}), QStringList{u"05-1%"_qs});
    // The '_' is literal, so "05-1xa" is excluded.
    EXPECT_EQ(rings(sql, {db::likePrefix(u"05-1_"_qs)}), QStringList{u"05-1_a"_qs});
    // Case is ignored ("C:" matches "c:") and the backslash is literal, so "c:y" is excluded.
    EXPECT_EQ(rings(sql, {db::likePrefix(u"C:\\"_qs)}), QStringList{u"c:\\x"_qs});
    EXPECT_EQ(rings(sql, {db::likePrefix(u"05-1*"_qs)}), QStringList{u"05-1*"_qs});
    // With no wildcards, "05-1" prefixes five rings: 05-1%, 05-12, 05-1_a, 05-1xa and 05-1*.
    EXPECT_EQ(rings(sql, {db::likePrefix(u"05-1"_qs)}).size(), 5);
}

TEST_F(NoCaseSql, ValAndMidWorkAsTheBasicFunctions)
{
    for (const char* n : {"10", "9", "100", " 2x"})
        m_db->exec(u"insert into Parejas (numero) values (?)"_qs, {n});
    QStringList order;
    // val reads the leading number after blanks, so " 2x" sorts as 2 and "10" after "9".
    auto rs = m_db->openRecordset(u"select * from Parejas order by val(numero)"_qs);
    for (; !rs.eof(); rs.moveNext())
        order << rs[u"numero"_qs].toText();
    EXPECT_EQ(order, (QStringList{u" 2x"_qs, u"9"_qs, u"10"_qs, u"100"_qs}));

    // Reading stops at the first character that cannot continue the number.
    EXPECT_EQ(m_db->scalar(u"select val(?)"_qs, {u"12abc"_qs}), Value(12));
    // A null argument gives null.
    EXPECT_EQ(m_db->scalar(u"select val(?)"_qs, {Value()}), Value());
    EXPECT_THROW(m_db->scalar(u"select val(?)"_qs, {u"9e999"_qs}), db::Error);  // never an infinity
    // mid is 1-based and counts characters, so position 2 of "ñandú" for 3 characters is "and",
    // although ñ is two UTF-8 bytes.
    EXPECT_EQ(m_db->scalar(u"select mid(?, 2, 3)"_qs, {u"ñandú"_qs}), Value(u"and"));
    // With no length, mid returns the rest of the text.
    EXPECT_EQ(m_db->scalar(u"select mid(?, 3)"_qs, {u"ñandú"_qs}), Value(u"ndú"));
    // A start past the end gives empty text, not an error.
    EXPECT_EQ(m_db->scalar(u"select mid(?, 9)"_qs, {u"abc"_qs}), Value(u""));
    // Position 0 is outside the 1-based range and raises db::Error.
    EXPECT_THROW(m_db->scalar(u"select mid(?, 0)"_qs, {u"abc"_qs}), db::Error);
}
