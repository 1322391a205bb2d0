#pragma once
// Re-ringing a pigeon: the new ring replaces the old one everywhere the data store copies it
// (race results, pairs, children's parent rings, the pigeon's own row).

#include <QString>

namespace db { class Database; }

namespace registro {

// The sex a pigeon's sex text stands for, as common::sexLetter reads it: "MACHO", which the
// clock import stores, is a male like "Macho".
enum class Sex { Male, Female, Other };
Sex sexOf(const QString& text);

// Whether any pigeon of the whole register has this ring (compared as the data store
// compares text, without regard to case).
bool ringExists(db::Database& database, const QString& ring);

// Carries newRing into coldeta.anilla, Parejas.anillap/anillam and the children's
// ppadre/pmadre (by sex), then into the first Palomas row whose panilla is oldRing; paño,
// pais and every other field stay. All or nothing: on any failure nothing is changed and
// db::Error is thrown.
void changeRing(db::Database& database, const QString& oldRing, const QString& newRing, const QString& sex);

}  // namespace registro
