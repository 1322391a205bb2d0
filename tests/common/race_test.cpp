#include "common/race.h"
#include "support/program_folder.h"
#include "support/rows.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unordered_set>

namespace {

class RaceRecord : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::shared_ptr<db::Database> database = testsupport::freshPalomar(dir.filePath(QStringLiteral("Palomar.mdb")));

    void race(const QString& code, const QDate& release, const QString& point = QString())
    {
        testsupport::insertRow(*database, QStringLiteral("concurso"),
                               {{QStringLiteral("codigo"), code}, {QStringLiteral("fsuelta"), release},
                                {QStringLiteral("suelta"), point}});
    }
};

// One rule for "the race with this code": the first stored, the code asked for without the
// blanks around it (as the loft stores codes), its letter case ignored.
TEST_F(RaceRecord, FindsTheFirstRaceStoredWithTheCode)
{
    race(QStringLiteral("7"), QDate(2024, 5, 1), QStringLiteral("primera"));
    race(QStringLiteral("7"), QDate(2024, 4, 1), QStringLiteral("segunda"));
    race(QStringLiteral("a1"), QDate(2024, 6, 1));
    race(QStringLiteral("8"), QDate(2024, 7, 1));
    const struct {
        const char* code;
        const char* point;  // nullptr: no race
    } cases[] = {
        {"7", "primera"}, {"A1", ""}, {" 8", ""}, {"8\t", ""}, {" 7 ", "primera"}, {"08", nullptr}, {"", nullptr},
        {"7'", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<common::Race> found = common::findRace(*database, QString::fromUtf8(c.code));
        ASSERT_EQ(found.has_value(), c.point != nullptr) << c.code;
        if (found) {
            EXPECT_EQ(found->suelta.toText(), QString::fromUtf8(c.point)) << c.code;
        }
    }
    const std::optional<common::Race> first = common::findRace(*database, QStringLiteral("7"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rowId, 1);
    EXPECT_EQ(first->fsuelta.toDate(), QDate(2024, 5, 1));
    EXPECT_TRUE(first->hsuelta.isNull());

    const std::vector<common::Race> year = common::racesReleased(*database, QDate(2024, 4, 1), QDate(2024, 6, 1));
    ASSERT_EQ(year.size(), 3u);
    EXPECT_EQ(year[0].suelta.toText() + year[1].suelta.toText(), "segundaprimera");
    EXPECT_EQ(year[2].codigo.toText(), "a1");
}

// A code of its own for a race whose code another race holds: the code with the first number
// free of the codes held (letter case ignored), cut to the races window's five characters.
TEST(RaceCode, AFreshCodeTakesTheFirstFreeNumberWithinFiveCharacters)
{
    const auto held = [](std::initializer_list<const char*> codes) {
        std::unordered_set<std::string> keys;
        for (const char* code : codes)
            keys.insert(common::codeKey(QString::fromUtf8(code)));
        return keys;
    };
    const struct {
        const char* code;
        std::unordered_set<std::string> taken;
        const char* fresh;
    } cases[] = {
        {"7 ", held({"7"}), "7-2"},
        {" 7", held({"7", "7-2", " 7-3 "}), "7-4"},
        {"a1", held({"A1-2"}), "a1-3"},
        {"12345 ", held({}), "123-2"},
        {"AB CD", held({}), "AB-2"},
        {"1234", held({"123-2", "123-3", "123-4", "123-5", "123-6", "123-7", "123-8", "123-9"}), "12-10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::freshCode(QString::fromUtf8(c.code), c.taken).value_or("<none>"), QString::fromUtf8(c.fresh))
            << c.code;

    // Every code of the form held ("7-999", then "-1000" with no room left for the 7): none is
    // made up beyond five characters.
    std::unordered_set<std::string> all;
    for (int n = 2; n < 10000; ++n)
        all.insert(common::codeKey((n < 1000 ? QStringLiteral("7-%1") : QStringLiteral("-%1")).arg(n)));
    EXPECT_FALSE(common::freshCode(QStringLiteral("7"), all));
}

}  // namespace
