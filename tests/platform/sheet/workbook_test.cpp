/*
 * Tests for sheet::Workbook reading .xlsx and .xls files and writing filled .xlsx copies.
 * Workbook::open and Workbook::fromXlsx give a workbook or null with a Spanish message in the
 * error out-parameter; sheet(name, error, progress) then parses one sheet, and Sheet::text gives a
 * cell's display text by 1-based row and column. sheet::Limits carries the reader's bounds, which
 * tests shrink so that packages built by sheettest trip them at test time. The .xls reader runs as
 * a helper process named through setXlsReader, and tests swap it for shell scripts to drive its
 * failures.
 */
#include "platform/sheet/workbook.h"
#include "platform/sheet/cells_p.h"
#include "sheet_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using sheet::Workbook;

// TEST_SOURCE_DIR is a string macro joined to the literal at compile time, so fixtures are read
// from the source tree and not from the build directory.
QString fixture(const QString& name) { return QStringLiteral(TEST_SOURCE_DIR "/fixtures/sheet/") + name; }

// Reads a whole file; a path that cannot be opened gives empty bytes, which later comparisons then
// fail on.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Both writers' files read alike: every kind of value, as text.
TEST(SheetRead, EveryKindOfCellInBothFormats)
{
    // Expected display texts by 1-based row and column; decimals use a comma and dates read day
    // first.
    const struct {
        int row, column;
        const char* text;
    } cells[] = {
        {1, 1, "Texto"},
        {2, 1, "Año ñandú"},
        {2, 2, "42"},
        {2, 3, "3,25"},
        {2, 5, "03/05/2026"},
        {2, 6, "09:05:07"},
        {2, 7, "03/05/2026 09:05:07"},
        {2, 8, "09/01/2005"},
        {2, 9, "21:30:00"},
        {2, 10, "0,5"},
        {2, 11, "  con blancos "},
        {2, 12, "03/05/2026"},
        {3, 1, ""},
        {5, 1, "tras un hueco"},
        {10, 28, "lejos"},
    };
    // Three files with the same content from different writers; the .xls one goes through the
    // helper process.
    for (const char* file : {"cells.xlsx", "cells-calc.xlsx", "cells.xls"}) {
        QString error;
        const auto book = Workbook::open(fixture(file), &error);
        ASSERT_TRUE(book) << file << error.toStdString();
        EXPECT_EQ(book->sheetNames(), QStringList({"Hoja1", "Hoja4"})) << file;
        // The lower-case name still finds "Hoja4", so the lookup does not depend on letter case.
        sheet::Sheet* hoja = book->sheet("hoja4", &error);
        ASSERT_TRUE(hoja) << file;
        for (const auto& c : cells)
            EXPECT_EQ(hoja->text(c.row, c.column), QString::fromUtf8(c.text)) << file << " " << c.row << "," << c.column;
        // Row 10 is the last row holding a value, even though row 3's only cell reads as empty and
        // rows 6 to 9 are absent.
        EXPECT_EQ(hoja->lastRow(), 10) << file;
        // FreeXL does not read boolean cells of an .xls file.
        EXPECT_EQ(hoja->text(2, 4), QString(std::string(file).ends_with(".xlsx") ? "Verdadero" : "")) << file;
        // The error pointer is optional; here it is left out.
        EXPECT_EQ(book->sheet("Hoja1")->text(1, 1), "primera") << file;
        EXPECT_EQ(book->sheet("Hoja9", &error), nullptr);
        // The message names the file by its base name, although open was given the full fixture
        // path.
        EXPECT_EQ(error, QStringLiteral("El archivo %1 no tiene la hoja \"Hoja9\".").arg(file));
    }
}

