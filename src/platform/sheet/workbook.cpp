// The workbook: telling the formats apart, reading an .xlsx package part by part within bounds,
// the cells of a sheet, and the filled copy of a template.

#include "platform/sheet/workbook.h"
#include "platform/sheet/cells_p.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <algorithm>
#include <map>

namespace sheet {

using namespace detail;

namespace {

// A read tells its progress every so many elements of the sheet or shared strings: well under
// a millisecond of work.
constexpr int kToldEvery = 1024;

// Writes the message only when the caller passed somewhere to put it, and returns false so callers
// can write `return fail(...)`.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// A part name made absolute within the package, "." and ".." resolved.
QString resolvePart(const QString& base, const QString& target)
{
    // A leading '/' makes the target relative to the package root; otherwise it is joined to the
    // base folder. With base "xl/", "worksheets/s1.xml" becomes "xl/worksheets/s1.xml" and
    // "../a.xml" becomes "a.xml"; a ".." above the root is dropped.
    QString path = target.startsWith(u'/') ? target.mid(1) : base + target;
    QStringList parts;
    for (const QString& p : path.split(u'/', Qt::SkipEmptyParts)) {
        if (p == u"..") {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (p != u".") {
            parts << p;
        }
    }
    return parts.join(u'/');
}

QString folderOf(const QString& part)
{
    // "xl/workbook.xml" gives "xl/"; a name without a slash gives an empty folder.
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

struct Relationship {
    QString type;
    QString target;
};

// The relationships of a part, by id; types are compared by their last segment, which is the
// same in the transitional and the strict vocabularies.
bool parseRelationships(const QByteArray& data, const QString& base, QHash<QString, Relationship>* out)
{
    QXmlStreamReader xml(data);
    while (next(xml)) {
        if (xml.isStartElement() && xml.name() == u"Relationship") {
            // Targets outside the package are never kept.
            if (attribute(xml, u"TargetMode") == u"External")
                continue;
            const QString type = attribute(xml, u"Type");
            // When an id repeats, QHash::insert replaces the earlier entry, so the last one wins.
            out->insert(attribute(xml, u"Id"),
                        {type.mid(type.lastIndexOf(u'/') + 1), resolvePart(base, attribute(xml, u"Target"))});
        }
    }
    return !xml.hasError();
}

bool isTrue(const QString& value) { return value == u"1" || value == u"true"; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Sheet

namespace {

// A number also gets its display text; empty written text yields an Empty cell, which hides any
// value read from the file.
Cell writtenCell(const Sheet::Written& value)
{
    Cell cell;
    if (value.isNumber) {
        cell.kind = Cell::Kind::Number;
        cell.number = value.number;
        cell.text = numberText(value.number);
    } else if (!value.text.isEmpty()) {
        cell.kind = Cell::Kind::Text;
        cell.text = value.text;
    }
    return cell;
}

}  // namespace

Cell Sheet::cell(int row, int column) const
{
    // Values written through setText or setNumber take precedence over the cells read from the
    // part.
    if (!m_written.isEmpty()) {
        const auto written = m_written.constFind({row, column});
        if (written != m_written.cend())
            return writtenCell(*written);
    }
    // m_rows holds the start offset of each row from 0 to m_lastRow + 1, so only rows 1..m_lastRow
    // have cells.
    if (row < 1 || size_t(row) + 1 >= m_rows.size())
        return {};
    const auto first = m_cells.begin() + m_rows[size_t(row)];
    const auto last = m_cells.begin() + m_rows[size_t(row) + 1];
    const quint64 key = cellKey(row, column);
    // Cells of a row lie in [m_rows[row], m_rows[row + 1]) sorted by key, so a binary search by
    // key finds the column.
    const auto found = std::lower_bound(first, last, key, [](const auto& c, quint64 k) { return c.first < k; });
    return found != last && found->first == key ? found->second : Cell();
}

void Sheet::index()
{
    const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    // A stable sort keeps file order among equal keys, so the compaction below keeps the later
    // one: keys [5, 5, 7] leave the second 5 and then 7.
    if (!std::is_sorted(m_cells.begin(), m_cells.end(), byKey))
        std::stable_sort(m_cells.begin(), m_cells.end(), byKey);
    size_t kept = 0;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if (kept > 0 && m_cells[kept - 1].first == m_cells[i].first)
            m_cells[kept - 1] = std::move(m_cells[i]);
        else if (kept++ != i)
            m_cells[kept - 1] = std::move(m_cells[i]);
    }
    m_cells.resize(kept);
    // index() treats key >> 16 as the row number, so the largest key holds the last row.
    m_lastRow = m_cells.empty() ? 0 : int(m_cells.back().first >> 16);
    // Rows 1, 1 and 3 give m_rows = [0, 0, 2, 2, 3]; row 2 is the empty range [2, 2).
    m_rows.assign(size_t(m_lastRow) + 2, 0);
    size_t at = 0;
    for (size_t row = 0; row < m_rows.size(); ++row) {
        while (at < m_cells.size() && (m_cells[at].first >> 16) < row)
            ++at;
        m_rows[row] = quint32(at);
    }
}

void Sheet::setText(int row, int column, const QString& text)
{
    write(row, column, {false, text, 0});
}

void Sheet::setNumber(int row, int column, double number)
{
    write(row, column, {true, {}, number});
}

void Sheet::write(int row, int column, const Written& value)
{
    // Positions outside the sheet are ignored without an error.
    if (row < 1 || row > maxRows || column < 1 || column > maxColumns)
        return;
    m_written.insert({row, column}, value);
    // m_lastRow only grows; writing an empty value never shrinks it.
    if (writtenCell(value).kind != Cell::Kind::Empty)
        m_lastRow = std::max(m_lastRow, row);
}

// ---------------------------------------------------------------------------------------------
// Opening

Workbook::~Workbook() = default;

std::unique_ptr<Workbook> Workbook::open(const QString& path, QString* error, const Limits& limits,
                                         const Progress& progress)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!info.isFile()) {
        fail(error, QStringLiteral("No se encuentra el archivo %1.").arg(path));
        return nullptr;
    }
    // The size is checked before any byte is read.
    if (info.size() > limits.fileBytes) {
        fail(error, tooLarge(name));
        return nullptr;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("No se puede leer el archivo %1.").arg(path));
        return nullptr;
    }
    // peek leaves the bytes in the device, so the read below starts at offset 0.
    const QByteArray head = file.peek(8);
    // "PK\x03\x04" opens a ZIP local file header, the container of an .xlsx package.
    if (head.startsWith("PK\x03\x04")) {
        // Reads one byte past the limit, so a file that grew since the size check is still
        // refused.
        const QByteArray data = file.read(limits.fileBytes + 1);
        if (data.size() > limits.fileBytes) {
            fail(error, tooLarge(name));
            return nullptr;
        }
        return fromXlsx(data, name, error, limits);
    }
    if (head == QByteArray::fromHex("d0cf11e0a1b11ae1")) {
        // The binary format is read from the path itself, so the device is closed first.
        file.close();
        std::unique_ptr<Workbook> book(new Workbook);
        book->m_name = name;
        book->m_limits = limits;
        if (!book->readXls(path, error, progress))
            return nullptr;
        return book;
    }
    fail(error, notReadable(name));
    return nullptr;
}

std::unique_ptr<Workbook> Workbook::fromXlsx(const QByteArray& data, const QString& name, QString* error,
                                             const Limits& limits)
{
    // The whole package stays in memory; each part is inflated from m_package when it is needed.
    std::unique_ptr<Workbook> book(new Workbook);
    book->m_name = name;
    book->m_limits = limits;
    book->m_xlsx = true;
    book->m_package = data;
    if (data.size() > limits.fileBytes) {
        fail(error, tooLarge(name));
        return nullptr;
    }
    if (!book->readXlsxStructure(error))
        return nullptr;
    return book;
}

QStringList Workbook::sheetNames() const
{
    QStringList names;
    for (const auto& s : m_sheets)
        names << s->m_name;
    return names;
}

// An exact name wins; otherwise the first case-insensitive match is used. With sheets "Datos" and
// "DATOS", asking for "datos" gives "Datos" and asking for "DATOS" gives "DATOS".
Sheet* Workbook::sheet(const QString& name, QString* error, const Progress& progress)
{
    Sheet* found = nullptr;
    for (const auto& s : m_sheets) {
        if (s->m_name == name) {
            found = s.get();
            break;
        }
        if (!found && s->m_name.compare(name, Qt::CaseInsensitive) == 0)
            found = s.get();
    }
    if (!found) {
        fail(error, QStringLiteral("El archivo %1 no tiene la hoja \"%2\".").arg(m_name, name));
        return nullptr;
    }
    if (!found->m_error.isEmpty()) {
        fail(error, found->m_error);
        return nullptr;
    }
    // Cells are loaded on first request and kept for later calls.
    if (!found->m_loaded && !loadSheet(*found, error, progress))
        return nullptr;
    return found;
}

// ---------------------------------------------------------------------------------------------
// .xlsx

bool Workbook::readPart(const QString& part, QByteArray* data, QString* error, qint64 limit)
{
    // A negative limit means the general per-part bound; any other limit is capped by it.
    limit = limit < 0 ? m_limits.partBytes : std::min(limit, m_limits.partBytes);
    QBuffer buffer(&m_package);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip))
        return fail(error, notReadable(m_name));
    // Each read opens the archive afresh over the in-memory buffer, and part names match
    // regardless of case.
    if (!zip.setCurrentFile(part, QuaZip::csInsensitive))
        return fail(error, notReadable(m_name));
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, notReadable(m_name));
    // The sizes the package states may lie: the bound is also kept while inflating.
    if (file.usize() > limit)
        return fail(error, tooLarge(m_name));
    constexpr qint64 chunk = 1 << 16;
    data->clear();
    data->reserve(std::max<qint64>(file.usize(), 0) + chunk);
    for (;;) {
        const qsizetype at = data->size();
        // Grows the buffer by 64 KiB, reads into it, then shrinks it to what was actually
        // inflated.
        data->resize(at + chunk);
        const qint64 n = file.read(data->data() + at, chunk);
        data->resize(at + std::max<qint64>(n, 0));
        if (n < 0)
            return fail(error, notReadable(m_name));
        if (n == 0)
            break;
        // m_packageRead adds up every part inflated over the workbook's life and is bounded by
        // packageBytes.
        m_packageRead += n;
        if (data->size() > limit || m_packageRead > m_limits.packageBytes)
            return fail(error, tooLarge(m_name));
    }
    // Catches any error the zip layer recorded while inflating, even after a read that ended
    // normally.
    if (file.getZipError() != UNZ_OK)
        return fail(error, notReadable(m_name));
    return true;
}

