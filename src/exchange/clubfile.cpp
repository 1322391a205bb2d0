#include "exchange/clubfile.h"

#include "platform/sys/codepage.h"

#include <algorithm>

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

// The last column of the fields of line 2 and of a pigeon line; column 85 of line 2 is no field.
constexpr int kHeaderEnd = 128;
constexpr int kUnreadHeaderColumn = 85;
int pigeonLineEnd(ClubLayout layout)
{
    return layout == ClubLayout::Long ? 46 : 45;
}

// The first control character among the field columns of a line.
std::optional<ControlCharacter> controlIn(const QString& line, int lineNumber, int lastColumn, int skipped = 0)
{
    const qsizetype end = std::min<qsizetype>(line.size(), lastColumn);
    for (qsizetype i = 0; i < end; ++i) {
        const char16_t c = line.at(i).unicode();
        if ((c < 0x20 || c == 0x7f) && int(i) + 1 != skipped)
            return ControlCharacter{lineNumber, int(i) + 1, int(c)};
    }
    return std::nullopt;
}

ClubLine pigeonLine(const QString& line, ClubLayout layout)
{
    // The short layout's race code is one character narrower, and everything after it moves.
    const int codeWidth = layout == ClubLayout::Long ? 5 : 4;
    const int s = codeWidth - 5;
    ClubLine p;
    p.codigo = trimmed(line, 1, codeWidth);
    p.socio = trimmed(line, 6 + s, 5);
    p.anilla = trimmed(line, 11 + s, 10);
    p.comprobacion = trimmed(line, 21 + s, 8);
    p.dia = trimmed(line, 29 + s, 2);
    p.desviacion = trimmed(line, 31 + s, 4);
    p.enviadas = trimmed(line, 35 + s, 3);
    p.pais = trimmed(line, 38 + s, 3);
    p.puesto = trimmed(line, 41 + s, 3);
    p.clasificada = trimmed(line, 44 + s, 1);
    p.orden = trimmed(line, 45 + s, 2);
    return p;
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

ClubFile readClubFile(const QByteArray& bytes)
{
    const QStringList lines = clubTextLines(bytes);
    ClubFile file;
    file.utf16 = bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")
                 || (bytes.size() >= 2 && (bytes[0] == 0) != (bytes[1] == 0));
    file.lineCount = int(lines.size());
    const QString first = lines.value(0);
    file.layout = first.size() >= 5 && first.at(4).toUpper() == u'G' ? ClubLayout::Long : ClubLayout::Short;
    file.header = header(lines.value(1));
    file.control = controlIn(lines.value(1), 2, kHeaderEnd, kUnreadHeaderColumn);
    for (qsizetype i = 3; i < lines.size(); ++i) {
        file.lines.push_back(pigeonLine(lines.at(i), file.layout));
        if (!file.control)
            file.control = controlIn(lines.at(i), int(i) + 1, pigeonLineEnd(file.layout));
    }
    return file;
}

}  // namespace exchange
