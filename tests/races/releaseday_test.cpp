// A race's release day is the day the data layer reads from its stored date, on every road that
// lists the races of a year or orders them by date: a date stored with a time of day is that
// day (not a later one), and a text that is no valid day is in no year.

#include "common/race.h"
#include "common/years.h"
#include "pedigree/grid.h"
#include "platform/ui/testing.h"
#include "platform/ui/windows.h"
#include "races/Concurso1.h"
#include "races/printouts.h"
#include "races/races.h"
#include "races_fixture.h"
#include "results/bestpigeon.h"
#include "support/windows.h"

#include <QComboBox>
#include <QRadioButton>
#include <string>

namespace {

using namespace testsupport;

class ReleaseDay : public racestest::RacesTest {
protected:
    // Races A and B are released on one day, A entered first and stored with a time of day; C the
    // day before; D on the year's last day, with a time of day; the rest in no list of 2026. Ring
    // 26-1 flew each.
    void SetUp() override
    {
        RacesTest::SetUp();
        const std::pair<const char*, db::Value> races[] = {
            {"A", "2026-05-10 00:00:00"}, {"B", QDate(2026, 5, 10)}, {"C", QDate(2026, 5, 9)},
            {"D", "2026-12-31 18:00:00"}, {"E", QDate(2027, 1, 1)},  {"F", "2025-12-31 00:00:00"},
            {"X", "2026-02-30"}};
        for (const auto& [code, released] : races) {
            insert("concurso", {{"codigo", code}, {"fsuelta", released}, {"suelta", "Lejos"}});
            result(code, "26-1", {{"comprobacion", "10:00:00"}});
        }
        pigeon("26-1");
        point("Lejos", {{"distancia", 300000}});
    }
};

// The codes of a list's rows, one after the other.
std::string codes(const auto& rows, auto code)
{
    QString joined;
    for (const auto& row : rows)
        joined += code(row);
    return joined.toStdString();
}

TEST_F(ReleaseDay, EveryListOfAYearTakesTheDayAsItIsRead)
{
    const auto [first, last] = common::yearBounds(2026);
    EXPECT_EQ(codes(common::racesReleased(*db, first, last), [](const common::Race& r) { return r.codigo.toText(); }),
              "CABD")
        << "the desk's list";
    EXPECT_EQ(codes(races::yearRaces(*db, 2026, races::Order::Date), [](const races::RaceRow& r) { return r.code; }),
              "CABD")
        << "the races window's list";
    EXPECT_EQ(codes(races::planRows(*db, 2026, races::Order::Date), [](const races::PlanRow& r) { return r.code; }),
              "CABD")
        << "the flight plan";
    EXPECT_EQ(pedigree::listinf(*db, 2026).codes.join(QString()).toStdString(), "ABCD") << "the flight grid";
    const std::vector<results::BestPigeon> best = results::mejorPaloma(*db, results::Category::Absoluta, "2026");
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].vuelos, 4) << "the best-pigeon listing";

    auto* w = ui::load<Concurso1>(nullptr);
    w->show();
    ASSERT_TRUE(ui::testing::waitActive(w));
    runPosted();
    choose(w->Combo1, "2026");
    click(w->Option2);
    EXPECT_EQ(column(w->ListView1).join(QString()).toStdString(), "CABD") << "the races window";
    w->colistn();
    EXPECT_EQ(column(w->ListView1).join(QString()).toStdString(), "CABD") << "the races window's code list";
    w->unload();
}

}  // namespace
