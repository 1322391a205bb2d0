/*
 * Drives the listpalo window through its year, sex and type combos. Each choice filters the list
 * again, the search and print buttons are enabled only while the list has rows, and Escape or
 * Command2 closes the form.
 */
#include "pedigree/listpalo.h"
#include "pedigree_fixture.h"

#include "platform/print/printer.h"
#include "platform/ui/listview.h"
#include "platform/ui/openers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace pedigreetest;
using namespace testsupport;

namespace {

class ListpaloWindow : public PedigreeTest {
protected:
    // Loads and shows the window, then runs the posted events so that the first fill of the list
    // is finished before any check.
    listpalo* open()
    {
        w = ui::load<listpalo>();
        w->show();
        EXPECT_TRUE(ui::testing::waitActive(w));
        runPosted();
        return w;
    }
    static QStringList items(QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    listpalo* w = nullptr;
};

TEST_F(ListpaloWindow, ListsTheYearsOfBirthAndFiltersOnEachChoice)
{
    for (const auto& [ring, year, type] : {std::tuple{"06-1", 2006, "Viajera"}, {"04-1", 2004, "Reproductor"},
                                           {"05-1", 2005, "Viajera"}, {"04-2", 2004, "Viajera"}})
        pigeon({{"panilla", ring}, {"psexo", "Macho"}, {"ptipo", type}, {"pfechanac", QDate(year, 6, 1)}});
    pigeon({{"panilla", "07-1"}, {"psexo", "Hembra"}, {"ptipo", "Viajera"}});  // no birth date
    open();
    // The year combo holds "Todas" and then the distinct birth years in ascending order. The
    // pigeon 07-1 has no birth date, so it adds no year but is still listed.
    EXPECT_EQ(items(w->Combo1), QStringList({"Todas", "2004", "2005", "2006"}));
    EXPECT_EQ(w->Label1->text(), "Listado de Todas las Palomas");
    EXPECT_EQ(column(w->ListView1, 1), QStringList({"04-1", "04-2", "05-1", "06-1", "07-1"}));
    EXPECT_EQ(QApplication::focusWidget(), w->ListView1);

    choose(w->Combo1, QStringLiteral("2004"));
    choose(w->Combo4, QStringLiteral("Viajera"));
    // The filters add up, so only 04-2 is both from 2004 and "Viajera".
    EXPECT_EQ(column(w->ListView1, 1), QStringList({"04-2"}));
    choose(w->Combo2, QStringLiteral("Hembra"));
    EXPECT_EQ(w->ListView1->count(), 0);
    EXPECT_FALSE(w->Command1->isEnabled());
    // A filter set that finds nothing leaves both buttons disabled.
    EXPECT_FALSE(w->Command3->isEnabled());

    choose(w->Combo1, QStringLiteral("Todas"));
    // Setting the year back to "Todas" keeps the sex and type filters, which leaves only 07-1. The
    // print command then writes those filter values in its heading.
    EXPECT_EQ(column(w->ListView1, 1), QStringList({"07-1"}));
    EXPECT_TRUE(w->Command3->isEnabled());
    click(w->Command3);
    EXPECT_TRUE(print::recording()->lines().contains("          Sexo : Hembra                                        Tipo : Viajera"));

    QTest::keyClick(w->ListView1, Qt::Key_Escape);
    runPosted();
    EXPECT_EQ(ui::findForm(QStringLiteral("listpalo")), nullptr);
}

TEST_F(ListpaloWindow, AnEmptyRegisterOffersNothingToSearchOrPrint)
{
    open();
    EXPECT_EQ(items(w->Combo1), QStringList({"Todas"}));
    EXPECT_EQ(w->ListView1->count(), 0);
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Command3->isEnabled());
    click(w->Command2);
    EXPECT_EQ(ui::findForm(QStringLiteral("listpalo")), nullptr);
    // Closing the form leaves its opener registered under the name "listpalo".
    EXPECT_TRUE(ui::hasWindowOpener(QStringLiteral("listpalo")));
}

}  // namespace
