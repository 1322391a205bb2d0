#pragma once
// The flight history of one pigeon: its race results with the race, the release point's
// distance and the three placings, the kilometres added up, and the printed history.

#include <QString>
#include <vector>

namespace db { class Database; }
namespace print { class Printer; }

namespace pedigree {

// One race result as the history list shows it (every value as text, "" when absent).
struct Flight {
    QString code;       // coldeta.codigo
    QString point;      // the race's release point
    QString date;       // the release date, "dd/mm/yyyy"
    QString km;         // the flight's distance in km (common::flightDistanceSql), as a number text
    QString day;
    QString velocity;   // as common::velocityText shows it
    QString loft;       // desig1 "/" palomar
    QString club;       // desig2 "/" club
    QString federation; // desig3 "/" feder
    QString notes;
};

struct History {
    QString ring;  // the pigeon it was listed for
    std::vector<Flight> flights;
    double metres = 0;  // the distances added up
};

// The results of the ring in the order they were stored. A result's race is the first race with
// its code; a result whose race is missing shows empty cells for it. Its kilometres are the
// flight's (common::flightDistanceSql); a result with no distance shows none and adds nothing.
History flightHistory(db::Database& database, const QString& ring);

// The distances of the ring's results in metres, as the history adds them.
double totalMetres(db::Database& database, const QString& ring);

// The total as the window shows it: kilometres as a number text ("499,265").
QString kilometres(double metres);

// Prints the history under the fancier's name; shown is the ring box's text (country, blank,
// ring). The kilometre total of the last line adds each printed distance and keeps the nearest
// whole number (halves to even) after each row. Returns what endDoc returns.
bool imphist(print::Printer& printer, const std::vector<Flight>& flights, const QString& shown, const QString& socio);

// The same pages without ending the document, for a printout that goes on after them.
void printHistory(print::Printer& printer, const std::vector<Flight>& flights, const QString& shown, const QString& socio);

}  // namespace pedigree
