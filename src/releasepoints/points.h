#pragma once
// The release points as the release-points window and the coordinate conversion store them.
// A point is written by the row it was read from (its row id), never by its name: a name may
// repeat in an older loft and another window may rename or delete a point meanwhile.

#include "common/coordinates.h"
#include "common/shownrow.h"

#include <QString>
#include <optional>
#include <set>

namespace db { class Database; }

namespace releasepoints {

// The loft's plane coordinates and zone from the configuration record; 0 for an empty field or
// when there is no record (common::zoneOf for the zone).
using Loft = common::GridPlace;
Loft loftCoordinates(db::Database& database);

// The box that held no number.
enum class Box { None, X, Y, Zone, Distance, Longitude, Latitude };

// A point as the window's boxes hold it, texts as typed.
struct PointEntry {
    QString name;
    QString province;
    QString x;
    QString y;
    QString zone;
    QString category;
    QString distance;
    QString notes;
    // A change's number boxes (X, Y, Zone, Distance) that still show what the point has stored:
    // no check judges them and their fields keep the stored values.
    std::set<Box> stored = {};
};

// Why a point was not stored.
enum class SaveStatus {
    Saved,
    EmptyName,     // nothing written
    NotANumber,    // a box that must hold a number does not (see badBox); nothing written
    OutOfRange,    // a coordinate, zone or distance no place has (see badBox); nothing written
    Gone,          // the row no longer holds the point listed (common::ShownRow); nothing written
    NameTaken,     // another point has the name (see pointNameTaken); nothing written
};

struct SaveOutcome {
    SaveStatus status = SaveStatus::Saved;
    Box badBox = Box::None;
    long long row = -1;      // the row written
    double distance = 0;     // the distance stored
    QString taken = {};      // NameTaken: the other point's name, as stored
    // A rename: the point's name before it (trimmed), and how many races took the new one.
    QString former = {};
    int racesCarried = 0;
};

// The Spanish message for a box that does not hold a number.
QString notANumberMessage(Box box);
// The Spanish message for a value no place can have: X, Y, the zone (a whole number from 1 to
// 60) or the distance (0 to 40,000 km), followed by the number as it was read (common::readAs);
// the longitude (up to 180 degrees) or the latitude (up to 90), followed by its degrees,
// minutes and seconds as they were read.
QString outOfRangeMessage(Box box, double read);
QString outOfRangeMessage(Box box, const common::Dms& read);
// The first of a plane X, Y and zone that no place can have; Box::None when all can.
Box impossiblePlane(double x, double y, double zone);
// The longitude (beyond 180 degrees either side) or the latitude (beyond 90) that no place can
// have, as the boxes' degrees, minutes and seconds add up; Box::None when both can be.
Box impossibleGeographic(const common::Dms& longitude, const common::Dms& latitude);
// The point a new point, or the point at row renamed, would repeat: races find their point by
// its name (common::pointRowSql: blanks around it and letter case ignored), so a name is
// stored once. Its name as stored, or none when the name is free or the point at row has it
// already (a change that does not rename).
std::optional<QString> pointNameTaken(db::Database& database, const QString& name, long long row = -1);
// The message naming that point.
QString nameTakenMessage(const QString& stored);

// Reads a number box as the user means it (common::typedNumber); an empty box reads as 0.
std::optional<double> boxNumber(const QString& text);

// Whether a number box of the points window holds what can be stored: X and Y (empty reads 0) a
// coordinate some place has, the zone a whole number from 1 to 60, the distance (empty reads
// 0) one from 0 to 40,000 km. Saved when it does, else NotANumber or OutOfRange.
SaveStatus boxStatus(Box box, const QString& text);
// The message of a box refused for what it holds: notANumberMessage, or outOfRangeMessage
// with the number the text reads as.
QString refusalMessage(SaveStatus status, Box box, const QString& text);

// Stores a new point; a name another point has is refused. Empty X or Y store 0; an X, Y or zone that no place can have is refused.
// The distance is measured again by the window's rule when X and Y read as numbers above 0;
// otherwise it is the distance box's number when both X and Y hold text (refused beyond 0 to
// 40,000 km), else 0. The zone must hold a whole number from 1 to 60 and is stored as typed, as
// are the texts.
SaveOutcome addPoint(db::Database& database, const PointEntry& entry, const Loft& loft);

// Stores the boxes into the point of that row, as listed, by the same rules (a rename to another point's
// name is refused), but with the distance box's number (0 when empty) where the point is not
// measured. A box the entry names stored is not judged and its field is not rewritten; the
// point is measured again only from an X, Y and zone that all read, else its stored distance
// (or the distance box, when typed) stays.
// A rename (another name, blanks around and letter case aside) gives the new name to the races
// of the point (racesOfPoint), so that they keep its distance: racesCarried says how many. One
// transaction: throws db::Error and changes nothing on failure.
SaveOutcome changePoint(db::Database& database, const common::ShownRow& point, const PointEntry& entry, const Loft& loft);
// What the window says after a rename that racesCarried races took.
QString renameCarriedMessage(const QString& former, const QString& name, int races);

// How many races fly from the point of that row: those whose point name finds it
// (common::pointRowSql), so that in an older loft with two points of one name only the races of
// the first stored count. 0 when the row no longer holds the point listed.
int racesOfPoint(db::Database& database, const common::ShownRow& point);

enum class DeleteStatus {
    Deleted,
    Gone,   // the row no longer holds the point listed; nothing deleted
    Raced,  // races fly from it (racesOfPoint): they would be left without a distance; nothing deleted
};
struct DeleteOutcome {
    DeleteStatus status = DeleteStatus::Deleted;
    int races = 0;  // Raced: how many
};
// Deletes the point of that row, as listed, unless races fly from it. One transaction; throws
// db::Error when the deletion fails.
DeleteOutcome deletePoint(db::Database& database, const common::ShownRow& point);
// Why a point that races fly from is not deleted, and what the user does first.
QString racedPointMessage(const QString& name, int races);

// The coordinate conversion's store: X, Y (numbers, empty as 0, those of a place), the zone
// (a whole number from 1 to 60, stored as typed) and the side ("O" west, "E" east) of the point of that row,
// as listed, nothing else.
SaveOutcome storeCoordinates(db::Database& database, const common::ShownRow& point, const QString& x, const QString& y,
                             const QString& zone, bool west);

// The first point in name order whose name begins with the typed text; the text is taken
// literally (no character of it is a pattern). Its name as stored, or nothing.
std::optional<QString> findByPrefix(db::Database& database, const QString& typed);

}  // namespace releasepoints
