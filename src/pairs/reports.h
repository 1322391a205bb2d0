#pragma once
// The three printed reports of the breeding windows: a pair with its children, a pigeon with
// its spouses and their children, and one parent of the best-breeder ranking. Each prints one
// whole document and returns whether it could be printed.

#include "pairs/ranking.h"
#include "pairs/spouses.h"

#include <QList>
#include <QString>
#include <array>

namespace db { class Database; }
namespace print { class Printer; }

namespace pairs {

// One parent's side of the pair register as its boxes show it.
struct ShownParent {
    QString country;
    QString ring;
    QString name;
    QString colour;
    QString strain;
    QString type;
};

// What the pair register shows at the moment of printing.
struct ShownPair {
    QString numero;  // Text19
    ShownParent male;
    ShownParent female;
    QList<PairChild> children;      // the children list, in its order
    std::array<QString, 6> counts;  // Criada, Machos, Hembras, Vijadas, Disponible, Sin Sexo as shown
};

// The pair report; socio and salto from the configuration record. The title is centred in the
// printer's own font.
bool imprimepar(print::Printer& printer, const ShownPair& pair, const QString& socio, const QString& salto);

// What the spouse listing shows: its mode, the ring, strain and colour boxes and the spouses'
// rings in list order.
struct ShownSpouses {
    SpouseMode mode = SpouseMode::Other;
    QString ring;
    QString strain;
    QString colour;
    QStringList spouses;
};

// The title of the spouse and best-breeder reports for a fancier's name: the loft's heading in
// capitals.
QString listingTitle(const QString& socio);

// The spouse report, under listingTitle centred; each spouse's children are read from the store.
bool imprimecony(print::Printer& printer, db::Database& database, const ShownSpouses& shown,
                 const QString& socio, const QString& salto);

// The best-breeder report of the parent with that ring: its informe row (blank fields when
// informe has none) and its children from the store, under listingTitle centred.
bool imprimemejor(print::Printer& printer, db::Database& database, BreederMode mode, const QString& ring,
                  const QString& socio, const QString& salto);

}  // namespace pairs
