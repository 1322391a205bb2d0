/*
 * Drives the Lestp window, whose year combo fills the list with the flight grid of that year. The
 * first row, "Encestada", holds each race's count, and each further row is a pigeon's ring with
 * its results, one column per race code.
 */
#include "pedigree/Lestp.h"
#include "pedigree_fixture.h"

#include "platform/ui/listview.h"
#include "platform/ui/openers.h"

#include <QComboBox>
#include <QProgressBar>

using namespace pedigreetest;
using namespace testsupport;

namespace {

class LestpWindow : public PedigreeTest {};

TEST_F(LestpWindow, ChoosingAYearBuildsItsGrid)
{
    pigeon({{"panilla", "05-1"}});
    pigeon({{"panilla", "05-2"}});
    race(QStringLiteral("0401"), QStringLiteral("A"), QDate(2004, 5, 1), 9);
    race(QStringLiteral("0502"), QStringLiteral("B"), QDate(2005, 5, 1), 12);
    race(QStringLiteral("0501"), QStringLiteral("C"), QDate(2005, 4, 1), 10);
    result(QStringLiteral("0502"), QStringLiteral("05-2"), 4);

    auto* w = ui::load<Lestp>();
    w->show();
    ASSERT_TRUE(ui::testing::waitActive(w));
    EXPECT_EQ(w->windowTitle(), "Estadistica de Vuelos de las Palomas ");
    // The combo starts on 2005, but the list stays empty until a year is chosen.
    EXPECT_EQ(w->Combo1->currentText(), "2005");
    EXPECT_EQ(w->ListView1->count(), 0);

    choose(w->Combo1, QStringLiteral("2005"));
    EXPECT_EQ(w->ListView1->columnCount(), 3);
    EXPECT_EQ(w->ListView1->headerItem()->text(1), "0501");
    // Column 0 holds the row labels. 05-2 has no result in 0501, which leaves its cell blank.
    EXPECT_EQ(column(w->ListView1), QStringList({"Encestada", "05-2"}));
    EXPECT_EQ(column(w->ListView1, 1), QStringList({"10", ""}));
    EXPECT_EQ(column(w->ListView1, 2), QStringList({"12", "4"}));
    EXPECT_FALSE(w->ProgressBar1->isVisible());

    choose(w->Combo1, QStringLiteral("2004"));
    EXPECT_EQ(w->ListView1->columnCount(), 2);
    // 2004 has a race but no results, so only the count row is left.
    EXPECT_EQ(column(w->ListView1), QStringList({"Encestada"}));
    w->unload();
}

}  // namespace
