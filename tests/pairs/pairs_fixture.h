#pragma once
// A fresh register for the breeding windows' tests: pigeons with their parents, and pairs.

#include "pairs/pairs.h"
#include "register/register_fixture.h"
#include "register/window_helpers.h"

#include <QFile>

using common::vars;

namespace pairstest {

using registertest::Pigeon;

class PairsTest : public registertest::RegisterTest {
protected:
    long long pair(const QString& numero, const QString& male, const QString& female,
                   const QString& maleCountry = QStringLiteral("ESP"), const QString& femaleCountry = QStringLiteral("ESP"))
    {
        return pairs::addPair(*db, {0, numero, maleCountry, male, femaleCountry, female});
    }
    QStringList storedNumbers()
    {
        QStringList out;
        for (const pairs::Pair& p : pairs::listPairs(*db, pairs::PairOrder::Numeric))
            out << p.numero;
        return out;
    }
};

// Compares printed lines with a golden file of tests/golden; with UPDATE_GOLDEN set, writes it.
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

}  // namespace pairstest
