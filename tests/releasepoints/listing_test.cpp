/*
 * Tests the release-point listing: listingRows turns the psuelta table into display rows, in name
 * order or in distance order, and impsuel prints such rows, paging by the line count it is given.
 * The Listing fixture stores fourteen points chosen to show trimming and upper-casing, Null and
 * zero fields, a long category, and distances on each side of half a kilometre. The printout is
 * checked against a golden recording of the printed lines.
 */
#include "releasepoints/listing.h"

#include "platform/print/printer.h"
#include "points_fixture.h"
#include "support/golden.h"

using namespace releasepoints;
using pointstest::Point;

namespace {

class Listing : public pointstest::PointsTest {
protected:
    void points()
    {
        // Blanks around the name and province and lower case show that rows come trimmed and
        // upper-cased; 12499 m lies just under the half kilometre.
        add({"  talavera de la reina ", " toledo", 440000.456, 4470000.0, "30", "O", 12499.0, "Entrenamiento"});
        // 12500 m is exactly on the half, to show that it rounds up.
        add({"Cáceres", "Cáceres", 720000.0, 4370000.0, "29", {}, 12500.0, "Entrenamiento"});
        // A distance of 0: listed by name but left out of the distance order.
        add({"Sin Distancia", {}, 0.0, 0.0, "30", {}, 0.0, {}});
        // Only name, province and category given: every other cell comes out empty.
        add({"Sin Medir", "Nula", {}, {}, {}, {}, {}, "Velocidad"});
        add({"Almodóvar del Campo y Puertollano", "Ciudad Real", 410000.0, 4280000.0, "30", {}, 251000.0,
             "Categoría muy larga"});
        add({"Lejos", "Lejanía", 100.0, 200.0, "31", {}, 12345678.0, "Especial"});
        // 100000 m to 800000 m, so Almodóvar's 251000 m falls between Punto 2 and Punto 3 in the
        // distance order.
        for (int i = 1; i <= 8; ++i)
            add({QStringLiteral("Punto %1").arg(i), "Madrid", 300000.0 + i, 4400000.0, "30", {}, 100000.0 * i,
                 "Medio Fondo"});
    }
};

TEST_F(Listing, RowsInBothOrders)
{
    points();
    // Fourteen rows: the name order keeps every stored point, whatever its distance.
    const std::vector<ListingRow> byName = listingRows(*db, true);
    ASSERT_EQ(byName.size(), 14u);
    // The stored name's leading blanks count in the order.
    const ListingRow& talavera = byName.front();
    EXPECT_EQ(talavera.name, "TALAVERA DE LA REINA");
    EXPECT_EQ(byName[1].name, "ALMODÓVAR DEL CAMPO Y PUERTOLLANO");
    EXPECT_EQ(talavera.province, "TOLEDO");
    EXPECT_EQ(talavera.km, "12");  // 12499 m
    EXPECT_EQ(talavera.y, "4470000,00");
    EXPECT_EQ(talavera.x, "440000,46");
    EXPECT_EQ(talavera.zone, "30");
    EXPECT_EQ(byName[2].km, "13");  // Cáceres, 12500 m: halves upward
    // Null fields give empty cells.
    const auto unmeasured = std::find_if(byName.begin(), byName.end(), [](const ListingRow& r) {
        return r.name == u"SIN MEDIR";
    });
    ASSERT_NE(unmeasured, byName.end());
    EXPECT_EQ(unmeasured->km, "");
    EXPECT_EQ(unmeasured->x, "");
    EXPECT_EQ(unmeasured->zone, "");

    // By distance: only the points with one, nearest first.
    QStringList names;
    for (const ListingRow& r : listingRows(*db, false))
        names << r.name;
    EXPECT_EQ(names, QStringList({"TALAVERA DE LA REINA", "CÁCERES", "PUNTO 1", "PUNTO 2", "ALMODÓVAR DEL CAMPO Y PUERTOLLANO",
                                  "PUNTO 3", "PUNTO 4", "PUNTO 5", "PUNTO 6", "PUNTO 7", "PUNTO 8", "LEJOS"}));
    // With no distance above 0, the distance order has no rows at all.
    db->exec("update psuelta set distancia = 0");
    EXPECT_TRUE(listingRows(*db, false).empty());
}

TEST_F(Listing, PrintoutWithPageBreaks)
{
    points();
    // Ten lines a page: a break after the second row, then every eighth.
    ASSERT_TRUE(impsuel(print::printer(), listingRows(*db, true), "10"));
    ASSERT_TRUE(impsuel(print::printer(), listingRows(*db, false), "abc"));  // 66 lines
    testsupport::expectGolden(print::recording()->lines(), "releasepoints_listing.txt");
    // One ended job for each of the two impsuel calls.
    EXPECT_EQ(print::recording()->ended(), 2);
}

}  // namespace
