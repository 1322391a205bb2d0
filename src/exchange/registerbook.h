#pragma once
// The loft's register book: every pigeon with its country, the year and number of its ring,
// its date of entry and of leaving, and the printout with the book's header.

#include <QString>
#include <vector>

namespace db { class Database; }
namespace print { class Printer; }

namespace exchange {

// One pigeon of the book; a field without a value is "".
struct BookRow {
    QString country;  // pais, trimmed, in capitals
    QString year;     // the ring's four-digit year; its first two characters when they are no year
    QString number;   // characters 4 to 10 of the ring
    QString entry;    // pfechanac, dd/mm/yyyy
    QString leaving;  // pbaja as stored
};

// Every pigeon, in the table's order. One query. Throws db::Error.
std::vector<BookRow> bookRows(db::Database& database);

// What the printout takes from the window: the captions and the header boxes as they read.
struct BookTexts {
    QString title;      // Label1
    QString subtitle;   // Label2
    QString code, codeBox;            // Label3, Text1
    QString licence, licenceBox;      // Label4, Text2
    QString street, streetBox;        // Label5, Text3
    QString town, townBox;            // Label6, Text4
    QString holder, holderBox;        // Label7, Text5
    QString street2, street2Box;      // Label8, Text6
    QString town2, town2Box;          // Label9, Text7
    QString listHeading;              // Label10
};

// Prints the book: the header, then (when there are rows) the column header and one line per
// row, breaking pages by the configured lines per page (salto) with a numbered page header;
// ends the document. False when it could not print.
bool implibro(print::Printer& printer, const BookTexts& texts, const std::vector<BookRow>& rows,
              const QString& salto);

}  // namespace exchange
