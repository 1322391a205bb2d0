#include "pedigree/history.h"

#include "common/columns.h"
#include "common/figures.h"
#include "common/printing.h"
#include "common/race.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/vb/vb.h"

namespace pedigree {

namespace {

// The results of a ring with the first race of each code and its flight's distance, in one
// statement. Column 7 is Null when the race is missing, column 10 when the flight has no distance.
const QString& historySql()
{
    static const QString sql =
        QStringLiteral("select f.codigo, f.dia, f.velocidad, f.desig1, f.desig2, f.desig3, f.nota, r.rowid, r.suelta, "
                       "r.fsuelta, ")
        + common::flightDistanceSql() + QStringLiteral(", r.palomar, r.club, r.feder ")
        + common::resultRaceAndPointSql() + QStringLiteral(" where f.anilla = ? order by f.rowid");
    return sql;
}

// Right-aligned in its width; a longer text is cut to its first characters.
QString rightField(const QString& text, int width)
{
    return text.size() > width ? text.left(width) : text.rightJustified(width, u' ');
}

// A printed line holds no line break of a stored text.
QString oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

}  // namespace

History flightHistory(db::Database& database, const QString& ring)
{
    History history;
    history.ring = ring;
    db::Rows rows = database.query(historySql(), {ring});
    while (rows.next()) {
        Flight f;
        f.code = rows.text(0);
        f.day = rows.text(1);
        f.velocity = common::velocityText(rows.value(2));
        if (!rows.value(7).isNull()) {
            f.point = rows.text(8);
            const QDate released = rows.value(9).toDate();
            f.date = released.isValid() ? vb::Format(released, u"dd/mm/yyyy") : QString();
        }
        if (const db::Value distance = rows.value(10); !distance.isNull()) {
            f.metres = common::flightMetres(distance);
            f.km = vb::CStr(double(f.metres) / 1000);
        }
        f.loft = rows.text(3) + u'/' + rows.text(11);
        f.club = rows.text(4) + u'/' + rows.text(12);
        f.federation = rows.text(5) + u'/' + rows.text(13);
        f.notes = rows.text(6);
        history.flights.push_back(std::move(f));
    }
    history.metres = common::flownMetres(database, ring);
    return history;
}

QString kilometres(long long metres)
{
    return vb::CStr(double(metres) / 1000);
}

void printHistory(print::Printer& printer, const std::vector<Flight>& flights, const QString& shown, const QString& socio)
{
    using common::field;
    using common::widthOf;
    namespace widest = common::widest;
    printer.setFontName(QStringLiteral("Courier New"));
    printer.setPaperSize(9);
    printer.setFontSize(14);
    printer.print();
    printer.setFontBold(true);
    printer.printCentred(common::loftTitle(socio.trimmed()));
    printer.setFontSize(10);
    printer.print();
    printer.print();
    printer.setFontBold(false);
    printer.print(QStringLiteral("         Historial de la Paloma anilla    ") + shown);
    printer.print(QString(103, u'_'));
    printer.setFontBold(true);
    printer.print(QStringLiteral(
        "  Cod   Fecha      Concurso                         Km   Velocidad Pal         Club        Fede        Nota "));
    printer.setFontBold(false);

    // Added as flown (not as the cut column prints them) and rounded once, so that the total
    // is the pigeon's kilometres.
    long long total = 0;
    for (const Flight& f : flights) {
        const QString km = rightField(f.km, widthOf(widest::kKilometres));
        const int placings = widthOf(widest::kPlacing);
        // A point's name longer than its column goes on beneath it; a note too long for the page
        // goes on under the name.
        const QString lead =
            QStringLiteral("  ") + field(f.code, widthOf(widest::kRaceCodes)) + u' ' + field(common::printedDate(f.date), 8) + u' ';
        const int pointWidth = widthOf(widest::kPointName);
        const QStringList lines = common::rowLines(
            lead, oneLine(f.point), pointWidth,
            u' ' + km + u' ' + rightField(f.velocity, widthOf(widest::kVelocity)) + u' ' + field(f.loft, placings) + u' '
                + field(f.club, placings) + u' ' + field(f.federation, placings) + u' ');
        printer.printWithFreeText(lines.first(), f.notes, common::noteColumn(lines, int(lead.size()), pointWidth));
        for (qsizetype i = 1; i < lines.size(); ++i)
            printer.print(lines[i]);
        total += f.metres;
    }
    printer.print();
    printer.print();
    printer.print(QStringLiteral(" Kms recorido : ") + print::Printer::numberText(vb::Round(double(total) / 1000)));
}

bool imphist(print::Printer& printer, const std::vector<Flight>& flights, const QString& shown, const QString& socio)
{
    printHistory(printer, flights, shown, socio);
    return printer.endDoc();
}

}  // namespace pedigree
