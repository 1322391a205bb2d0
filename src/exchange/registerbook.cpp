#include "exchange/registerbook.h"

#include "common/printing.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/vb/vb.h"

namespace exchange {

namespace {

const QString kColumnHeader = QStringLiteral("   Pais  Año   Numero   Entrada   Salida ");

QString blanks(int n)
{
    return QString(n, u' ');
}

QString rowLine(const BookRow& r)
{
    using common::field;
    return blanks(4) + field(r.country, 3) + blanks(2) + field(r.year, 4) + blanks(2) + field(r.number, 7) + blanks(2)
        + field(r.entry, 8) + blanks(4) + field(r.leaving, 15);
}

}  // namespace

std::vector<BookRow> bookRows(db::Database& database)
{
    db::Rows rows = database.query(QStringLiteral("select pais, panilla, pfechanac, pbaja from Palomas"));
    std::vector<BookRow> out;
    while (rows.next()) {
        const QString ring = rows.text(1);
        const QString firstTwo = ring.left(2);
        const std::optional<int> year = vb::fullYear(firstTwo);
        out.push_back({rows.text(0).trimmed().toUpper(), year ? QString::number(*year) : firstTwo, ring.mid(3, 7),
                       rows.text(2), rows.text(3)});
    }
    return out;
}

bool implibro(print::Printer& printer, const BookTexts& t, const std::vector<BookRow>& rows, const QString& salto)
{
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
    common::centreTitle(printer, t.title);
    printer.print(t.title);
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
            if (i + 1 < rows.size())
                common::saltopag(printer, pages, printer.currentY());
        }
    }
    return printer.endDoc();
}

}  // namespace exchange
