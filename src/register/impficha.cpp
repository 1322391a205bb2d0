#include "register/impficha.h"

#include "common/columns.h"
#include "common/figures.h"
#include "common/pigeons.h"
#include "common/printing.h"
#include "common/race.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/vb/vb.h"

namespace registro {

namespace widest = common::widest;

namespace {

QString blanks(int n)
{
    return QString(n, u' ');
}

// A cell takes one printed line: line breaks inside a box's text become blanks.
QString oneLine(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(u'\n', u' ');
    t.replace(u'\r', u' ');
    return t;
}

QString cell(const QString& text, int width)
{
    return common::field(oneLine(text), width);
}

// Right-aligned when shorter, cut to its first characters when longer.
QString numberCell(const QString& text, int width)
{
    return text.size() > width ? text.left(width) : text.rightJustified(width, u' ');
}

// The pedigree column of great-grandparents (from character 81), grandparents (from 61).
QString ancestorLine(int indent, const QString& ring)
{
    return blanks(indent) + cell(ring, 10);
}

void printCard(print::Printer& printer, const FichaCard& card, const QString& socio)
{
    const QString rule(103, u'_');
    const auto& a = card.ancestors;

    printer.setFontName(QStringLiteral("Courier New"));
    printer.setPaperSize(9);
    printer.setFontSize(14);
    printer.setFontBold(true);
    printer.printCentred(common::loftTitle(socio.trimmed()));
    printer.setFontSize(10);
    printer.print();
    printer.setFontBold(false);
    printer.print(rule);
    printer.print();

    printer.print(ancestorLine(80, a[4]));
    printer.print(ancestorLine(60, a[0]));
    printer.print(ancestorLine(80, a[5]));
    printer.print(blanks(31) + cell(card.fatherCountry, 3) + blanks(2) + cell(card.father, 10));
    printer.print(ancestorLine(80, a[6]));
    printer.print(ancestorLine(60, a[1]));
    printer.print(ancestorLine(80, a[7]));

    printer.setFontSize(12);
    printer.setFontBold(true);
    printer.print(blanks(5) + cell(card.country, 3) + blanks(2) + cell(card.ring, 10));
    printer.setFontSize(10);
    printer.setFontBold(false);

    printer.print(blanks(5) + QStringLiteral("Nombre : ") + cell(card.name, 15) + blanks(51) + cell(a[8], 10));
    printer.print(blanks(5) + QStringLiteral("Estirpe : ") + cell(card.strain, 25) + blanks(20) + cell(a[2], 10));
    printer.print(blanks(5) + QStringLiteral("Color : ") + cell(card.colour, 15) + blanks(52) + cell(a[9], 10));
    printer.print(blanks(5) + QStringLiteral("Fecha Nac : ") + cell(card.birthDate, 10) + blanks(5)
                  + cell(card.motherCountry, 3) + blanks(2) + cell(card.mother, 10));
    if (!card.leavingDate.trimmed().isEmpty())
        printer.print(blanks(5) + QStringLiteral("Baja : ") + cell(card.leavingDate, 10) + blanks(58) + cell(a[10], 10));
    else
        printer.print(ancestorLine(80, a[10]));
    printer.print(ancestorLine(60, a[3]));
    printer.print(ancestorLine(80, a[11]));
    printer.print(blanks(5) + QStringLiteral("Observaciones : ") + cell(card.observations, 50));
    printer.print(rule);
    printer.print(blanks(5) + QStringLiteral("Resumen :  Vuelos   KM       Ent   Veloc   MFondo   Fondo   GFondo  NºHijos"));
    printer.print();

    // The kilometres take the room between the flights and the first class count, right-aligned
    // under "KM", so that the later counts keep their places whatever the total's length.
    const auto& s = card.summary;
    QString counts = blanks(18) + cell(s[0], 3) + blanks(1) + numberCell(oneLine(s[1]), 12) + blanks(1) + cell(s[2], 3);
    for (int i = 3; i < 7; ++i)
        counts += blanks(5) + cell(s[size_t(i)], 3);
    counts += blanks(5) + cell(card.children, 3);
    printer.print(counts);
}

// The race history: one line per result row in code order, page breaks with their own header,
// and the kilometres' total. Each row with its race (the first of its code) and its flight's
// distance, in one statement.
void imphistp(print::Printer& printer, db::Database& database, const QString& ring, const QString& salto)
{
    static const QString sql =
        QStringLiteral("select f.codigo, f.velocidad, f.desig1, f.desig2, f.desig3, f.nota, r.fsuelta, r.suelta, "
                       "r.palomar, r.club, r.feder, ")
        + common::flightDistanceSql() + u' ' + common::resultRaceAndPointSql()
        + QStringLiteral(" where f.anilla = ? order by f.codigo, f.rowid");
    db::Rows rows = database.query(sql, {ring});
    if (!rows.next())
        return;

    common::PageBreak pages{common::pageLimit(salto), 0, common::pageHeader(QStringLiteral("Historial de la Paloma ") + ring, 30, 2)};

    printer.print();
    printer.setFontBold(true);
    printer.print(QStringLiteral(
        "  Cod   Fecha      Concurso                     Km       Velocidad          Pal         Club         Fede  Nota "));
    printer.setFontBold(false);
    printer.print();

    do {
        const QString code = rows.text(0);
        // A row whose race is gone prints without the race's values.
        const QDate released = rows.value(6).toDate();
        const QString date = released.isValid() ? vb::Format(released, u"dd/mm/YY") : QString();

        // Each flight as the pigeon's kilometres count it.
        const db::Value distance = rows.value(11);
        const QString km = distance.isNull() ? QString() : vb::CStr(double(common::flightMetres(distance)) / 1000);
        const QString velocity = common::velocityText(rows.value(1));
        const auto placing = [&](int own, int sent) { return rows.text(own) + u'/' + rows.text(sent); };

        const int placings = common::widthOf(widest::kPlacing);
        // A point's name longer than its column goes on beneath it; a note too long for the page
        // goes on under the name.
        const QString lead = blanks(2) + cell(code, common::widthOf(widest::kRaceCodes)) + blanks(1) + cell(date, 8)
                             + blanks(1);
        const int pointWidth = common::widthOf(widest::kPointName);
        const QStringList lines = common::rowLines(
            lead, oneLine(rows.text(7)), pointWidth,
            blanks(1) + cell(km, common::widthOf(widest::kKilometres)) + blanks(1)
                + numberCell(velocity, common::widthOf(widest::kVelocity)) + blanks(2)
                + numberCell(placing(2, 8), placings) + blanks(2)
                + numberCell(placing(3, 9), placings) + blanks(2)
                + numberCell(placing(4, 10), placings) + blanks(2));
        common::printRow(printer, pages, lines, common::Noted::AfterLine, rows.text(5),
                         common::noteColumn(lines, int(lead.size()), pointWidth));
    } while (rows.next());
    // The pigeon's kilometres, rounded once to whole kilometres: rounding each row drifts from the
    // column's sum by up to half a kilometre a row.
    const double total = double(common::flownMetres(database, ring)) / 1000;
    printer.print(blanks(5) + QStringLiteral("Total de Km : ") + print::Printer::numberText(vb::Round(total)));
}

}  // namespace

bool impficha(print::Printer& printer, db::Database& database, const FichaCard& card, const common::ShownRow& shown,
              const QString& socio, const QString& salto)
{
    printCard(printer, card, socio);
    const std::optional<common::RegisterPigeon> pigeon = common::registerPigeon(database, shown);
    if (pigeon && !pigeon->linkRing().isEmpty())
        imphistp(printer, database, pigeon->linkRing(), salto);
    return printer.endDoc();
}

}  // namespace registro
