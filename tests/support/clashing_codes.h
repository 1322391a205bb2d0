#pragma once
// An older loft as a user kept it: race "7", released 02/05/2025 from Mérida and flown by 25-1,
// and race "7 " (a blank typed to get past the code of the year before), released 02/05/2026
// from Cáceres and flown by 26-1, each with its own line. Laid into a loft of either layout; the
// start stores the codes trimmed, and each race must still reach its own line alone.

#include "platform/db/database.h"

#include <QString>
#include <QStringList>

namespace testsupport {

// Lays the two races, their release points, their pigeons and their lines.
void layClashingCodes(db::Database& loft);

// What the start tells of them, whole.
extern const QString kClashingCodesTold;

// What every road reaches once the codes were stored trimmed: each of the two races by its row
// (the loft may hold others), with the
// lines the results desk lists for it (none for a race that owns none); each pigeon's flights;
// then a code change of the 2026 race (Camb Codigo) to "9", with the lines each code then has.
QStringList clashingCodeRoads(db::Database& loft);
// What they reach when each race keeps its own line.
extern const QStringList kClashingCodesApart;

}  // namespace testsupport
