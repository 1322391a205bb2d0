#pragma once
// The best pigeons of a distance category and a year: every pigeon of the register with at
// least one counted flight, its flights, metres and club classifications. Only reads.

#include <QString>
#include <vector>

namespace db { class Database; }

namespace results {

// The categories by the release point's distance d in metres, bounds strict: Velocidad
// d < 300000, MedioFondo 300000 < d < 500000, Fondo 500000 < d < 700000, GranFondo d > 700000,
// Absoluta any d.
enum class Category { Velocidad, MedioFondo, Fondo, GranFondo, Absoluta };

// The title the listing shows for a category ("Listado Mejor Paloma de Velocidad", ...).
QString categoryTitle(Category category);

struct BestPigeon {
    int codigo = 0;       // sequence number among the listed pigeons, in ring order
    QString anilla;
    int vuelos = 0;       // counted flights
    double metros = 0;    // their release points' distances
    int clasificaciones = 0;  // counted flights whose desig2 reads above 0
    QString estado;
};

// One grouped query over the results. A result counts when its race and that race's release
// point exist (the first of each by code and name), the point's distance passes the category
// (no distance reads as 0) and, unless year is exactly "Todo", the four-digit year of the
// race's release date equals year as text. desig2 is read leniently (" " and none are 0).
// A result is the flight of the pigeon that owns its ring (common::LinkOwners): a later
// pigeon of a shared ring, and one without a ring, have none. Rows come in ring order, one per
// pigeon. Throws db::Error.
std::vector<BestPigeon> mejorPaloma(db::Database& database, Category category, const QString& year);

// The rows as the list shows them: by classifications, highest first; equal counts keep ring
// order.
void sortByClassifications(std::vector<BestPigeon>& rows);

}  // namespace results
