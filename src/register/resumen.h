#pragma once
// The card's summary of one pigeon: its flights by distance class, its children, its
// grandparents and great-grandparents, and its parents' strain and colour. It only reads.

#include <QString>
#include <array>

namespace db { class Database; }
namespace common { struct ShownRow; }

namespace registro {

struct Resumen {
    int vuelos = 0;              // race rows of the pigeon, clocked or not
    long long metros = 0;        // the flights' distances added up (common::flownMetres)
    std::array<int, 5> clases{}; // flights by distance class 1..5
    int hijos = 0;
    // Abuelos 0..3 (father's father, father's mother, mother's father, mother's mother), then
    // Bisabuelos 4..11, the two parents of each grandparent in that order.
    std::array<QString, 12> ancestros;
    QString estirpePadre, colorPadre, estirpeMadre, colorMadre;
};

// One parent's side: its father and mother (the grandparents), their parents, and the parent's
// own strain and colour; empty where a pigeon is not in the register.
struct ParentSide {
    std::array<QString, 6> ancestros;  // grandfather, grandmother, then their parents in turn
    QString estirpe, color;
};
ParentSide parentSide(db::Database& database, const QString& parent);

// The summary of the pigeon of the Palomas row, of this sex text, whose parents' rings are
// given. Its flights are the race lines of the ring whose links it owns
// (common::RegisterPigeon::linkRing); its children the pigeons whose father is that ring when
// the sex is a male's (common::isMale: "MACHO" too), else those whose mother is. A pigeon that
// owns no links (a later row of a shared ring, an empty ring), and no row (none, or one that no
// longer holds the pigeon), has no flights and no children.
Resumen resumen(db::Database& database, const common::ShownRow& shown, const QString& sex,
                const QString& father, const QString& mother);

}  // namespace registro
