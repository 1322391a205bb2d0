/*
 * Tests normaliseRing and pedigree::lookUp over the fixture's family. They check which country
 * each box takes, how the box texts are built, that missing parents leave their branches empty,
 * and that an unknown ring yields no tree.
 */
#include "pedigree/tree.h"
#include "pedigree_fixture.h"

using namespace pedigreetest;
using pedigree::lookUp;

TEST(PedigreeRing, TypedRingsAreRewrittenAsYearDashNumber)
{
    // Digits are split after the two year digits and "/" becomes "-". A ring already dashed keeps
    // its leading zero, empty stays empty, and ten digits give "05-12345678".
    const std::pair<QString, QString> cases[] = {
        {"05123", "05-123"}, {"05/123", "05-123"}, {"05-0123", "05-0123"}, {"", ""}, {"0512345678", "05-12345678"}};
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(pedigree::normaliseRing(typed), shown) << typed.toStdString();
}

class TreeTest : public PedigreeTest {};

TEST_F(TreeTest, TreeTakesCountriesFromOwnRecordsOrFallsBackOnTheParent)
{
    family();
    const auto tree = lookUp(*db, QStringLiteral("05-123"));
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->pigeon.text, "ESP 05-123");
    EXPECT_EQ(QStringList({tree->sex, tree->strain, tree->colour}), QStringList({"Macho", "Janssen", "Azul"}));
    EXPECT_EQ(tree->observations, "Buen fondista");

    QStringList boxes;
    for (int i = 1; i <= 14; ++i)
        boxes << tree->boxes[size_t(i)].text;
    EXPECT_EQ(boxes, QStringList({"-04-777", "BE-04-888", "ESP 03-1", "FRA 03-3", "DE 03-4", "ESP 02-1", " ",
                                  " ", " ", "FRA 02-5", "FRA 02-6", " ", " ", "NL 03-2"}));
    // A parent without a stored country, and one of a two-letter country, are both found.
    EXPECT_EQ(QStringList({tree->fatherStrain, tree->fatherColour, tree->motherStrain, tree->motherColour}),
              QStringList({"Van Loon", "Rodado", "Delbar", "Gris"}));
    // The father's box keeps his ring without a country, and the mother's box keeps her two-letter
    // country.
    EXPECT_EQ(tree->boxes[pedigree::Father].ring, "04-777");
    EXPECT_EQ(tree->boxes[pedigree::Mother].country, "BE");
}

TEST_F(TreeTest, MissingParentsLeaveTheirBranchesEmpty)
{
    family();
    pigeon({{"panilla", "06-9"}, {"pais", "ESP"}, {"pmadre", "04-777"}});
    const auto orphan = lookUp(*db, QStringLiteral("06-9"));
    ASSERT_TRUE(orphan);
    EXPECT_EQ(orphan->boxes[pedigree::Father].text, "-");
    EXPECT_EQ(orphan->fatherStrain, "");
    // With no father, his parents' boxes are empty strings, not spaces.
    EXPECT_EQ(orphan->boxes[pedigree::FathersFather].text, "");
    EXPECT_EQ(orphan->boxes[pedigree::FathersMother].text, "");
    // Boxes 6 to 9, the next generation on the father's side, still show a single space.
    for (int i : {6, 7, 8, 9})
        EXPECT_EQ(orphan->boxes[size_t(i)].text, " ") << i;
    // The mother of 06-9 is 04-777, so the father of 04-777, 03-1, fills the maternal
    // grandfather's box.
    EXPECT_EQ(orphan->boxes[pedigree::MothersFather].text, "ESP 03-1");

    EXPECT_FALSE(lookUp(*db, QStringLiteral("99-1")));
    // 03-1 is registered with no strain or colour, and it is still found.
    EXPECT_TRUE(lookUp(*db, QStringLiteral("03-1")));
}
