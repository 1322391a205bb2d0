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
    const double lines = vb::tryVal(t).value_or(t.startsWith(u'-') ? -most : most);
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
    if (vb::CInt(position) < state.limit)
        return false;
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

}  // namespace common
