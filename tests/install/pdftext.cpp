/*
 * Reads the text back out of a PDF the program printed, using regular expressions over the raw
 * bytes. readObjects splits the file into numbered objects and inflates their Flate streams.
 * pdfLines then builds one glyph-to-text map per font resource name from the ToUnicode streams
 * that unicodeMap parses, and takes the page order from the page tree's Kids. It walks each page's
 * content stream: Tf picks the font, the first Td places a text object, hex Tj strings become
 * text, and ET files the piece under its rounded baseline. Each page's lines come out top to
 * bottom, with the pieces of a line left to right.
 */
#include "pdftext.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace {

// One numbered object: the bytes after its "n 0 obj" header up to "stream", or up to "endobj" when
// it has no stream.
struct PdfObject {
    QByteArray dictionary;
    QByteArray stream;  // inflated when it was compressed
};

// Finds the integer that follows "number 0 obj", which is what an indirect /Length points to;
// gives nullopt when there is no such object.
std::optional<qsizetype> indirectLength(const QByteArray& file, int number)
{
    const QRegularExpression object(QStringLiteral("(?:^|\\s)%1 0 obj\\s+(\\d+)").arg(number));
    const auto match = object.match(QString::fromLatin1(file));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLongLong();
}

// Every "n 0 obj": its dictionary and its stream. A stream is cut by its /Length, so that the
// bytes of an embedded font never pass for the words that end it.
QHash<int, PdfObject> readObjects(const QByteArray& file)
{
    QHash<int, PdfObject> objects;
    // Only generation-0 headers at the start of the file or right after a line break count as
    // object starts.
    static const QRegularExpression start(QStringLiteral("(?:^|[\\r\\n])(\\d+) 0 obj"));
    // The lookahead keeps "/Length 12 0 R" from being read as a direct length of 12; that form is
    // left to the indirect pattern.
    static const QRegularExpression direct(QStringLiteral("/Length (\\d+)(?!\\d| \\d+ R)"));
    static const QRegularExpression indirect(QStringLiteral("/Length (\\d+) 0 R"));
    const QString latin = QString::fromLatin1(file);
    for (auto it = start.globalMatch(latin); it.hasNext();) {
        const auto match = it.next();
        const qsizetype from = match.capturedEnd();
        // Both searches start at the header. When "stream" is missing or lies past this object's
        // endobj, the object has no stream.
        const qsizetype end = file.indexOf("endobj", from);
        const qsizetype streamAt = file.indexOf("stream", from);
        PdfObject object;
        if (streamAt < 0 || (end >= 0 && streamAt > end)) {
            object.dictionary = file.mid(from, end - from);
        } else {
            object.dictionary = file.mid(from, streamAt - from);
            // Skips the 6 bytes of the "stream" keyword and then the single line break after it,
            // which may be CRLF or LF.
            qsizetype data = streamAt + 6;
            if (file.mid(data, 2) == "\r\n")
                data += 2;
            else if (file.at(data) == '\n')
                data += 1;
            const QString dictionary = QString::fromLatin1(object.dictionary);
            std::optional<qsizetype> length;
            if (const auto d = direct.match(dictionary); d.hasMatch())
                length = d.captured(1).toLongLong();
            else if (const auto i = indirect.match(dictionary); i.hasMatch())
                length = indirectLength(file, i.captured(1).toInt());
            // With no usable /Length, the stream runs up to the next "endstream".
            if (!length)
                length = file.indexOf("endstream", data) - data;
            object.stream = file.mid(data, *length);
            if (object.dictionary.contains("/FlateDecode")) {
                // qUncompress takes the zlib data after the size it expects (a guess: it grows).
                QByteArray sized(4, '\0');
                // Prepends a 4-byte big-endian size, as qUncompress expects. For 1000 compressed
                // bytes the guess is 1000 * 8 + 1024 = 9024.
                const quint32 guess = quint32(object.stream.size()) * 8 + 1024;
                for (int b = 0; b < 4; ++b)
                    sized[b] = char((guess >> (24 - 8 * b)) & 0xff);
                object.stream = qUncompress(sized + object.stream);
            }
        }
        objects.insert(match.captured(1).toInt(), object);
    }
    return objects;
}

