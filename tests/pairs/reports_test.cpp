/*
 * Checks the three pair reports against what the recording printer captures: the pair sheet from
 * imprimepar, the spouse report from imprimecony and the breeder report from imprimemejor. Each
 * test fills the shown data or database rows through the PairsTest fixture, prints with a
 * lines-per-page value given as text, and then compares the captured lines with a golden file or
 * checks single lines and the page count. The breeder tests must run calcinforme for the chosen
 * mode before printing.
 */
#include "pairs/reports.h"
#include "pairs_fixture.h"
#include "platform/print/printer.h"

using namespace pairs;
using pairstest::PairsTest;

namespace {

// Reads every line the recording printer has captured; the spouse test clears the recording
// between its two prints so that the second check sees only the second report.
QStringList printed()
{
    return print::recording()->lines();
}

}  // namespace

TEST_F(PairsTest, PairReportBreaksItsChildrenTable)
{
    ShownPair shown;
    shown.numero = "12b";
    // Long names and empty fields go into fixed-width columns, so the golden file fixes how each
    // one is padded or cut.
    shown.male = {"ESP", "05-123", "Relámpago del Sur XXL", "AZUL", "Janssen", "Viajera"};
    shown.female = {"BELGA", "04-77777777777", "", "ROJO MOSQUEADO OSCURO", "", "Reproductor"};
    for (int i = 1; i <= 4; ++i)
        shown.children << PairChild{QStringLiteral("ESP 24-%1").arg(i), i % 2 ? "M" : "H", "COLOR MUY LARGO", "S", "N"};
    // A fifth child whose ring has a leading space and whose colour is empty shows how those cells
    // print.
    shown.children << PairChild{" 24-99", "H", "", "N", "S"};
    shown.counts = {"5", "2", "3", "104", "1"};
    // 18 lines a page: the children table goes on on a second page with its header.
    ASSERT_TRUE(imprimepar(print::printer(), shown, "Juan Pérez", "18"));
    pairstest::expectGolden(printed(), "pairs_pareja.txt");
}

TEST_F(PairsTest, PairReportWithoutChildrenPrintsTheHeadings)
{
    ASSERT_TRUE(imprimepar(print::printer(), ShownPair{.numero = "3", .male = {}, .female = {}, .children = {}, .counts = {"0", "0", "0", "0", "0"}}, "", "66"));
    const QStringList lines = printed();
    // The last four printed lines are a 97-character underscore rule, a blank line, a 97-character
    // dash rule and the summary, where every count is "0". With no children, this summary still
    // ends the report.
    EXPECT_EQ(lines.mid(lines.size() - 4),
              (QStringList{QString(97, u'_'), "", QString(97, u'-'),
                           "   Resumen : Criada : 0      Machos : 0      Hembras : 0      Viajadas : 0      Disponible : 0    "}));
}

// Adds three children of 05-123. Two have the mother 04-77 and one has 03-5. Their sex values are
// "Sin Sexo", empty and "Hembra", so each form of the sex cell is printed.
class SpouseReport : public PairsTest {
protected:
    void SetUp() override
    {
        PairsTest::SetUp();
        add({.ring = "06-1", .sex = "Sin Sexo", .state = "Disponible", .father = "05-123", .mother = "04-77", .strain = "Janssen de pura cepa"});
        add({.ring = "06-2", .sex = "", .state = "Extraviada", .father = "05-123", .mother = "04-77"});
        add({.ring = "06-3", .sex = "Hembra", .state = "Muerta", .father = "05-123", .mother = "03-5"});
    }
};

TEST_F(SpouseReport, EachSpouseWithTheChildrenOfThePair)
{
    // The male ring and one female ring carry surrounding spaces, and the golden file records how
    // the report prints them.
    ShownSpouses shown{SpouseMode::MaleWithFemales, " 05-123 ", "Janssen", "AZUL", {"03-5", "04-77 "}};
    ASSERT_TRUE(imprimecony(print::printer(), *db, shown, "juan pérez", "66"));
    pairstest::expectGolden(printed(), "pairs_conyuges.txt");

    // Seen from the female, and with one line a page: every line is followed by a new page.
    print::recording()->clear();
    ShownSpouses female{SpouseMode::FemaleWithMales, "04-77", "", "", {"05-123"}};
    ASSERT_TRUE(imprimecony(print::printer(), *db, female, "", "0"));
    const QStringList lines = printed();
    EXPECT_TRUE(lines.contains("     Informe de la Hembra :04-77 con todas los Machos que ha criado "));
    EXPECT_TRUE(lines.contains("      Macho         Hijos           Raza             Sexo    Estado "));
    // With the page setting "0", the female report fills eight pages.
    EXPECT_EQ(print::recording()->pages(), 8);
}

// Three children of 20-1 with the mothers 20-2 and 20-3 cover several states, types and sexes.
// calcinforme in the fathers mode fills the data that imprimemejor reads, so it runs before any
// print.
class BreederReport : public PairsTest {
protected:
    void SetUp() override
    {
        PairsTest::SetUp();
        add({.ring = "20-1", .sex = "Macho", .colour = "AZUL", .strain = "Janssen Van Loon Extra"});
        add({.ring = "22-1", .sex = "Sin Sexo", .state = "Encestada", .type = "Viajera", .father = "20-1", .mother = "20-2", .colour = "ROJO"});
        add({.ring = "22-2", .sex = "", .state = "Disponible", .type = "Reproductor de la casa de cría", .father = "20-1", .mother = "20-3"});
        add({.ring = "22-3", .sex = "Hembra", .state = "Muerta", .type = "Pichon", .father = "20-1", .mother = "20-2"});
        calcinforme(*db, BreederMode::Fathers);
    }
};

TEST_F(BreederReport, AFatherWithHisChildrenAndCounts)
{
    // The father ring is passed with surrounding spaces.
    ASSERT_TRUE(imprimemejor(print::printer(), *db, BreederMode::Fathers, " 20-1 ", "ana", "66"));
    pairstest::expectGolden(printed(), "pairs_mejor.txt");
}

TEST_F(BreederReport, AMotherShowsTheFathersAndBreaksPages)
{
    // 20-2 must be in the register as a female before calcinforme is run again in the mothers
    // mode. She is the mother of 22-1 and 22-3 only, which is why the summary shows two bred and
    // 50 per cent.
    add({.ring = "20-2", .sex = "Hembra"});
    calcinforme(*db, BreederMode::Mothers);
    // 12 lines a page: the first child row already begins on a new page.
    ASSERT_TRUE(imprimemejor(print::printer(), *db, BreederMode::Mothers, "20-2", "ana", "12"));
    const QStringList lines = printed();
    EXPECT_TRUE(lines.contains("          Color          Sexo  Anilla       Tipo                       Padre"));
    EXPECT_TRUE(lines.contains("          ROJO             S  22-1        Viajera                    20-1      "));
    EXPECT_TRUE(lines.contains("     Resumen :  Criadas : 2         Viajada : 1         Disponible : 1         Porcentaje : 50"));
    EXPECT_EQ(print::recording()->pages(), 2);
}
