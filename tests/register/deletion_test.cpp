/*
 * Checks that deleting a pigeon removes its Palomas row and nothing else: its child's father ring,
 * its basketed race line in coldeta and its pair in Parejas all stay.
 */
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

    const common::ShownRow row = rowOf("05-1");
    EXPECT_TRUE(registro::hasRaceRows(*db, row));
    EXPECT_FALSE(registro::hasRaceRows(*db, rowOf("06-1")));
    // Once this call has removed the row, the repeated call finds nothing and reports false.
    EXPECT_TRUE(registro::deletePigeonRow(*db, row));
    EXPECT_FALSE(registro::deletePigeonRow(*db, row));

    EXPECT_EQ(countRows("select count(*) from Palomas"), 1);
    EXPECT_EQ(countRows("select count(*) from coldeta where anilla = '05-1'"), 1);
    EXPECT_EQ(countRows("select count(*) from Parejas where anillap = '05-1'"), 1);
    EXPECT_EQ(text("select ppadre from Palomas"), "05-1");
}

}  // namespace
