/*
 * Prints a pigeon's card through the recording printer and compares the lines with a golden file.
 * It also checks the fonts of the title, ring and history header, the column where each ancestor
 * starts, and what a card without races prints.
 */
#include "register/impficha.h"

#include "platform/print/printer.h"
#include "register_fixture.h"
#include "support/golden.h"

namespace {

using testsupport::expectGolden;

class PrintedCard : public registertest::RegisterTest {
protected:
    registro::FichaCard card()
    {
        registro::FichaCard c;
        c.country = "ESP";
        c.ring = "24-1234";
        // Sample card; the tests find its ancestor rings at fixed columns of the printed lines.
        c.name = "Relámpago del Sur XXL";  // 21 characters: the first 15 print
        c.colour = "AZUL";
        c.strain = "Janssen / Gómez";
        c.birthDate = "12/03/2024";
        c.leavingDate = "";
        c.observations = QString(30, u'a') + QString(30, u'ñ') + QString(20, u'z');  // 80 characters
        c.fatherCountry = "BEL";
        c.father = "20-77";
        c.motherCountry = "ESP";
        c.mother = "21-3010";
        // Each ancestor ring is "1<i%10>-<100+i>", so all twelve differ: i = 8 gives "18-108", i =
        // 9 gives "19-109", i = 10 gives "10-110".
        for (int i = 0; i < 12; ++i)
            c.ancestors[size_t(i)] = QStringLiteral("1%1-%2").arg(i % 10).arg(100 + i);
        // The seven summary values are printed on the last lines; the second test finds some of
        // them under the words of the header.
        c.summary = {"14", "1.234,567", "3", "4", "5", "1", "0"};
        c.children = "2";
        return c;
    }

    // Every line printed so far by the recording printer, from the start of the test or since the
    // last clear.
    QStringList printed() { return print::recording()->lines(); }
};

TEST_F(PrintedCard, CardAndHistoryWithAPageBreak)
{
    insert("concurso", {{"codigo", "1"}, {"suelta", "Cáceres"}, {"fsuelta", QDate(2024, 4, 7)},
                        {"palomar", 12}, {"club", 150}, {"feder", 3000}});
    insert("concurso", {{"codigo", "12345"}, {"suelta", "Almodóvar del Campo"}, {"fsuelta", QDate(2024, 5, 12)},
                        {"palomar", 9}, {"club", 88}, {"feder", 1200}});
    result("1", "24-1234", {{"distancia", 350500}, {"velocidad", 1234.5678}, {"desig1", 3}, {"desig2", "15"},
                            {"desig3", "120"}, {"nota", "Primera"}});
    result("12345", "24-1234", {{"distancia", 250500}, {"velocidad", 987.25}, {"desig1", 1}, {"desig2", ""},
                                {"nota", "Línea\r\ndos"}});
    result("99", "24-1234", {{"velocidad", 0}});  // a race that is not stored, no distance
    // Eleven more races, T00 to T10 (the number padded to two digits), lengthen this pigeon's
    // history; the golden file holds the page break that follows.
    for (int i = 0; i < 11; ++i)
        result(QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')), "24-1234", {{"distancia", 100000 + i}});
    result("T00", "24-9999", {{"distancia", 500000}});  // another pigeon
    pigeon("24-1234");

    // The owner's name is passed with blanks around it; the title check below expects them
    // trimmed.
    ASSERT_TRUE(registro::impficha(print::printer(), *db, card(), rowOf("24-1234"), "  Juan Pérez  ", "40"));
    expectGolden(printed(), "register_ficha.txt");

    // The fonts of the title, the ring and the history header.
    const auto& pieces = print::recording()->pieces();
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.front().text, "Palomar de : Juan Pérez");
    EXPECT_TRUE(pieces.front().bold);
    EXPECT_EQ(pieces.front().size, 14);
    for (const print::Piece& p : pieces) {
        EXPECT_EQ(p.font, "Courier New");
        // Only the ring's pieces on the first page are checked for bold 12.
        if (p.text.contains("24-1234") && p.page == 1) {
            EXPECT_TRUE(p.bold && p.size == 12) << p.text.toStdString();
        }
        if (p.text.startsWith("  Cod   Fecha")) {
            EXPECT_TRUE(p.bold && p.size == 10);
        }
    }
    // The whole card, page break included, is one print document.
    EXPECT_EQ(print::recording()->documents(), 1);
}

TEST_F(PrintedCard, ACardWithoutRacesPrintsItsLinesOnly)
{
    registro::FichaCard c = card();
    c.leavingDate = "01/02/2025";
    // An empty row means no race lines: the card alone prints 24 lines, with no kilometre total.
    ASSERT_TRUE(registro::impficha(print::printer(), *db, c, {}, "Juan", "66"));
    const QStringList lines = printed();
    ASSERT_EQ(lines.size(), 24);
    EXPECT_FALSE(lines.join(u'\n').contains("Total de Km"));
    // With a leaving date the great-grandparent still starts at character 81.
    EXPECT_EQ(lines[16], "     Baja : 01/02/2025" + QString(58, u' ') + "10-110    ");
    // Index 80 is character 81, the column where the great-grandparents start.
    EXPECT_EQ(lines[16].indexOf("10-110"), 80);
    EXPECT_EQ(lines[12].indexOf("18-108"), 80);
    EXPECT_EQ(lines[14].indexOf("19-109"), 80);
    // The kilometres keep the class counts in their places, under the header's words.
    EXPECT_EQ(lines[23].mid(lines[21].indexOf("Ent") + 1, 3), "3  ");
    EXPECT_EQ(lines[23].mid(lines[21].indexOf("KM") + 8, 1), "7");

    // Without one, line 17 is the great-grandparent alone.
    print::recording()->clear();
    // A leaving date of blanks only prints as no leaving date.
    c.leavingDate = "   ";
    ASSERT_TRUE(registro::impficha(print::printer(), *db, c, {}, "Juan", "66"));
    // The great-grandparent's ring is padded to 10 characters after 80 blanks.
    EXPECT_EQ(printed()[16], QString(80, u' ') + "10-110    ");
}

}  // namespace
