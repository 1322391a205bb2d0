/*
 * Checks and stores release points while keeping their races tied to them. readNumbers judges an
 * entry's box texts through boxStatus. For each field it decides whether writeEntry writes a new
 * number, keeps the stored value, or refuses with the first bad box. savePoint then checks the
 * name and writes the row that byRow finds, inside one transaction that also carries a rename to
 * the races. Counting races, deletion and the coordinate store find the point the same way, by the
 * row the list showed.
 */
#include "releasepoints/points.h"

#include "platform/db/database.h"
#include "platform/db/nocase.h"
#include "platform/db/recordset.h"
#include "common/kinds.h"
#include "common/places.h"
#include "common/race.h"
#include "platform/vb/vb.h"
#include "releasepoints/distance.h"

#include <cmath>

namespace releasepoints {

namespace {

// The point's row as a list showed it (none: a cursor to add to).
db::Recordset byRow(db::Database& database, const common::ShownRow& point)
{
    return database.openRecordset(QStringLiteral("select * from psuelta where ") + point.whereSql(), point.params());
}

// These are the fields readNumbers hands to writeEntry. They default to 0, not nothing, so a path
// that sets no distance still writes 0 to distancia.
struct Numbers {
    // Nothing: the field keeps what it has stored.
    std::optional<double> x = 0;
    std::optional<double> y = 0;
    std::optional<double> distance = 0;
    Box bad = Box::None;
    SaveStatus why = SaveStatus::NotANumber;  // what is wrong with the bad box
};

// The first of X and Y that no place can have; Box::None when both can be.
Box impossibleCoordinate(double x, double y)
{
    if (!common::possibleCoordinate(common::Axis::Easting, x))
        return Box::X;
    if (!common::possibleCoordinate(common::Axis::Northing, y))
        return Box::Y;
    return Box::None;
}

// The numbers of an entry, or the first box, in the window's order, that holds no number or one
// no place can have.
Numbers readNumbers(const PointEntry& e, const Loft& loft, bool distanceOnlyWithCoordinates)
{
    Numbers n;
    const auto kept = [&e](Box box) { return e.stored.count(box) > 0; };
    // Records the box's status and, unless it passes, the box itself. A kept box always passes, so
    // its text is never judged here.
    const auto refused = [&n, &kept](Box box, const QString& text) {
        n.why = kept(box) ? SaveStatus::Saved : boxStatus(box, text);
        n.bad = n.why == SaveStatus::Saved ? Box::None : box;
        return n.bad != Box::None;
    };
    // X, Y and zone are judged in the window's order, and the first refusal returns at once.
    if (refused(Box::X, e.x) || refused(Box::Y, e.y) || refused(Box::Zone, e.zone))
        return n;
    // A kept box that reads as no number keeps its field as stored.
    n.x = kept(Box::X) && boxStatus(Box::X, e.x) != SaveStatus::Saved ? std::nullopt : boxNumber(e.x);
    // As with X, a kept Y that fails its check, out of range included, becomes nothing and coordy
    // is not rewritten. A kept Y that passes is rewritten with its own number.
    n.y = kept(Box::Y) && boxStatus(Box::Y, e.y) != SaveStatus::Saved ? std::nullopt : boxNumber(e.y);
    // A kept zone still counts here: its text must pass the zone check for the point to be
    // measured, although huso is not rewritten.
    const bool measurable = n.x && n.y && boxStatus(Box::Zone, e.zone) == SaveStatus::Saved;
    // An empty X reads as 0, so even when it passes its check the point is not measured and the
    // branches below decide the distance.
    if (n.x && n.y && *n.x > 0 && *n.y > 0 && measurable) {
        // A distance box left from another point is never stored: measure again.
        n.distance = double(windowPointDistance(e.x, e.y, e.zone, loft));
    } else if (kept(Box::Distance) && (!n.x || !n.y || !measurable)) {
        n.distance = std::nullopt;  // the point cannot be measured: its distance stays
    } else if (!distanceOnlyWithCoordinates || (!e.x.isEmpty() && !e.y.isEmpty())) {
        // When reached, a change always takes the distance box. A new point takes it only when X
        // and Y both hold text; otherwise it keeps the default 0.
        if (refused(Box::Distance, e.distance))
            return n;
        n.distance = *boxNumber(e.distance);
    }
    return n;
}

// Writes only what Numbers marks. A field whose optional is empty, or a kept zone, keeps its
// stored value, while the texts are always rewritten. The zone goes in as the typed text.
void writeEntry(db::Recordset& rs, const PointEntry& e, const Numbers& n)
{
    // Races find their point by its name without the blanks around it: it is stored so.
    rs.set(QStringLiteral("suelta"), e.name.trimmed());
    rs.set(QStringLiteral("provincia"), e.province);
    if (n.x)
        rs.set(QStringLiteral("coordx"), *n.x);
    if (n.y)
        rs.set(QStringLiteral("coordy"), *n.y);
    if (!e.stored.count(Box::Zone))
        rs.set(QStringLiteral("huso"), e.zone);
    rs.set(QStringLiteral("modalidad"), e.category);
    if (n.distance)
        rs.set(QStringLiteral("distancia"), *n.distance);
    rs.set(QStringLiteral("nota"), e.notes);
}

}  // namespace

Loft loftCoordinates(db::Database& database)
{
    db::Recordset config = database.openRecordset(QStringLiteral("select * from config"));
    if (config.eof())
        return {};
    return {config.field(QStringLiteral("abcisa")).toNumber(), config.field(QStringLiteral("ordenada")).toNumber(),
            common::zoneOf(config.field(QStringLiteral("huso")).toText())};
}

// Box::None falls out of the switch and gives an empty message.
QString notANumberMessage(Box box)
{
    switch (box) {
    case Box::X:
        return QStringLiteral("La Abcisa ( X ) no es un número");
    case Box::Y:
        return QStringLiteral("La Ordenada ( Y ) no es un número");
    case Box::Zone:
        return QStringLiteral("El Huso no es un número");
    case Box::Distance:
        return QStringLiteral("La Distancia no es un número");
    case Box::Longitude:
        return QStringLiteral("La Lonjitud no es un número");
    case Box::Latitude:
        return QStringLiteral("La Latitud no es un número");
    case Box::None:
        break;
    }
    return {};
}

namespace {

// What a box refused for its range must hold, without the number read.
QString rangeOf(Box box)
{
    switch (box) {
    case Box::X:
        return QStringLiteral("La Abcisa ( X ) tiene que estar ") + common::coordinateRange(common::Axis::Easting);
    case Box::Y:
        return QStringLiteral("La Ordenada ( Y ) tiene que estar ") + common::coordinateRange(common::Axis::Northing);
    case Box::Zone:
        return QStringLiteral("El Huso tiene que ser ") + common::zoneRange();
    case Box::Distance:
        return QStringLiteral("La Distancia tiene que estar ") + common::distanceRange();
    case Box::Longitude:
        // Longitude and latitude give only the degree bound. The angle overload of
        // outOfRangeMessage substitutes the minutes-and-seconds text when that is the fault.
        return QStringLiteral("La Lonjitud no puede pasar de 180 grados");
    case Box::Latitude:
        return QStringLiteral("La Latitud no puede pasar de 90 grados");
    case Box::None:
        break;
    }
    return {};
}

double degreesOf(const common::Dms& angle)
{
    // For example, 3° 30′ 36″ gives 3 + 0.5 + 0.01 = 3.51 degrees. Minutes and seconds are always
    // added, whatever the sign of the degrees.
    return angle.degrees + angle.minutes / 60 + angle.seconds / 3600;
}

// Minutes and seconds below 60: "12.345" typed as seconds reads as 12345 (the point groups
// thousands there), which would move the place by degrees without a word.
bool sexagesimal(const common::Dms& angle)
{
    // Negative minutes or seconds fail too, and so does NaN, since every comparison with it is
    // false.
    return angle.minutes >= 0 && angle.minutes < 60 && angle.seconds >= 0 && angle.seconds < 60;
}

}  // namespace

QString outOfRangeMessage(Box box, double read)
{
    return rangeOf(box) + common::readAs(read);
}

QString outOfRangeMessage(Box box, const common::Dms& read)
{
    // A minute or second of 60 or more is reported instead of the degree bound. Any box other than
    // Longitude gets the latitude wording.
    const QString range = sexagesimal(read) ? rangeOf(box)
                          : box == Box::Longitude
                              ? QStringLiteral("Los minutos y los segundos de la Lonjitud tienen que ser menores de 60")
                              : QStringLiteral("Los minutos y los segundos de la Latitud tienen que ser menores de 60");
    return range
           + QStringLiteral(" (se ha leído %1° %2′ %3″)")
                 .arg(common::groupedNumber(read.degrees), common::groupedNumber(read.minutes),
                      common::groupedNumber(read.seconds));
}

Box impossiblePlane(double x, double y, double zone)
{
    if (const Box plane = impossibleCoordinate(x, y); plane != Box::None)
        return plane;
    return common::possibleZone(zone) ? Box::None : Box::Zone;
}

Box impossibleGeographic(const common::Dms& longitude, const common::Dms& latitude)
{
    // The test is written as !(… <= 180) so that a NaN sum, whose comparisons are all false, is
    // refused too. For example, 180° 0′ 1″ adds up to about 180.0003 and is refused.
    if (!sexagesimal(longitude) || !(std::abs(degreesOf(longitude)) <= 180))
        return Box::Longitude;
    if (!sexagesimal(latitude) || !(std::abs(degreesOf(latitude)) <= 90))
        return Box::Latitude;
    return Box::None;
}

std::optional<QString> pointNameTaken(db::Database& database, const QString& name, long long row)
{
    // A blank name is never reported as taken; savePoint refuses it as EmptyName before asking.
    if (name.trimmed().isEmpty())
        return std::nullopt;
    // Finds the row that the name leads to when used as a race would use it (common::pointRowSql
    // on ?1). It reports that row unless row ?2 already bears the name, blanks and case aside. So
    // a change that keeps its name, or alters only case or blanks, is not refused.
    db::Rows taken = database.query(
        QStringLiteral("select suelta from Psuelta where rowid = ") + common::pointRowSql(QStringLiteral("?1"))
            + QStringLiteral(" and not exists (select 1 from Psuelta o where o.rowid = ?2 "
                             "and trim(o.suelta) = trim(?1) collate nocase)"),
        {name, row});
    if (!taken.next())
        return std::nullopt;
    return taken.text(0).trimmed();
}

QString nameTakenMessage(const QString& stored)
{
    return QStringLiteral("Ya existe el Punto de Suelta %1").arg(stored);
}

std::optional<double> boxNumber(const QString& text)
{
    // A box that is empty or all blanks reads as 0, so an untouched X, Y or distance box reads as
    // a number.
    if (text.trimmed().isEmpty())
        return 0.0;
    return common::typedNumber(text);
}

SaveStatus boxStatus(Box box, const QString& text)
{
    // The zone has no empty reading: every point is on a grid.
    const std::optional<double> number = box == Box::Zone ? common::typedNumber(text) : boxNumber(text);
    if (!number)
        return SaveStatus::NotANumber;
    bool possible = true;
    switch (box) {
    case Box::X:
        possible = common::possibleCoordinate(common::Axis::Easting, *number);
        break;
    case Box::Y:
        possible = common::possibleCoordinate(common::Axis::Northing, *number);
        break;
    case Box::Zone:
        possible = common::possibleZone(*number);
        break;
    case Box::Distance:
        possible = common::possibleDistance(*number);
        break;
    // Longitude, Latitude and None have no range check here, so any number is Saved;
    // impossibleGeographic judges the angles.
    default:
        break;
    }
    return possible ? SaveStatus::Saved : SaveStatus::OutOfRange;
}

QString refusalMessage(SaveStatus status, Box box, const QString& text)
{
    // Reads the text the same way boxStatus did, so the message shows the number that was judged.
    // Any status other than OutOfRange, or a text that reads as nothing, gives the not-a-number
    // message.
    const std::optional<double> read = box == Box::Zone ? common::typedNumber(text) : boxNumber(text);
    return status == SaveStatus::OutOfRange && read ? outOfRangeMessage(box, *read) : notANumberMessage(box);
}

namespace {

// The races whose point name finds the point of row ?2, named ?1 as stored, as a condition on
// concurso (common::pointRowSql); the name first narrows them to those that may.
QString racesOfRowSql()
{
    // ?1 is the point's name and ?2 its row id. savePoint binds ?3 as the rename's new name.
    return QStringLiteral("trim(concurso.suelta) = trim(?1) collate nocase and ")
           + common::pointRowSql(QStringLiteral("concurso.suelta")) + QStringLiteral(" = ?2");
}

// The races of the cursor's current point.
int racesOfRow(db::Database& database, const db::Recordset& point)
{
    // Binds the name as stored in the row; the trims in racesOfRowSql make surrounding blanks
    // irrelevant.
    return int(database
                   .scalar(QStringLiteral("select count(*) from concurso where ") + racesOfRowSql(),
                           {point.field(QStringLiteral("suelta")), point.rowId()})
                   .toNumber());
}

// Writes the entry into the point's row (a new row for none), after the checks.
SaveOutcome savePoint(db::Database& database, const common::ShownRow& point, const PointEntry& entry, const Loft& loft)
{
    SaveOutcome out;
    // Checked first, so neither the numbers nor the name lookup runs for a blank name.
    if (entry.name.trimmed().isEmpty()) {
        out.status = SaveStatus::EmptyName;
        return out;
    }
    const bool isNew = point.isNone();
    const long long row = point.row;
    // isNew is passed as distanceOnlyWithCoordinates, so a new point takes the typed distance only
    // when X and Y both hold text.
    const Numbers n = readNumbers(entry, loft, isNew);
    if (n.bad != Box::None) {
        out.status = n.why;
        out.badBox = n.bad;
        return out;
    }
    if (const std::optional<QString> taken = pointNameTaken(database, entry.name, row)) {
        out.status = SaveStatus::NameTaken;
        out.taken = *taken;
        return out;
    }
    // From here every write, the races' rename and the point's row alike, is committed together.
    // The Gone return leaves without committing.
    db::Transaction transaction(database);
    db::Recordset rs = byRow(database, point);
    if (isNew) {
        rs.addNew();
    } else if (rs.eof()) {
        out.status = SaveStatus::Gone;
        return out;
    } else {
        // Races name their point: renamed alone, it would leave them without a distance, and a
        // recompute would wipe their results.
        const db::Value former = rs.field(QStringLiteral("suelta"));
        // Only a real rename is carried to the races. A change of letter case or of surrounding
        // blanks still matches the races' name test.
        if (db::compareNoCase(former.toText().trimmed(), entry.name.trimmed()) != 0) {
            out.former = former.toText().trimmed();
            // The races are renamed before the point's row is rewritten, because racesOfRowSql
            // finds them through the point's stored name, which would no longer lead to this row
            // afterwards. Each updated race returns one row, so the row count is the number of
            // races carried.
            out.racesCarried = int(database
                                       .rows(QStringLiteral("update concurso set suelta = ?3 where ") + racesOfRowSql()
                                                 + QStringLiteral(" returning 1"),
                                             {former, rs.rowId(), entry.name.trimmed()})
                                       .size());
        }
        rs.edit();
    }
    writeEntry(rs, entry, n);
    rs.update();
    transaction.commit();
    // Read after update so that a new row reports the id it was just given.
    out.row = rs.rowId();
    // A kept distance was not written, so the stored field is read back instead.
    out.distance = n.distance ? *n.distance : rs.field(QStringLiteral("distancia")).toNumber();
    return out;
}

}  // namespace

SaveOutcome addPoint(db::Database& database, const PointEntry& entry, const Loft& loft)
{
    // A ShownRow of the point list with no row, so savePoint's isNone test takes the new-point
    // path.
    return savePoint(database, common::ShownRow(common::Listed::Point), entry, loft);
}

SaveOutcome changePoint(db::Database& database, const common::ShownRow& point, const PointEntry& entry, const Loft& loft)
{
    // A change with nothing listed reports Gone without touching the database.
    return point.isNone() ? SaveOutcome{SaveStatus::Gone} : savePoint(database, point, entry, loft);
}

QString renameCarriedMessage(const QString& former, const QString& name, int races)
{
    return QStringLiteral("El Punto de Suelta %1 se llama ahora %2: se ha cambiado también en %3.")
        .arg(former, name, races == 1 ? QStringLiteral("1 Concurso") : QStringLiteral("%1 Concursos").arg(races));
}

int racesOfPoint(db::Database& database, const common::ShownRow& point)
{
    const db::Recordset rs = byRow(database, point);
    return rs.eof() ? 0 : racesOfRow(database, rs);
}

DeleteOutcome deletePoint(db::Database& database, const common::ShownRow& point)
{
    // The Gone and Raced returns leave without committing; only a removal is committed.
    db::Transaction transaction(database);
    db::Recordset rs = byRow(database, point);
    if (rs.eof())
        return {DeleteStatus::Gone};
    // Any race at all blocks the deletion, and the count is returned for the message.
    if (const int races = racesOfRow(database, rs); races > 0)
        return {DeleteStatus::Raced, races};
    rs.remove();
    transaction.commit();
    return {};
}

QString racedPointMessage(const QString& name, int races)
{
    if (races == 1)
        return QStringLiteral("No se puede borrar el Punto de Suelta %1: 1 Concurso sale de él y se quedaría sin "
                              "distancia. Cambie antes el Punto de Suelta de ese Concurso en la ventana de Concursos, "
                              "o bórrelo.")
            .arg(name);
    return QStringLiteral("No se puede borrar el Punto de Suelta %1: %2 Concursos salen de él y se quedarían sin "
                          "distancia. Cambie antes el Punto de Suelta de esos Concursos en la ventana de Concursos, "
                          "o bórrelos.")
        .arg(name, QString::number(races));
}

SaveOutcome storeCoordinates(db::Database& database, const common::ShownRow& point, const QString& x, const QString& y,
                             const QString& zone, bool west)
{
    SaveOutcome out;
    // X and Y read an empty box as 0; the zone goes straight to common::typedNumber.
    const std::optional<double> nx = boxNumber(x);
    const std::optional<double> ny = boxNumber(y);
    const std::optional<double> nzone = common::typedNumber(zone);
    out.badBox = !nx ? Box::X : !ny ? Box::Y : !nzone ? Box::Zone : Box::None;
    if (out.badBox != Box::None) {
        out.status = SaveStatus::NotANumber;
        return out;
    }
    // Range checks run only once all three boxes read as numbers, in the same X, Y, zone order.
    out.badBox = impossiblePlane(*nx, *ny, *nzone);
    if (out.badBox != Box::None) {
        out.status = SaveStatus::OutOfRange;
        return out;
    }
    // Unlike savePoint, there is no transaction, no name check and no new distance: only the four
    // fields below change.
    db::Recordset rs = byRow(database, point);
    if (rs.eof()) {
        out.status = SaveStatus::Gone;
        return out;
    }
    rs.edit();
    rs.set(QStringLiteral("coordx"), *nx);
    rs.set(QStringLiteral("coordy"), *ny);
    rs.set(QStringLiteral("huso"), zone);
    rs.set(QStringLiteral("eo"), west ? QStringLiteral("O") : QStringLiteral("E"));
    rs.update();
    // Reports the listed row; the cursor is not asked for its id here.
    out.row = point.row;
    return out;
}

std::optional<QString> findByPrefix(db::Database& database, const QString& typed)
{
    // likePrefix(typed) is bound with backslash declared as the escape, and order by suelta makes
    // the first match the first name in that order.
    db::Recordset rs = database.openRecordset(
        QStringLiteral("select * from psuelta where suelta like ? escape '\\' order by suelta"),
        {db::likePrefix(typed)});
    if (rs.eof())
        return std::nullopt;
    // Returned as stored, blanks included, unlike the trimmed names elsewhere.
    return rs.field(QStringLiteral("suelta")).toText();
}

}  // namespace releasepoints
