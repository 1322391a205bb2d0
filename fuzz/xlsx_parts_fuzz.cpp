// Puts arbitrary bytes into one part of an otherwise sound .xlsx package, so that the XML
// readers behind the zip layer are reached; the first byte chooses the part.

#include "fuzz_support.h"
#include "platform/sheet/sheet_support.h"
#include "platform/sheet/workbook.h"

#include <QDir>
#include <QtGlobal>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace {

// Index i here names the part whose sound content is soundParts[i]; the loop below pairs the two
// arrays by index and relies on both having six entries.
const char* const partNames[] = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/styles.xml",
                                 "xl/workbook.xml", "xl/_rels/workbook.xml.rels", "_rels/.rels"};

// Each sound part points at others: _rels/.rels leads to the workbook, the workbook's rId1 through
// workbook.xml.rels to sheet1, and sheet1's A1 uses shared string 0 and style 1, whose xf uses the
// custom format 164. With any one part replaced, the rest still lead the reader to it.
const char* const soundParts[] = {
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><cols><col min="1" max="3" style="1"/></cols><sheetData><row r="1"><c r="A1" t="s" s="1"><v>0</v></c><c r="B1"><v>45000.5</v></c></row><row r="3" s="1" customFormat="1"/></sheetData></worksheet>)",
    R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>a</t></si><si><r><t>b</t></r><rPh><t>c</t></rPh></si></sst>)",
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts><numFmt numFmtId="164" formatCode="dd/mm/yyyy hh:mm"/></numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="164"/></cellXfs></styleSheet>)",
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><workbookPr date1904="0"/><sheets><sheet name="Hoja4" sheetId="1" r:id="rId1"/></sheets></workbook>)",
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)",
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)",
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty input has no first byte to choose a part with; data[0] below would read past it.
    if (size < 1)
        return 0;
    // Made once per process and named by its id, so fuzzing processes running side by side do not
    // save over each other's copy.
    static const QString target = QDir::temp().filePath(QStringLiteral("xlsx_parts_fuzz_%1.xlsx").arg(getpid()));
    // Example: a first byte of 0x07 gives 7 % 6 = 1, so the rest of the input becomes
    // xl/sharedStrings.xml; the choosing byte itself is never part of the content.
    const size_t chosen = data[0] % 6;
    sheettest::Parts parts;
    // The chosen part holds the input minus its first byte, which is empty when size is 1.
    for (size_t i = 0; i < 6; ++i)
        parts.push_back({QString::fromLatin1(partNames[i]),
                         i == chosen ? QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1))
                                     : QByteArray(soundParts[i])});
    const QByteArray package = sheettest::zipParts(parts, 0);  // no compression: the fuzzer's time goes to the reader
    QString error;
    auto book = sheet::Workbook::fromXlsx(package, QStringLiteral("fuzz.xlsx"), &error);
    // A refusal is an accepted outcome; only a crash, a hang or a sanitizer report counts as a
    // fault.
    if (!book)
        return 0;
    for (const QString& name : book->sheetNames()) {
        // A sheet that cannot be read is skipped; error is overwritten by each call and never
        // looked at.
        if (sheet::Sheet* s = book->sheet(name, &error)) {
            (void)s->text(1, 1);
            // The writes land on cells the sound sheet already has (row 1), on a row it declares
            // without cells (row 3) and one past lastRow(), so the writer must merge new cells
            // into parsed rows and append fresh ones.
            s->setText(1, 2, QStringLiteral("x"));
            s->setText(2, 1, QStringLiteral("y"));
            s->setNumber(3, 2, 1.5);
            s->setText(s->lastRow() + 1, 1, QStringLiteral("fin"));
        }
    }
    // The result is ignored: what matters is that writing back whatever was parsed does not crash.
    book->saveAs(target, &error);
    return 0;
}
