/*
 * Checks the flight plan of a year, built by planRows and printed by imprplan, and the printout of
 * one race's results by imprimecon. The fixture sets up races in two years and release points, one
 * race naming its point with blanks and in lower case. planRows turns these into display rows, and
 * imprplan prints them to the recording printer, whose lines and pages the tests then read.
 * Printed output is compared with a golden file or with the exact expected lines.
 */
#include "races/printouts.h"

#include "platform/print/printer.h"
#include "races_fixture.h"
#include "support/golden.h"

#include <QRegularExpression>

namespace {

class FlightPlan : public racestest::RacesTest {
protected:
    void SetUp() override
    {
        RacesTest::SetUp();
        point("Cáceres", {{"coordx", 712345.678}, {"coordy", 4371234.5}, {"huso", "29"}, {"modalidad", "Medio Fondo"}});
        point("Cáceres", {{"coordx", 1.0}, {"huso", "30"}});  // a second point of that name is not used
        // The name " cáceres ", with blanks and in lower case, still meets the point "Cáceres" and
        // is listed as "CÁCERES". Its basketing date "10/05/2024" is shown as stored, while the
        // release date becomes "12/05/24".
        race("10", QDate(2024, 5, 12), {{"suelta", " cáceres "}, {"enceste", "10/05/2024"}});
        // No point has this name, so in the plan this race's row has empty coordinates, zone and
        // remarks.
        race("2", QDate(2024, 4, 7), {{"suelta", "Almodóvar del Campo Grande"}, {"enceste", "05/04/24"}});
        race("12345", QDate(2024, 6, 2), {{"suelta", "Cáceres"}});
        // This race is of 2023, so it is never in the 2024 plan: three rows, not four.
        race("1", QDate(2023, 6, 2), {{"suelta", "Cáceres"}});
    }
};

TEST_F(FlightPlan, RowsInBothOrders)
{
    std::vector<races::PlanRow> rows = races::planRows(*db, 2024, races::Order::Code);
    ASSERT_EQ(rows.size(), 3u);
    // Code order is text order: "10" < "12345" < "2".
    EXPECT_EQ(rows[0].code + rows[1].code + rows[2].code, "10123452");
    EXPECT_EQ(rows[0].name, "CÁCERES");
    EXPECT_EQ(rows[0].basketing, "10/05/2024");
    EXPECT_EQ(rows[0].release, "12/05/24");
    EXPECT_EQ(rows[2].ordenada + rows[2].abcisa + rows[2].huso + rows[2].observ, "");  // no such point
    rows = races::planRows(*db, 2024, races::Order::Date);
    // Date order follows the releases: 7 April, 12 May, 2 June.
    EXPECT_EQ(rows[0].code + rows[1].code + rows[2].code, "21012345");
}

TEST_F(FlightPlan, PrintedLinesAndPageBreak)
{
    db->exec("update config set socio = 'Juan Pérez'");
    const std::vector<races::PlanRow> rows = races::planRows(*db, 2024, races::Order::Code);
    ASSERT_TRUE(races::imprplan(print::printer(), rows, "Juan Pérez", "2024", "66"));
    testsupport::expectGolden(print::recording()->lines(), "flight_plan.txt");

    // With salto 0 every body line is followed by a new page headed by the year and its number.
    print::recording()->clear();
    ASSERT_TRUE(races::imprplan(print::printer(), rows, "x", "2024", "0"));
    const QStringList lines = print::recording()->lines();
    // Three body lines, each followed by a new page, give 1 + 3 = 4 pages; the checks below find
    // the headers of pages 2 and 4.
    EXPECT_EQ(print::recording()->pages(), 4);
    EXPECT_TRUE(lines.contains("     PLAN DE VUELO AÑO : 2024" + QString(50, ' ') + " 2 ")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("     PLAN DE VUELO AÑO : 2024" + QString(50, ' ') + " 4 "));
}

// The race's pigeons in the order of arrival, day by day, those not clocked last and without a
// clock time.
TEST_F(FlightPlan, RacePrintout)
{
    result("10", "05-4", {{"comprobacion", "00:00:00"}, {"dia", "1"}});
    result("10", "05-3", {{"comprobacion", "06:05:30"}, {"dia", "2"}});
    result("10", "05-12", {{"sexo", "Macho"}, {"comprobacion", "10:11:12"}, {"dia", "1"}, {"velocidad", 1234.567},
                           {"desig2", "3"}, {"desig3", "12"}, {"nota", "buena"}});
    result("10", "05-7", {{"comprobacion", "09:00:00"}});
    ASSERT_TRUE(races::imprimecon(print::printer(), *db, "10", "Cáceres", "Juan", "66"));
    QStringList lines;
    for (const QString& line : print::recording()->lines())
        lines << QString(line).remove(QRegularExpression(" +$"));
    const int header = lines.indexOf("  Anilla      Sexo      Comprobacion Dia    Velocidad   Pal  Club  Fede   Nota");
    ASSERT_GE(header, 0) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.at(header + 1), "  05-7                  09:00:00");
    // The speed 1234.567 prints with a decimal comma and two decimals, as "1234,57".
    EXPECT_EQ(lines.at(header + 2), "  05-12       Macho     10:11:12  1         1234,57     3          12     buena");
    EXPECT_EQ(lines.at(header + 3), "  05-3                  06:05:30  2");
    EXPECT_EQ(lines.at(header + 4), "  05-4                            1");
    EXPECT_TRUE(lines.filter("CÁCERES").size() == 1);
}

}  // namespace
