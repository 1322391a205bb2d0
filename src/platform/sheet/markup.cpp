// The reader of the parts that hold the cells: one pass over the bytes, linear in them.

#include "platform/sheet/cells_p.h"

#include <QStringDecoder>

#include <cctype>
#include <cstring>

namespace sheet::detail {

namespace {

// Byte-for-byte equality of two views; sizes are compared first, so memcmp only runs on equal
// lengths and two empty views compare equal.
bool same(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), size_t(a.size())) == 0;
}

// Only the four whitespace bytes XML knows, independent of the locale, unlike std::isspace.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Drops any namespace prefix so element and attribute names match whatever prefix the part uses:
// "x:row" gives "row", and a name without a colon is returned unchanged.
QByteArrayView localPart(QByteArrayView name)
{
    const qsizetype colon = name.lastIndexOf(':');
    return colon < 0 ? name : name.sliced(colon + 1);
}

// The code point as UTF-8; false for one XML does not allow.
bool appendCodePoint(QByteArray& out, char32_t c)
{
    // Rejects C0 controls other than tab, LF and CR, surrogate halves, the two noncharacters FFFE
    // and FFFF, and anything above the Unicode range; so "&#1;" fails while "&#9;" passes.
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE
        || c == 0xFFFF || c > 0x10FFFF)
        return false;
    // The UTF-8 bytes come from a one-character QString; for example 0xE9 appends the two bytes C3
    // A9.
    out += QString::fromUcs4(&c, 1).toUtf8();
    return true;
}

}  // namespace

