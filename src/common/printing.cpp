/*
 * Shared helpers for the printed listings. linesPerPage and pageLimit turn the configured text
 * into a limit in twips. saltopag uses that limit to start a new page and print pageHeader's
 * header, counting pages in a PageBreak that each listing keeps. field, columnPieces and rowLines
 * lay out fixed-width columns, and printRow prints a row's lines before testing the break once, so
 * a row stays on one page.
 */
#include "common/printing.h"

#include "platform/print/printer.h"
#include "platform/vb/vb.h"

#include <QRegularExpression>

#include <algorithm>

namespace common {

namespace {

// Whether the lenient reading of the text finds a number at its start.
bool readsDigit(const QString& text)
{
    // Blanks are removed wherever they stand, then one sign and one leading point are dropped. " -
    // .5" leaves "5" and reads a digit; "-" leaves nothing and does not.
    QString t = text;
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    if (t.startsWith(u'+') || t.startsWith(u'-'))
        t.remove(0, 1);
    if (t.startsWith(u'.'))
        t.remove(0, 1);
    return !t.isEmpty() && t.front().isDigit();
}

}  // namespace

int linesPerPage(const QString& salto)
{
    const QString t = salto.trimmed();
    if (!readsDigit(t))
        return 66;
    // More lines than a page limit can count means no break at all, however many more.
    constexpr double most = kMostLinesPerPage;
    // When the text starts with a digit but tryVal gives no value, the sign alone picks
    // ±kMostLinesPerPage.
    const double lines = vb::tryVal(t).value_or(t.startsWith(u'-') ? -most : most);
    // The clamp keeps kLineTwips times the result within an int: "9999999999" gives 9942053 lines,
    // which is 2147483448 twips.
    return *vb::integerPart<int>(std::clamp(lines, -most, most));
}

int pageLimit(const QString& salto)
{
    return kLineTwips * linesPerPage(salto);
}

std::function<void(print::Printer&, int)> pageHeader(const QString& title, int blanks, int emptyLines)
{
    return [=](print::Printer& printer, int page) {
        printer.print(QString(5, u' ') + title + QString(blanks, u' ') + print::Printer::numberText(page));
        for (int i = 0; i < emptyLines; ++i)
            printer.print();
    };
}

bool saltopag(print::Printer& printer, PageBreak& state, double position)
{
    // A limit of 0 breaks after every line.
    if (vb::CInt(position) < state.limit)
        return false;
    // The empty line is printed before the new page starts.
    printer.print();
    printer.newPage();
    ++state.page;
    if (state.header)
        state.header(printer, state.page);
    return true;
}

QString loftTitle(const QString& socio)
{
    return QStringLiteral("Palomar de : ") + socio;
}

QString printedDate(const QString& date)
{
    // "12/04/2006" keeps "12/04/" and appends "06".
    if (date.size() == 10 && date[2] == u'/' && date[5] == u'/')
        return date.left(6) + date.right(2);
    return date;
}

int widthOf(const QString& widest)
{
    return int(widest.size());
}

int widthOf(const QStringList& widest)
{
    int width = 0;
    for (const QString& value : widest)
        width = std::max(width, widthOf(value));
    return width;
}

QString field(const QString& text, int width)
{
    return text.left(width).leftJustified(width, u' ');
}

QString fieldRight(const QString& text, int width)
{
    return text.right(width).rightJustified(width, u' ');
}

QStringList columnPieces(const QString& text, int width)
{
    if (width <= 0)
        return {text};
    QStringList pieces;
    QString rest = text;
    // Trace: "ab cd" at width 3. rest[3] is 'c', but rest[2] is a blank after 'b', so the cut is
    // 2. The pieces are "ab" and " cd". rest[cut] is in range because rest is longer than width.
    while (rest.size() > width) {
        qsizetype cut = width;
        while (cut > 0 && !(rest[cut] == u' ' && rest[cut - 1] != u' '))
            --cut;
        // When no blank follows a non-blank within the width, the word is cut hard at the width.
        if (cut == 0)
            cut = width;
        pieces << rest.left(cut);
        rest = rest.mid(cut);
    }
    pieces << rest;
    return pieces;
}

QStringList rowLines(const QString& before, const QString& text, int width, const QString& after)
{
    const QStringList pieces = columnPieces(text, width);
    QStringList lines{before + field(pieces.front(), width) + after};
    for (qsizetype i = 1; i < pieces.size(); ++i)
        lines << QString(before.size(), u' ') + pieces[i];
    return lines;
}

bool printRow(print::Printer& printer, PageBreak& state, const QStringList& lines, Noted noted,
              const QString& freeText, int wrapColumn)
{
    double before = printer.currentY();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // `before` ends up as the position just before the last line, which is the one that
        // Noted::BeforeLine tests.
        before = printer.currentY();
        if (i == 0 && !freeText.isEmpty())
            printer.printWithFreeText(lines[i], freeText, wrapColumn);
        else
            printer.print(lines[i]);
    }
    return saltopag(printer, state, noted == Noted::BeforeLine ? before : printer.currentY());
}

int noteColumn(const QStringList& rowLines, int nameColumn, int nameWidth)
{
    // A wrapped name fills its column on the lines below, so the note starts one column past it.
    return rowLines.size() > 1 ? nameColumn + nameWidth + 1 : nameColumn;
}

}  // namespace common
