#pragma once
// Small .xlsx packages written part by part, for the cases no spreadsheet program writes.

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <utility>
#include <vector>

namespace sheettest {

using Parts = std::vector<std::pair<QString, QByteArray>>;

inline QByteArray zipParts(const Parts& parts, int level = 9)
{
    QByteArray out;
    QBuffer buffer(&out);
    QuaZip zip(&buffer);
    zip.open(QuaZip::mdCreate);
    for (const auto& [name, data] : parts) {
        QuaZipFile file(&zip);
        file.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, 8, level);
        file.write(data);
        file.close();
    }
    zip.close();
    return out;
}

inline QByteArray readPart(const QByteArray& package, const QString& name)
{
    QByteArray copy = package;
    QBuffer buffer(&copy);
    QuaZip zip(&buffer);
    zip.open(QuaZip::mdUnzip);
    if (!zip.setCurrentFile(name))
        return {};
    QuaZipFile file(&zip);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

inline std::vector<QString> partNames(const QByteArray& package)
{
    QByteArray copy = package;
    QBuffer buffer(&copy);
    QuaZip zip(&buffer);
    zip.open(QuaZip::mdUnzip);
    const QStringList names = zip.getFileNameList();
    return {names.begin(), names.end()};
}

// A workbook of one sheet "Hoja4" whose sheetData is `rows`; `extra` parts (shared strings,
// styles) are listed in the workbook's relationships by their file name.
inline QByteArray package(const QByteArray& rows, const Parts& extra = {}, const QByteArray& workbookPr = {},
                          int level = 9)
{
    QByteArray rels =
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)";
    Parts parts = {
        {"_rels/.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {"xl/workbook.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
             + workbookPr + R"(<sheets><sheet name="Hoja4" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/worksheets/sheet1.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
             + rows + "</sheetData></worksheet>"},
    };
    int id = 2;
    for (const auto& [name, data] : extra) {
        const QString type = name.section('.', 0, 0);
        rels += QStringLiteral(R"(<Relationship Id="rId%1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/%2" Target="%3"/>)")
                    .arg(id++)
                    .arg(type, name)
                    .toUtf8();
        parts.push_back({"xl/" + name, data});
    }
    parts.push_back({"xl/_rels/workbook.xml.rels", rels + "</Relationships>"});
    return zipParts(parts, level);
}