// Rewrites the buffer in place as UTF-8, or returns false when its encoding cannot be decoded,
// which leaves the buffer untouched. Later reading relies on every part being UTF-8.
bool cellMarkupAsUtf8(QByteArray* data)
{
    const bool bomLE = data->startsWith("\xFF\xFE"), bomBE = data->startsWith("\xFE\xFF");
    // Without a byte order mark, UTF-16 is recognised by the opening '<' paired with a zero byte;
    // little-endian puts the zero second.
    const bool bareLE = data->size() >= 2 && data->at(0) == '<' && data->at(1) == '\0';
    const bool bareBE = data->size() >= 2 && data->at(0) == '\0' && data->at(1) == '<';
    if (bomLE || bomBE || bareLE || bareBE) {
        QStringDecoder decode(bomLE || bareLE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        const QString text = decode(*data);
        if (decode.hasError())
            return false;
        *data = text.toUtf8();
        return true;
    }
    // The UTF-8 byte order mark is removed so that the declaration check below sees "<?xml" at
    // offset 0.
    if (data->startsWith("\xEF\xBB\xBF"))
        data->remove(0, 3);
    // Another encoding named by the declaration is read as that encoding.
    if (!data->startsWith("<?xml"))
        return true;
    // When "?>" is missing, the declaration is taken as empty, no encoding is found and the data
    // is kept as it is.
    const qsizetype close = data->indexOf("?>");
    const QByteArray declaration = data->left(close < 0 ? 0 : close);
    qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return true;
    // Steps past the 8 letters of "encoding" and then over spaces and '='; in `encoding =
    // "windows-1252"` this stops on the opening quote.
    at += 8;
    while (at < declaration.size() && (isSpace(declaration[at]) || declaration[at] == '='))
        ++at;
    // end is the matching closing quote; an unquoted or unterminated name makes the part
    // unreadable.
    const qsizetype end = at < declaration.size() ? declaration.indexOf(declaration[at], at + 1) : -1;
    if (end < 0 || (declaration[at] != '"' && declaration[at] != '\''))
        return false;
    // Lowercased so that "UTF-8" and "utf-8" both skip conversion.
    const QByteArray name = declaration.mid(at + 1, end - at - 1).toLower();
    if (name == "utf-8" || name == "utf8")
        return true;
    // Any other name goes to QStringDecoder; a name it does not know leaves it invalid and the
    // part is refused. The declaration still names the old encoding afterwards, but next() skips
    // processing instructions without reading them.
    QStringDecoder decode(name.constData());
    if (!decode.isValid())
        return false;
    const QString text = decode(*data);
    if (decode.hasError())
        return false;
    *data = text.toUtf8();
    return true;
}

// Keeps raw pointers into the view, so the bytes must outlive the reader; m_p is the cursor that
// only moves forward.
CellMarkup::CellMarkup(QByteArrayView data)
    : m_begin(data.data()), m_p(data.data()), m_end(data.data() + data.size())
{
    m_open.reserve(16);
}

// The error is sticky: once set, next() returns false on every later call, so callers can check
// hasError once after their loop.
bool CellMarkup::fail()
{
    m_error = true;
    m_token = None;
    return false;
}

// Returns a pointer to the first occurrence of what at or after from, or nullptr when there is
// none before m_end.
const char* CellMarkup::find(const char* from, const char* what) const
{
    const QByteArrayView rest(from, m_end - from);
    const qsizetype at = rest.indexOf(QByteArrayView(what));
    return at < 0 ? nullptr : from + at;
}

// Pull reader: each call leaves one token (Start, End or Text) with its name or text in members,
// and returns false at the end of input or on error.
bool CellMarkup::next()
{
    if (m_error)
        return false;
    // A self-closing tag was delivered as Start; its End is delivered here without reading
    // further.
    if (m_pendingEnd) {
        m_pendingEnd = false;
        m_token = End;
        return true;
    }
    for (;;) {
        // Running out of bytes is a normal finish only after a root element was seen and closed;
        // an empty or truncated part is an error.
        if (m_p >= m_end) {
            m_token = None;
            return m_open.empty() && m_rootSeen ? false : fail();
        }
        // Text runs up to the next '<' and is kept raw; entities and line ends are resolved later
        // by appendText.
        if (*m_p != '<') {
            const void* lt = std::memchr(m_p, '<', size_t(m_end - m_p));
            const char* stop = lt ? static_cast<const char*>(lt) : m_end;
            m_text = QByteArrayView(m_p, stop - m_p);
            m_cdata = false;
            m_p = stop;
            // Outside the root element only whitespace may appear, and it is skipped.
            if (m_open.empty()) {
                for (const char c : m_text)
                    if (!isSpace(c))
                        return fail();  // text outside the document's element
                continue;
            }
            m_token = Text;
            return true;
        }
        const QByteArrayView rest(m_p, m_end - m_p);
        const char second = rest.size() > 1 ? rest[1] : '\0';
        // After '<', anything other than '!', '?' or '/' is treated as a start tag.
        if (second != '!' && second != '?' && second != '/')
            return startTag();
        if (second == '/')
            return endTag();
        if (rest.startsWith("<!--")) {
            const char* close = find(m_p + 4, "-->");
            if (!close)
                return fail();
            m_p = close + 3;
            continue;
        }
        // CDATA is accepted only inside an element; its bytes are handed over verbatim, with
        // m_cdata telling appendText not to resolve entities.
        if (rest.startsWith("<![CDATA[")) {
            const char* close = find(m_p + 9, "]]>");
            if (!close || m_open.empty())
                return fail();
            m_text = QByteArrayView(m_p + 9, close - (m_p + 9));
            m_cdata = true;
            m_p = close + 3;
            m_token = Text;
            return true;
        }
        if (rest.startsWith("<!"))
            return fail();  // a document type declaration: no entity of the file is ever expanded
        // a processing instruction
        const char* close = find(m_p + 2, "?>");
        // Processing instructions, the XML declaration included, are skipped wherever they appear.
        if (!close)
            return fail();
        m_p = close + 2;
    }
}

bool CellMarkup::endTag()
{
    // The closing name must equal the innermost open name byte for byte, prefix included; any
    // mismatch, or a close with nothing open, fails.
    const char* q = m_p + 2;
    const char* nameStart = q;
    while (q < m_end && *q != '>' && !isSpace(*q))
        ++q;
    const QByteArrayView name(nameStart, q - nameStart);
    while (q < m_end && isSpace(*q))
        ++q;
    if (q >= m_end || *q != '>' || m_open.empty() || !same(m_open.back().name, name))
        return fail();
    // Releases the namespace declarations counted for the element being closed.
    m_inScope -= m_open.back().namespaces;
    m_open.pop_back();
    m_p = q + 1;
    m_name = localPart(name);
    m_token = End;
    return true;
}

// Parses the name and every attribute up to '>' or "/>". The attributes overwrite the fixed array
// of the previous tag, so attribute() only applies to the latest Start.
bool CellMarkup::startTag()
{
    const char* q = m_p + 1;
    const char* nameStart = q;
    while (q < m_end && *q != '>' && *q != '/' && !isSpace(*q))
        ++q;
    const QByteArrayView name(nameStart, q - nameStart);
    // A second root element after the first has closed fails.
    if (name.isEmpty() || (m_open.empty() && m_rootSeen))
        return fail();
    m_attributeCount = 0;
    int namespaces = 0;
    for (;;) {
        while (q < m_end && isSpace(*q))
            ++q;
        if (q >= m_end)
            return fail();
        if (*q == '>') {
            ++q;
            break;
        }
        // A self-closing element is never pushed; m_pendingEnd makes the next call report its End.
        if (*q == '/') {
            if (q + 1 >= m_end || q[1] != '>')
                return fail();
            q += 2;
            m_pendingEnd = true;
            break;
        }
        const char* attributeStart = q;
        while (q < m_end && *q != '=' && *q != '>' && *q != '/' && !isSpace(*q))
            ++q;
        const QByteArrayView attributeName(attributeStart, q - attributeStart);
        while (q < m_end && isSpace(*q))
            ++q;
        // Every attribute needs '=' and a quoted value; bare attribute names fail.
        if (attributeName.isEmpty() || q >= m_end || *q != '=')
            return fail();
        ++q;
        while (q < m_end && isSpace(*q))
            ++q;
        if (q >= m_end || (*q != '"' && *q != '\''))
            return fail();
        // The value ends at the next byte equal to its opening quote, so either quote kind may
        // appear inside the other.
        const void* close = std::memchr(q + 1, *q, size_t(m_end - q - 1));
        if (!close)
            return fail();
        const QByteArrayView value(q + 1, static_cast<const char*>(close) - (q + 1));
        if (value.contains('<') || m_attributeCount == maxAttributes)
            return fail();
        // The value is stored raw; attribute() decodes it on demand.
        m_attributes[size_t(m_attributeCount++)] = {localPart(attributeName), value};
        // Namespace declarations are counted so that those in scope across all open elements stay
        // within maxNamespaces.
        if (attributeName == "xmlns" || attributeName.startsWith("xmlns:"))
            ++namespaces;
        q = static_cast<const char*>(close) + 1;
    }
    if (m_inScope + namespaces > maxNamespaces)
        return fail();
    if (!m_pendingEnd) {
        // Nesting is bounded by maxDepth.
        if (int(m_open.size()) >= maxDepth)
            return fail();
        m_open.push_back({name, namespaces});
        m_inScope += namespaces;
    }
    m_rootSeen = true;
    m_p = q;
    m_name = localPart(name);
    m_token = Start;
    return true;
}

bool CellMarkup::appendText(QByteArray& out, QByteArrayView raw, bool cdata)
{
    // Line ends as XML reads them: a CR LF or a lone CR written in the part is one LF (a CR
    // written as a character reference stays).
    QByteArray lines;
    // The bytes are copied only when a CR is present: "a\r\nb\rc" becomes "a\nb\nc".
    if (raw.contains('\r')) {
        lines = raw.toByteArray().replace("\r\n", "\n").replace('\r', '\n');
        raw = lines;
    }
    // CDATA, and text without '&', is appended as it is.
    if (cdata || !raw.contains('&')) {
        out += raw;
        return true;
    }
    for (qsizetype i = 0; i < raw.size();) {
        const qsizetype amp = raw.indexOf('&', i);
        if (amp < 0) {
            out += raw.sliced(i);
            break;
        }
        out += raw.sliced(i, amp - i);
        // A '&' without a later ';' fails the reader.
        const qsizetype semicolon = raw.indexOf(';', amp);
        if (semicolon < 0)
            return fail();
        const QByteArrayView entity = raw.sliced(amp + 1, semicolon - amp - 1);
        if (entity == "lt")
            out += '<';
        else if (entity == "gt")
            out += '>';
        else if (entity == "amp")
            out += '&';
        else if (entity == "quot")
            out += '"';
        else if (entity == "apos")
            out += '\'';
        else if (entity.startsWith('#') && entity.size() > 1 && entity.size() <= 9) {
            // The size limit of 9 bounds the digits: "#x10FFFF" has 8 characters. "&#65;" and
            // "&#x41;" both append 'A', while an uppercase "&#X41;" fails because "X41" is not a
            // number.
            const bool hex = entity[1] == 'x';
            const QByteArrayView digits = entity.sliced(hex ? 2 : 1);
            bool ok = false;
            const uint code = digits.toUInt(&ok, hex ? 16 : 10);
            // The check on the first digit rejects a leading sign or space before the number.
            if (!ok || digits.isEmpty() || !std::isxdigit(uchar(digits[0])) || !appendCodePoint(out, code))
                return fail();
        } else {
            return fail();  // no other entity is known without a document type declaration
        }
        i = semicolon + 1;
    }
    return true;
}

// Linear search by local name over the latest start tag's attributes. A plain value is returned as
// a view into the document; one containing '&' is decoded into scratch and is valid until scratch
// changes. A missing attribute gives a null view.
QByteArrayView CellMarkup::attribute(QByteArrayView localName, QByteArray& scratch)
{
    for (int i = 0; i < m_attributeCount; ++i) {
        const Attribute& a = m_attributes[size_t(i)];
        if (!same(a.name, localName))
            continue;
        if (!a.value.contains('&'))
            return a.value;
        scratch.clear();
        appendText(scratch, a.value, false);
        return scratch;
    }
    return {};
}

// Called right after a Start; consumes tokens up to and including the matching End. Only text
// directly inside the element counts, and text of nested children is dropped.
QByteArrayView CellMarkup::elementText(QByteArray& scratch)
{
    // The usual element holds one run of plain text, read where it lies.
    QByteArrayView only;
    int runs = 0;
    int depth = 1;
    while (depth > 0 && next()) {
        if (m_token == Start) {
            ++depth;
        } else if (m_token == End) {
            --depth;
        } else if (depth == 1) {
            // A first plain run is returned as a view into the document with no copy; anything
            // else is assembled in scratch.
            if (runs == 0 && !m_cdata && !m_text.contains('&') && !m_text.contains('\r')) {
                only = m_text;
            } else {
                // When a second run arrives after a plain first one, the first is copied into
                // scratch before appending: "<v>1<!--x-->2</v>" gives "12".
                if (runs == 1 && !only.isNull()) {
                    scratch.clear();
                    scratch += only;
                    only = {};
                } else if (runs == 0) {
                    scratch.clear();
                }
                appendText(scratch, m_text, m_cdata);
            }
            ++runs;
        }
    }
    // An element without text gives a non-null empty view, unlike the null view attribute()
    // returns for a missing attribute.
    if (runs == 0)
        return QByteArrayView("");
    return only.isNull() ? QByteArrayView(scratch) : only;
}

// Consumes up to the End of the current element and keeps the text of every <t> at any depth
// unless it lies inside <rPh>: "<r><t>A</t></r><rPh><t>x</t></rPh>" yields "A".
QString CellMarkup::runText()
{
    QByteArray text;
    int depth = 1, phonetic = 0, inText = 0;
    while (depth > 0 && next()) {
        if (m_token == Start) {
            ++depth;
            if (m_name == "rPh")
                ++phonetic;
            else if (m_name == "t")
                ++inText;
        } else if (m_token == End) {
            --depth;
            if (m_name == "rPh")
                --phonetic;
            else if (m_name == "t")
                --inText;
        } else if (inText > 0 && phonetic == 0) {
            appendText(text, m_text, m_cdata);
        }
    }
    return unescapeText(toText(text));
}

// Decodes UTF-8 to a QString. A control character other than tab, LF or CR, or invalid UTF-8, sets
// the reader's sticky error and returns an empty string.
QString CellMarkup::toText(QByteArrayView utf8)
{
    bool ascii = true;
    for (const char c : utf8) {
        const uchar u = uchar(c);
        if (u >= 0x80) {
            ascii = false;
        } else if (u < 0x20 && u != '\t' && u != '\n' && u != '\r') {
            fail();  // a character XML does not allow
            return {};
        }
    }
    // Pure ASCII takes the Latin-1 path, which gives the same characters without a decoder.
    if (ascii)
        return QString::fromLatin1(utf8);
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decode(utf8);
    if (decode.hasError()) {
        fail();
        return {};
    }
    return text;
}

}  // namespace sheet::detail
