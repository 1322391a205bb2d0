/*
 * Reads every pigeon of Palomas into book rows and prints them as the register book. bookRows
 * turns each stored ring and birth date into the columns the book shows. Each ring's year comes
 * from a cache keyed by the ring's first two characters. implibro prints the header boxes first,
 * then one fixed-width line per row. A common::PageBreak adds a numbered page header whenever
 * saltopag starts a new page.
 */
#include "exchange/registerbook.h"

#include "common/printing.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/vb/vb.h"

#include <QHash>

namespace exchange {

namespace {

// Printed once above the first row, and again at the top of each later page by the page header in
// implibro.
const QString kColumnHeader = QStringLiteral("   Pais  Año   Numero   Entrada   Salida ");

QString blanks(int n)
{
    return QString(n, u' ');
}

// Each value sits in a fixed-width column (3, 4, 7, 8 and 15 characters through common::field)
// between runs of blanks, so the lines align in the Courier New font implibro sets.
QString rowLine(const BookRow& r)
{
    using common::field;
    return blanks(4) + field(r.country, 3) + blanks(2) + field(r.year, 4) + blanks(2) + field(r.number, 7) + blanks(2)
        + field(common::printedDate(r.entry), 8) + blanks(4) + field(r.leaving, 15);
}

// A stored date 'yyyy-mm-dd' as dd/mm/yyyy; any other text as it is.
QString shortDate(const QString& stored)
{
    // The separators and the eight digit positions are checked first. For example "2019-03-07"
    // becomes "07/03/2019", while "2019-3-7" or an empty text comes back unchanged.
    if (stored.size() != 10 || stored[4] != u'-' || stored[7] != u'-')
        return stored;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!stored[i].isDigit())
            return stored;
    // The result starts as ten slashes, so positions 2 and 5 are already separators and only the
    // digits are copied.
    QString out(10, u'/');
    const QChar* in = stored.constData();
    QChar* o = out.data();
    o[0] = in[8], o[1] = in[9], o[3] = in[5], o[4] = in[6];
    o[6] = in[0], o[7] = in[1], o[8] = in[2], o[9] = in[3];
    return out;
}

}  // namespace

std::vector<BookRow> bookRows(db::Database& database)
{
    // The birth date as its stored text ('yyyy-mm-dd'), turned round below: parsing 20,000
    // dates into QDate and back costs more than the whole read.
    db::Rows rows = database.query(
        QStringLiteral("select pais, panilla, cast(pfechanac as text), pbaja from Palomas"));
    std::vector<BookRow> out;
    // A register holds few ring years: each is read once.
    QHash<QString, QString> years;
    while (rows.next()) {
        const QString ring = rows.text(1);
        const QString firstTwo = ring.left(2);
        auto year = years.find(firstTwo);
        // When vb::fullYear gives no year, the two characters themselves are cached and printed as
        // the year.
        if (year == years.end()) {
            const std::optional<int> full = vb::fullYear(firstTwo);
            year = years.insert(firstTwo, full ? QString::number(*full) : firstTwo);
        }
        // The number column is characters 4 to 10 of the ring (mid(3, 7)), and the country is
        // trimmed and put in capitals.
        out.push_back({rows.text(0).trimmed().toUpper(), *year, ring.mid(3, 7), shortDate(rows.text(2)),
                       rows.text(3)});
    }
    return out;
}

bool implibro(print::Printer& printer, const BookTexts& t, const std::vector<BookRow>& rows, const QString& salto)
{
    // The page header lambda gets the page number from the PageBreak, which counts from 1.
    common::PageBreak pages{common::pageLimit(salto), 1, [&t](print::Printer& p, int page) {
                                p.print(blanks(5) + t.title + blanks(10) + QStringLiteral("Pag ")
                                        + print::Printer::numberText(page));
                                p.print();
                                p.print();
                                p.print(kColumnHeader);
                                p.print();
                            }};
    printer.setFontName(QStringLiteral("Courier New"));
    printer.setPaperSize(9);
    printer.setFontBold(true);
    printer.setFontSize(10);
    printer.print();
    printer.printCentred(t.title);
    printer.print();

    printer.setFontBold(false);
    printer.setFontSize(12);
    printer.print(blanks(4) + t.subtitle);
    printer.setFontSize(10);
    printer.print();
    printer.print(blanks(4) + t.code + t.codeBox);
    printer.print(blanks(4) + t.licence + t.licenceBox);
    printer.print(blanks(4) + t.street + t.streetBox + t.town + t.townBox);
    printer.print();
    printer.print(blanks(4) + t.holder + t.holderBox);
    printer.print(blanks(4) + t.street2 + t.street2Box + t.town2 + t.town2Box);
    printer.print();
    printer.print(blanks(4) + t.listHeading);

    if (!rows.empty()) {
        printer.print();
        printer.print();
        printer.print(kColumnHeader);
        for (size_t i = 0; i < rows.size(); ++i) {
            printer.print(rowLine(rows[i]));
            // A page break is only checked between rows, so none is asked for after the last line.
            if (i + 1 < rows.size())
                common::saltopag(printer, pages, printer.currentY());
        }
    }
    // The caller gets endDoc's result, false when the document could not be printed.
    return printer.endDoc();
}

}  // namespace exchange
