#include "common/race.h"
#include "support/program_folder.h"
#include "support/rows.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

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

}  // namespace
