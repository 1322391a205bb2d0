#pragma once
// Printed lines compared with a golden file of tests/golden, line by line; with UPDATE_GOLDEN
// set, the file is written instead.

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace testsupport {

inline void expectGolden(const QStringList& lines, const QString& name)
{
    const QString path = QStringLiteral(TEST_SOURCE_DIR "/golden/") + name;
    const QString printed = lines.join(u'\n') + u'\n';
    QFile file(path);
    if (qEnvironmentVariableIsSet("UPDATE_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(printed.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QStringList want = QString::fromUtf8(file.readAll()).split(u'\n');
    const QStringList got = printed.split(u'\n');
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i)
        EXPECT_EQ(got.value(i), want.value(i)) << "line " << i + 1;
}

}  // namespace testsupport
