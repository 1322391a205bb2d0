/*
 * Builds the two race printouts on a print::Printer: the flight plan from rows that planRows has
 * read, and one race's arrival list read here from coldeta. Both open with printTitles, then print
 * a column header and the rows under a common::PageBreak whose limit comes from salto and whose
 * header repeats the title. Each ends with endDoc and returns its result.
 */
#include "races/printouts.h"

#include "common/columns.h"
#include "common/figures.h"
#include "common/printing.h"
#include "common/race.h"
#include "common/results.h"
#include "common/years.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/vb/vb.h"

namespace races {

using common::widthOf;
namespace widest = common::widest;

namespace {

QString blanks(int n)
{
    // A run of n spaces, used to separate the fixed-width fields.
    return QString(n, u' ');
}

QString number(const db::Value& value, const char16_t* pattern)
{
    // A null value prints as empty text instead of a zero. For example, 12.5 with the pattern 0.00
    // prints 12.50.
    return value.isNull() ? QString() : vb::Format(value.toNumber(), pattern);
}

// The two titles both listings open with, from 12-point bold.
void printTitles(print::Printer& printer, const QString& socio, QChar ruleChar, const QString& second)
{
    // A fixed-pitch font keeps the padded fields lined up in columns.
    printer.setFontName(QStringLiteral("Courier New"));
    printer.setPaperSize(9);
    printer.setFontBold(true);
    printer.setFontSize(12);
    printer.print();
    printer.printCentred(common::loftTitle(socio).toUpper());
    // The rule under the first title is 97 characters wide, the same width as the rule under the
    // plan's header.
    printer.print(QString(97, ruleChar));
    printer.print();
    printer.print();
    printer.printCentred(second);
    // The rows print at 10 point after the 12-point titles.
    printer.setFontSize(10);
    printer.print();
    printer.print();
}

}  // namespace

std::vector<PlanRow> planRows(db::Database& database, int year, Order order)
{
    // The year's first and last bounds are compared with the release-day expression, so a race
    // belongs to the year it is released in.
    const auto [first, last] = common::yearBounds(year);
    const QString day = common::releaseDaySql(QStringLiteral("c.fsuelta"));
    const QString sql = QStringLiteral(
        "select c.codigo, c.suelta, c.enceste, c.fsuelta, p.coordy, p.coordx, p.huso, p.modalidad "
        "from concurso c left join Psuelta p "
        "on p.rowid = ")
        + common::pointRowSql(QStringLiteral("c.suelta"))
        + QStringLiteral(" where %1 between ? and ? order by ").arg(day)
        + (order == Order::Code ? QStringLiteral("c.codigo, c.rowid") : day + QStringLiteral(", c.rowid"));
    std::vector<PlanRow> list;
    for (const auto& r : database.rows(sql, {first, last}))
        list.push_back({r[0].toText().trimmed().toUpper(), r[1].toText().trimmed().toUpper(), r[2].toText(),
                        shortDate(r[3]), number(r[4], u"0.00"), number(r[5], u"0.00"), r[6].toText(),
                        r[7].toText()});
    return list;
}

bool imprplan(print::Printer& printer, const std::vector<PlanRow>& rows, const QString& socio,
              const QString& yearText, const QString& salto)
{
    const QString title = QStringLiteral("PLAN DE VUELO AÑO : ") + yearText;
    printTitles(printer, socio, u'_', title);
    printer.print(
        QStringLiteral("  Codi               Nombre              Enceste    Suelta    Ordenada    Abcisa   Huso  Observ  "));
    printer.setFontBold(false);
    printer.print(QString(97, u'_'));
    printer.print();

    common::PageBreak pages{common::pageLimit(salto), 1, common::pageHeader(title, 50, 2)};
    for (const PlanRow& row : rows) {
        // A basketing date stored as a full date prints with its two-digit year.
        const std::optional<QDate> basketed = vb::parseDate(row.basketing);
        const QString basketing = basketed ? vb::Format(*basketed, u"dd/mm/YY") : row.basketing;
        // A name longer than its column goes on beneath it.
        const QStringList lines = common::rowLines(
            blanks(2) + common::field(row.code, widthOf(widest::kRaceCodes)) + blanks(2), row.name,
            widthOf(widest::kPointName),
            blanks(2) + common::field(basketing, 8) + blanks(2) + common::field(row.release, 8) + blanks(2)
                + common::field(row.ordenada, 10) + blanks(2) + common::field(row.abcisa, 9) + blanks(2)
                + common::field(row.huso, 2) + blanks(2) + common::field(row.observ, 15));
        common::printRow(printer, pages, lines, common::Noted::BeforeLine);
    }
    printer.setFontBold(false);
    return printer.endDoc();
}

bool imprimecon(print::Printer& printer, db::Database& database, const QString& code, const QString& raceLine,
                const QString& socio, const QString& salto)
{
    // The race line, upper-cased, serves both as the second title and as the page header.
    const QString race = raceLine.toUpper();
    printTitles(printer, socio, u'-', race);
    printer.print(QStringLiteral("  Anilla      Sexo      Comprobacion Dia    Velocidad   Pal  Club  Fede   Nota  "));
    printer.setFontBold(false);

    common::PageBreak pages{common::pageLimit(salto), 1, common::pageHeader(race, 50, 2)};
    // In the order of arrival; a pigeon not clocked prints no clock time, as the desk shows it.
    const auto rows = database.rows(
        QStringLiteral("select anilla, sexo, case when %1 then '' else comprobacion end, dia, velocidad, desig2, "
                       "desig3, nota from coldeta c where codigo = ? order by %2, rowid")
            .arg(common::notClockedSql(QStringLiteral("comprobacion")), common::arrivalOrderSql(QStringLiteral("c"))),
        {common::storedCode(code)});
    // These are the widths of the first seven columns; the note, column 7, is printed apart from
    // them.
    const int widths[] = {widthOf(widest::kRing), widthOf(widest::kSexes), 8, 8, 10, 9, widthOf(widest::kCount)};
    for (const auto& r : rows) {
        QString line;
        for (int i = 0; i < 7; ++i)
            line += blanks(2) + common::field(i == 4 ? common::velocityText(r[i]) : r[i].toText(), widths[i]);
        line += blanks(2);
        // The row's starting position is recorded before printing, because a note can spread over
        // several lines, and saltopag is given where the row began.
        const double position = printer.currentY();
        // A long note goes on in its own column.
        printer.printWithFreeText(line, r[7].toText(), int(line.size()));
        common::saltopag(printer, pages, position);
    }
    printer.setFontBold(false);
    return printer.endDoc();
}

}  // namespace races