// Inline strings, rich text runs with phonetic hints, the format's escapes, and cells and rows
// without references, as other writers make them.
TEST(SheetRead, InlineRichAndUnreferencedCells)
{
    // Row 3 has no r attribute and neither do its cells, so they are placed after the row before
    // them: row 3, columns 1 and 2. G2 has a style but no value and must read as empty.
    const QByteArray rows =
        R"(<row r="2"><c r="A2" t="inlineStr"><is><t>dentro</t></is></c>)"
        R"(<c r="B2" t="s"><v>0</v></c><c r="C2" t="s"><v>1</v></c>)"
        R"(<c r="D2" t="str"><f>A2</f><v>calculado</v></c><c r="E2" t="e"><v>#N/A</v></c>)"
        R"(<c r="F2" t="d"><v>2026-05-03T10:20:30</v></c><c r="G2" s="1"/></row>)"
        R"(<row><c><v>1</v></c><c><v>2</v></c></row>)";
    // Rich-text runs are joined ("ri" + "co" gives "rico") and the phonetic rPh run is left out;
    // _x000D_ decodes to a carriage return, and _x005F_ escapes an underscore, so "_x005F_x0041_"
    // reads as the literal "_x0041_".
    const QByteArray strings =
        R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<si><r><t>ri</t></r><r><rPr><b/></rPr><t>co</t></r><rPh><t>ignored</t></rPh></si>)"
        R"(<si><t>a_x000D_b _x005F_x0041_</t></si></sst>)";
    QString error;
    // sheettest::package lists sharedStrings.xml in the workbook's relationships as rId2; "x.xlsx"
    // is only the name used in messages.
    const auto book = Workbook::fromXlsx(sheettest::package(rows, {{"sharedStrings.xml", strings}}), "x.xlsx", &error);
    ASSERT_TRUE(book) << error.toStdString();
    sheet::Sheet* s = book->sheet("Hoja4");
    ASSERT_TRUE(s);
    // F2's t="d" ISO timestamp is shown in the same day-first form that styled serials get.
    const struct {
        int row, column;
        const char* text;
    } cells[] = {
        {2, 1, "dentro"}, {2, 2, "rico"}, {2, 3, "a\rb _x0041_"}, {2, 4, "calculado"}, {2, 5, "#N/A"},
        {2, 6, "03/05/2026 10:20:30"}, {2, 7, ""}, {3, 1, "1"}, {3, 2, "2"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(s->text(c.row, c.column).toStdString(), std::string(c.text)) << c.row << "," << c.column;
}

// The parts that hold the cells are read as XML defines them: entities, character references,
// character data, comments, prefixed names and line ends; a part no XML reader takes is refused.
TEST(SheetRead, CellPartsAreReadAsXmlDefinesThem)
{
    // A null text means the package opens but sheet() must fail with the unreadable-file message.
    const struct {
        const char* name;
        QByteArray cell;  // the first row's cell A1
        const char* text;  // null: the file is not readable
    } cases[] = {
        {"entities", R"(<c r="A1" t="str"><v>a &amp; b &lt;&gt; &#65;&#x42; &quot;&apos;</v></c>)", "a & b <> AB \"'"},
        {"character data among comments", "<c r=\"A1\" t=\"str\"><v><![CDATA[x<y]]><!-- nota --><?pi x?>z</v></c>", "x<yz"},
        {"prefixed names", R"(<x:c xmlns:x="urn:x" x:r="A1"><x:v>7</x:v></x:c>)", "7"},
        {"quotes and blanks in attributes", "<c r = 'A1'\n t='str' ><v>q</v></c>", "q"},
        {"line ends", "<c r=\"A1\" t=\"inlineStr\"><is><t>a&#13;&#10;b\r\nc\rd</t></is></c>", "a\r\nb\nc\nd"},
        {"UTF-8", "<c r=\"A1\" t=\"inlineStr\"><is><t>\xC3\xB1" "and\xC3\xBA</t></is></c>", "\xC3\xB1" "and\xC3\xBA"},
        {"an entity XML does not define", R"(<c r="A1" t="str"><v>a&nbsp;b</v></c>)", nullptr},
        {"an element closed by another name", R"(<c r="A1"><v>1</w></c>)", nullptr},
        {"an element left open", R"(<c r="A1"><v>1</v>)", nullptr},
        {"a control character", "<c r=\"A1\" t=\"str\"><v>a\x01z</v></c>", nullptr},
        {"a control character by reference", R"(<c r="A1" t="str"><v>a&#1;z</v></c>)", nullptr},
        {"bytes that are not UTF-8", "<c r=\"A1\" t=\"str\"><v>a\xC3\x28</v></c>", nullptr},
        {"an attribute without quotes", R"(<c r=A1><v>1</v></c>)", nullptr},
    };
    for (const auto& c : cases) {
        QString error;
        // Each case is wrapped as the only cell of row 1 in an otherwise well-formed package.
        const auto book = Workbook::fromXlsx(sheettest::package("<row r=\"1\">" + c.cell + "</row>"), "x.xlsx", &error);
        // Opening succeeds for every case, including the malformed ones, because the sheet part is
        // parsed only when sheet() is called.
        ASSERT_TRUE(book) << c.name;
        sheet::Sheet* s = book->sheet("Hoja4", &error);
        // Malformed XML is reported with the same message as any other unreadable file, and no
        // sheet is returned.
        if (!c.text) {
            EXPECT_EQ(s, nullptr) << c.name;
            EXPECT_EQ(error, "El archivo x.xlsx no es una hoja de cálculo que se pueda leer.") << c.name;
            continue;
        }
        ASSERT_TRUE(s) << c.name << ": " << error.toStdString();
        // In the line-ends case, raw \r\n and a lone \r both become \n, as XML requires, while the
        // &#13; reference stays a carriage return, giving "a\r\nb\nc\nd".
        EXPECT_EQ(s->text(1, 1), QString::fromUtf8(c.text)) << c.name;
    }
}

// A federation's clock sheet fills the format's 65,536 rows; written as a spreadsheet program
// writes it, it reads whole, in linear time.
TEST(SheetRead, AClockSheetOfEveryRowTheFormatHoldsReads)
{
    // A header row plus 65,535 arrivals fills rows 1 to 65,536, compressed at level 1.
    const QByteArray data = sheettest::clockWorkbook(65535);
    // It reads in some 0.2 to 0.8 s (sheet_bench); a reader slower by the square of the rows
    // would take minutes. The bound leaves room for a loaded machine.
#if defined(__SANITIZE_ADDRESS__)
    const qint64 bound = 60000;
#else
    // The time bound in milliseconds covers reading the sheet and walking every row below.
    const qint64 bound = 10000;
#endif
    QElapsedTimer timer;
    timer.start();
    QString error;
    // How far the read had come each time it told: through the shared strings without a total,
    // then through the sheet's cells up to their whole size.
    std::vector<std::pair<qint64, qint64>> told;
    const auto book = Workbook::fromXlsx(data, "federacion.xlsx", &error);
    // The third argument to sheet() is the progress callback; it is reached only if the workbook
    // opened.
    sheet::Sheet* s =
        book ? book->sheet("Hoja4", &error, [&](qint64 done, qint64 total) { told.push_back({done, total}); })
             : nullptr;
    ASSERT_TRUE(s) << error.toStdString();
    ASSERT_GT(told.size(), 100u);
    // The first report is (0, 0), before anything has been read.
    EXPECT_EQ(told.front(), std::make_pair(qint64(0), qint64(0)));
    const auto sized = std::find_if(told.begin(), told.end(), [](const auto& t) { return t.second > 0; });
    ASSERT_NE(sized, told.end());
    // Every report before the first one with a known total has total 0, which is the
    // shared-strings phase.
    EXPECT_TRUE(std::all_of(told.begin(), sized, [](const auto& t) { return t.second == 0; }));
    // Pairs compare first by done, so while the total stays fixed the reported progress never goes
    // back.
    EXPECT_TRUE(std::is_sorted(sized, told.end()));
    // The last report has done equal to total, so the read ended exactly at the sheet's size.
    EXPECT_EQ(told.back().first, told.back().second);
    EXPECT_GT(told.end() - sized, 100);
    QStringList last;
    // Rows are walked until column A reads empty, keeping the six texts of the last row; this
    // touches every cell inside the timed span.
    for (int row = 2; row <= s->lastRow() && !s->text(row, 1).isEmpty(); ++row) {
        last.clear();
        for (int column = 1; column <= 6; ++column)
            last << s->text(row, column);
    }
    EXPECT_LT(timer.elapsed(), bound);
    // 65,536 is the header row plus 65,535 arrivals.
    EXPECT_EQ(s->lastRow(), 65536);
    // The last row is arrival i = 65534: counter 65535, ring padded to 0065534, colour index 65534
    // % 4 = 2 is PINTO, sex 65534 % 2 = 0 is M, serial 46145 is 03/05/2026, and 28800 + 65534 %
    // 36000 = 58334 s is 16:12:14.
    EXPECT_EQ(last, QStringList({"65535", "ES 05123456 0065534", "PINTO", "M", "03/05/2026", "16:12:14"}));
}

// Serial days of both date systems, the fictitious 29 February 1900 and rounding to the second.
TEST(SheetRead, SerialDatesAndTimes)
{
    // Style 0 is general; style 1 uses built-in format 14 (a date); style 2 uses custom format
    // 170, a time with a locale prefix, a quoted literal and a text section; style 3 uses built-in
    // format 22 (date and time).
    const QByteArray styles =
        R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<numFmts count="1"><numFmt numFmtId="170" formatCode="[$-409]h:mm:ss\ &quot;d&quot;;@"/></numFmts>)"
        R"(<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="170"/><xf numFmtId="22"/></cellXfs></styleSheet>)";
    // In the 1900 system, serial 59 is 28/02/1900 and 61 is 01/03/1900, so 60 is the fictitious 29
    // February. 46145.99999999 rounds up into the next day, 1.75 under a time format shows only
    // 18:00:00, -3 stays a plain number, and 0.999999 days is 86399.9 s, which rounds to 86400 s
    // and wraps to 00:00:00.
    const QByteArray rows =
        R"(<row r="1"><c r="A1" s="1"><v>1</v></c><c r="B1" s="1"><v>59</v></c><c r="C1" s="1"><v>61</v></c>)"
        R"(<c r="D1" s="1"><v>46145.99999999</v></c><c r="E1" s="2"><v>1.75</v></c><c r="F1" s="3"><v>46145.5</v></c>)"
        R"(<c r="G1" s="1"><v>-3</v></c><c r="H1" s="2"><v>0.999999</v></c></row>)";
    const struct {
        QByteArray pr;
        const char* texts[8];
    } systems[] = {
        {{}, {"01/01/1900", "28/02/1900", "01/03/1900", "04/05/2026", "18:00:00", "03/05/2026 12:00:00", "-3", "00:00:00"}},
        {R"(<workbookPr date1904="1"/>)",
         {"02/01/1904", "29/02/1904", "02/03/1904", "05/05/2030", "18:00:00", "04/05/2030 12:00:00", "-3", "00:00:00"}},
    };
    for (const auto& system : systems) {
        QString error;
        // The system's workbookPr element is placed inside workbook.xml, ahead of its sheets.
        const auto book = Workbook::fromXlsx(sheettest::package(rows, {{"styles.xml", styles}}, system.pr), "x", &error);
        ASSERT_TRUE(book) << error.toStdString();
        for (int column = 1; column <= 8; ++column)
            EXPECT_EQ(book->sheet("Hoja4")->text(1, column).toStdString(), system.texts[column - 1])
                << system.pr.constData() << " column " << column;
    }
}