// A part given to the XML reader: what the reader is given in all is bounded, as its time
// grows with it, and so is the markup it would choke on.
bool Workbook::readXmlPart(const QString& part, QByteArray* data, QString* error)
{
    // The budget passed is what remains of xmlBytes after all earlier XML parts.
    if (!readPart(part, data, error, m_limits.xmlBytes - m_xmlRead))
        return false;
    m_xmlRead += data->size();
    return boundedMarkup(*data) || fail(error, notReadable(m_name));
}

// A part read by CellMarkup: what it is given in all is bounded on its own, far above the rest.
bool Workbook::readCellPart(const QString& part, QByteArray* data, QString* error)
{
    // Shared strings and sheets draw on their own budget, cellXmlBytes.
    if (!readPart(part, data, error, m_limits.cellXmlBytes - m_cellXmlRead))
        return false;
    m_cellXmlRead += data->size();
    // CellMarkup reads UTF-8 only, so each part is converted before it is parsed.
    return cellMarkupAsUtf8(data) || fail(error, notReadable(m_name));
}

bool Workbook::readXlsxStructure(QString* error)
{
    {
        // The scope closes this archive handle before any part is read.
        QBuffer buffer(&m_package);
        QuaZip zip(&buffer);
        if (!zip.open(QuaZip::mdUnzip))
            return fail(error, notReadable(m_name));
        if (zip.getEntriesCount() > m_limits.packageEntries)
            return fail(error, tooLarge(m_name));
    }
    QByteArray data;
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    // The root relationships are optional: with no error reported, a missing part leaves the
    // default workbook path.
    if (readXmlPart(QStringLiteral("_rels/.rels"), &data, nullptr)) {
        QHash<QString, Relationship> rels;
        if (!parseRelationships(data, {}, &rels))
            return fail(error, notReadable(m_name));
        for (const Relationship& r : std::as_const(rels))
            if (r.type == u"officeDocument")
                workbookPart = r.target;
    }
    const QString base = folderOf(workbookPart);
    QHash<QString, Relationship> rels;
    // For "xl/workbook.xml" this is "xl/_rels/workbook.xml.rels"; unlike the root relationships,
    // it is required.
    const QString relsPart = base + "_rels/" + workbookPart.mid(base.size()) + ".rels";
    if (!readXmlPart(relsPart, &data, error) || !parseRelationships(data, base, &rels))
        return fail(error, notReadable(m_name));
    for (const Relationship& r : std::as_const(rels)) {
        if (r.type == u"sharedStrings")
            m_sharedStringsPart = r.target;
        else if (r.type == u"styles")
            m_stylesPart = r.target;
    }

    if (!readXmlPart(workbookPart, &data, error))
        return false;
    QXmlStreamReader xml(data);
    while (next(xml)) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"workbookPr") {
            m_date1904 = isTrue(attribute(xml, u"date1904"));
        } else if (xml.name() == u"sheet") {
            if (qsizetype(m_sheets.size()) >= m_limits.packageEntries)
                return fail(error, tooLarge(m_name));
            // The sheet's r:id is found by its local name "id"; an unknown id gives an empty
            // relationship, so the sheet has no cells.
            const Relationship r = rels.value(attribute(xml, u"id"));
            auto s = std::make_unique<Sheet>();
            s->m_name = attribute(xml, u"name");
            s->m_part = r.target;
            // A chart sheet or a missing part reads as a sheet without cells.
            s->m_loaded = r.type != u"worksheet";
            m_sheets.push_back(std::move(s));
        }
    }
    // A workbook without any sheet is refused.
    if (xml.hasError() || m_sheets.empty())
        return fail(error, notReadable(m_name));

    if (!m_stylesPart.isEmpty()) {
        if (!readXmlPart(m_stylesPart, &data, error))
            return false;
        QHash<int, Shows> custom;
        bool inCellXfs = false;
        QXmlStreamReader styles(data);
        while (next(styles)) {
            // Only <xf> inside <cellXfs> is counted; <xf> elsewhere is skipped.
            if (styles.isEndElement() && styles.name() == u"cellXfs")
                inCellXfs = false;
            if (!styles.isStartElement())
                continue;
            if (styles.name() == u"numFmt")
                custom.insert(attribute(styles, u"numFmtId").toInt(), formatCode(attribute(styles, u"formatCode")));
            else if (styles.name() == u"cellXfs")
                inCellXfs = true;
            else if (inCellXfs && styles.name() == u"xf") {
                if (m_styleClass.size() >= size_t(m_limits.sheetCells))
                    return fail(error, tooLarge(m_name));
                const int id = attribute(styles, u"numFmtId").toInt();
                // A position in m_styleClass is the "s" index used by cells; a custom format
                // overrides a built-in one with the same id.
                m_styleClass.push_back(int(custom.contains(id) ? custom.value(id) : builtinFormat(id)));
            }
        }
        if (styles.hasError())
            return fail(error, notReadable(m_name));
    }
    return true;
}

