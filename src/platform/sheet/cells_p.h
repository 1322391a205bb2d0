#pragma once
// Pieces shared by the readers and the filler: cell references, number formats, serial dates,
// and the bounded XML reading every part of a package goes through.

#include "platform/sheet/workbook.h"

#include <QStringView>
#include <QXmlStreamReader>
#include <optional>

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
std::optional<double> parseNumber(QStringView text);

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

// The next token; false at the end of the document or on an error, a document type declaration
// being one (no entity of the file is ever expanded). xml.hasError() tells the two apart.
bool next(QXmlStreamReader& xml);
// The text of the current element's "t" descendants, phonetic runs left out; the reader ends
// on the element's end.
QString runText(QXmlStreamReader& xml);
QString attribute(const QXmlStreamReader& xml, QStringView localName);

}  // namespace sheet::detail
