// Cell references, number formats, serial dates and text escapes of the workbook formats.

#include "platform/sheet/cells_p.h"
#include "platform/vb/vb.h"

#include <QDate>
#include <QDateTime>
#include <QStringDecoder>
#include <QTime>

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace sheet::detail {

QString notReadable(const QString& file)
{
    // User-facing message; %1 takes the file name.
    return QStringLiteral("El archivo %1 no es una hoja de cálculo que se pueda leer.").arg(file);
}

QString tooLarge(const QString& file)
{
    return QStringLiteral("El archivo %1 es demasiado grande para leerlo como hoja de cálculo.").arg(file);
}

QString sheetTooLarge(const QString& sheet, const QString& file)
{
    return QStringLiteral("La hoja \"%1\" del archivo %2 es demasiado grande.").arg(sheet, file);
}

namespace {

char16_t unit(QChar c) { return c.unicode(); }
// Through uchar, so a byte of 0x80 or above maps to 0x80–0xFF rather than a large wrapped value;
// such bytes are neither letters nor digits.
char16_t unit(char c) { return uchar(c); }

template <typename Text>
bool referenceOf(Text ref, int* row, int* column)
{
    // at() lets the same code read QStringView and QByteArrayView.
    const auto at = [&](qsizetype i) { return unit(ref[i]); };
    qsizetype i = 0;
    qint64 col = 0;
    // Letters are case-insensitive and counted base 26 with no zero: "A" is 1, "Z" 26, "AA" 27.
    // The check inside the loop stops long letter runs before they overflow.
    for (; i < ref.size(); ++i) {
        char16_t c = at(i);
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        if (c < u'A' || c > u'Z')
            break;
        col = col * 26 + (c - u'A' + 1);
        if (col > maxColumns)
            return false;
    }
    // Rejects a reference with no letters ("12") or no digits ("AB").
    if (i == 0 || i == ref.size())
        return false;
    qint64 r = 0;
    for (; i < ref.size(); ++i) {
        // Anything after the digits rejects the whole reference, so "A1B" and "A$1" fail.
        if (at(i) < u'0' || at(i) > u'9')
            return false;
        r = r * 10 + (at(i) - u'0');
        if (r > maxRows)
            return false;
    }
    // Row 0 is rejected ("A0"); leading zeros pass, so "A01" is row 1.
    if (r < 1)
        return false;
    *row = int(r);
    *column = int(col);
    return true;
}

}  // namespace

bool parseReference(QStringView ref, int* row, int* column)
{
    return referenceOf(ref, row, column);
}

bool parseReference(QByteArrayView ref, int* row, int* column)
{
    return referenceOf(ref, row, column);
}

QString reference(int row, int column)
{
    QString letters;
    // Inverse of the parse. Column 28: 27 % 26 = 1 gives 'B', then c = 1 gives 'A', so
    // reference(5, 28) is "AB5". A column of 0 or less gives the row digits alone.
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

Shows builtinFormat(int id)
{
    // Ids in these ranges are date formats; any id not listed here, unknown ones included, shows a
    // number.
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36)
        || (id >= 50 && id <= 58))
        return Shows::Date;
    if (id == 22)
        return Shows::DateTime;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 33) || (id >= 45 && id <= 47))
        return Shows::Time;
    return Shows::Number;
}

Shows formatCode(QStringView code)
{
    // Examples: "dd/mm/yyyy hh:mm" gives DateTime, "mmm yyyy" Date, "mm:ss" and "[h]:mm" Time,
    // "0.00" Number.
    bool date = false, time = false, month = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (c == u';')
            break;  // only the first section says what the cell shows
        // Quoted literals are skipped so that letters such as the d in "days" do not count.
        if (c == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            i = close < 0 ? code.size() : close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            const QString inside = code.mid(i + 1, close < 0 ? -1 : close - i - 1).toString().toLower();
            // Elapsed hours, minutes or seconds; colours, locales and conditions say nothing.
            if (!inside.isEmpty() && (inside.count(inside[0]) == inside.size())
                && (inside[0] == u'h' || inside[0] == u'm' || inside[0] == u's'))
                time = true;
            i = close < 0 ? code.size() : close;
        } else if (code.mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0) {
            // Checked before single letters so that the m of am/pm is not taken for a month.
            time = true;
            i += 4;
        } else if (code.mid(i, 3).compare(u"a/p", Qt::CaseInsensitive) == 0) {
            time = true;
            i += 2;
        } else if (c == u'y' || c == u'd') {
            date = true;
        } else if (c == u'h' || c == u's') {
            time = true;
        } else if (c == u'm') {
            month = true;
        }
    }
    // An m beside hours or seconds means minutes, so "h:mm" is Time, but any y or d makes it a
    // date.
    if (date || (month && !time))
        return time ? Shows::DateTime : Shows::Date;
    return time ? Shows::Time : Shows::Number;
}