// Whatever the file holds, opening it gives a workbook or a message, never a crash or a hang.
TEST(SheetRead, HostileFilesAreRefusedWithAMessage)
{
    QTemporaryDir dir;
    // Writes the bytes under the temporary directory and returns the path; the QFile closes when
    // the lambda returns.
    const auto write = [&](const QString& name, const QByteArray& data) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(data);
        return file.fileName();
    };
    const QString notReadable = "El archivo %1 no es una hoja de cálculo que se pueda leer.";
    const QString tooLarge = "El archivo %1 es demasiado grande para leerlo como hoja de cálculo.";
    const QByteArray good = sheettest::package(R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
    // Caps of 1 MiB on a single inflated part and on the file on disk, so the bomb and the
    // oversized file exceed them.
    sheet::Limits small;
    small.partBytes = 1 << 20;
    small.fileBytes = 1 << 20;
    // A DOCTYPE with entity declarations; the dtd.xlsx case below puts it in place of the sheet
    // part.
    const QByteArray laughs =
        R"(<?xml version="1.0"?><!DOCTYPE lolz [<!ENTITY lol "lol"><!ENTITY lol2 "&lol;&lol;&lol;&lol;">]>)"
        R"(<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>&lol2;</t></is></c></row></sheetData></worksheet>)";
    // A sheet part of a few kilobytes that inflates to 8 MB.
    const QByteArray bomb = sheettest::package(QByteArray(8 << 20, ' '));
    // One row of 3,000 cells, checked further down against a cell cap one below that.
    QByteArray hugeSheet = sheettest::package(QByteArray(R"(<row r="1">)")
                                              + QByteArray(R"(<c><v>1</v></c>)").repeated(3000) + "</row>");
    const struct {
        const char* name;
        QByteArray data;
        QString message;
    } cases[] = {
        {"vacio.xlsx", {}, notReadable},
        {"texto.xlsx", "anilla;sexo\r\n05-123;M\r\n", notReadable},
        {"cortado.xlsx", good.left(good.size() / 2), notReadable},
        {"sin libro.xlsx", sheettest::zipParts({{"hola.txt", "hola"}}), notReadable},
        {"sin hoja.xlsx", sheettest::package({}).replace("sheet1.xml", "sheetX.xml"), notReadable},
        {"dtd.xlsx", sheettest::zipParts({}), notReadable},
        {"ref.xlsx", sheettest::package(R"(<row r="1"><c r="A0"><v>1</v></c></row>)"), notReadable},
        {"fila.xlsx", sheettest::package(R"(<row r="1048577"><c><v>1</v></c></row>)"), notReadable},
        {"columna.xlsx", sheettest::package(R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)"), notReadable},
        {"indice.xlsx", sheettest::package(R"(<row r="1"><c r="A1" t="s"><v>7</v></c></row>)"), notReadable},
        {"numero.xlsx", sheettest::package(R"(<row r="1"><c r="A1"><v>1,5</v></c></row>)"), notReadable},
        {"bomba.xlsx", bomb, tooLarge},
        {"grande.xlsx", QByteArray(2 << 20, 'P').prepend("PK\x03\x04"), tooLarge},
        {"falso.xls", QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(600, '\x01'), notReadable},
    };
    for (const auto& c : cases) {
        QByteArray data = c.data;
        // The dtd.xlsx bytes are built here from the parts of good, keeping every part except the
        // sheet.
        if (QByteArray(c.name) == "dtd.xlsx") {
            // the sheet part replaced by one with entity declarations
            sheettest::Parts parts;
            for (const QString& name : sheettest::partNames(good))
                parts.push_back({name, name.endsWith("sheet1.xml") ? laughs : sheettest::readPart(good, name)});
            data = sheettest::zipParts(parts);
        }
        QString error;
        // Each case either fails to open or fails at sheet(); both paths must leave a null sheet
        // and the message.
        const auto book = Workbook::open(write(c.name, data), &error, small);
        sheet::Sheet* s = book ? book->sheet("Hoja4", &error) : nullptr;
        EXPECT_EQ(s, nullptr) << c.name;
        EXPECT_EQ(error, c.message.arg(c.name)) << c.name << ": " << error.toStdString();
    }

    QString error;
    // 3,000 cells against a cap of 2,999 fails only the sheet; the workbook itself opens.
    small.sheetCells = 2999;
    auto book = Workbook::open(write("celdas.xlsx", hugeSheet), &error, small);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->sheet("Hoja4", &error), nullptr);
    EXPECT_EQ(error, "La hoja \"Hoja4\" del archivo celdas.xlsx es demasiado grande.");
    EXPECT_FALSE(Workbook::open(dir.filePath("no existe.xlsx"), &error));
    // A missing file's message carries the full path it was given, unlike the messages above.
    EXPECT_EQ(error, "No se encuentra el archivo " + dir.filePath("no existe.xlsx") + ".");
}

