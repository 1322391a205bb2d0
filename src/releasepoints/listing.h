#pragma once
// The printed list of release points: name, province, plane coordinates, zone, distance in
// kilometres and category, by name or by distance.

#include <QString>
#include <vector>

namespace db { class Database; }
namespace print { class Printer; }

namespace releasepoints {

// One point as the listing's list shows it; a Null field is an empty text.
struct ListingRow {
    QString name;      // trimmed, in capitals
    QString province;  // trimmed, in capitals
    QString km;        // the distance in whole kilometres, halves upward
    QString y;         // "0.00"
    QString x;         // "0.00"
    QString zone;
    QString category;
};

// Every point by name, or by ascending distance only the points with a distance (neither 0 nor
// Null). One query.
std::vector<ListingRow> listingRows(db::Database& database, bool byName);

// Prints the rows under the listing's centred title, column header and rule, a page break by
// the configured lines per page (salto), and ends the document. A name longer than its column
// goes on, whole, on the lines beneath (common::rowLines). False when it could not print.
bool impsuel(print::Printer& printer, const std::vector<ListingRow>& rows, const QString& salto);

}  // namespace releasepoints