namespace {

// "dd/mm/yyyy" and "hh:mm:ss" written directly: a sheet may hold half a million dates.
void putDigits(char16_t*& out, int value, int digits)
{
    // Writes exactly digits characters from the right, zero-padded: 7 with 2 digits gives "07".
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        out[i] = char16_t(u'0' + value % 10);
    out += digits;
}

QString dateText(const QDate& date)
{
    // The fast path below needs a four-digit year, so the text is always 10 characters.
    if (date.year() < 1000 || date.year() > 9999)
        return vb::Format(date, u"dd/mm/yyyy");
    char16_t text[10];
    char16_t* out = text;
    putDigits(out, date.day(), 2);
    *out++ = u'/';
    putDigits(out, date.month(), 2);
    *out++ = u'/';
    putDigits(out, date.year(), 4);
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QString timeText(int seconds)
{
    // Wraps any value into one day: -1 becomes 86399, "23:59:59".
    seconds = ((seconds % 86400) + 86400) % 86400;
    char16_t text[8];
    char16_t* out = text;
    putDigits(out, seconds / 3600, 2);
    *out++ = u':';
    putDigits(out, seconds / 60 % 60, 2);
    *out++ = u':';
    putDigits(out, seconds % 60, 2);
    return QString(reinterpret_cast<const QChar*>(text), 8);
}

Cell dateTimeCell(const QDate& date, int seconds, Shows shows, double serial)
{
    Cell cell;
    // The number keeps the serial even when the text shows a date.
    cell.number = serial;
    switch (shows) {
    case Shows::Time:
        cell.kind = Cell::Kind::Time;
        cell.text = timeText(seconds);
        break;
    case Shows::Date:
        cell.kind = Cell::Kind::Date;
        cell.text = dateText(date);
        break;
    default:
        cell.kind = Cell::Kind::DateTime;
        // A DateTime at midnight shows the date alone.
        cell.text = seconds ? dateText(date) + u' ' + timeText(seconds) : dateText(date);
        break;
    }
    return cell;
}

}  // namespace

Cell serialCell(double serial, Shows shows, bool date1904)
{
    // Days beyond 31/12/9999 or before the epoch are no date: such a cell shows its number.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466) {
        Cell cell;
        cell.kind = Cell::Kind::Number;
        cell.number = serial;
        cell.text = numberText(serial);
        return cell;
    }
    // Rounded to the nearest second before splitting: serial 1.5 gives 129600 seconds, that is day
    // 1 and 43200 seconds.
    const qint64 total = std::llround(serial * 86400.0);
    const qint64 days = total / 86400;
    const int seconds = int(total % 86400);
    QDate date;
    if (date1904)
        date = QDate(1904, 1, 1).addDays(days);
    else if (days >= 61)
        date = QDate(1899, 12, 30).addDays(days);
    else  // the format's day 60 is a 29 February 1900 that never was
        date = QDate(1899, 12, 31).addDays(days);
    return dateTimeCell(date, seconds, shows, serial);
}

Cell isoDateCell(QStringView iso, bool date1904)
{
    const QString text = iso.trimmed().toString();
    // Tries a full date and time first, then a date alone, then a time alone; any other text stays
    // as text.
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    Shows shows = Shows::DateTime;
    if (!when.isValid()) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        const QTime time = QTime::fromString(text, Qt::ISODateWithMs);
        if (date.isValid()) {
            when = QDateTime(date, QTime(0, 0));
            shows = Shows::Date;
        } else if (time.isValid()) {
            // A time alone is placed on the epoch's day 0.
            when = QDateTime(QDate(date1904 ? 1904 : 1899, date1904 ? 1 : 12, date1904 ? 1 : 30), time);
            shows = Shows::Time;
        } else {
            Cell cell;
            cell.kind = Cell::Kind::Text;
            cell.text = text;
            return cell;
        }
    }
    // Milliseconds are dropped.
    const int seconds = when.time().msecsSinceStartOfDay() / 1000;
    // Serial 0: these cells carry text dates, not serials.
    return dateTimeCell(when.date(), seconds, shows, 0);
}

