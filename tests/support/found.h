#pragma once
// A look-up a test goes on from (a race by its code, a pair by its row): one that finds nothing
// fails the test at the line that asked, naming what was looked for, and gives an empty value,
// so that the test reaches its own checks instead of crashing its whole program.

#include "common/race.h"

#include <QString>
#include <gtest/gtest.h>
#include <optional>
#include <source_location>
#include <utility>

namespace testsupport {

template <class T>
T found(std::optional<T> value, const QString& what, const std::source_location at = std::source_location::current())
{
    if (value)
        return std::move(*value);
    ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line())) << "not found: " << what.toStdString();
    return T{};
}

// The race common::findRace finds for code.
inline common::Race foundRace(db::Database& db, const QString& code,
                              const std::source_location at = std::source_location::current())
{
    return found(common::findRace(db, code), QStringLiteral("the race of code \"%1\"").arg(code), at);
}

}  // namespace testsupport
