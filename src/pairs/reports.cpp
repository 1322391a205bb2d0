/*
 * Prints the three breeding reports as fixed-width Courier New text, each line built from fields
 * padded by common::field and runs of blanks. imprimepar prints only what the pair window passes
 * in, while imprimecony and imprimemejor also read the store through spouseChildren, rankRow and
 * breederChildren. Each report sets up the printer, prints its heading, then prints lines that
 * saltopag checks against the page limit taken from salto, and returns the result of endDoc. Font
 * size and bold are printer state, so each change applies to every line printed after it until the
 * next change.
 */
#include "pairs/reports.h"

#include "common/columns.h"
#include "common/printing.h"
#include "common/sexes.h"
#include "platform/print/printer.h"
#include "platform/vb/vb.h"

namespace pairs {

using common::field;
using common::PageBreak;
using common::pageHeader;
using common::pageLimit;
using common::saltopag;

namespace {

// A count of children printed whole.
const int kCountWidth = common::widthOf(common::widest::kCount);

// n spaces, used for the fixed column gaps of every report line.
QString blanks(int n)
{
    return QString(n, u' ');
}

// Every report starts from the same font face and paper. Only the size and boldness differ between
// reports, and later calls change them again.
void setUp(print::Printer& printer, double size, bool bold)
{
    printer.setFontName(QStringLiteral("Courier New"));
    printer.setPaperSize(9);
    printer.setFontSize(size);
    printer.setFontBold(bold);
}

// Prints n empty lines, or none when n is 0.
void emptyLines(print::Printer& printer, int n)
{
    for (int i = 0; i < n; ++i)
        printer.print();
}

// A male value and a female value on one line: the female's field follows 15 + 15 + 35 characters
// when field gives the male's text its full width of 15.
QString sideBySide(const QString& male, const QString& female)
{
    return blanks(15) + field(male, 15) + blanks(35) + field(female, 15);
}

}  // namespace

// The children list and the counts are printed as the window shows them. Nothing is read from the
// store here.
bool imprimepar(print::Printer& printer, const ShownPair& pair, const QString& socio, const QString& salto)
{
    const QString title = QStringLiteral("PALOMAR DE ") + socio;
    const QString pairLine = QStringLiteral("PAREJA nº : ") + pair.numero.toUpper();
    const ShownParent& m = pair.male;
    const ShownParent& f = pair.female;

    setUp(printer, 10, false);
    printer.printCentred(title);
    printer.print(QString(97, u'-'));
    printer.setFontSize(12);
    printer.print();
    printer.setFontBold(true);
    printer.printCentred(pairLine);
    emptyLines(printer, 2);
    printer.setFontSize(10);
    // Country (3), a blank and ring (10) take 14 characters. The female's country therefore starts
    // one column left of where sideBySide puts the female's lines below it.
    printer.print(blanks(15) + field(m.country, 3) + u' ' + field(m.ring, 10) + blanks(35) + field(f.country, 3) + u' '
                  + field(f.ring, 10));
    printer.setFontBold(false);
    printer.print(sideBySide(m.name.toUpper(), f.name.toUpper()));
    printer.print(sideBySide(m.colour, f.colour));
    printer.print(sideBySide(m.strain, f.strain));
    printer.print(sideBySide(m.type, f.type));
    emptyLines(printer, 2);
    printer.print(QStringLiteral("      Anilla      Sexo      Color       Viaj Disp "));
    printer.print(QString(97, u'_'));

    // The pair line given to pageHeader is what a new page gets before the next child.
    PageBreak pages{pageLimit(salto), 1, pageHeader(pairLine, 50, 2)};
    for (const PairChild& child : pair.children) {
        // The page test comes before each child, so a page never ends on the header alone.
        saltopag(printer, pages, printer.currentY());
        printer.print(blanks(3) + child.tag + blanks(4) + field(child.sex, 6) + blanks(2) + field(child.colour, 12)
                      + blanks(2) + field(child.racing, 1) + blanks(5) + field(child.available, 1));
    }

    printer.print();
    printer.print(QString(97, u'-'));
    const auto& c = pair.counts;
    // Kept apart from the rest of the counts line so that its length can place the Sin Sexo line.
    const QString beforeFemales =
        QStringLiteral("   Resumen : Criada : ") + field(c[0], kCountWidth) + QStringLiteral("  Machos : ")
        + field(c[1], kCountWidth) + QStringLiteral("  ");
    const QString females = QStringLiteral("Hembras : ");
    printer.print(beforeFemales + females + field(c[2], kCountWidth) + QStringLiteral("  Viajadas : ")
                  + field(c[3], kCountWidth) + QStringLiteral("  Disponible : ") + field(c[4], kCountWidth));
    // Children of no sex count apart; their line, under Hembras, only when there are some, so
    // that the counts line keeps the page's width.
    const QString unsexed = c[5].trimmed();
    // A blank count and "0" both leave the Sin Sexo line out.
    if (!unsexed.isEmpty() && unsexed != u"0") {
        const QString label = QStringLiteral("Sin Sexo : ");
        // The label "Sin Sexo : " (11 characters) is one character longer than "Hembras : " (10).
        // Its leading blanks are the length of beforeFemales plus 10 minus 11, so its count falls
        // in the same columns as the Hembras count.
        printer.print(blanks(int(beforeFemales.size() + females.size() - label.size())) + label
                      + field(unsexed, kCountWidth));
    }
    return printer.endDoc();
}

QString listingTitle(const QString& socio)
{
    return common::loftTitle(socio).toUpper();
}

bool imprimecony(print::Printer& printer, db::Database& database, const ShownSpouses& shown,
                 const QString& socio, const QString& salto)
{
    // Any mode but MaleWithFemales prints the female wording and the Macho column heading.
    const bool males = shown.mode == SpouseMode::MaleWithFemales;
    // The trimmed ring is both printed and used to find the children of every spouse.
    const QString ring = shown.ring.trimmed();

    setUp(printer, 12, true);
    emptyLines(printer, 2);
    printer.printCentred(listingTitle(socio));
    emptyLines(printer, 2);
    printer.print(blanks(5) + (males ? QStringLiteral("Informe del Macho :") : QStringLiteral("Informe de la Hembra :"))
                  + ring
                  + (males ? QStringLiteral(" con todas las Hembras que ha criado ")
                           : QStringLiteral(" con todas los Machos que ha criado ")));
    emptyLines(printer, 2);
    printer.print(blanks(5) + QStringLiteral("Raza : ") + field(shown.strain, 15) + blanks(20) + QStringLiteral("Color : ")
                  + field(shown.colour, 15));
    printer.setFontSize(10);

    // From here every line is followed by the page test; a new page repeats nothing.
    PageBreak pages{pageLimit(salto), 1, {}};
    // Unlike the other two reports, the page test comes after each line, including the empty ones.
    const auto line = [&](const QString& text) {
        printer.print(text);
        saltopag(printer, pages, printer.currentY());
    };
    line({});
    line(blanks(5) + (males ? QStringLiteral(" Hembra        Hijos           Raza             Sexo    Estado ")
                            : QStringLiteral(" Macho         Hijos           Raza             Sexo    Estado ")));
    // Spouses print in the order the listing gives them. Each spouse is trimmed before its
    // children are read.
    for (const QString& tag : shown.spouses) {
        const QString spouse = tag.trimmed();
        line({});
        // Bold covers only the spouse's own line. The children under it print plain.
        printer.setFontBold(true);
        line(blanks(5) + field(spouse, 10));
        printer.setFontBold(false);
        line({});
        for (const Pigeon& child : spouseChildren(database, ring, spouse, shown.mode))
            line(blanks(20) + field(child.ring, 10) + blanks(5) + field(child.strain, 15) + blanks(5)
                 + field(common::sexLetter(child.sex), 1) + blanks(5) + field(child.state, 15));
    }
    return printer.endDoc();
}

bool imprimemejor(print::Printer& printer, db::Database& database, BreederMode mode, const QString& ring,
                  const QString& socio, const QString& salto)
{
    const bool fathers = mode == BreederMode::Fathers;
    const QString parent = ring.trimmed();

    setUp(printer, 12, true);
    emptyLines(printer, 2);
    printer.printCentred(listingTitle(socio));
    printer.setFontSize(10);

    // A ring that informe lacks prints its fields blank.
    const std::optional<RankRow> row = rankRow(database, parent);
    // Reads one count of the informe row through a member pointer, or gives an empty text when
    // there is no row.
    const auto count = [&](int RankRow::*member) { return row ? QString::number((*row).*member) : QString(); };

    emptyLines(printer, 2);
    printer.setFontBold(true);
    printer.print(blanks(5) + QStringLiteral("Raza/Estirpe : ") + field(row ? row->raza : QString(), 15));
    printer.print(blanks(5) + QStringLiteral("       Color : ") + field(row ? row->color : QString(), 15));
    printer.print(blanks(5) + (fathers ? QStringLiteral("       Macho : ") : QStringLiteral("      Hembra : "))
                  + field(row ? row->anilla : QString(), 10));
    printer.setFontBold(false);

    // The children come from Palomas whether or not informe has a row for the ring, so they print
    // even under blank fields.
    const QList<Pigeon> children = breederChildren(database, parent, mode);
    printer.print();
    printer.print(blanks(10) + QStringLiteral("Color          Sexo  Anilla       Tipo                       ")
                  + (fathers ? QStringLiteral("Madre") : QStringLiteral("Padre")));
    printer.setCurrentX(0);
    printer.print(QString(97, u'_'));

    // The page test comes before each child; a new page begins with two empty lines.
    PageBreak pages{pageLimit(salto), 1, [](print::Printer& p, int) { emptyLines(p, 2); }};
    for (const Pigeon& child : children) {
        saltopag(printer, pages, printer.currentY());
        printer.print(blanks(10) + field(child.colour, 15) + blanks(2) + field(common::sexLetter(child.sex), 1) + blanks(2)
                      + field(child.ring, 10) + blanks(2) + field(child.type, 25) + blanks(2)
                      + field(fathers ? child.mother : child.father, 10));
    }

    printer.setFontBold(false);
    printer.print();
    printer.print(blanks(5) + QStringLiteral("Resumen :  Criadas : ") + field(count(&RankRow::criada), kCountWidth)
                  + blanks(5) + QStringLiteral("Viajada : ") + field(count(&RankRow::viajada), kCountWidth) + blanks(5)
                  + QStringLiteral("Disponible : ") + field(count(&RankRow::disponible), kCountWidth) + blanks(5)
                  + QStringLiteral("Porcentaje : ") + (row ? vb::CStr(row->ciento) : QString()));
    return printer.endDoc();
}

}  // namespace pairs