Cell freexlDateCell(const QString& text, Shows shows)
{
    // The first 10 characters hold the date and the last 8 the time. A Time cell needs only a
    // valid time, a Date cell only a valid date, and any other cell both.
    const QDate date = QDate::fromString(text.left(10), u"yyyy-MM-dd");
    const QTime time = QTime::fromString(text.right(8), u"HH:mm:ss");
    if ((shows != Shows::Time && !date.isValid()) || (shows != Shows::Date && !time.isValid())) {
        Cell cell;
        cell.kind = Cell::Kind::Text;
        cell.text = text;
        return cell;
    }
    // Without a time the seconds are 0, so a DateTime shows the date alone.
    return dateTimeCell(date, time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0, shows, 0);
}

QString numberText(double value) { return vb::CStr(value); }

std::optional<double> parseNumber(QByteArrayView text)
{
    const QByteArrayView bytes = text.trimmed();
    if (bytes.isEmpty())
        return std::nullopt;
    double value = 0;
    const char* begin = bytes.data();
    const char* end = begin + bytes.size();
    // std::from_chars accepts a leading '-' but not '+', so the '+' is stepped over here.
    if (*begin == '+')
        ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole trimmed text must be consumed: "1.5x" gives nullopt.
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

namespace {

bool isEscape(QStringView text, qsizetype i)
{
    // The shape is "_xHHHH_", seven characters, as in "_x000D_".
    if (i + 7 > text.size() || text[i] != u'_' || text[i + 1] != u'x' || text[i + 6] != u'_')
        return false;
    // isxdigit sees only ASCII; other units are passed as 0, which is no hex digit, keeping the
    // argument within the range isxdigit accepts.
    for (qsizetype k = i + 2; k < i + 6; ++k)
        if (!isxdigit(text[k].unicode() < 128 ? int(text[k].unicode()) : 0))
            return false;
    return true;
}

}  // namespace

QString unescapeText(const QString& text)
{
    // Without "_x" no escape can occur, and the text is returned as it is.
    if (!text.contains(u"_x"))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isEscape(text, i)) {
            // Four hex digits become one UTF-16 unit: "_x0041_" gives "A". i += 6 plus the loop's
            // ++i passes all seven characters.
            out += QChar(char16_t(text.mid(i + 2, 4).toUShort(nullptr, 16)));
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

QString escapeForXml(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'&')
            out += "&amp;";
        else if (c == u'<')
            out += "&lt;";
        else if (c == u'>')
            out += "&gt;";
        else if (isEscape(text, i))
            out += "_x005F_";  // a literal "_xHHHH_" stays literal
        else if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0xFFFE
                 || c.unicode() == 0xFFFF)
            continue;  // not a character XML can hold
        else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // A valid surrogate pair is copied whole; a lone surrogate is dropped below.
            out += c;
            out += text[++i];
        } else if (c.isSurrogate())
            continue;
        else
            out += c;
    }
    return out;
}