// Small files that would cost minutes or gigabytes unbounded are refused fast, by name; a
// workbook at the edge of every bound still reads.
TEST(SheetRead, CraftedWorkbooksAreRefusedFast)
{
    const QString notReadable = "El archivo %1 no es una hoja de cálculo que se pueda leer.";
    const QString tooLarge = "El archivo %1 es demasiado grande para leerlo como hoja de cálculo.";
    const QString sheetTooLarge = "La hoja \"Hoja4\" del archivo %1 es demasiado grande.";
    const struct {
        const char* name;
        QByteArray data;
        QString message;
    } cases[] = {
        {"atributos.xlsx", sheettest::manyAttributes(300000), notReadable},
        {"espacios.xlsx", sheettest::nestedNamespaces(50, 64, 5000), notReadable},
        {"cadenas.xlsx", sheettest::emptySharedStrings(12500000), tooLarge},
        {"cadenas2.xlsx", sheettest::emptySharedStrings(300000), tooLarge},
        {"filas.xlsx", sheettest::manyRows(70000), sheetTooLarge},
        {"celda.xlsx", sheettest::longCell(32768), sheetTooLarge},
        {"columna.xlsx", sheettest::package(R"(<row r="1"><c r="IW1"><v>1</v></c></row>)"), sheetTooLarge},
    };
    // A quadratic reader took minutes on these; the bound leaves room for a loaded machine.
#if defined(__SANITIZE_ADDRESS__)
    const qint64 fast = 5000;
#else
    // Refusal must come within a second on an unloaded machine.
    const qint64 fast = 1000;
#endif
    for (const auto& c : cases) {
        QElapsedTimer timer;
        timer.start();
        QString error;
        const auto book = Workbook::fromXlsx(c.data, c.name, &error);
        sheet::Sheet* s = book ? book->sheet("Hoja4", &error) : nullptr;
        const qint64 ms = timer.elapsed();
        EXPECT_EQ(s, nullptr) << c.name;
        EXPECT_EQ(error, c.message.arg(c.name)) << c.name;
        EXPECT_LT(ms, fast) << c.name;
    }

    QString error;
    // Row 65536, column IV (256) and 32,767 characters sit at the edge of every default bound and
    // must read.
    const QByteArray edge = sheettest::package(R"(<row r="65536"><c r="IV65536" t="inlineStr"><is><t>)"
                                               + QByteArray(32767, 'x') + "</t></is></c></row>");
    const auto book = Workbook::fromXlsx(edge, "borde.xlsx", &error);
    sheet::Sheet* s = book ? book->sheet("Hoja4", &error) : nullptr;
    ASSERT_TRUE(s) << error.toStdString();
    EXPECT_EQ(s->text(65536, 256).size(), 32767);

    // A part in UTF-16 is measured in its own characters, not bytes.
    QByteArray rows;
    for (int r = 1; r <= 300; ++r)
        rows += "<row r=\"" + QByteArray::number(r) + "\"><c><v>" + QByteArray::number(r) + "</v></c></row>";
    sheettest::Parts parts;
    // 300 rows give a sheet part whose UTF-16 form is about twice its UTF-8 byte size.
    const QByteArray utf8 = sheettest::package(rows);
    for (const QString& name : sheettest::partNames(utf8)) {
        QByteArray data = sheettest::readPart(utf8, name);
        if (name.endsWith("sheet1.xml")) {
            // The declaration must name the new encoding so the part is decoded as UTF-16.
            const QString text = QString::fromUtf8(data).replace("UTF-8", "UTF-16");
            // The part is prefixed with the little-endian byte-order mark and then written as
            // 16-bit units.
            data = QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        }
        parts.push_back({name, data});
    }
    const auto wide = Workbook::fromXlsx(sheettest::zipParts(parts), "ancho.xlsx", &error);
    s = wide ? wide->sheet("Hoja4", &error) : nullptr;
    ASSERT_TRUE(s) << error.toStdString();
    EXPECT_EQ(s->text(300, 1), "300");
}

