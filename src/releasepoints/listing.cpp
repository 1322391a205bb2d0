/*
 * Builds and prints the list of release points. listingRows reads the needed columns of psuelta in
 * one query and turns each record into the texts its columns print. impsuel then prints the title
 * and column header, and feeds each row's lines to common::printRow. The PageBreak built from
 * salto decides where pages end.
 */
#include "releasepoints/listing.h"

#include "common/columns.h"
#include "common/printing.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/print/printer.h"
#include "platform/vb/vb.h"

namespace releasepoints {

namespace {

const QString kTitle = QStringLiteral("Listado de Puntos de Suelta");

QString formatted(const db::Value& v, QStringView pattern)
{
    // A Null field prints as nothing rather than as a formatted zero.
    return v.isNull() ? QString() : vb::Format(v.toNumber(), pattern);
}

QString blanks(int n)
{
    return QString(n, u' ');
}

// A row's line, and beneath it the rest of a name longer than its column.
QStringList rowLines(const ListingRow& r)
{
    // A distance is right-aligned in four characters; a longer one is cut to its first four.
    const QString km = r.km.rightJustified(4, u' ').left(4);
    // The fields after the name follow the column header's order: province, Y, X, zone, kilometres
    // and category, with Y before X.
    return common::rowLines(blanks(2), r.name, common::widthOf(common::widest::kPointName),
                            blanks(2) + common::field(r.province, 12) + blanks(2) + common::field(r.y, 10) + blanks(2)
                                + common::field(r.x, 9) + blanks(2) + common::field(r.zone, 2) + blanks(2) + km
                                + blanks(5) + common::field(r.category, common::widthOf(common::widest::kCategories)));
}

}  // namespace

std::vector<ListingRow> listingRows(db::Database& database, bool byName)
{
    const QString columns = QStringLiteral("select suelta, provincia, distancia, coordy, coordx, huso, modalidad from psuelta");
    // distancia <> 0 also drops Null distances, since a comparison with Null is never true in SQL.
    // Points with equal distances come in whatever order the database gives.
    const auto found = database.rows(columns + (byName ? QStringLiteral(" order by suelta")
                                                       : QStringLiteral(" where distancia <> 0 order by distancia")));
    std::vector<ListingRow> rows;
    rows.reserve(found.size());
    for (const std::vector<db::Value>& r : found) {
        // Columns are read by their position in the select, so index 3 is coordy and 4 is coordx,
        // matching ListingRow's y then x. The distance is stored in metres: 152400 formats as 152.
        rows.push_back({r[0].toText().trimmed().toUpper(), r[1].toText().trimmed().toUpper(),
                        r[2].isNull() ? QString() : vb::Format(r[2].toNumber() / 1000, u"0"), formatted(r[3], u"0.00"),
                        formatted(r[4], u"0.00"), r[5].toText(), r[6].toText()});
    }
    return rows;
}

bool impsuel(print::Printer& printer, const std::vector<ListingRow>& rows, const QString& salto)
{
    common::PageBreak pages{common::pageLimit(salto), 1, common::pageHeader(kTitle, 40, 2)};
    printer.setFontName(QStringLiteral("Courier New"));
    printer.setPaperSize(9);
    printer.setFontSize(14);
    // Two blank lines go above and two below the bold centred title, all at size 14.
    printer.print();
    printer.print();
    printer.setFontBold(true);
    printer.printCentred(kTitle);
    printer.print();
    printer.print();

    printer.setFontSize(10);
    printer.setFontBold(true);
    printer.print(QStringLiteral("     Suelta                        Provincia    Ordenada     Abcisa Huso Dist/Km  Modalidad     "));
    printer.setFontBold(false);
    printer.print(QString(97, u'-'));

    for (const ListingRow& r : rows)
        common::printRow(printer, pages, rowLines(r), common::Noted::BeforeLine);
    printer.print();
    printer.print();
    return printer.endDoc();
}

}  // namespace releasepoints