// Gives the object number in "/key n 0 R", or -1. objects.value(-1) is an empty PdfObject, so a
// missing reference leads to empty text rather than a failure.
int reference(const QByteArray& dictionary, const char* key)
{
    const QRegularExpression ref(QStringLiteral("/%1\\s+(\\d+) 0 R").arg(QLatin1String(key)));
    const auto match = ref.match(QString::fromLatin1(dictionary));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// A font's ToUnicode map: glyph code to text.
QHash<uint, QString> unicodeMap(const QByteArray& cmap)
{
    QHash<uint, QString> map;
    // Decodes hex four digits at a time into UTF-16 units: "00410042" gives "AB". A trailing group
    // shorter than four digits is dropped.
    const auto text = [](const QString& hex) {
        QString out;
        for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
            out += QChar(char16_t(hex.mid(i, 4).toUInt(nullptr, 16)));
        return out;
    };
    const QString source = QString::fromLatin1(cmap);
    static const QRegularExpression chars(QStringLiteral("beginbfchar(.*?)endbfchar"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression pair(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
    // Each bfchar pair maps one source code to its destination text.
    for (auto block = chars.globalMatch(source); block.hasNext();)
        for (auto p = pair.globalMatch(block.next().captured(1)); p.hasNext();) {
            const auto m = p.next();
            map.insert(m.captured(1).toUInt(nullptr, 16), text(m.captured(2)));
        }
    static const QRegularExpression ranges(QStringLiteral("beginbfrange(.*?)endbfrange"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression range(
        QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(?:<([0-9A-Fa-f]+)>|\\[([^\\]]*)\\])"));
    static const QRegularExpression item(QStringLiteral("<([0-9A-Fa-f]+)>"));
    for (auto block = ranges.globalMatch(source); block.hasNext();)
        for (auto r = range.globalMatch(block.next().captured(1)); r.hasNext();) {
            const auto m = r.next();
            const uint low = m.captured(1).toUInt(nullptr, 16);
            const uint high = m.captured(2).toUInt(nullptr, 16);
            // A range with one destination maps consecutive codes to consecutive characters:
            // <0003> <0005> <0041> gives 3→A, 4→B, 5→C.
            if (!m.captured(3).isEmpty()) {
                const uint first = m.captured(3).toUInt(nullptr, 16);
                for (uint code = low; code <= high; ++code)
                    map.insert(code, QString(QChar(char16_t(first + code - low))));
            } else {
                // The array form gives each code the next item, and stops at high or when the
                // items run out.
                uint code = low;
                for (auto i = item.globalMatch(m.captured(4)); i.hasNext() && code <= high; ++code)
                    map.insert(code, text(i.next().captured(1)));
            }
        }
    return map;
}

}  // namespace

QStringList pdfLines(const QByteArray& file)
{
    const QHash<int, PdfObject> objects = readObjects(file);
    // Font resource names ("/F7") are the document's own: one map for every page.
    QHash<QString, QHash<uint, QString>> fonts;
    // Scans every dictionary that holds /Font but is not itself a font, which is where the
    // resource entries sit. Each "/Fn m 0 R" is followed to the font object's ToUnicode stream,
    // and a later entry with the same name replaces the earlier one.
    static const QRegularExpression fontEntry(QStringLiteral("/(F\\d+) (\\d+) 0 R"));
    for (const PdfObject& object : objects) {
        const qsizetype at = object.dictionary.indexOf("/Font");
        if (at < 0 || object.dictionary.contains("/Type /Font"))
            continue;
        for (auto e = fontEntry.globalMatch(QString::fromLatin1(object.dictionary.mid(at))); e.hasNext();) {
            const auto m = e.next();
            const int toUnicode = reference(objects.value(m.captured(2).toInt()).dictionary, "ToUnicode");
            fonts.insert(m.captured(1), unicodeMap(objects.value(toUnicode).stream));
        }
    }
    // The pages in their order, from the page tree's kids.
    QList<int> pages;
    for (const PdfObject& object : objects)
        if (object.dictionary.contains("/Type /Pages")) {
            static const QRegularExpression kid(QStringLiteral("(\\d+) 0 R"));
            // Kid references are read from /Kids up to the first ']', in the order they are
            // written.
            const QByteArray kids = object.dictionary.mid(object.dictionary.indexOf("/Kids"));
            for (auto k = kid.globalMatch(QString::fromLatin1(kids.left(kids.indexOf(']')))); k.hasNext();)
                pages << k.next().captured(1).toInt();
        }

    QStringList lines;
    // The alternatives are, in turn: font selection, a move, a hex string shown, and the start or
    // end of a text object.
    static const QRegularExpression token(
        QStringLiteral("/(F\\d+) [\\d.]+ Tf|(-?[\\d.]+) (-?[\\d.]+) Td|<([0-9A-Fa-f]*)> Tj|\\bBT\\b|\\bET\\b"));
    for (int page : pages) {
        // Each text object is a piece placed at its first move; pieces on one baseline make a line.
        QMap<double, QMap<double, QString>> rows;
        QHash<uint, QString> font;
        QString piece;
        double x = 0, y = 0;
        bool placed = false;
        const QString content =
            QString::fromLatin1(objects.value(reference(objects.value(page).dictionary, "Contents")).stream);
        for (auto t = token.globalMatch(content); t.hasNext();) {
            const auto m = t.next();
            const QString whole = m.captured(0);
            if (!m.captured(1).isEmpty()) {
                font = fonts.value(m.captured(1));
            } else if (!m.captured(2).isEmpty()) {
                // Only the first move inside a text object places the piece; later moves are
                // ignored. y is negated so that pieces higher on the page sort first in the
                // ascending map.
                if (!placed) {
                    x = m.captured(2).toDouble();
                    y = -m.captured(3).toDouble();
                    placed = true;
                }
            } else if (whole.endsWith(u"Tj")) {
                const QString hex = m.captured(4);
                // Looks up each four-digit code in the current font; a code the map lacks adds
                // nothing to the piece.
                for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
                    piece += font.value(hex.mid(i, 4).toUInt(nullptr, 16));
            } else if (whole == u"BT") {
                // BT opens a new piece, so text from the previous object cannot carry over.
                piece.clear();
                placed = false;
            } else if (!piece.isEmpty()) {
                rows[std::round(y)][x] = piece.replace(u'\t', u' ');
            }
        }
        // The pieces of one baseline, already in x order, are joined with single spaces.
        for (const auto& row : std::as_const(rows))
            lines << QStringList(row.values()).join(u' ');
    }
    return lines;
}
