/*
 * Compares a test's output, as text lines or raw bytes, with a file under TEST_SOURCE_DIR/golden.
 * When UPDATE_GOLDEN is set, each function writes the output to that file instead, and the test
 * passes without comparing.
 */
#include "support/golden.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace testsupport {

void expectGolden(const QStringList& lines, const QString& name)
{
    const QString path = QStringLiteral(TEST_SOURCE_DIR "/golden/") + name;
    // The trailing newline makes the split end in an empty item, matching a file that ends in a
    // newline.
    const QString printed = lines.join(u'\n') + u'\n';
    QFile file(path);
    if (qEnvironmentVariableIsSet("UPDATE_GOLDEN")) {
        // ASSERT_TRUE returns from this void function, so a file that cannot be opened stops the
        // check there.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(printed.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QStringList want = QString::fromUtf8(file.readAll()).split(u'\n');
    const QStringList got = printed.split(u'\n');
    EXPECT_EQ(got.size(), want.size()) << name.toStdString() << ": number of lines";
    // Looping to the longer length with value(), which gives an empty string past the end, reports
    // each missing or extra line by number.
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i)
        EXPECT_EQ(got.value(i).toStdString(), want.value(i).toStdString()) << name.toStdString() << " line " << i + 1;
}

}  // namespace testsupport

namespace testsupport {

void expectGoldenBytes(const QByteArray& bytes, const QString& name)
{
    const QString path = QStringLiteral(TEST_SOURCE_DIR "/golden/") + name;
    QFile file(path);
    if (qEnvironmentVariableIsSet("UPDATE_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray want = file.readAll();
    EXPECT_EQ(bytes.size(), want.size()) << name.toStdString() << ": size";
    // The bytes are also split on newlines, so a mismatch names its line rather than only a
    // differing size.
    const QList<QByteArray> got = bytes.split('\n');
    const QList<QByteArray> lines = want.split('\n');
    for (qsizetype i = 0; i < std::max(got.size(), lines.size()); ++i)
        EXPECT_EQ(got.value(i).toStdString(), lines.value(i).toStdString()) << name.toStdString() << " line " << i + 1;
}

}  // namespace testsupport