// A clock's workbook as a spreadsheet program writes it: sheet "Hoja4" with a header row and
// `arrivals` rows in the clock's six columns (a counter, the ring, the colour, the sex, the date
// and the time), every row with its layout attributes and every cell with its reference and
// style, the texts as shared strings, the date and the time as serials with their formats.
inline QByteArray clockWorkbook(int arrivals, int level = 1)
{
    const char* const header[] = {"Orden", "Anilla", "Color", "Sexo", "Fecha", "Hora"};
    const char* const colours[] = {"AZUL", "RODADO", "PINTO", "GAVINO"};
    // Shared strings: the header, the colours, the sexes, then one ring for each arrival.
    constexpr int colourAt = 6, sexAt = 10, ringAt = 12;
    QByteArray strings = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                         R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count=")"
        + QByteArray::number(6 + 3 * arrivals) + R"(" uniqueCount=")" + QByteArray::number(ringAt + arrivals) + R"(">)";
    for (const char* text : header)
        strings += QByteArray("<si><t>") + text + "</t></si>";
    for (const char* text : colours)
        strings += QByteArray("<si><t>") + text + "</t></si>";
    strings += "<si><t>M</t></si><si><t>H</t></si>";
    const QByteArray rowAttributes =
        R"(" customFormat="false" ht="12.8" hidden="false" customHeight="false" outlineLevel="0" collapsed="false">)";
    QByteArray rows;
    rows.reserve(qsizetype(arrivals + 1) * 380);
    rows += R"(<row r="1)" + rowAttributes;
    for (int c = 0; c < 6; ++c)
        rows += R"(<c r=")" + QByteArray(1, char('A' + c)) + R"(1" s="0" t="s"><v>)" + QByteArray::number(c) + "</v></c>";
    rows += "</row>";
    for (int i = 0; i < arrivals; ++i) {
        const QByteArray r = QByteArray::number(i + 2);
        strings += "<si><t>ES 05123456 " + QByteArray::number(i).rightJustified(7, '0') + "</t></si>";
        const auto cell = [&](char column, int style, const char* type, const QByteArray& value) {
            rows += QByteArray(R"(<c r=")") + column + r + R"(" s=")" + QByteArray::number(style) + R"(" t=")" + type
                    + R"("><v>)" + value + "</v></c>";
        };
        rows += R"(<row r=")" + r + rowAttributes;
        cell('A', 0, "n", QByteArray::number(i + 1));
        cell('B', 0, "s", QByteArray::number(ringAt + i));
        cell('C', 0, "s", QByteArray::number(colourAt + i % 4));
        cell('D', 0, "s", QByteArray::number(sexAt + i % 2));
        cell('E', 1, "n", "46145");
        // 08:00:00 onwards, a second apart, as the serial the program stores for it
        cell('F', 2, "n", QByteArray::number((8 * 3600 + i % 36000) / 86400.0, 'g', 15));
        rows += "</row>";
    }
    strings += "</sst>";
    const QByteArray styles =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<numFmts count="2"><numFmt numFmtId="164" formatCode="DD/MM/YYYY"/><numFmt numFmtId="165" formatCode="HH:MM:SS"/></numFmts>)"
        R"(<cellXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" applyFont="false"/>)"
        R"(<xf numFmtId="164" fontId="0" fillId="0" borderId="0" applyNumberFormat="true"/>)"
        R"(<xf numFmtId="165" fontId="0" fillId="0" borderId="0" applyNumberFormat="true"/></cellXfs></styleSheet>)";
    return package(rows, {{"sharedStrings.xml", strings}, {"styles.xml", styles}}, {}, level);
}

// Crafted workbooks, small as files and each beyond one of the reader's bounds when big enough;
// compressed fast, as they are made at test time.
constexpr int fast = 1;

// An element of the sheet with `count` attributes.
inline QByteArray manyAttributes(int count)
{
    QByteArray row = R"(<row r="1"><c r="A1")";
    row.reserve(count * 12);
    for (int i = 0; i < count; ++i)
        row += " a" + QByteArray::number(i) + "=\"\"";
    return package(row + "><v>1</v></c></row>", {}, {}, fast);
}

// `count` empty shared strings.
inline QByteArray emptySharedStrings(int count)
{
    return package(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)",
                   {{"sharedStrings.xml", R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                                              + QByteArray("<si/>").repeated(count) + "</sst>"}},
                   {}, fast);
}

// Rows 1 to `count`, each with a number in column A.
inline QByteArray manyRows(int count)
{
    QByteArray rows;
    rows.reserve(count * 24);
    for (int i = 1; i <= count; ++i)
        rows += "<row><c><v>" + QByteArray::number(i) + "</v></c></row>";
    return package(rows, {}, {}, fast);
}

// `depth` elements nested in a cell, each declaring `declared` namespaces, round `leaves`
// elements whose 60 attributes all name the outermost declaration.
inline QByteArray nestedNamespaces(int depth, int declared, int leaves)
{
    QByteArray open, close, leaf = "<z:l";
    for (int d = 0; d < depth; ++d) {
        open += "<e";
        for (int k = 0; k < declared; ++k)
            open += " xmlns:p" + QByteArray::number(k) + "=\"u\"";
        open += ">";
        close += "</e>";
    }
    for (int k = 0; k < 60; ++k)
        leaf += " z:a" + QByteArray::number(k) + "=\"\"";
    leaf += "/>";
    return package(R"(<row r="1"><c r="A1" xmlns:z="z"><v>1</v>)" + open + leaf.repeated(leaves) + close + "</c></row>",
                   {}, {}, fast);
}

// A cell in A1 of `chars` characters.
inline QByteArray longCell(int chars)
{
    return package(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)" + QByteArray(chars, 'x') + "</t></is></c></row>", {},
                   {}, fast);
}

}  // namespace sheettest
