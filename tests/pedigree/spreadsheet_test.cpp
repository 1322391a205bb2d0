/*
 * fillSheet copies an xlsx template to a target path, filling Hoja1 with the loft heading from
 * config and the tree, and Hoja2 with the flight history. The tests reopen the result with
 * sheet::Workbook to read the cells. SetUp stores a config whose values carry stray spaces and
 * looks up the tree of 05-123 before each test. fill() expects fillSheet to succeed, copies the
 * result to the path in PEDIGREE_SHEET_COPY when that variable is set, and returns the reopened
 * workbook.
 */
#include "pedigree/spreadsheet.h"
#include "pedigree_fixture.h"

#include "platform/sheet/workbook.h"
#include "support/found.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

using namespace pedigreetest;

namespace {

const QString kTemplate = QStringLiteral(TEST_SOURCE_DIR "/../data/templates/Pedigri Paloma.xlsx");

// SHA-256 of the file's contents, used to prove the template is not changed. A file that cannot be
// opened hashes as empty data.
QByteArray digest(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

}  // namespace

class SpreadsheetTest : public PedigreeTest {
protected:
    void SetUp() override
    {
        PedigreeTest::SetUp();
        // The postal code, phone and mail carry stray spaces. The sheet shows them trimmed, for
        // example D5 as "28001 Madrid Madrid" and D6 as "600".
        insert(QStringLiteral("config"), {{"socio", "Pepe Ruiz"}, {"calle", "Calle Mayor 1"}, {"codpostal", " 28001 "},
                                          {"poblacion", "Madrid"}, {"provincia", "Madrid"}, {"telefono", " 600 "},
                                          {"correo", "pepe@example.org "}});
        family();
        tree = testsupport::found(pedigree::lookUp(*db, QStringLiteral("05-123")), "the tree of 05-123");
    }
    std::unique_ptr<sheet::Workbook> fill(const pedigree::SheetInput& input)
    {
        const QString target = dir.filePath(QStringLiteral("out.xlsx"));
        QString error;
        EXPECT_TRUE(pedigree::fillSheet(kTemplate, target, input, &error)) << error.toStdString();
        // scripts/check-pedigree-sheet keeps a filled copy to open it with LibreOffice.
        const QString keep = qEnvironmentVariable("PEDIGREE_SHEET_COPY");
        if (!keep.isEmpty()) {
            QFile::remove(keep);
            QFile::copy(target, keep);
        }
        return sheet::Workbook::open(target);
    }
    QTemporaryDir dir;
    pedigree::Tree tree;
};

TEST_F(SpreadsheetTest, FillsTheTreeAndTheHistoryOfThePigeonShown)
{
    pedigree::History history;
    // Row 7 below shows that the sheet takes the code, date, point, km and three placings in its
    // own column order, with column 4 left empty.
    history.flights = {{"0501", "Toledo", "03/04/2005", "150", "1", "1200", "3/20", "12/300", "40/2000", "n"},
                       {"0502", "Cordoba", "17/04/2005", "250,5", "", "", "1/18", "/300", "/2000", ""}};
    const QByteArray before = digest(kTemplate);
    // The input is the tree, the total km text, the history (null for none) and the notes.
    auto book = fill({tree, QStringLiteral("400,5"), &history, QStringLiteral("Buen fondista")});
    ASSERT_TRUE(book);
    // Filling writes only to the target, so the template hashes as before.
    EXPECT_EQ(digest(kTemplate), before);

    sheet::Sheet* first = book->sheet(QStringLiteral("Hoja1"));
    const std::pair<const char*, QString> cells[] = {
        {"D2", "Palomar de Pepe Ruiz"}, {"D4", "Calle Mayor 1"}, {"D5", "28001 Madrid Madrid"}, {"D6", "600"},
        {"D7", "pepe@example.org"}, {"A14", "ESP 05-123"}, {"D13", "Macho"}, {"D14", "Janssen"}, {"D15", "Azul"},
        {"B16", "Km : 400,5"}, {"A20", "-04-777"}, {"A22", "Van Loon"}, {"A24", "Rodado"}, {"A32", "BE-04-888"},
        {"A34", "Delbar"}, {"A36", "Gris"}, {"D19", "ESP 03-1"}, {"D25", "NL 03-2"}, {"D32", "FRA 03-3"},
        {"D38", "DE 03-4"}, {"G19", "ESP 02-1"}, {"G22", ""}, {"G32", "FRA 02-5"}, {"G35", "FRA 02-6"},
        {"A46", "Buen fondista"}};
    for (const auto& [ref, text] : cells) {
        // Only single-letter columns are parsed: "A46" gives column 1, row 46.
        const int column = ref[0] - 'A' + 1;
        const int row = QByteArray(ref + 1).toInt();
        // Both sides are trimmed, so any padding the template keeps in a cell is not compared.
        EXPECT_EQ(first->text(row, column).trimmed(), text.trimmed()) << ref;
    }
    sheet::Sheet* second = book->sheet(QStringLiteral("Hoja2"));
    EXPECT_EQ(second->text(4, 1), "Anilla Nº ESP 05-123");
    const QStringList row7 = {second->text(7, 1), second->text(7, 2), second->text(7, 3), second->text(7, 4),
                              second->text(7, 5), second->text(7, 6), second->text(7, 7), second->text(7, 8)};
    EXPECT_EQ(row7, QStringList({"0501", "03/04/2005", "Toledo", "", "150", "3/20", "12/300", "40/2000"}));
    EXPECT_EQ(second->text(8, 5), "250,5");
    // With two flights, row 9 stays empty.
    EXPECT_EQ(second->text(9, 1), "");
    EXPECT_EQ(second->text(6, 1), "Código");  // the template's own header stays
}

TEST_F(SpreadsheetTest, WithoutHistoryTheSecondSheetIsLeftAsTheTemplateHasIt)
{
    // With a null history and an empty total, Hoja1 keeps only "Km : " and Hoja2 is not touched.
    auto book = fill({tree, QString(), nullptr, QString()});
    ASSERT_TRUE(book);
    EXPECT_EQ(book->sheet(QStringLiteral("Hoja1"))->text(16, 2), "Km : ");
    EXPECT_EQ(book->sheet(QStringLiteral("Hoja2"))->text(4, 1), "");
    EXPECT_EQ(book->sheet(QStringLiteral("Hoja2"))->text(7, 1), "");
}

TEST_F(SpreadsheetTest, AFailureSaysSoAndLeavesNoFile)
{
    QString error;
    const QString target = dir.filePath(QStringLiteral("missing/out.xlsx"));
    // A target folder that does not exist makes the fill fail with an error and leaves no file
    // behind.
    EXPECT_FALSE(pedigree::fillSheet(kTemplate, target, {tree, {}, nullptr, {}}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(target));

    error.clear();
    // A template that cannot be opened is reported by name, and the folder stays without any file,
    // written or partial.
    EXPECT_FALSE(pedigree::fillSheet(dir.filePath(QStringLiteral("none.xlsx")), dir.filePath(QStringLiteral("b.xlsx")),
                                     {tree, {}, nullptr, {}}, &error));
    EXPECT_TRUE(error.startsWith("No se puede abrir la plantilla")) << error.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}
