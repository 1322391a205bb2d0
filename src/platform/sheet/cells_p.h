#pragma once
// Pieces shared by the readers and the filler: cell references, number formats, serial dates,
// and the bounded XML reading every part of a package goes through.

#include "platform/sheet/workbook.h"

#include <QByteArrayView>
#include <QStringView>
#include <QXmlStreamReader>
#include <array>
#include <optional>
#include <vector>

namespace sheet::detail {

// The reader's messages for the user, naming the file (and the sheet).
QString notReadable(const QString& file);
QString tooLarge(const QString& file);
QString sheetTooLarge(const QString& sheet, const QString& file);

constexpr int maxRows = 1048576;
constexpr int maxColumns = 16384;

inline quint64 cellKey(int row, int column) { return (quint64(row) << 16) | quint64(column); }

// "AB12" -> row 12, column 28; false for anything else or out of the sheet's bounds.
bool parseReference(QStringView ref, int* row, int* column);
bool parseReference(QByteArrayView ref, int* row, int* column);
QString reference(int row, int column);

// What a cell's number format shows.
enum class Shows { Number, Date, Time, DateTime };
Shows builtinFormat(int id);
Shows formatCode(QStringView code);

// A serial day number of the file's date system made a cell of the kind its format shows.
Cell serialCell(double serial, Shows shows, bool date1904);
// An ISO 8601 text of a "d" cell.
Cell isoDateCell(QStringView iso, bool date1904);
// A date (and time) from FreeXL's "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss" or "hh:mm:ss".
Cell freexlDateCell(const QString& text, Shows shows);

QString numberText(double value);
std::optional<double> parseNumber(QByteArrayView text);

// The "_xHHHH_" escapes of the file format, undone and made.
QString unescapeText(const QString& text);
QString escapeForXml(const QString& text);

// Whether an XML part's markup stays within what the XML reader handles in linear time: at most
// maxAttributes attributes on an element, maxDepth open elements and maxNamespaces namespace
// declarations in scope, and no document type declaration. One pass over the bytes, before
// the reader sees them (the reader's cost grows with the square of an element's attributes
// and of the declarations in scope); a part it lets through may still be malformed.
constexpr int maxAttributes = 64;
constexpr int maxDepth = 256;
constexpr int maxNamespaces = 64;
bool boundedMarkup(const QByteArray& data);

// The parts that hold the cells (worksheets, shared strings) may be tens of megabytes, more than
// the XML reader reads in a second: they are read by CellMarkup, one pass over their UTF-8 bytes
// in time linear in them, elements and attributes known by their local names. A document type
// declaration, an entity other than XML's own, an element left open or closed by another name,
// text outside the document's element or more than one such element, more than maxAttributes
// attributes on an element, maxDepth open elements or maxNamespaces declarations in scope, and
// text that is not UTF-8 or holds a character XML does not allow are errors. Prefixes are not
// checked against their declarations.
class CellMarkup {
public:
    // The data must outlive the reader (see cellMarkupAsUtf8).
    explicit CellMarkup(QByteArrayView data);

    // The next start element, end element or text (a self-closing element gives both elements);
    // false at the end of the document or on an error, hasError() telling the two apart.
    bool next();
    bool hasError() const { return m_error; }
    bool isStartElement() const { return m_token == Start; }
    bool isEndElement() const { return m_token == End; }
    bool isEmptyElement() const { return m_token == Start && m_pendingEnd; }  // "<c/>": its end comes next
    QByteArrayView name() const { return m_name; }  // the element's local name
    qint64 offset() const { return m_p - m_begin; }  // how far into the data the reader is

    // The value of the start element's attribute of that local name, entities undone (into
    // scratch when it has any); empty when there is none.
    QByteArrayView attribute(QByteArrayView localName, QByteArray& scratch);
    // The text of the start element, its child elements left out; the reader ends on the
    // element's end. A view of the data itself when the text holds no entity, else of scratch.
    QByteArrayView elementText(QByteArray& scratch);
    // The text of the start element's "t" descendants, phonetic runs left out, the format's
    // escapes undone; the reader ends on the element's end.
    QString runText();
    // UTF-8 text read from the part made a string; an error when it is not UTF-8 or holds a
    // character XML does not allow.
    QString toText(QByteArrayView utf8);

private:
    enum Token { None, Start, End, Text };
    struct Attribute {
        QByteArrayView name, value;
    };
    bool fail();
    bool startTag();
    bool endTag();
    const char* find(const char* from, const char* what) const;
    bool appendText(QByteArray& out, QByteArrayView raw, bool cdata);

    const char* m_begin;
    const char* m_p;
    const char* m_end;
    Token m_token = None;
    QByteArrayView m_name;
    QByteArrayView m_text;
    bool m_cdata = false;
    std::array<Attribute, maxAttributes> m_attributes;
    int m_attributeCount = 0;
    struct Open {
        QByteArrayView name;  // qualified
        int namespaces = 0;   // declared by the element
    };
    std::vector<Open> m_open;
    int m_inScope = 0;  // namespace declarations
    bool m_pendingEnd = false;           // the end of a self-closing element comes next
    bool m_rootSeen = false;
    bool m_error = false;
};

// A part's bytes made UTF-8 for CellMarkup: UTF-16, and the encoding its declaration names, are
// converted; false when they cannot be.
bool cellMarkupAsUtf8(QByteArray* data);

// The next token; false at the end of the document or on an error, a document type declaration
// being one (no entity of the file is ever expanded). xml.hasError() tells the two apart.
bool next(QXmlStreamReader& xml);
QString attribute(const QXmlStreamReader& xml, QStringView localName);

}  // namespace sheet::detail
