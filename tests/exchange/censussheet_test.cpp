/*
 * Checks the census workbook that the Censos window fills from the template Censos.xlsx: Command4
 * writes the national licences and Command7 the regional ones. Each run makes a new workbook in
 * the documents folder, which is then handed over to be opened. SetUp copies the template into the
 * program folder, empties the documents folder, seeds three pigeons of different years and writes
 * owner fields padded with blanks. filled reads the single workbook made back from its "censo"
 * sheet, so each case lists the cells it expects row by row.
 */
#include "exchange/Censos.h"
#include "exchange/censussheet.h"

#include "census_fixture.h"
#include "platform/sheet/workbook.h"
#include "platform/sys/sys.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>

using namespace censustest;

namespace {

class CensusSheet : public CensusTest {
protected:
    void SetUp() override
    {
        CensusTest::SetUp();
        ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_SOURCE_DIR "/../data/templates/Censos.xlsx"), folder.file("Censos.xlsx")));
        // Emptied so that filled finds only the workbook of this run.
        QDir(sys::documentsFolder()).removeRecursively();
        sys::makeFolder(sys::documentsFolder());
        // Stored out of year order, with padded country and colour; the sheet lists them oldest
        // first.
        pigeon({{"panilla", "05-1234567"}, {"paño", "2005"}, {"pestado", "Disponible"}, {"pais", " esp "},
                {"psexo", "Hembra"}, {"pcolor", " Azul "}});
        pigeon({{"panilla", "98-42"}, {"paño", "1998"}, {"pestado", "Disponible"}, {"pais", "POR"},
                {"psexo", "Macho"}, {"pcolor", "Rojo"}});
        pigeon({{"panilla", "xx-7"}, {"paño", "2010"}, {"pestado", "Disponible"}, {"pais", "ESP"},
                {"psexo", "Sin Sexo"}});
        // The padding shows which cells are trimmed: name, document, first licence, club and
        // street are; the second licence, both regional licences and the postal code keep their
        // blanks.
        config({{"socio", " Ana Gil "}, {"dni", " 123X "}, {"socio2", "Luis Gil"}, {"dni2", "456Y"},
                {"licnac1", " N1 "}, {"licnac2", " N2 "}, {"licreg", " R1 "}, {"licreg2", " R2 "},
                {"nclub", " La Paloma "}, {"calle", " Mayor 3 "}, {"poblacion", ""}, {"provincia", "Soria"},
                {"codpostal", " 42001"}});
        w = new Censos;
        w->show();
        EXPECT_TRUE(ui::testing::waitActive(w));
    }
    void TearDown() override
    {
        if (w)
            w->unload();
    }
    // The cells of the workbook the run left in the documents folder, row by row: "" for empty.
    std::vector<QStringList> filled(const std::vector<std::pair<int, std::vector<int>>>& rows)
    {
        // Exactly one workbook is expected, with the name the run builds, and it is the one passed
        // on to be opened.
        const QStringList made = QDir(sys::documentsFolder()).entryList({"*.xlsx"}, QDir::Files);
        EXPECT_EQ(made, QStringList({"Censos 2026-06-15 10.30.00.xlsx"}));
        EXPECT_EQ(ui::testing::record().openedDocuments,
                  QStringList({sys::documentsFolder() + "/Censos 2026-06-15 10.30.00.xlsx"}));
        std::vector<QStringList> out;
        QString error;
        auto book = sheet::Workbook::open(sys::documentsFolder() + "/" + made.value(0), &error);
        EXPECT_TRUE(book) << error.toStdString();
        if (!book)
            return out;
        sheet::Sheet* censo = book->sheet("censo");
        for (const auto& [row, columns] : rows) {
            QStringList cells;
            for (int c : columns)
                cells << censo->text(row, c);
            out.push_back(cells);
        }
        return out;
    }
    QPointer<Censos> w;
};

// The owner cells, the same for both commands, each given as a row and its columns.
const std::vector<std::pair<int, std::vector<int>>> kFixed = {
    {16, {10}}, {17, {4, 9, 11}}, {18, {4, 9, 11}}, {19, {4}}, {21, {5}}, {22, {4}}, {23, {6, 11}}};

