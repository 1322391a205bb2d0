#pragma once
// A look-up a test goes on from (a race by its code, a pair by its row): one that finds nothing
// fails the test, naming what was looked for, and gives an empty value, so that the test reaches
// its own checks instead of crashing its whole program.

#include "common/race.h"

#include <QString>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace testsupport {

template <class T>
T found(std::optional<T> value, const QString& what)
{
    if (value)
        return std::move(*value);
    ADD_FAILURE() << "not found: " << what.toStdString();
    return T{};
}

// The race common::findRace finds for code.
inline common::Race foundRace(db::Database& db, const QString& code)
{
    return found(common::findRace(db, code), QStringLiteral("the race of code \"%1\"").arg(code));
}

}  // namespace testsupport
