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
    QString km;         // the flight's distance in km (common::flightMetres), as a number text
    QString day;
    QString velocity;   // as common::velocityText shows it
    QString loft;       // desig1 "/" palomar
    QString club;       // desig2 "/" club
    QString federation; // desig3 "/" feder
    QString notes;
    long long metres = 0;  // the flight's distance in metres (common::flightMetres), 0 when it has none
};

struct History {
    QString ring;  // the pigeon it was listed for
    std::vector<Flight> flights;
    long long metres = 0;  // the pigeon's kilometres in metres (common::flownMetres)
};

// The results of the ring in the order they were stored. A result's race is the first race with
// its code (common::resultRaceAndPointSql); a result whose race is missing shows empty cells for
// it. Its kilometres are the flight's as the pigeon's total counts them (common::flightMetres);
// a result with no distance shows none and adds nothing.
History flightHistory(db::Database& database, const QString& ring);

// The total as the window shows it: kilometres as a number text ("499,265").
QString kilometres(long long metres);

// Prints the history under the fancier's name; shown is the ring box's text (country, blank,
// ring). The kilometre total of the last line is the flights' metres added up, in whole
// kilometres (halves to even). Returns what endDoc returns.
bool imphist(print::Printer& printer, const std::vector<Flight>& flights, const QString& shown, const QString& socio);

// The same pages without ending the document, for a printout that goes on after them.
void printHistory(print::Printer& printer, const std::vector<Flight>& flights, const QString& shown, const QString& socio);

}  // namespace pedigree
