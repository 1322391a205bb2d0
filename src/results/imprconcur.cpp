#include "results/imprconcur.h"

#include "common/printing.h"
#include "platform/print/printer.h"

namespace results {

using common::field;

namespace {

const QString kTitle = QStringLiteral("LISTADO DE LOS DATOS DEL CONCURSO");
const QString kRule = QString(97, u'-');
const QString kColumns = QStringLiteral(
    "        Anilla     Sexo  Hora   Dia   TReal   Velocid OP  Cl   Fed     Nota  ");

// The desk measures the title in its own font: "Courier New" metrics at 8 points.
constexpr double kDeskFontPoints = 8;

void font(print::Printer& printer, double size, bool bold)
{
    printer.setFontSize(size);
    printer.setFontBold(bold);
}

}  // namespace

bool imprconcur(print::Printer& printer, const ListingRace& race, const std::vector<ListingRow>& rows)
{
    printer.setFontName(QStringLiteral("Courier New"));
    printer.setPaperSize(9);
    font(printer, 10, false);
    printer.print();
    const double titleWidth = kTitle.size() * 1229.0 / 2048.0 * kDeskFontPoints * 20;
    printer.setCurrentX(printer.scaleWidth() / 2 - titleWidth / 2);
    printer.print(kTitle);
    printer.print(kRule);
    printer.print();
    printer.print();

    font(printer, 12, true);
    printer.print(QStringLiteral("  Palomar : ") + race.socio);
    printer.print();
    font(printer, 10, true);
    printer.print(QStringLiteral("  Concurso : ") + field(race.codigo.toUpper(), 4) + QStringLiteral("  ")
                  + field(race.suelta, 30));
    font(printer, 10, false);
    printer.print(QStringLiteral("  Fecha    : ") + field(race.fecha, 10));
    printer.print(QStringLiteral("  H Suelta : ") + field(race.hora, 5));
    printer.print(QStringLiteral("  Tipo     : ") + field(race.tipo, 15));
    printer.print(QStringLiteral("  Pal. Viaj. Palomar: ") + field(race.palomar, 2) + QStringLiteral("    Club : ")
                  + field(race.club, 3) + QStringLiteral("    Fede : ") + field(race.feder, 3));
    printer.print(kRule);
    font(printer, 10, true);
    printer.print(kColumns);
    font(printer, 10, false);
    printer.print();

    const QString two(2, u' ');
    for (const ListingRow& r : rows)
        printer.print(QString(3, u' ') + field(field(r.pais, 3) + u' ' + r.anilla, 13) + QString(4, u' ')
                      + field(r.sexo, 1) + two + field(r.hora, 8) + two + field(r.dia, 2) + two
                      + field(r.treal, 7) + two + field(r.vel, 7) + two + field(r.op, 2) + two
                      + field(r.cl, 3) + two + field(r.fd, 3) + two + field(r.nota, 15));
    printer.setFontBold(false);
    return printer.endDoc();
}

}  // namespace results
