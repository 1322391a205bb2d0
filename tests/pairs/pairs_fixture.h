/*
 * Adds two helpers to the register fixture: one stores a pair through pairs::addPair, the other
 * reads back the stored numbers.
 */
#pragma once
// A fresh register for the breeding windows' tests: pigeons with their parents, and pairs.

#include "pairs/pairs.h"
#include "register/register_fixture.h"
#include "register/window_helpers.h"

#include "support/golden.h"

using common::vars;

namespace pairstest {

using registertest::Pigeon;

class PairsTest : public registertest::RegisterTest {
protected:
    // Both countries default to "ESP"; the result of addPair is returned as is, and tests hand it
    // to pairAt as the pair's row.
    long long pair(const QString& numero, const QString& male, const QString& female,
                   const QString& maleCountry = QStringLiteral("ESP"), const QString& femaleCountry = QStringLiteral("ESP"))
    {
        return pairs::addPair(*db, {0, numero, maleCountry, male, femaleCountry, female});
    }
    QStringList storedNumbers()
    {
        QStringList out;
        // Numeric order lists "2" before "10", where PairOrder::Text would not.
        for (const pairs::Pair& p : pairs::listPairs(*db, pairs::PairOrder::Numeric))
            out << p.numero;
        return out;
    }
};

using testsupport::expectGolden;

}  // namespace pairstest
