#pragma once
// Re-ringing a pigeon: the new ring replaces the old one everywhere the data store copies it
// (race results, pairs, children's parent rings, the pigeon's own row).

#include <QString>
#include <optional>

namespace db { class Database; }

namespace registro {

// Whether any pigeon of the whole register has this ring (compared as every look-up compares
// a ring: blanks around it and letter case ignored).
bool ringExists(db::Database& database, const QString& ring);

// Carries newRing (stored trimmed) into every place oldRing stands but the pigeon's own row:
// coldeta.anilla, Parejas.anillap and anillam and the children's ppadre and pmadre, whatever
// the pigeon's sex (an older loft holds fathers stored "Sin Sexo", and a sex may have been
// changed since). Run inside the caller's transaction; throws db::Error.
void carryRing(db::Database& database, const QString& oldRing, const QString& newRing);

// carryRing, then newRing into the first Palomas row whose panilla is oldRing; paño, pais and
// every other field stay. All or nothing: on any failure nothing is changed and db::Error is
// thrown.
void changeRing(db::Database& database, const QString& oldRing, const QString& newRing);

// A change of a pigeon's sex that its children or pairs would read in the other role: a father
// (a child's ppadre, a pair's anillap) that would be no "Macho", a mother (pmadre, anillam) no
// "Hembra". The message says why and how many children and pairs it has; none when the change
// keeps the sex's letter (common::sexLetter) or the pigeon stands in no such place.
std::optional<QString> sexChangeFault(db::Database& database, const QString& ring, const QString& storedSex,
                                      const QString& newSex);

}  // namespace registro
