// The filled copy of an .xlsx template: every part of the package is copied as it is, but the
// worksheets that were written, in which only the written cells' elements are replaced or
// inserted, so the template's styles, layout and other parts stay as the user left them.

#include "platform/sheet/cells_p.h"
#include "platform/sheet/workbook.h"

#include <QBuffer>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <charconv>
#include <cmath>
#include <map>

namespace sheet {

using namespace detail;

namespace {

// A written cell's column and the span of its element in the sheet text, from where the reader's
// previous token ended to the end of the cell's end tag (or of "<c/>"), as QXmlStreamReader
// character offsets; style is the cell's own s attribute, kept when it is replaced.
struct CellSpan {
    int column = 0;
    qsizetype start = 0, end = 0;
    QString style;
};

// A row's offsets: start is where its start tag begins, tagEnd where that tag ends and closeStart
// where "</row>" begins. selfClosing is set when the end token spans no characters, as for "<row
// r=\"4\"/>".
struct RowSpan {
    int row = 0;
    qsizetype start = 0, tagEnd = 0, closeStart = 0;
    bool selfClosing = false;
    QString style;  // the row's style when it has one of its own
    std::vector<CellSpan> cells;
};

// One col element's inclusive min..max column range and its style.
struct ColumnStyle {
    int min = 0, max = 0;
    QString style;
};

// Shortest text that reads back as the same double; to_chars ignores the locale. NaN and
// infinities give an empty string, which cellXml turns into a cell with no value.
QString numberXml(double value)
{
    if (!std::isfinite(value))
        return {};
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

}  // namespace

// The sheet's XML with the written cells in place; false when the part is not a worksheet.
static bool fillSheetXml(QString* xmlText, const QMap<std::pair<int, int>, Sheet::Written>& written)
{
    // Two passes: the first records where each row, cell and sheetData sits in the text; the
    // second builds splices and copies the text once with them applied.
    const QString& text = *xmlText;
    QXmlStreamReader xml(text);
    std::vector<RowSpan> rows;
    std::vector<ColumnStyle> columns;
    qsizetype dataTagStart = -1, dataTagEnd = -1, dataCloseStart = -1;
    bool dataSelfClosing = false, inData = false;
    qsizetype previous = 0;
    int lastRow = 0, lastColumn = 0;
    // A token's span runs from where the previous token ended to the reader's offset after it.
    while (next(xml)) {
        const qsizetype start = previous;
        const qsizetype end = xml.characterOffset();
        previous = end;
        if (xml.isStartElement()) {
            // Only col elements before sheetData count as column ranges.
            if (xml.name() == u"col" && !inData) {
                columns.push_back({attribute(xml, u"min").toInt(), attribute(xml, u"max").toInt(),
                                   attribute(xml, u"style")});
            } else if (xml.name() == u"sheetData") {
                inData = true;
                dataTagStart = start;
                dataTagEnd = end;
            } else if (inData && xml.name() == u"row") {
                RowSpan row;
                const QString r = attribute(xml, u"r");
                // A row without r follows the previous one: after r="4", an unnumbered row is 5.
                // lastColumn restarts so its unnumbered cells count from column 1.
                row.row = r.isEmpty() ? lastRow + 1 : r.toInt();
                lastRow = row.row;
                lastColumn = 0;
                row.start = start;
                row.tagEnd = end;
                // The row's s is used for new cells only when customFormat is "1" or "true";
                // otherwise the column's style is used.
                const QString custom = attribute(xml, u"customFormat");
                if (custom == u"1" || custom == u"true")
                    row.style = attribute(xml, u"s");
                rows.push_back(row);
            } else if (inData && xml.name() == u"c" && !rows.empty()) {
                CellSpan cell;
                int r = 0;
                // A missing or unreadable r makes the cell the one after the previous cell; the
                // parsed row is not used.
                if (!parseReference(attribute(xml, u"r"), &r, &cell.column))
                    cell.column = lastColumn + 1;
                lastColumn = cell.column;
                cell.start = start;
                cell.style = attribute(xml, u"s");
                rows.back().cells.push_back(cell);
            }
        } else if (xml.isEndElement()) {
            if (inData && xml.name() == u"c" && !rows.empty() && !rows.back().cells.empty()) {
                rows.back().cells.back().end = end;
            } else if (inData && xml.name() == u"row" && !rows.empty()) {
                rows.back().closeStart = start;
                // start == end only for the end token of a self-closing row.
                rows.back().selfClosing = start == end;
            } else if (xml.name() == u"sheetData") {
                inData = false;
                dataCloseStart = start;
                dataSelfClosing = start == end;
            }
        }
    }
    // False when the reader failed or no sheetData both opened and closed, as in a part that is
    // not a worksheet.
    if (xml.hasError() || dataTagStart < 0 || dataCloseStart < 0)
        return false;

    // The first col range that holds the column gives its style; empty when none does.
    const auto columnStyle = [&](int column) {
        for (const ColumnStyle& c : columns)
            if (column >= c.min && column <= c.max)
                return c.style;
        return QString();
    };
    // Numbers go in v; text goes in an inline string with xml:space="preserve" so its leading and
    // trailing spaces stay. Empty text or a non-finite number leaves an empty cell carrying only
    // the style.
    const auto cellXml = [](int row, int column, const QString& style, const Sheet::Written& value) {
        QString out = "<c r=\"" + reference(row, column) + u'"';
        if (!style.isEmpty())
            out += " s=\"" + style + u'"';
        if (value.isNumber) {
            const QString number = numberXml(value.number);
            return number.isEmpty() ? out + "/>" : out + "><v>" + number + "</v></c>";
        }
        if (value.text.isEmpty())
            return out + "/>";
        return out + " t=\"inlineStr\"><is><t xml:space=\"preserve\">" + escapeForXml(value.text)
               + "</t></is></c>";
    };

    // A replacement of the text from..to, or an insertion where from == to.
    struct Splice {
        qsizetype from, to;
        QString text;
    };
    std::vector<Splice> splices;
    // Keyed by offset: several insertions at one point are joined in the order they are added.
    std::map<qsizetype, QString> inserts;
    // The QMap's (row, column) keys are ordered, so rows come in ascending order and each row's
    // cells in ascending column order. Text added at a shared insertion point therefore stays in
    // sheet order.
    std::map<int, std::vector<std::pair<int, Sheet::Written>>> byRow;
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        byRow[it.key().first].push_back({it.key().second, it.value()});

    QString newRowsAtEnd;
    for (const auto& entry : byRow) {
        // plain names, not bindings: lambdas below capture them
        const int rowNumber = entry.first;
        const auto& cells = entry.second;
        auto row = std::find_if(rows.begin(), rows.end(), [&](const RowSpan& r) { return r.row == rowNumber; });
        // A new row has no style of its own, so its cells take their columns' styles.
        if (row == rows.end()) {
            QString rowXml = "<row r=\"" + QString::number(rowNumber) + "\">";
            for (const auto& [column, value] : cells)
                rowXml += cellXml(rowNumber, column, columnStyle(column), value);
            rowXml += "</row>";
            // The new row goes before the first row numbered higher, else before "</sheetData>".
            // With rows 2 and 5 present, row 3 goes before row 5 and row 7 at the end.
            auto after = std::find_if(rows.begin(), rows.end(), [&](const RowSpan& r) { return r.row > rowNumber; });
            if (after != rows.end())
                inserts[after->start] += rowXml;
            else
                newRowsAtEnd += rowXml;
            continue;
        }
        // A row's custom style takes precedence over the column's style.
        const auto styleFor = [&](int column) {
            return row->style.isEmpty() ? columnStyle(column) : row->style;
        };
        if (row->selfClosing) {
            QString inner;
            for (const auto& [column, value] : cells)
                inner += cellXml(rowNumber, column, styleFor(column), value);
            // The last two characters of the tag are "/>"; they become ">", the cells and
            // "</row>".
            splices.push_back({row->tagEnd - 2, row->tagEnd, u'>' + inner + "</row>"});
            continue;
        }
        for (const auto& written : cells) {
            const int column = written.first;
            const Sheet::Written& value = written.second;
            auto cell = std::find_if(row->cells.begin(), row->cells.end(),
                                     [&](const CellSpan& c) { return c.column == column; });
            // An existing cell is replaced whole; its value, type and any formula are dropped, and
            // only its style is kept.
            if (cell != row->cells.end()) {
                splices.push_back({cell->start, cell->end, cellXml(rowNumber, column, cell->style, value)});
                continue;
            }
            auto after = std::find_if(row->cells.begin(), row->cells.end(),
                                      [&](const CellSpan& c) { return c.column > column; });
            // A new cell goes before the first cell of a higher column, else before "</row>". With
            // A and D present, C goes before D.
            inserts[after != row->cells.end() ? after->start : row->closeStart] +=
                cellXml(rowNumber, column, styleFor(column), value);
        }
    }
    if (!newRowsAtEnd.isEmpty()) {
        // "<sheetData/>" is opened up to hold the new rows.
        if (dataSelfClosing)
            splices.push_back({dataTagEnd - 2, dataTagEnd, u'>' + newRowsAtEnd + "</sheetData>"});
        else
            inserts[dataCloseStart] += newRowsAtEnd;
    }
    for (const auto& [at, insert] : inserts)
        splices.push_back({at, at, insert});
    // One pass from the start: an insertion comes before a replacement at the same offset.
    // (Replacing in place from the end would move the whole rest of a long sheet each time.)
    std::sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) {
        // At equal from, the insertion (to == from) has the smaller to and sorts first. Replaced
        // spans never overlap, because each existing cell is matched by at most one written key.
        return a.from != b.from ? a.from < b.from : a.to < b.to;
    });
    // The final length is computed first so out is allocated once.
    qsizetype size = text.size();
    for (const Splice& s : splices)
        size += s.text.size() - (s.to - s.from);
    QString out;
    out.reserve(size);
    qsizetype at = 0;
    // Copy the untouched text up to each splice, then its text; moving at to s.to skips the
    // replaced span.
    for (const Splice& s : splices) {
        out += QStringView(text).sliced(at, s.from - at);
        out += s.text;
        at = s.to;
    }
    out += QStringView(text).sliced(at);
    *xmlText = out;
    return true;
}

