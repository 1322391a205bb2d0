/*
 * Prints the race listing through a print::Printer in a fixed order: page setup and title, the
 * fancier, the race heading boxes, the column heading, then one line per ListingRow, and endDoc
 * last. The font helper sets size and weight together before each section. Widths come from
 * common::widthOf over the widest constants, and the heading and the rows share them, so each row
 * field lines up under its word in kColumns.
 */
#include "results/imprconcur.h"

#include "common/columns.h"
#include "common/printing.h"
#include "common/sexes.h"
#include "platform/print/printer.h"

namespace results {

using common::field;
using common::widthOf;
namespace widest = common::widest;

namespace {

const QString kTitle = QStringLiteral("LISTADO DE LOS DATOS DEL CONCURSO");
// Printed under the title and again above the column heading.
const QString kRule = QString(97, u'-');
// Each word over the first character of its column.
const QString kColumns = QStringLiteral(
    "        Anilla     Sexo  Hora   Dia   TReal    Velocid   OP     Cl     Fed    Nota  ");

void font(print::Printer& printer, double size, bool bold)
{
    printer.setFontSize(size);
    printer.setFontBold(bold);
}

}  // namespace

bool imprconcur(print::Printer& printer, const ListingRace& race, const std::vector<ListingRow>& rows)
{
    // A fixed-pitch face: every column is placed by counting characters, so a proportional font
    // would break the alignment with kColumns.
    printer.setFontName(QStringLiteral("Courier New"));
    printer.setPaperSize(9);
    font(printer, 10, false);
    printer.print();
    printer.printCentred(kTitle);
    printer.print(kRule);
    printer.print();
    printer.print();

    font(printer, 12, true);
    printer.print(QStringLiteral("  Palomar : ") + race.socio);
    printer.print();
    font(printer, 10, true);
    // The upper-cased code, padded to the widest race code, leads the release point; every line
    // rowLines returns is printed, so the heading may take more than one line.
    for (const QString& line : common::rowLines(QStringLiteral("  Concurso : ")
                                                    + field(race.codigo.toUpper(), widthOf(widest::kRaceCodes))
                                                    + QStringLiteral("  "),
                                                race.suelta, widthOf(widest::kPointName), {}))
        printer.print(line);
    font(printer, 10, false);
    printer.print(QStringLiteral("  Fecha    : ") + field(race.fecha, 10));
    printer.print(QStringLiteral("  H Suelta : ") + field(race.hora, 5));
    printer.print(QStringLiteral("  Tipo     : ") + field(race.tipo, 15));
    // One width serves the three counts of the heading and the OP, Cl and Fed columns of each row.
    const int count = widthOf(widest::kCount);
    printer.print(QStringLiteral("  Pal. Viaj. Palomar: ") + field(race.palomar, count) + QStringLiteral("    Club : ")
                  + field(race.club, count) + QStringLiteral("    Fede : ") + field(race.feder, count));
    printer.print(kRule);
    font(printer, 10, true);
    printer.print(kColumns);
    font(printer, 10, false);
    printer.print();

    const QString two(2, u' ');
    for (const ListingRow& r : rows) {
        const QString columns = QString(3, u' ')
            + field(field(r.pais, 3) + u' ' + r.anilla, widthOf(widest::kCountryRing)) + QString(3, u' ')
            + field(common::sexLetter(r.sexo), 1) + two + field(r.hora, widthOf(widest::kClock)) + two + field(r.dia, 2)
            + two + field(r.treal, widthOf(widest::kMinutes)) + two + field(r.vel, widthOf(widest::kVelocity)) + two
            + field(r.op, count) + two + field(r.cl, count) + two + field(r.fd, count) + two;
        // A long note goes on in its own column.
        printer.printWithFreeText(columns, r.nota, int(columns.size()));
    }
    printer.setFontBold(false);
    return printer.endDoc();
}

}  // namespace results
