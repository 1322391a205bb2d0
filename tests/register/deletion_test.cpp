#include "register/deletion.h"

#include "registerdb.h"

namespace {

class Deletion : public regtest::RegisterDb {};

TEST_F(Deletion, RemovesOnlyThePigeonsOwnRow)
{
    pigeon("05-1");
    pigeon("06-1", {{"ppadre", "05-1"}});
    result("3", "05-1");  // basketed only: no clock time
    insert("Parejas", {{"numero", "1"}, {"anillap", "05-1"}});

    EXPECT_TRUE(reg::hasRaceRows(database(), "05-1"));
    EXPECT_FALSE(reg::hasRaceRows(database(), "06-1"));
    EXPECT_TRUE(reg::deletePigeonRow(database(), "05-1"));
    EXPECT_FALSE(reg::deletePigeonRow(database(), "05-1"));

    EXPECT_EQ(count("select count(*) from Palomas"), 1);
    EXPECT_EQ(count("select count(*) from coldeta where anilla = '05-1'"), 1);
    EXPECT_EQ(count("select count(*) from Parejas where anillap = '05-1'"), 1);
    EXPECT_EQ(text("select ppadre from Palomas"), "05-1");
}

}  // namespace