TEST_F(CensusSheet, NationalLicencesTrimmedAndOneRowPerPigeon)
{
    click(w->Command4);
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty());
    // The bar went all the way and is gone.
    EXPECT_FALSE(w->ProgressBar1->isVisible());
    // The bar is hidden only after it reaches 100.
    EXPECT_EQ(w->ProgressBar1->value(), 100);
    auto rows = kFixed;
    // Rows 26 to 28 hold the three pigeons; row 29 is read to show that nothing is written past
    // them.
    for (int r = 26; r <= 29; ++r)
        rows.push_back({r, {3, 4, 5, 6, 7}});
    // The country is upper-cased, the ring is cut to what follows its dash, and sex becomes its
    // first letter. xx-7 gets an empty year although its stored year is 2010. The empty town gives
    // "-Soria".
    const std::vector<QStringList> want = {
        {"2025"}, {"Ana Gil", "123X", "N1"}, {"Luis Gil", "456Y", " N2 "}, {"La Paloma"}, {"Mayor 3"},
        {"-Soria"}, {" 42001", "31/12/2025"},
        {"POR", "42", "1998", "M", "Rojo"},
        {"ESP", "1234567", "2005", "H", "Azul"},
        {"ESP", "7", "", "S", ""},
        {"", "", "", "", ""},
    };
    EXPECT_EQ(filled(rows), want);
    // The selection ends on the third and last pigeon.
    EXPECT_EQ(w->ListView1->selectedIndex(), 3);
    // The template is left as it was.
    auto template_ = sheet::Workbook::open(folder.file("Censos.xlsx"));
    // Cell 17,4 holds the owner's name in the made workbook but is still empty in the template.
    EXPECT_EQ(template_->sheet("censo")->text(17, 4), "");
}

TEST_F(CensusSheet, RegionalLicencesAsStoredAndAnEmptyList)
{
    // With the list empty, the owner cells are still written and row 26 stays empty.
    choose(w->Combo1, "En Ficha");
    ASSERT_EQ(w->ListView1->count(), 0);
    click(w->Command7);
    auto rows = kFixed;
    rows.push_back({26, {3, 4, 5, 6, 7}});
    const std::vector<QStringList> want = {
        {"2025"}, {"Ana Gil", "123X", " R1 "}, {"Luis Gil", "456Y", " R2 "}, {"La Paloma"}, {"Mayor 3"},
        {"-Soria"}, {" 42001", "31/12/2025"}, {"", "", "", "", ""},
    };
    EXPECT_EQ(filled(rows), want);
}

TEST_F(CensusSheet, RefusesWithoutTemplateOrLicence)
{
    const struct {
        const char* field;   // emptied in the configuration
        QPushButton* Censos::*button;
        const char* text;
        const char* title;
    } cases[] = {
        {"licnac2", &Censos::Command4, "Algun Colombofilo no tiene licencia Nacional", "aviso"},
        {"licreg", &Censos::Command7, "Algun Colombofilo no tiene licencia Regional", "aviso"},
        {nullptr, &Censos::Command7, "Hoja de Calculo no encontrada", "Aviso"},
    };
    // The cases build on each other: the regional licence is still null in the third case, so a
    // missing template is reported before a missing licence.
    for (const auto& c : cases) {
        ui::testing::clearRecord();
        if (c.field)
            db->exec(QStringLiteral("update config set %1 = null").arg(c.field));
        else
            QFile::remove(folder.file("Censos.xlsx"));
        click(w->*c.button);
        EXPECT_EQ(boxTexts(), QStringList({c.text}));
        EXPECT_EQ(lastBox().title, c.title);
        EXPECT_EQ(lastBox().icon, ui::MsgIcon::Information);
        if (c.field) {
            // Only the licence refusals send focus back to the list.
            EXPECT_EQ(focused(w), "ListView1") << c.text;
        }
    }
    // None of the refusals made a workbook.
    EXPECT_TRUE(QDir(sys::documentsFolder()).entryList({"*.xlsx"}, QDir::Files).isEmpty());

    // A template that is not a workbook is told, not filled.
    QFile broken(folder.file("censos.XLSX"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no es una hoja");
    broken.close();
    // The regional licence is restored so that the run gets as far as the template.
    config({{"licreg", "R1"}});
    ui::testing::clearRecord();
    click(w->Command7);
    EXPECT_TRUE(lastBox().text.startsWith("No se ha podido rellenar la hoja de cálculo: ")) << lastBox().text.toStdString();
    EXPECT_TRUE(ui::testing::record().openedDocuments.isEmpty());
}

}  // namespace
