#pragma once
// The printed race listing: a heading with the fancier and the race's release data, then one
// fixed-width line per row of the results desk's pigeon list, in the list's order.

#include <QString>
#include <vector>

namespace print { class Printer; }

namespace results {

// The race as the desk's boxes show it.
struct ListingRace {
    QString socio;   // the fancier, from the configuration
    QString codigo;
    QString suelta;
    QString fecha;
    QString hora;
    QString tipo;
    QString palomar;
    QString club;
    QString feder;
};

// One row of the pigeon list: its ring (the item's tag), the country of that pigeon ("" when
// none or not in the register) and the texts of the list's columns.
struct ListingRow {
    QString anilla;
    QString pais;
    QString sexo, hora, dia, treal, vel, op, cl, fd, nota;
};

// Prints the heading once and the rows without page breaks of its own, then ends the
// document. Returns what endDoc() returns.
bool imprconcur(print::Printer& printer, const ListingRace& race, const std::vector<ListingRow>& rows);

}  // namespace results
