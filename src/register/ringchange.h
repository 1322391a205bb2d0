#pragma once
// Re-ringing a pigeon: the new ring replaces the old one everywhere the data store copies it
// (race results, pairs, children's parent rings, the pigeon's own row).

#include <QString>
#include <optional>

namespace db { class Database; }
namespace common { struct ShownRow; }

namespace registro {

// Whether any pigeon of the whole register has this ring (compared as every look-up compares
// a ring: blanks around it and letter case ignored).
bool ringExists(db::Database& database, const QString& ring);

// Carries newRing (stored trimmed) into every place oldRing stands but the pigeon's own row:
// coldeta.anilla, Parejas.anillap and anillam and the children's ppadre and pmadre, whatever
// the pigeon's sex (an older loft holds fathers stored "Sin Sexo", and a sex may have been
// changed since). An empty oldRing names no pigeon: nothing is carried. Run inside the
// caller's transaction; throws db::Error.
void carryRing(db::Database& database, const QString& oldRing, const QString& newRing);

// newRing into the Palomas row; paño, pais and every other field stay. Its links go along
// (carryRing) when they are its own to take (common::RegisterPigeon::carriesLinks): those of a
// ring another pigeon carries too stay with that ring. False, and nothing changed, when the row
// no longer holds the pigeon. All or nothing: on any failure nothing is changed and db::Error is
// thrown.
bool changeRing(db::Database& database, const common::ShownRow& shown, const QString& newRing);

// The sentence a question before changing the ring of the pigeon of the row adds when the
// change takes none of the ring's links: another pigeon carries the ring too. "" otherwise.
QString sharedRingNote(db::Database& database, const common::ShownRow& shown);
// The question before a ring change, "¿Deseas Cambiar la Anilla?", with that sentence.
QString ringChangeQuestion(const QString& sharedNote);

// A change of the sex of the pigeon of the row that its children or pairs would read in the
// other role: a father (a child's ppadre, a pair's anillap) that would be no "Macho", a mother
// (pmadre, anillam) no "Hembra". The message says why and how many children and pairs it has;
// none when the change keeps the sex's letter (common::sexLetter) or the pigeon stands in no
// such place (a pigeon owning no links of its ring, common::RegisterPigeon::linkRing, stands in
// none).
std::optional<QString> sexChangeFault(db::Database& database, const common::ShownRow& shown, const QString& storedSex,
                                      const QString& newSex);

}  // namespace registro
