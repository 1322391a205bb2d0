/*
 * Tests the Libro census window. The configuration fills the header fields, and each pigeon
 * becomes a row of five columns: country, ring year, ring number, birth date and leaving date. An
 * empty register cannot be printed. Printing over two pages is compared against a golden file, and
 * text typed into a header field is used only for that print.
 */
#include "exchange/Libro.h"
#include "exchange/registerbook.h"

#include "census_fixture.h"
#include "platform/print/printer.h"
#include "platform/ui/openers.h"
#include "support/golden.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace censustest;

namespace {

class RegisterBook : public CensusTest {
protected:
    void SetUp() override
    {
        CensusTest::SetUp();
        // calle and poblacion fill two fields each, Text3 and Text4 and again Text6 and Text7.
        config({{"registro", "ES420010001"}, {"licreg", "R-77"}, {"calle", "Mayor 3"}, {"poblacion", "Soria"},
                {"socio", "Ana Gil"}});
    }
    Libro* open()
    {
        w = new Libro;
        w->show();
        EXPECT_TRUE(ui::testing::waitActive(w));
        return w;
    }
    QPointer<Libro> w;
};

TEST_F(RegisterBook, ListsEveryPigeonInTableOrder)
{
    // The country " esp " is shown trimmed and uppercased as "ESP".
    pigeon({{"panilla", "05-123"}, {"pais", " esp "}, {"pfechanac", QDate(2005, 3, 15)}});
    pigeon({{"panilla", "98-42"}, {"pais", "BEL"}, {"pfechanac", QDate(1998, 1, 1)}, {"pbaja", "02/02/2003"}});
    // With no dates or country set, this ring shows "x5" as its year and only the first seven
    // digits, "1234567", as its number.
    pigeon({{"panilla", "x5-1234567890"}});
    open();
    EXPECT_EQ(w->windowTitle(), "Censo");
    EXPECT_EQ(QStringList({w->Text1->text(), w->Text2->text(), w->Text3->text(), w->Text4->text(),
                           w->Text5->text(), w->Text6->text(), w->Text7->text()}),
              QStringList({"ES420010001", "R-77", "Mayor 3", "Soria", "Ana Gil", "Mayor 3", "Soria"}));
    const QStringList columns[] = {
        {"ESP", "BEL", ""}, {"2005", "1998", "x5"}, {"123", "42", "1234567"},
        {"15/03/2005", "01/01/1998", ""}, {"", "02/02/2003", ""}};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(column(w->ListView1, c), columns[c]) << c;
    EXPECT_EQ(w->ListView1->tag(1), "ESP");
    EXPECT_EQ(w->Label11->text(), "Palomas : 3");
    EXPECT_TRUE(w->Command2->isEnabled());
    EXPECT_EQ(focused(w), "ListView1");
}

TEST_F(RegisterBook, EmptyRegisterCannotPrint)
{
    whenUp("Libro", [](QWidget* window) {
        auto* l = static_cast<Libro*>(window);
        EXPECT_EQ(l->ListView1->count(), 0);
        EXPECT_EQ(l->Label11->text(), "Palomas : 0");
        EXPECT_FALSE(l->Command2->isEnabled());
        // Command3 closes the window, which lets the modal openWindow call return.
        click(l->Command3);
    });
    EXPECT_TRUE(ui::openWindow("Libro", ui::ShowMode::Modal));
    EXPECT_EQ(ui::findForm("Libro"), nullptr);
}

// Two pages at 30 lines a page: the header as typed over, the entry dates with two-digit years,
// the numbered page header; the configuration keeps its own values.
TEST_F(RegisterBook, PrintsTheBookAsShown)
{
    // At 30 lines a page, 22 pigeons fill two pages.
    config({{"salto", "30"}});
    // Years alternate, every fifth country is lowercase, and every fourth pigeon has a leaving
    // date.
    for (int i = 1; i <= 22; ++i)
        pigeon({{"panilla", QStringLiteral("%1-%2").arg(i % 2 ? "05" : "98").arg(i * 7)},
                {"pais", i % 5 ? "ESP" : "bel"},
                {"pfechanac", QDate(i % 2 ? 2005 : 1998, 3, i)},
                {"pbaja", i % 4 ? db::Value() : db::Value("02/02/2010")}});
    open();
    focus(w->Text5);
    w->Text5->selectAll();
    // The typed name goes into the print only; the check below shows the configuration still holds
    // "Ana Gil".
    typeText(w->Text5, "Ana Gil Pérez");
    click(w->Command2);
    testsupport::expectGolden(print::recording()->lines(), "register_book.txt");
    // The print ended exactly once, as a single job.
    EXPECT_EQ(print::recording()->ended(), 1);
    EXPECT_EQ(w->ListView1->selectedIndex(), 22);
    EXPECT_EQ(focused(w), "ListView1");
    EXPECT_EQ(db->scalar("select socio from config").toText(), "Ana Gil");
}

}  // namespace