// The .xls library reads in a helper process: a file that makes it ask for the largest sheets
// is stopped by the helper's memory limit, and a helper that crashes, hangs, floods, is missing
// or cannot be started leaves a message and this process as it was.
TEST(SheetXls, TheHelperFailsSafely)
{
    QTemporaryDir dir;
    const QString notReadable = "El archivo %1 no es una hoja de cálculo que se pueda leer.";
    const QString tooLarge = "El archivo %1 es demasiado grande para leerlo como hoja de cálculo.";

    // Every sheet of the fixture declaring 65,536 rows and 256 columns (its DIMENSIONS records).
    QByteArray declared = fileBytes(fixture("cells.xls"));
    int patched = 0;
    for (qsizetype at = declared.indexOf(QByteArray("\x00\x02\x0e\x00", 4)); at >= 0;
         at = declared.indexOf(QByteArray("\x00\x02\x0e\x00", 4), at + 1), ++patched)
        declared.replace(at + 4, 14, QByteArray::fromHex("0000000000000100000000010000"));
    ASSERT_EQ(patched, 2);
    const QString huge = dir.filePath("declara.xls");
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(declared);
    file.close();
    QString error;
    QElapsedTimer timer;
    timer.start();
    // The open itself fails, before any sheet is asked for, and within two seconds, because the
    // helper is stopped by its memory limit.
    EXPECT_FALSE(Workbook::open(huge, &error));
    EXPECT_EQ(error, notReadable.arg("declara.xls"));
    EXPECT_LT(timer.elapsed(), 2000);

    // Writes a shell script and marks it executable for its owner; each helper case runs one of
    // these in place of the real reader.
    const auto helper = [&](const QString& name, const QByteArray& script) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n" + script + "\n");
        f.setPermissions(f.permissions() | QFile::ExeOwner);
        return f.fileName();
    };
    sheet::Limits quick;
    // 300 ms for the helper, and a 1 MiB cap under which the flood case's endless output is
    // reported as too large.
    quick.xlsMilliseconds = 300;
    quick.packageBytes = 1 << 20;
    const struct {
        const char* name;
        QByteArray script;
        QString message;
    } cases[] = {
        {"crash", "kill -SEGV $$", notReadable.arg("cells.xls")},
        {"hang", "exec sleep 30", notReadable.arg("cells.xls")},
        {"flood", "exec yes", tooLarge.arg("cells.xls")},
        {"half", "printf 'XLS1S\\005\\000\\000\\000Hoja4'", notReadable.arg("cells.xls")},
        {"exit", "printf 'XLS1E\\000'; exit 3", notReadable.arg("cells.xls")},
    };
    for (const auto& c : cases) {
        sheet::setXlsReader(helper(c.name, c.script));
        timer.restart();
        EXPECT_FALSE(Workbook::open(fixture("cells.xls"), &error, quick)) << c.name;
        EXPECT_EQ(error, c.message) << c.name << ": " << error.toStdString();
        // Two seconds is far below the hang case's 30-second sleep, so the 300 ms limit must be
        // what stops it.
        EXPECT_LT(timer.elapsed(), 2000) << c.name;
    }
    const QString missing = dir.filePath("no-existe");
    // A helper path that does not exist gets its own message naming that path.
    sheet::setXlsReader(missing);
    EXPECT_FALSE(Workbook::open(fixture("cells.xls"), &error));
    EXPECT_EQ(error, "No se puede leer el archivo cells.xls porque falta el programa " + missing
                         + ", que lee los libros .xls.");

    // One that is there but may not be run is named for what it is.
    const QString locked = helper("sin-permiso", "exit 0");
    // The script exists but is left without execute permission, so it cannot be started.
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner));
    sheet::setXlsReader(locked);
    EXPECT_FALSE(Workbook::open(fixture("cells.xls"), &error));
    EXPECT_EQ(error, "No se puede leer el archivo cells.xls porque no se puede iniciar el programa " + locked
                         + ", que lee los libros .xls.");
}