bool Workbook::loadSheet(Sheet& sheet, QString* error, const Progress& progress)
{
    // Through the shared strings the progress is told without a total (the sheet's part, which
    // gives it, is unpacked after them); then as the bytes of the sheet's cells read.
    const auto tell = [&](qint64 done, qint64 total) {
        if (progress)
            progress(done, total);
    };
    // Shared strings are read once per workbook and serve every sheet.
    if (!m_stringsLoaded && !m_sharedStringsPart.isEmpty()) {
        QByteArray data;
        if (!readCellPart(m_sharedStringsPart, &data, error))
            return false;
        CellMarkup xml(data);
        qint64 elements = 0;
        while (xml.next()) {
            if (++elements % kToldEvery == 0)
                tell(0, 0);
            if (xml.isStartElement() && xml.name() == "si") {
                if (m_sharedStrings.size() >= m_limits.sharedStrings)
                    return fail(error, tooLarge(m_name));
                // runText consumes up to </si>, so a position in the list is the index that cells
                // with t="s" refer to.
                m_sharedStrings << xml.runText();
                if (m_sharedStrings.constLast().size() > m_limits.cellChars)
                    return fail(error, tooLarge(m_name));
            }
        }
        if (xml.hasError())
            return fail(error, notReadable(m_name));
    }
    // Set even when the workbook has no shared strings part, so that check is not repeated.
    m_stringsLoaded = true;

    QByteArray data;
    if (!readCellPart(sheet.m_part, &data, error))
        return false;
    CellMarkup xml(data);
    std::vector<std::pair<quint64, Cell>> cells;
    // A cell with a value takes 15 characters or more.
    cells.reserve(size_t(std::min<qint64>(m_limits.sheetCells, data.size() / 15)));
    int row = 0, column = 0;
    qint64 elements = 0;
    bool inSheetData = false;
    QByteArray refScratch, typeScratch, styleScratch, valueScratch;
    while (xml.next()) {
        if (xml.isEndElement() && xml.name() == "sheetData")
            inSheetData = false;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == "sheetData") {
            inSheetData = true;
            continue;
        }
        if (!inSheetData)
            continue;
        if (++elements % kToldEvery == 0)
            tell(xml.offset(), data.size());
        // A row without "r" follows the previous row; each row starts its columns again from 0.
        if (xml.name() == "row") {
            const QByteArrayView r = xml.attribute("r", refScratch);
            bool ok = true;
            row = r.isEmpty() ? row + 1 : r.toInt(&ok);
            if (!ok || row < 1 || row > maxRows)
                return fail(error, notReadable(m_name));
            column = 0;
            continue;
        }
        if (xml.name() != "c")
            continue;
        const QByteArrayView ref = xml.attribute("r", refScratch);
        // A cell without "r" takes the next column of the current row; one before any row fails.
        if (ref.isEmpty()) {
            if (row < 1 || ++column > maxColumns)
                return fail(error, notReadable(m_name));
        } else if (!parseReference(ref, &row, &column)) {
            return fail(error, notReadable(m_name));
        }
        // A self-closing cell holds a style but no value; its End is ignored by the loop.
        if (xml.isEmptyElement())
            continue;  // a cell with a style only
        const QByteArrayView type = xml.attribute("t", typeScratch);
        // A missing or non-numeric "s" reads as style 0.
        const int style = xml.attribute("s", styleScratch).toInt();
        QByteArrayView value;
        bool hasValue = false;
        Cell cell;
        int depth = 1;
        // <v> and <is> consume their own End through elementText and runText, so depth only counts
        // other children such as <f>, whose text is dropped.
        while (depth > 0 && xml.next()) {
            if (xml.isEndElement()) {
                --depth;
            } else if (xml.isStartElement()) {
                if (xml.name() == "v") {
                    value = xml.elementText(valueScratch);
                    hasValue = true;
                } else if (xml.name() == "is") {
                    cell.kind = Cell::Kind::Text;
                    cell.text = xml.runText();
                } else {
                    ++depth;
                }
            }
        }
        if (xml.hasError())
            break;
        // An inline string already holds its text, and a cell with only a formula or only a style
        // stays empty.
        if (type == "inlineStr" || (!hasValue && cell.kind == Cell::Kind::Empty)) {
            // an inline string, or a cell with a style only
        } else if (type == "s") {
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            // A shared string index outside the list makes the part unreadable.
            if (!ok || index < 0 || index >= m_sharedStrings.size())
                return fail(error, notReadable(m_name));
            cell.kind = Cell::Kind::Text;
            cell.text = m_sharedStrings.at(index);
        } else if (type == "str") {
            cell.kind = Cell::Kind::Text;
            cell.text = unescapeText(xml.toText(value));
        } else if (type == "b") {
            cell.kind = Cell::Kind::Boolean;
            // Only "1" reads as true.
            cell.number = value.trimmed() == "1" ? 1 : 0;
            cell.text = cell.number ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
        } else if (type == "e") {
            cell.kind = Cell::Kind::Error;
            cell.text = xml.toText(value);
        } else if (type == "d") {
            cell = isoDateCell(xml.toText(value), m_date1904);
        } else {
            const std::optional<double> number = parseNumber(value);
            if (!number)
                return fail(error, notReadable(m_name));
            // A style without a class, or out of range, shows the value as a plain number.
            const Shows shows = style >= 0 && size_t(style) < m_styleClass.size()
                                    ? Shows(m_styleClass[size_t(style)])
                                    : Shows::Number;
            if (shows == Shows::Number) {
                cell.kind = Cell::Kind::Number;
                cell.number = *number;
                cell.text = numberText(*number);
            } else {
                cell = serialCell(*number, shows, m_date1904);
            }
        }
        // toText can set the reader's error; the loop then stops and the error is reported below.
        if (xml.hasError())
            break;
        if (cell.kind == Cell::Kind::Empty)
            continue;
        // Any bound exceeded refuses the whole sheet, with the sheet's name in the message.
        if (qint64(cells.size()) >= m_limits.sheetCells || row > m_limits.rows || column > m_limits.columns
            || cell.text.size() > m_limits.cellChars)
            return fail(error, sheetTooLarge(sheet.m_name, m_name));
        cells.emplace_back(cellKey(row, column), std::move(cell));
    }
    if (xml.hasError())
        return fail(error, notReadable(m_name));
    sheet.m_cells = std::move(cells);
    // index() sorts by key, keeps the last of any duplicate cell and builds the row offsets.
    sheet.index();
    sheet.m_loaded = true;
    // The final report gives done equal to total.
    tell(data.size(), data.size());
    return true;
}

}  // namespace sheet