// Copies each entry of the template package into a new zip in memory, rewriting only the sheets
// that have written cells.
bool Workbook::buildPackage(QByteArray* out, QString* error)
{
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const QString unreadable = QStringLiteral("No se puede leer la plantilla %1.").arg(m_name);
    m_packageRead = 0;
    // Keyed by lowercase part name so a sheet is matched whatever the case of the zip entry's
    // name.
    QHash<QString, const Sheet*> filled;
    for (const auto& s : m_sheets)
        if (!s->m_written.isEmpty())
            filled.insert(s->m_part.toLower(), s.get());

    QBuffer source(&m_package);
    QuaZip in(&source);
    if (!in.open(QuaZip::mdUnzip))
        return fail(unreadable);
    QBuffer target(out);
    QuaZip zip(&target);
    if (!zip.open(QuaZip::mdCreate))
        return fail(QStringLiteral("No se puede escribir la hoja de cálculo."));
    for (bool more = in.goToFirstFile(); more; more = in.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!in.getCurrentFileInfo(&info))
            return fail(unreadable);
        QByteArray data;
        // readPart reports its own error.
        if (!readPart(info.name, &data, error))
            return false;
        if (const Sheet* sheet = filled.value(info.name.toLower())) {
            // The XML reader rewrites the sheet: what it is given stays within its bound.
            if (data.size() > m_limits.xmlBytes)
                return fail(tooLarge(m_name));
            QString xml = QString::fromUtf8(data);
            if (!fillSheetXml(&xml, sheet->m_written))
                return fail(unreadable);
            data = xml.toUtf8();
        }
        // Each entry keeps its name, time and external attributes; names ending in '/' are stored
        // with method 0, all others are deflated.
        QuaZipNewInfo newInfo(info.name);
        newInfo.dateTime = info.dateTime;
        newInfo.externalAttr = info.externalAttr;
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, newInfo, nullptr, 0, info.name.endsWith(u'/') ? 0 : Z_DEFLATED)
            || file.write(data) != data.size())
            return fail(QStringLiteral("No se puede escribir la hoja de cálculo."));
        file.close();
        if (file.getZipError() != ZIP_OK)
            return fail(QStringLiteral("No se puede escribir la hoja de cálculo."));
    }
    // The loop also stops when reading fails; the unzip error tells that apart from the end of the
    // entries.
    if (in.getZipError() != UNZ_OK)
        return fail(unreadable);
    // The zip is complete only after close, so its error is checked afterwards.
    zip.close();
    // True when the zip closed cleanly; otherwise fail sets the message and returns false.
    return zip.getZipError() == ZIP_OK || fail(QStringLiteral("No se puede escribir la hoja de cálculo."));
}

bool Workbook::saveAs(const QString& path, QString* error)
{
    // Only an .xlsx workbook can be filled; any other kind is refused with a message.
    if (!m_xlsx) {
        if (error)
            *error = QStringLiteral("Solo se puede rellenar un libro .xlsx, y %1 no lo es.").arg(m_name);
        return false;
    }
    QByteArray package;
    // The whole package is built in memory first, so a failure here leaves the file at path
    // untouched.
    if (!buildPackage(&package, error))
        return false;
    // Written beside the target and renamed over it only when whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(package) != package.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("No se puede escribir el archivo %1.").arg(path);
        return false;
    }
    return true;
}

}  // namespace sheet