// The helper's time grows with the file: a helper slowed down (a busy machine) reads a large
// file within its time and is stopped on a small one.
TEST(SheetXls, TheHelpersTimeGrowsWithTheFile)
{
    QTemporaryDir dir;
    // The real helper's path, restored at the end of the test.
    const QString real = sheet::xlsReader();
    QFile slow(dir.filePath("lento"));
    ASSERT_TRUE(slow.open(QIODevice::WriteOnly));
    // The wrapper waits 0.6 s and then runs the real helper on the fixture whatever file it was
    // given, passing on its second argument.
    slow.write(("#!/bin/sh\nsleep 0.6\nexec '" + real + "' '" + fixture("cells.xls") + "' \"$2\"\n").toUtf8());
    slow.close();
    slow.setPermissions(slow.permissions() | QFile::ExeOwner);
    sheet::setXlsReader(slow.fileName());

    QFile large(dir.filePath("grande.xls"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    // The fixture padded to 1 MiB, so the helper's time limit grows while the work it does stays
    // the same.
    large.write(fileBytes(fixture("cells.xls")).leftJustified(1 << 20, '\0'));
    large.close();
    sheet::Limits quick;
    quick.xlsMilliseconds = 200;
    // The 1 MiB file gets about 2000 ms on top of the 200 ms base, so the 0.6 s delay fits; the
    // small fixture gets little more than 200 ms, so it does not.
    quick.xlsMillisecondsPerMegabyte = 2000;
    QString error;
    // While it waits for the helper the reader tells it is still at work, a total not known.
    std::vector<qint64> totals;
    EXPECT_TRUE(Workbook::open(large.fileName(), &error, quick, [&](qint64, qint64 total) { totals.push_back(total); }))
        << error.toStdString();
    // At least five progress reports arrive during the 0.6 s wait, each with total 0.
    EXPECT_GE(totals.size(), 5u);
    EXPECT_EQ(std::count(totals.begin(), totals.end(), 0), qsizetype(totals.size()));
    EXPECT_FALSE(Workbook::open(fixture("cells.xls"), &error, quick));
    EXPECT_EQ(error, "El archivo cells.xls no es una hoja de cálculo que se pueda leer.");
    sheet::setXlsReader(real);
}

// An .xls sheet is bounded by the cells holding a value, each sheet on its own: a sheet that
// only declares a large size costs the others nothing, and one holding too many is refused alone.
TEST(SheetXls, EachSheetIsBoundedByItsOwnValues)
{
    QTemporaryDir dir;
    // Hoja1 of the fixture, holding one cell, declaring 1,000 rows by 256 columns.
    QByteArray wide = fileBytes(fixture("cells.xls"));
    const qsizetype at = wide.indexOf(QByteArray("\x00\x02\x0e\x00", 4));
    ASSERT_GE(at, 0);
    // 1,000 rows by 256 columns is 256,000 declared cells, while the sheet holds one value.
    wide.replace(at + 4, 14, QByteArray::fromHex("00000000e8030000000000010000"));
    QFile file(dir.filePath("ancho.xls"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(wide);
    file.close();
    QString error;
    auto book = Workbook::open(file.fileName(), &error);
    ASSERT_TRUE(book) << error.toStdString();
    const sheet::Sheet* hoja = book->sheet("Hoja1", &error);
    ASSERT_TRUE(hoja) << error.toStdString();
    EXPECT_EQ(hoja->text(1, 1), "primera");
    // Hoja4 still reads, so Hoja1's declared size does not count against it.
    ASSERT_TRUE(book->sheet("Hoja4", &error)) << error.toStdString();

    sheet::Limits few;
    // Ten cells lets Hoja1, with one value, read while Hoja4, with more than ten, is refused.
    few.sheetCells = 10;
    book = Workbook::open(fixture("cells.xls"), &error, few);
    ASSERT_TRUE(book) << error.toStdString();
    EXPECT_TRUE(book->sheet("Hoja1", &error)) << error.toStdString();
    EXPECT_EQ(book->sheet("Hoja4", &error), nullptr);
    EXPECT_EQ(error, "La hoja \"Hoja4\" del archivo cells.xls es demasiado grande.");
}

// A cell's position and style attribute in a worksheet part, in document order.
struct CellAt {
    QString ref, style;
    int row;
};
// Walks the part once; a cell's row comes from the last row element that opened before it.
std::vector<CellAt> cellsOf(const QByteArray& sheetXml)
{
    std::vector<CellAt> cells;
    QXmlStreamReader xml(sheetXml);
    int row = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"row")
            row = xml.attributes().value("r").toInt();
        if (xml.isStartElement() && xml.name() == u"c")
            cells.push_back({xml.attributes().value("r").toString(), xml.attributes().value("s").toString(), row});
    }
    // A parse error fails the calling test without stopping it, and the cells read so far are
    // still returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return cells;
}
QString styleOf(const std::vector<CellAt>& cells, const QString& ref)
{
    for (const CellAt& c : cells)
        if (c.ref == ref)
            return c.style;
    // "absent" tells a missing cell apart from a cell that has no style attribute, whose style is
    // empty.
    return "absent";
}

// A filled copy changes the written cells only: styles of the cells and of their rows and
// columns stay, every other part is the template's byte for byte, the template is untouched.
TEST(SheetFill, FilledCopyKeepsTheTemplate)
{
    // The same checks run on templates saved by two different writers.
    for (const char* name : {"template.xlsx", "template-calc.xlsx"}) {
        QTemporaryDir dir;
        const QString templ = fixture(name);
        const QByteArray before = fileBytes(templ);
        QString error;
        auto book = Workbook::open(templ, &error);
        ASSERT_TRUE(book) << error.toStdString();
        sheet::Sheet* censo = book->sheet("censo");
        ASSERT_TRUE(censo);
        censo->setNumber(16, 10, 2025);
        // XML special characters and text shaped like the format's _xHHHH_ escape must come back
        // literally.
        censo->setText(17, 4, "GARCÍA & HIJOS <1> _x0041_");
        // Surrounding blanks and digits must come back as text, not as a number.
        censo->setText(17, 11, " 1234 ");
        censo->setText(17, 5, "nueva en fila");
        // Writing an empty text into a cell that has a value must read back as empty.
        censo->setText(17, 9, "");
        censo->setText(26, 3, "ESP");
        censo->setText(26, 4, "0012345");
        censo->setNumber(26, 5, 2005);
        // Row 30 holds the template's tall row; the new cell joins it without losing the row.
        censo->setText(30, 2, "junto a la alta");
        censo->setText(40, 1, "al final");
        censo->setText(3, 2, "arriba");
        // Edits read back before saving; the leading zeros survive because the value was set as
        // text.
        EXPECT_EQ(censo->text(26, 4), "0012345");
        const QString target = dir.filePath("Censos.xlsx");
        ASSERT_TRUE(book->saveAs(target, &error)) << error.toStdString();
        // Saving writes only the target; the template's bytes stay as they were.
        EXPECT_EQ(fileBytes(templ), before) << name;
        // No temporary file is left next to the saved copy.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList("Censos.xlsx")) << name;

        auto filled = Workbook::open(target, &error);
        ASSERT_TRUE(filled) << error.toStdString();
        sheet::Sheet* s = filled->sheet("censo");
        const struct {
            int row, column;
            const char* text;
        } cells[] = {
            {1, 1, "Censo de la temporada"}, {3, 2, "arriba"}, {16, 10, "2025"},
            {17, 4, "GARCÍA & HIJOS <1> _x0041_"}, {17, 5, "nueva en fila"}, {17, 9, ""}, {17, 11, " 1234 "},
            {25, 4, "Anilla"}, {26, 3, "ESP"}, {26, 4, "0012345"}, {26, 5, "2005"}, {30, 1, "fila alta"},
            {30, 2, "junto a la alta"}, {40, 1, "al final"},
        };
        for (const auto& c : cells)
            EXPECT_EQ(s->text(c.row, c.column).toStdString(), std::string(c.text)) << name << " " << c.row << "," << c.column;
        EXPECT_EQ(filled->sheet("Hoja2")->text(1, 1), "otra hoja");

        const QByteArray original = fileBytes(templ), copy = fileBytes(target);
        // Same parts in the same order, and every part other than the filled sheet is identical.
        EXPECT_EQ(sheettest::partNames(copy), sheettest::partNames(original));
        for (const QString& part : sheettest::partNames(original)) {
            if (part != "xl/worksheets/sheet1.xml") {
                EXPECT_EQ(sheettest::readPart(copy, part), sheettest::readPart(original, part))
                    << name << " " << part.toStdString();
            }
        }
        const auto was = cellsOf(sheettest::readPart(original, "xl/worksheets/sheet1.xml"));
        const auto now = cellsOf(sheettest::readPart(copy, "xl/worksheets/sheet1.xml"));
        for (const char* ref : {"A1", "J16", "D17", "I17", "K17", "C25", "A30"})
            EXPECT_EQ(styleOf(now, ref), styleOf(was, ref)) << name << " " << ref;
        // A new cell takes its column's style (column E is italic in the template).
        EXPECT_EQ(styleOf(now, "E17"), "1") << name;
        EXPECT_EQ(styleOf(now, "E26"), "1") << name;
        // Rows and their cells stay in order, as the format requires.
        for (size_t i = 1; i < now.size(); ++i) {
            // parseReference turns a reference such as "E17" into row and column; each cell must
            // follow the one before it.
            int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
            ASSERT_TRUE(sheet::detail::parseReference(now[i - 1].ref, &r0, &c0));
            ASSERT_TRUE(sheet::detail::parseReference(now[i].ref, &r1, &c1));
            EXPECT_TRUE(r0 < r1 || (r0 == r1 && c0 < c1)) << name << " " << now[i].ref.toStdString();
            // Each cell's reference also matches the r of the row element around it.
            EXPECT_EQ(now[i].row, r1) << name << " " << now[i].ref.toStdString();
        }
    }
}

TEST(SheetFill, FailedSaveLeavesNothingBehind)
{
    QTemporaryDir dir;
    QString error;
    auto xls = Workbook::open(fixture("cells.xls"), &error);
    ASSERT_TRUE(xls);
    xls->sheet("Hoja4")->setText(1, 1, "x");
    // A .xls workbook can be edited in memory, but only .xlsx workbooks can be saved.
    EXPECT_FALSE(xls->saveAs(dir.filePath("a.xls"), &error));
    EXPECT_EQ(error, "Solo se puede rellenar un libro .xlsx, y cells.xls no lo es.");

    auto book = Workbook::open(fixture("template.xlsx"), &error);
    ASSERT_TRUE(book);
    book->sheet("censo")->setText(1, 1, "x");
    const QString missing = dir.filePath("no hay/Censos.xlsx");
    EXPECT_FALSE(book->saveAs(missing, &error));
    // A target inside a directory that does not exist fails with the full target path.
    EXPECT_EQ(error, "No se puede escribir el archivo " + missing + ".");

    // An existing target is replaced whole.
    const QString target = dir.filePath("Censos.xlsx");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antiguo");
    old.close();
    // A file already at the target is replaced, not merged, and the copy reads with the edit.
    ASSERT_TRUE(book->saveAs(target, &error));
    EXPECT_EQ(Workbook::open(target)->sheet("censo")->text(1, 1), "x");
    // After replacing, the directory holds only the target, with no temporary copy left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList("Censos.xlsx"));
}

}  // namespace
