/*
 * Checks that saved observations lose leading and trailing blanks and newlines and load back as
 * stored, and that a ring with no row loads nothing and saves nothing.
 */
#include "register/observations.h"

#include "register_fixture.h"

namespace {

class Observations : public registertest::RegisterTest {};

TEST_F(Observations, StoresTheTextTrimmedOfBlanks)
{
    // The stored "vieja" shows that each case overwrites the previous text.
    pigeon("05-1", {{"pobserv", "vieja"}});
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"  buena  ", "buena"},
        {"", ""},
        {"    ", ""},
        {" dos\nlineas\n ", "dos\nlineas"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(registro::saveObservations(*db, rowOf("05-1"), QString::fromUtf8(c.typed)));
        EXPECT_EQ(stored("05-1", "pobserv"), db::Value(c.stored)) << c.typed;
        EXPECT_EQ(registro::loadObservations(*db, rowOf("05-1")), QString::fromUtf8(c.stored));
    }
}

TEST_F(Observations, APigeonThatIsNotThereLoadsAndStoresNothing)
{
    pigeon("05-1");
    EXPECT_EQ(registro::loadObservations(*db, rowOf("05-1")), "");
    EXPECT_FALSE(registro::saveObservations(*db, rowOf("05-2"), "x"));
    // The pigeon added with no observations still has a null pobserv, so the failed save wrote to
    // no row.
    EXPECT_EQ(countRows("select count(*) from Palomas where pobserv is not null"), 0);
}

}  // namespace
