#pragma once
// A table of the roads that reach one kind of record (a ring, a race code), each run on a fresh
// older loft: what it finds, and the faults no road may leave but those it always has.

#include "platform/ui/testing.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>

namespace testsupport {

struct Road {
    const char* road;
    std::function<QString()> run;
    const char* found;
    QStringList left = {};  // the faults the road leaves as it always has
};

// Each road on the loft `loft` lays, its messages forgotten: what it finds, then the faults left.
inline void expectRoads(std::initializer_list<Road> roads, const std::function<void()>& loft,
                        const std::function<QStringList()>& faults)
{
    for (const Road& r : roads) {
        SCOPED_TRACE(r.road);
        loft();
        ui::testing::clearRecord();
        EXPECT_EQ(r.run().toStdString(), r.found);
        EXPECT_EQ(faults(), r.left);
    }
}

}  // namespace testsupport
