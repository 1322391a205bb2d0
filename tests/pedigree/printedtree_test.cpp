/*
 * Checks the text printout that imppedig sends to the recording printer. The tree page is compared
 * line by line with a golden file, and a flight history follows on its own page with its kilometre
 * total. sampleTree gives every box a distinct text so that a box printed in the wrong place shows
 * in the golden comparison.
 */
#include "pedigree/printedtree.h"

#include "platform/print/printer.h"
#include "support/golden.h"

#include <gtest/gtest.h>

namespace {

// Boxes 1 to 14 first get distinct texts built from i mod 4 and 100 + i. The father is then
// overwritten, and the mother gets the bare "-" of a parent without ring or country.
pedigree::Tree sampleTree()
{
    pedigree::Tree t;
    t.pigeon.text = QStringLiteral("ESP 05-1234");
    t.sex = QStringLiteral("Macho");
    t.strain = QStringLiteral("Janssen");
    t.colour = QStringLiteral("Azul");
    t.fatherStrain = QStringLiteral("Vandenabeele");
    t.fatherColour = QStringLiteral("Rodado");
    t.motherStrain = QStringLiteral("Delbar");
    t.motherColour = QStringLiteral("Gabino");
    for (int i = 1; i <= 14; ++i)
        t.boxes[i].text = QStringLiteral("ESP 0%1-%2").arg(i % 4).arg(100 + i);
    t.boxes[pedigree::Father].text = QStringLiteral("ESP-04-777");
    t.boxes[pedigree::Mother].text = QStringLiteral("-");
    return t;
}

// The loft heading printed above the tree, its first value padded with spaces.
const pedigree::LoftHeading loft{QStringLiteral(" Pepe "), QStringLiteral("Calle Mayor 1"),
                                 QStringLiteral("925000000"), QStringLiteral("Toledo")};

}  // namespace

// The boxes come in the window's top-to-bottom order, each at its generation's indent.
TEST(PrintedTree, PrintsTheBoxesInTheWindowsVerticalOrder)
{
    ASSERT_TRUE(pedigree::imppedig(print::printer(), sampleTree(), loft));
    testsupport::expectGolden(print::recording()->lines(), QStringLiteral("pedigree_tree.txt"));
}

TEST(PrintedTree, TheHistoryFollowsOnANewPage)
{
    pedigree::Flight flight;
    flight.code = QStringLiteral("0501");
    flight.point = QStringLiteral("Toledo");
    flight.km = QStringLiteral("150");
    // km is the text printed on the row, while the total is summed from metres.
    flight.metres = 150000;
    ASSERT_TRUE(pedigree::imppedig(print::printer(), sampleTree(), loft, {flight}));
    const QStringList lines = print::recording()->lines();
    EXPECT_EQ(lines.filter(QStringLiteral("Historial de la Paloma anilla    ESP 05-1234")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("Kms recorido :  150 ")).size(), 1);
    // One page for the tree and one for the history.
    EXPECT_EQ(print::recording()->pages(), 2);
}

// The total is the sum of the flights' kilometres rounded once: rounded at each flight, three
// flights of 100,5 km would print 300.
TEST(PrintedTree, TheHistorysTotalIsTheSumOfItsFlights)
{
    std::vector<pedigree::Flight> flights(3);
    for (pedigree::Flight& f : flights) {
        f.km = QStringLiteral("100,5");
        f.metres = 100500;
    }
    ASSERT_TRUE(pedigree::imppedig(print::printer(), sampleTree(), loft, flights));
    // 3 × 100500 m = 301500 m, that is 301,5 km, printed once rounded as 302.
    EXPECT_EQ(print::recording()->lines().filter(QStringLiteral("Kms recorido :  302 ")).size(), 1)
        << print::recording()->lines().join(u'\n').toStdString();
}
