#pragma once
// The steps of the start-up that work on the main database alone, apart from the windows.

#include "platform/db/value.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace db { class Database; }
namespace sys { class FileLock; }

namespace shell {

// The lock a running main program holds on the loft of its program folder while it runs: a
// second copy on the same loft would write its own edits over the first one's. nullptr when a
// running copy holds it: the user is told, and this copy must end. Where no lock can be made
// (no Datos/, a read-only one) the program goes on without it, as before. A copy that was
// killed holds nothing.
std::unique_ptr<sys::FileLock> holdLoft(const QString& programFolder);

// The tables the start-up opens; a database without one of them cannot be worked.
QStringList startupTables();

// The first table of startupTables() the database lacks; "" when it has them all.
QString missingStartupTable(db::Database& database);

// The layout mark: the name of the sixteenth column (index 15) of table Palomas, "paisp" in the
// current layout; "" when the table has fewer than sixteen columns (an earlier layout too).
QString layoutMark(db::Database& database);

// A point whose stored distance the start-up pass changed.
struct DistanceChange {
    QString point;     // its name
    db::Value before;  // the distance it held; Null when none
    long long after = 0;
};

// A point the start-up pass left as it was for its zone.
struct ZoneFault {
    QString point;  // its name
    QString huso;   // the zone it holds
};

// What the start-up pass over the release points did.
struct PointsPass {
    int measured = 0;                     // the points measured
    std::vector<DistanceChange> changed;  // those whose stored distance changed, in name order
    bool loftWithoutZone = false;         // points of a zone were not measured: the loft has none
    std::vector<ZoneFault> badZones;      // points holding a zone that is none, in name order
};

// The start-up pass over the release points: every point whose coordinates and the loft's are
// all above zero (and those of a place on the Earth) gets its distance again, measured on the
// loft's grid (common::placeDistance: a point of another zone is carried into the loft's), and,
// off the bounds, its category. A point of a zone is not measured while the loft has
// coordinates and no zone (common::lacksZone), nor a point whose zone is not one of 1 to 60 (an
// empty zone is none, and measured as stored): like an impossible coordinate, it keeps its
// distance. One transaction: on failure nothing is changed and db::Error is thrown.
PointsPass refreshReleasePoints(db::Database& database);

// What the start tells of the pass, once, in one message: that the loft lacks its zone, every
// point kept for a zone that is none, with that zone, and every point whose distance changed
// with its old and new distance, so that a wrong zone or coordinate is seen and mended. "" when
// there is nothing to tell.
QString pointsPassMessage(const PointsPass& pass);

}  // namespace shell
