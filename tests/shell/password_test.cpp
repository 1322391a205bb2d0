/*
 * Checks the password helpers: hashPassword gives text after kPasswordHashPrefix with three
 * $-separated parts, the first a number of at least 100000, and a new salt on each call.
 * passwordMatches ignores letter case, matches nothing for an empty or malformed stored value, and
 * compares an older clear-text password in capitals without trimming.
 */
#include "shell/password.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(Password, HashIsSaltedSlowAndIgnoresLetterCase)
{
    const QString stored = shell::hashPassword(QStringLiteral("aB1"));
    ASSERT_TRUE(shell::isHashedPassword(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("aB1"), Qt::CaseInsensitive));
    // Splits what follows the prefix on $ into three parts.
    const QStringList parts = stored.mid(QStringView(shell::kPasswordHashPrefix).size()).split(u'$');
    ASSERT_EQ(parts.size(), 3);
    EXPECT_GE(parts[0].toInt(), 100000);
    // A fresh salt each time: the same password never stores the same text twice.
    EXPECT_NE(shell::hashPassword(QStringLiteral("aB1")), stored);

    for (const char* typed : {"AB1", "ab1"})
        EXPECT_TRUE(shell::passwordMatches(QString::fromLatin1(typed), stored)) << typed;
    // A different character or a leading space fails; only letter case is ignored.
    for (const char* typed : {"aB2", " aB1"})
        EXPECT_FALSE(shell::passwordMatches(QString::fromLatin1(typed), stored)) << typed;
}

TEST(Password, AnEmptyPasswordStaysEmptyAndMatchesNothing)
{
    // An empty password is stored as empty, and an empty stored value matches no typed text.
    EXPECT_EQ(shell::hashPassword(QString()), QString());
    EXPECT_FALSE(shell::passwordMatches(QString(), QString()));
    EXPECT_FALSE(shell::passwordMatches(QStringLiteral("a"), QString()));
}

TEST(Password, AnOldClearPasswordIsComparedInCapitalsWithoutTrimming)
{
    const QString stored = QStringLiteral("ñaz");
    EXPECT_FALSE(shell::isHashedPassword(stored));
    EXPECT_TRUE(shell::passwordMatches(QStringLiteral("ÑAZ"), stored));
    EXPECT_TRUE(shell::passwordMatches(QStringLiteral("ñaZ"), stored));
    EXPECT_FALSE(shell::passwordMatches(QStringLiteral("naz"), stored));
    EXPECT_FALSE(shell::passwordMatches(QStringLiteral("ñaz "), stored));
    // Longer than the three characters a box takes: never typed right.
    EXPECT_FALSE(shell::passwordMatches(QStringLiteral("abc"), QStringLiteral("abcd")));
}

TEST(Password, AMalformedHashMatchesNothing)
{
    const QString prefix = QString::fromUtf16(shell::kPasswordHashPrefix);
    const QString good = shell::hashPassword(QStringLiteral("abc"));
    const QStringList parts = good.mid(prefix.size()).split(u'$');
    // Cases: prefix alone, non-numeric parts, a zero first part, a first part beyond the int
    // range, a replaced last part, and an empty middle part.
    for (const QString& bad : {prefix, prefix + QStringLiteral("x$y$z"),
                               prefix + QStringLiteral("0$") + parts[1] + u'$' + parts[2],
                               prefix + QStringLiteral("99999999999$") + parts[1] + u'$' + parts[2],
                               prefix + parts[0] + u'$' + parts[1] + QStringLiteral("$AAAA"),
                               prefix + parts[0] + QStringLiteral("$$") + parts[2]})
        EXPECT_FALSE(shell::passwordMatches(QStringLiteral("abc"), bad)) << bad.toStdString();
}

}  // namespace