namespace {

// Whether the text begins with the ASCII characters, compared as code units of any width.
template <typename Char>
bool hasPrefix(std::basic_string_view<Char> text, std::string_view ascii)
{
    if (text.size() < ascii.size())
        return false;
    for (size_t i = 0; i < ascii.size(); ++i)
        if (text[i] != Char(ascii[i]))
            return false;
    return true;
}

template <typename Char>
size_t findAscii(std::basic_string_view<Char> text, std::string_view ascii)
{
    // Jumps between occurrences of the first character; ascii must not be empty, since ascii[0] is
    // read.
    for (size_t i = text.find(Char(ascii[0])); i != text.npos; i = text.find(Char(ascii[0]), i + 1))
        if (hasPrefix(text.substr(i), ascii))
            return i;
    return text.npos;
}

template <typename Char>
bool boundedMarkupOf(std::basic_string_view<Char> data)
{
    using View = std::basic_string_view<Char>;
    const Char* p = data.data();
    const Char* const end = p + data.size();
    const auto rest = [&] { return View(p, size_t(end - p)); };
    const auto startsWith = [&](std::string_view ascii) { return hasPrefix(rest(), ascii); };
    // Past the next occurrence of what, or null when there is none.
    const auto after = [&](std::string_view ascii) -> const Char* {
        const size_t at = findAscii(rest(), ascii);
        return at == View::npos ? nullptr : p + at + ascii.size();
    };
    const auto isSpace = [](Char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    // Each open element's namespace count is kept so that its end tag can take exactly that many
    // out of inScope.
    std::vector<int> declared;  // the namespace declarations of each open element
    int inScope = 0;
    while (p < end) {
        const size_t at = rest().find(Char('<'));
        if (at == View::npos)
            break;
        p += at + 1;
        // Comments, character data, processing instructions and end tags are passed over.
        const Char* skipTo = nullptr;
        bool tag = false;
        if (startsWith("!--")) {
            skipTo = after("-->");
        } else if (startsWith("![CDATA[")) {
            skipTo = after("]]>");
        } else if (startsWith("!")) {
            // Any "<!" other than a comment or CDATA is a declaration, and such markup is refused.
            return false;  // a document type declaration
        } else if (startsWith("?")) {
            skipTo = after("?>");
        } else if (startsWith("/")) {
            // An end tag with no open element recorded changes nothing.
            if (!declared.empty()) {
                inScope -= declared.back();
                declared.pop_back();
            }
            skipTo = after(">");
        } else {
            tag = true;
        }
        if (!tag) {
            if (!skipTo)
                return true;  // unterminated: the reader reports it
            p = skipTo;
            continue;
        }
        // A start tag; quoted values are skipped whole, as they may hold any of "=<>/".
        int attributes = 0, namespaces = 0;
        bool space = false, selfClosing = false;
        for (;;) {
            if (p >= end)
                return true;
            const Char c = *p;
            if (c == '>') {
                // Self-closing when the character just before '>' is '/'.
                selfClosing = p[-1] == '/';
                ++p;
                break;
            }
            if (c == '"' || c == '\'') {
                const size_t close = rest().find(c, 1);
                if (close == View::npos)
                    return true;
                p += close + 1;
                // Cleared after a quoted value, so an xmlns written straight after a quote with no
                // blank between is not counted.
                space = false;
                continue;
            }
            // Each '=' outside quotes is one attribute.
            if (c == '=')
                ++attributes;
            else if (space && !isSpace(c) && startsWith("xmlns") && p + 5 < end
                     && (p[5] == ':' || p[5] == '=' || isSpace(p[5])))
                ++namespaces;
            space = isSpace(c);
            ++p;
        }
        // Limits apply to self-closing tags too, but their declarations never enter the scope.
        if (attributes > maxAttributes || inScope + namespaces > maxNamespaces)
            return false;
        if (selfClosing)
            continue;
        inScope += namespaces;
        declared.push_back(namespaces);
        // Depth counts only elements still open.
        if (int(declared.size()) > maxDepth)
            return false;
    }
    return true;
}

}  // namespace

bool boundedMarkup(const QByteArray& data)
{
    // UTF-16 parts are scanned as such; every other encoding a part may declare keeps "<", ">",
    // "=" and the quotes as single ASCII bytes.
    const bool bomLE = data.startsWith("\xFF\xFE"), bomBE = data.startsWith("\xFE\xFF");
    const bool bareLE = data.size() >= 2 && data[0] == '<' && data[1] == '\0';
    const bool bareBE = data.size() >= 2 && data[0] == '\0' && data[1] == '<';
    // A byte order mark, or '<' paired with a NUL byte, marks UTF-16; anything else is scanned
    // byte by byte.
    if (bomLE || bomBE || bareLE || bareBE) {
        QStringDecoder decode(bomLE || bareLE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        const QString text = decode(data);
        return boundedMarkupOf(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())));
    }
    return boundedMarkupOf(std::string_view(data.constData(), size_t(data.size())));
}

bool next(QXmlStreamReader& xml)
{
    if (xml.atEnd())
        return false;
    const auto token = xml.readNext();
    // Raising an error makes the reader's hasError() true, so callers see the document as failed,
    // not merely ended.
    if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference) {
        xml.raiseError(QStringLiteral("document type declaration"));
        return false;
    }
    // Stops on an invalid token or at the end of the document.
    return token != QXmlStreamReader::Invalid && token != QXmlStreamReader::EndDocument;
}

QString attribute(const QXmlStreamReader& xml, QStringView localName)
{
    // Matches on the local name alone, whatever its namespace. The first match wins, and a missing
    // attribute gives an empty string.
    for (const QXmlStreamAttribute& a : xml.attributes())
        if (a.name() == localName)
            return a.value().toString();
    return {};
}

}  // namespace sheet::detail
