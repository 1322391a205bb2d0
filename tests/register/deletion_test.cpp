#include "register/deletion.h"

#include "register_fixture.h"

namespace {

class Deletion : public registertest::RegisterTest {};

TEST_F(Deletion, RemovesOnlyThePigeonsOwnRow)
{
    pigeon("05-1");
    pigeon("06-1", {{"ppadre", "05-1"}});
    result("3", "05-1");  // basketed only: no clock time
    insert("Parejas", {{"numero", "1"}, {"anillap", "05-1"}});

    EXPECT_TRUE(registro::hasRaceRows(*db, "05-1"));
    EXPECT_FALSE(registro::hasRaceRows(*db, "06-1"));
    EXPECT_TRUE(registro::deletePigeonRow(*db, "05-1"));
    EXPECT_FALSE(registro::deletePigeonRow(*db, "05-1"));

    EXPECT_EQ(countRows("select count(*) from Palomas"), 1);
    EXPECT_EQ(countRows("select count(*) from coldeta where anilla = '05-1'"), 1);
    EXPECT_EQ(countRows("select count(*) from Parejas where anillap = '05-1'"), 1);
    EXPECT_EQ(text("select ppadre from Palomas"), "05-1");
}

}  // namespace
