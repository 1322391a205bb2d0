#pragma once
// A loft for the census and register book tests: a program folder with fresh databases, the
// configuration record, and pigeons written with only the fields a test names.

#include "common/configrecord.h"
#include "support/program_folder.h"
#include "support/rows.h"
#include "support/windows.h"

#include <gtest/gtest.h>

namespace censustest {

using namespace testsupport;

class CensusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = folder.open();
        common::ensureConfigRecord();
    }
    void pigeon(const Row& row) { insertRow(*db, QStringLiteral("Palomas"), row); }
    void config(const Row& fields)
    {
        for (const auto& [name, value] : fields)
            db->exec(QStringLiteral("update config set %1 = ?").arg(name), {value});
    }

    ProgramFolder folder;
    std::shared_ptr<db::Database> db;
};

}  // namespace censustest
