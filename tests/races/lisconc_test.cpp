/*
 * Drives the flight-plan window Lisconc: a year box, two order options, a list of that year's
 * races and an Imprimir button. The year in Combo1 picks which races are listed and printed.
 * Option1 orders them by code and Option2 by release date. Imprimir stays disabled while the year
 * has no races. Printing goes to the recording printer, whose lines are either compared with the
 * golden file shared with the printout tests or scanned for the title and the race codes.
 */
#include "races/Lisconc.h"

#include "platform/print/printer.h"
#include "races_fixture.h"
#include "support/golden.h"
#include "register/window_helpers.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <functional>

namespace {

using namespace registertest;

class FlightPlanWindow : public racestest::RacesTest {
protected:
    Lisconc* open()
    {
        // The window is shown and waited on until it is active. Posted events then run, so its
        // first fill of the list is done before any check.
        auto* w = ui::load<Lisconc>(nullptr);
        w->show();
        EXPECT_TRUE(ui::testing::waitActive(w));
        runPosted();
        return w;
    }
};

TEST_F(FlightPlanWindow, ListsAYearAndPrintsIt)
{
    insert("config", {{"socio", "Juan Pérez"}});
    point("Cáceres", {{"coordx", 712345.678}, {"coordy", 4371234.5}, {"huso", "29"}, {"modalidad", "Medio Fondo"}});
    point("Cáceres", {{"coordx", 1.0}, {"huso", "30"}});
    race("10", QDate(2024, 5, 12), {{"suelta", " cáceres "}, {"enceste", "10/05/2024"}});
    race("2", QDate(2024, 4, 7), {{"suelta", "Almodóvar del Campo Grande"}, {"enceste", "05/04/24"}});
    race("12345", QDate(2024, 6, 2), {{"suelta", "Cáceres"}});
    race("1", QDate(2023, 6, 2), {{"suelta", "Cáceres"}});

    Lisconc* w = open();
    // No race here falls in 2026, so Imprimir starts disabled and a click on Option2 tells "No Hay
    // concurso".
    EXPECT_EQ(w->Combo1->currentText(), "2026");
    EXPECT_EQ(w->Combo1->count(), 2);
    EXPECT_FALSE(w->Command2->isEnabled());

    click(w->Option2);
    EXPECT_EQ(lastBox().text, "No Hay concurso");
    EXPECT_EQ(lastBox().title, "Aviso");
    EXPECT_FALSE(w->Command2->isEnabled());

    choose(w->Combo1, "2024");
    // With Option2 the rows follow the 2024 release dates: 7 April, 12 May, 2 June. The 2023 race
    // is left out.
    EXPECT_EQ(column(w->ListView1), QStringList({"2", "10", "12345"}));
    click(w->Option1);
    EXPECT_EQ(column(w->ListView1), QStringList({"10", "12345", "2"}));
    // Row 2 in code order is race 12345, released from Cáceres. Its coordy of 4371234.5 is shown
    // with a decimal comma and two decimals.
    EXPECT_EQ(w->ListView1->subItem(2, 4), "4371234,50");
    ASSERT_TRUE(w->Command2->isEnabled());
    click(w->Command2);
    // This is the same golden file as in FlightPlan.PrintedLinesAndPageBreak, so the window must
    // print exactly the lines of that direct imprplan call with the same data.
    testsupport::expectGolden(print::recording()->lines(), "flight_plan.txt");

    // An emptied year box lists the current year.
    w->Combo1->setEditText("");
    click(w->Option2);
    EXPECT_EQ(w->Combo1->currentText(), "2026");
}

// The plan printed is of the year the box shows, however the user goes from typing a year to
// Imprimir: a year typed counts once the box is left. A year without races is told and prints
// nothing.
TEST_F(FlightPlanWindow, ThePrintedPlanIsOfTheYearTheBoxShows)
{
    insert("config", {{"socio", "Juan Pérez"}});
    point("Cáceres");
    for (const char* code : {"10", "11", "12"})
        race(code, QDate(2024, 5, 12), {{"suelta", "Cáceres"}});
    race("6", QDate(2023, 6, 2), {{"suelta", "Cáceres"}});
    Lisconc* w = open();
    // The title's year and the codes of the rows printed.
    const auto printed = [] {
        QStringList out;
        // A body row starts with two blanks and the race code; the title line is kept whole, so
        // both the year and the races printed can be compared.
        static const QRegularExpression row(QStringLiteral("^  (\\d+) "));
        for (const QString& line : print::recording()->lines()) {
            if (line.contains(QStringLiteral("PLAN DE VUELO AÑO")))
                out << line.trimmed();
            else if (const QRegularExpressionMatch m = row.match(line); m.hasMatch())
                out << m.captured(1);
        }
        return out;
    };
    struct Way {
        const char* name;
        std::function<void(Lisconc*)> print;
    };
    const Way ways[] = {
        {"a click on Imprimir", [](Lisconc* l) { click(l->Command2); }},
        {"Tab, then Imprimir's access key", [](Lisconc* l) {
             tab();
             press(l, Qt::Key_I, Qt::AltModifier);
             QTest::qWait(150);  // a shortcut clicks its button after a moment
             runPosted();
         }},
    };
    for (const Way& way : ways) {
        // 2024 is chosen first on every pass, so Imprimir is enabled before the year is retyped
        // without leaving the box.
        choose(w->Combo1, "2024");
        ASSERT_TRUE(w->Command2->isEnabled());
        print::recording()->clear();
        typeInto(w->Combo1, "2023");
        way.print(w);
        // Only the 2023 race prints, under a 2023 title, and the list on screen follows the typed
        // year too.
        EXPECT_EQ(printed(), (QStringList{"PLAN DE VUELO AÑO : 2023", "6"})) << way.name;
        EXPECT_EQ(column(w->ListView1), QStringList{"6"}) << way.name;

        // A year without races: told, nothing printed.
        choose(w->Combo1, "2024");
        print::recording()->clear();
        ui::testing::clearRecord();
        // 2019 has no races, so printing must fall back to the message and disable Imprimir.
        typeInto(w->Combo1, "2019");
        way.print(w);
        EXPECT_EQ(boxTexts(), QStringList{"No Hay concurso"}) << way.name;
        EXPECT_EQ(printed(), QStringList()) << way.name;
        EXPECT_FALSE(w->Command2->isEnabled()) << way.name;
    }
}

}  // namespace
