#include "exchange/clubfile.h"

#include "platform/sys/codepage.h"

#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace exchange {

namespace {

// Characters first..first+width-1 (1-based) of a line; fewer, or none, when the line is short.
QString cut(const QString& line, int first, int width)
{
    return line.mid(first - 1, width);
}

QString trimmed(const QString& line, int first, int width)
{
    // Only spaces are trimmed, as the club programs pad their fields with them.
    QString field = cut(line, first, width);
    qsizetype start = 0;
    qsizetype end = field.size();
    while (start < end && field.at(start) == u' ')
        ++start;
    while (end > start && field.at(end - 1) == u' ')
        --end;
    return field.mid(start, end - start);
}

ClubHeader header(const QString& line)
{
    ClubHeader h;
    h.codigo = trimmed(line, 1, 5);
    h.suelta = trimmed(line, 6, 30);
    h.fsuelta = trimmed(line, 36, 10);
    h.dias = trimmed(line, 46, 2);
    h.ordenada = cut(line, 48, 10);
    h.abcisa = cut(line, 58, 10);
    h.hsuelta = trimmed(line, 68, 5);
    h.huso = trimmed(line, 73, 2);
    h.amanecer = trimmed(line, 75, 5);
    h.atardecer = trimmed(line, 80, 5);
    h.club = trimmed(line, 86, 4);
    h.tcesta = trimmed(line, 90, 5);
    h.rmarcha = trimmed(line, 95, 5);
    h.feder = trimmed(line, 100, 4);
    h.provincia = trimmed(line, 104, 25);
    return h;
}

// The last column of the fields of line 2; column 85 of line 2 is no field.
constexpr int kHeaderEnd = 128;
constexpr int kUnreadHeaderColumn = 85;

// The first control character among the field columns of a line.
std::optional<ControlCharacter> controlIn(const QString& line, int lineNumber, int lastColumn, int skipped = 0)
{
    const qsizetype end = std::min<qsizetype>(line.size(), lastColumn);
    for (qsizetype i = 0; i < end; ++i) {
        const char16_t c = line.at(i).unicode();
        if ((c < 0x20 || (c >= 0x7f && c < 0xa0)) && int(i) + 1 != skipped)
            return ControlCharacter{lineNumber, int(i) + 1, int(c)};
    }
    return std::nullopt;
}

// The fields of a pigeon line in the long layout. The short layout's race code is one character
// narrower, and every later field stands one column further left. A result needs the fields up
// to the arrival; those after it may be left out of a short line.
struct PigeonField {
    QString ClubLine::*member;
    int first;
    int width;
    const char16_t* name;
    bool needed;
};
constexpr PigeonField kPigeonFields[] = {
    {&ClubLine::codigo, 1, 5, u"código del concurso", true},
    {&ClubLine::socio, 6, 5, u"licencia", true},
    {&ClubLine::anilla, 11, 10, u"anilla", true},
    {&ClubLine::comprobacion, 21, 8, u"hora de llegada", true},
    {&ClubLine::dia, 29, 2, u"día de llegada", false},
    {&ClubLine::desviacion, 31, 4, u"desviación", false},
    {&ClubLine::enviadas, 35, 3, u"palomas enviadas", false},
    {&ClubLine::pais, 38, 3, u"país", false},
    {&ClubLine::puesto, 41, 3, u"puesto en el club", false},
    {&ClubLine::clasificada, 44, 1, u"clasificada", false},
    {&ClubLine::orden, 45, 2, u"orden en el palomar", false},
};

// A field's first and last column in a layout.
std::pair<int, int> columns(const PigeonField& f, ClubLayout layout)
{
    const int s = layout == ClubLayout::Long ? 0 : -1;
    return f.first == 1 ? std::pair(1, f.width + s) : std::pair(f.first + s, f.first + s + f.width - 1);
}

ClubLine pigeonLine(const QString& line, ClubLayout layout)
{
    ClubLine p;
    for (const PigeonField& f : kPigeonFields) {
        const auto [first, last] = columns(f, layout);
        p.*f.member = trimmed(line, first, last - first + 1);
    }
    return p;
}

// The field a pigeon line stops inside, when it stops before the end of a field a result needs;
// a line that stops among the later fields is a short line. Blanks alone carry no field, but
// where the file stops: there the rest of the line is lost.
std::optional<CutLine> cutIn(int lineNumber, const QString& line, ClubLayout layout, bool fileEnd)
{
    const bool blank = std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c == u' '; });
    if (fileEnd ? line.isEmpty() : blank)
        return std::nullopt;
    const int length = int(line.size());
    for (const PigeonField& f : kPigeonFields) {
        const auto [first, last] = columns(f, layout);
        if (!f.needed)
            break;
        if (length < last)
            return CutLine{lineNumber, length, QString::fromUtf16(f.name), first, last, fileEnd};
    }
    return std::nullopt;
}

bool beyondAscii(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
}

bool wellFormedUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(decoder.decode(bytes));
    return !decoder.hasError();
}

}  // namespace

QStringList clubTextLines(const QByteArray& bytes)
{
    QStringList lines;
    QString line;
    bool open = false;  // characters read since the last line end
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\r') {
            lines << line;
            line.clear();
            open = false;
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            continue;
        }
        line += sys::fromWindows1252(byte);
        open = true;
    }
    if (open)
        lines << line;
    return lines;
}

ClubFile readClubFile(const QByteArray& whole)
{
    ClubFile file;
    file.utf16 = whole.startsWith("\xff\xfe") || whole.startsWith("\xfe\xff")
                 || (whole.size() >= 2 && (whole[0] == 0) != (whole[1] == 0));
    // An editor's UTF-8 mark before text that is plain ASCII otherwise changes nothing of it.
    const QByteArray mark = "\xef\xbb\xbf";
    const QByteArray bytes = whole.startsWith(mark) ? whole.mid(mark.size()) : whole;
    // The accents of a single-byte file hardly ever all form UTF-8 sequences.
    file.utf8 = beyondAscii(bytes) && (bytes.size() < whole.size() || wellFormedUtf8(bytes));
    const QStringList lines = clubTextLines(bytes);
    file.lineCount = int(lines.size());
    const QString first = lines.value(0);
    file.layout = first.size() >= 5 && first.at(4).toUpper() == u'G' ? ClubLayout::Long : ClubLayout::Short;
    file.header = header(lines.value(1));
    file.control = controlIn(lines.value(1), 2, kHeaderEnd, kUnreadHeaderColumn);
    const int lineEnd = columns(std::end(kPigeonFields)[-1], file.layout).second;
    const bool ended = bytes.endsWith('\r') || bytes.endsWith("\r\n");
    for (qsizetype i = 3; i < lines.size(); ++i) {
        file.lines.push_back(pigeonLine(lines.at(i), file.layout));
        if (!file.control)
            file.control = controlIn(lines.at(i), int(i) + 1, lineEnd);
        if (!file.cut)
            file.cut = cutIn(int(i) + 1, lines.at(i), file.layout, !ended && i + 1 == lines.size());
    }
    for (qsizetype i = 0; i < lines.size() && !file.loneLineFeed; ++i)
        if (lines.at(i).contains(u'\n'))
            file.loneLineFeed = int(i) + 1;
    return file;
}

}  // namespace exchange
