#pragma once
// The spouse listing's rules: a pigeon's spouses are the other parents recorded in its
// children, and a spouse's children with it. The mode comes from the listings' marker.

#include "pairs/pairs.h"

#include <QList>
#include <QString>

namespace db { class Database; }

namespace pairs {

// "Macho con Hembras": the ring is a father and the spouses are mothers. Any other marker text
// lists the ring as a mother ("Hembra con Machos" checks the sex as well; Other does not).
enum class SpouseMode { MaleWithFemales, FemaleWithMales, Other };
SpouseMode spouseMode(const QString& wform);

// The sex text that refuses a ring in the mode (the spouses' sex): "Hembra", "Macho", or none.
QString refusedSex(SpouseMode mode);

// Whether any pigeon has the ring as its father (MaleWithFemales) or mother (otherwise). Here and
// below an empty ring is nobody's parent: it has no children and no spouse.
bool hasChildrenAs(db::Database& database, const QString& ring, SpouseMode mode);

// One spouse: the other parent's ring as the children record it, and its own record when the
// register has it.
struct Spouse {
    QString ring;
    std::optional<Pigeon> pigeon;
};

// One row per distinct spouse (letter case ignored; a spouse with no value shows as an empty
// ring), in the order the store sorts the rings. One query for the children, one look-up per
// spouse.
QList<Spouse> spouses(db::Database& database, const QString& ring, SpouseMode mode);

// The children of ring with spouse, in the order they were stored.
QList<Pigeon> spouseChildren(db::Database& database, const QString& ring, const QString& spouse, SpouseMode mode);

}  // namespace pairs
