#include "register/observations.h"

#include "registerdb.h"

namespace {

class Observations : public regtest::RegisterDb {};

TEST_F(Observations, StoresTheTextTrimmedOfBlanks)
{
    pigeon("05-1", {{"pobserv", "vieja"}});
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"  buena  ", "buena"},
        {"", ""},
        {"    ", ""},
        {" dos\nlineas\n ", "dos\nlineas\n"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(reg::saveObservations(database(), "05-1", QString::fromUtf8(c.typed)));
        EXPECT_EQ(pigeonField("05-1", "pobserv"), db::Value(c.stored)) << c.typed;
        EXPECT_EQ(reg::loadObservations(database(), "05-1"), QString::fromUtf8(c.stored));
    }
}

TEST_F(Observations, APigeonThatIsNotThereLoadsAndStoresNothing)
{
    pigeon("05-1");
    EXPECT_EQ(reg::loadObservations(database(), "05-1"), "");
    EXPECT_FALSE(reg::saveObservations(database(), "05-2", "x"));
    EXPECT_EQ(count("select count(*) from Palomas where pobserv is not null"), 0);
}

}  // namespace
