/*
 * Builds the results desk's race from a stored race, checks each box of a clocked line, and saves
 * one line into the race table coldeta. deskRace turns the race row into the flight inputs and the
 * mode; lineFault judges the entry's boxes one at a time; saveArrival computes the line's figures,
 * writes the line and calls storeSavedStates inside the same transaction. storeSavedStates reads
 * the lines as they are stored, so it must run after the line is written and before the commit, as
 * saveArrival does.
 */
#include "results/deskrace.h"

#include "common/figures.h"
#include "common/kinds.h"
#include "common/pigeons.h"
#include "common/results.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/vb/vb.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <unordered_set>

namespace results {

namespace {

// A sun time as the desk reads it: not set is "00:00".
QString sunTime(const db::Value& time)
{
    // "00:00" reads as minute 0 in the flight rule, so a sunrise and sunset both unset give no day
    // window and no night.
    return time.isNull() || time.toText() == u"__:__" ? QStringLiteral("00:00") : time.toText();
}

// A placing as a line stores it: an empty box is 0; anything else must read as a number.
db::Value numberOf(const QString& shown)
{
    // Trimmed only to judge emptiness and to read the number; the error message quotes the text as
    // typed.
    const QString text = shown.trimmed();
    if (text.isEmpty())
        return 0.0;
    if (const auto n = vb::tryCDbl(text))
        return *n;
    throw db::Error(QStringLiteral("El valor \"%1\" no es un número").arg(shown));
}

db::Value placing(const QString& shown)
{
    // No check here: a non-empty text such as " " is stored as given, and only an empty one
    // becomes the text "0".
    return shown.isEmpty() ? QStringLiteral("0") : shown;
}

}  // namespace

DeskRace deskRace(db::Database& database, const common::Race& race, const QDate& today)
{
    // pointRowSql picks the row of the release point; when no row is found, the distance text is
    // "0".
    const auto point = database.rows(
        QStringLiteral("select distancia from psuelta where rowid = ") + common::pointRowSql(QStringLiteral("?")),
        {race.suelta.toText()});
    return {race,
            {race.hsuelta.toText(), race.dias.toText(), sunTime(race.amanecer), sunTime(race.atardecer),
             point.empty() ? QStringLiteral("0") : point[0][0].toText()},
            common::raceToCome(race.fsuelta.toDate(), today)};
}

LineFigures lineFigures(const RaceData& race, const QString& comprobacion, const QString& dia)
{
    // Goes through flightOf, so a distance or day too large for a number throws vb::Overflow here,
    // before any write.
    const Flight flight = flightOf(race, comprobacion, dia);
    return {vb::CStr(flight.wreal), common::velocityText(flight.wveloc), flight};
}

namespace {

// A clock time on day 1 before the race's release, when the line's day and clock time and the
// race's release time are each one.
std::optional<QString> arrivalBeforeRelease(const RaceData& race, const Arrival& line)
{
    const std::optional<int> day = common::raceDay(line.dia);
    const std::optional<int> clock = common::clockTime(line.comprobacion);
    const std::optional<int> release = common::releaseTime(race.hsuelta);
    // Each value must read, otherwise no fault is reported; an unreadable day or time is judged by
    // its own box.
    if (day && clock && release && common::beforeRelease(*clock, *day, *release))
        return QStringLiteral("La Comprobación %1 del Dia 1 es anterior a la hora de suelta %2")
            .arg(line.comprobacion, race.hsuelta);
    return std::nullopt;
}

}  // namespace

std::optional<QString> lineFault(LineBox box, const RaceData& race, const Arrival& line, bool dayKept)
{
    // An empty placing passes because it is stored as 0; any other text must be a whole number
    // within kMaxPlacing.
    const auto placingFault = [](const QString& text, const QString& name) -> std::optional<QString> {
        if (text.isEmpty() || common::wholeNumber(text, common::kMaxPlacing))
            return std::nullopt;
        return name + QStringLiteral(" tiene que ser ") + common::wholeNumberRange(common::kMaxPlacing)
               + QStringLiteral(", o quedar vacío");
    };
    switch (box) {
    case LineBox::Clock:
        // Anything notClocked treats as not clocked, empty or "00:00:00", is accepted without a
        // day or release check.
        if (common::notClocked(line.comprobacion))
            return std::nullopt;
        if (!common::clockTime(line.comprobacion))
            return QStringLiteral("La Comprobación tiene que ser ") + common::clockTimeRange()
                   + QStringLiteral(", o quedar vacía si la paloma no ha llegado");
        // With the day not judged in this pass, the clock box takes over the before-release check
        // that the day box would otherwise make.
        return dayKept ? arrivalBeforeRelease(race, line) : std::nullopt;
    case LineBox::Day: {
        const bool clocked = !common::notClocked(line.comprobacion);
        // On a clocked line an empty day is not accepted: it fails raceDay and gets the range
        // message.
        if (line.dia.isEmpty() && !clocked)
            return std::nullopt;
        if (!common::raceDay(line.dia))
            return QStringLiteral("El Dia tiene que ser ") + common::raceDayRange()
                   + QStringLiteral(" (1 es el día de la suelta)");
        return arrivalBeforeRelease(race, line);
    }
    case LineBox::LoftPlacing:
        return placingFault(line.desig1, QStringLiteral("El puesto OP"));
    case LineBox::ClubPlacing:
        return placingFault(line.desig2, QStringLiteral("El puesto de Club"));
    case LineBox::FederationPlacing:
        return placingFault(line.desig3, QStringLiteral("El puesto de Fed"));
    }
    return std::nullopt;
}

QString savedState(const DeskRace& race, const QString& comprobacion)
{
    // In basketing mode the clock time is ignored; otherwise resultState receives basketing as
    // false.
    return race.basketing ? common::kBasketed : common::resultState(comprobacion, race.basketing);
}

void storeSavedStates(db::Database& database, const DeskRace& race, const QStringList& rings)
{
    // No rings, so no query and no update at all.
    if (rings.isEmpty())
        return;
    // The pigeon of each ring, found as every window finds it; each pigeon once.
    db::Params states;
    // Rings are sent as one JSON array and expanded by json_each in array order, so the whole list
    // costs a single query.
    std::unordered_set<qint64> seen;
    for (db::Rows found = database.query(QStringLiteral("select j.value, ") + common::registerRowSql(QStringLiteral("j.value"))
                                             + QStringLiteral(" from json_each(?) as j order by j.key"),
                                         {QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(rings)).toJson(
                                             QJsonDocument::Compact))});
         found.next();) {
        const db::Value pigeon = found.value(1);
        // A null pigeon means registerRowSql found no register row for the ring, so nothing
        // changes; seen keeps a pigeon reached through two rings from being updated twice.
        if (pigeon.isNull() || !seen.insert(qint64(pigeon.toNumber())).second)
            continue;
        // The parameter list is flat: two values per pigeon (pigeon, state) in basketing mode,
        // three (pigeon, ring, race code) otherwise, matching the column counts passed to
        // updateRows.
        if (race.basketing)
            states.insert(states.end(), {pigeon, common::kBasketed});
        else
            states.insert(states.end(), {pigeon, found.value(0), race.code()});
    }
    if (race.basketing) {
        db::updateRows(database, QStringLiteral("Palomas"), QStringLiteral("pestado = v.column2"), 2, states);
        return;
    }
    // A result: the state the ring's lines of the race, as stored now, give together.
    db::updateRows(database, QStringLiteral("Palomas"),
                   QStringLiteral("pestado = ")
                       + common::savedStateSql(QStringLiteral("Palomas.pestado"), QStringLiteral("v.column2"),
                                               QStringLiteral("v.column3"),
                                               common::raceLinesStateSql(QStringLiteral("v.column2"),
                                                                         QStringLiteral("v.column3"))),
                   3, states);
}

ArrivalSaved saveArrival(db::Database& database, const DeskRace& race, const Arrival& arrival)
{
    // The ring is checked before the race, so an empty ring reports EmptyRing even when the desk
    // shows no race.
    const QString ring = arrival.anilla.trimmed();
    const QString code = race.code();
    if (ring.isEmpty())
        return ArrivalSaved::EmptyRing;
    if (code.trimmed().isEmpty())
        return ArrivalSaved::NoRace;
    const bool basketing = race.basketing;
    // The figures follow from what is saved, whatever the entry's boxes last showed.
    const LineFigures figures = basketing ? LineFigures{} : lineFigures(race.flight, arrival.comprobacion, arrival.dia);
    const auto fill = [&](db::Recordset& row) {
        row.set(QStringLiteral("anilla"), ring);
        // A basket has no clock time at all, as the races window's: nothing entered yet.
        row.set(QStringLiteral("comprobacion"), basketing ? db::Value() : db::Value(arrival.comprobacion));
        row.set(QStringLiteral("dia"), basketing ? QString() : arrival.dia);
        row.set(QStringLiteral("velocidad"), basketing ? 0.0 : vb::CDbl(figures.velocidad));
        row.set(QStringLiteral("tireal"), basketing ? 0.0 : vb::CDbl(figures.tireal));
        row.set(QStringLiteral("codigo"), code);
        // numberOf can throw inside the transaction; the commit is then never reached.
        row.set(QStringLiteral("desig1"), basketing ? db::Value(0) : numberOf(arrival.desig1));
        row.set(QStringLiteral("desig2"), basketing ? db::Value(0) : placing(arrival.desig2));
        row.set(QStringLiteral("desig3"), basketing ? db::Value(0) : placing(arrival.desig3));
        row.set(QStringLiteral("nota"), basketing ? QString() : arrival.nota);
        // A velocity is stored with the distance it was flown over.
        if (!basketing)
            row.set(QStringLiteral("distancia"), storedDistance(figures.flight));
    };
    db::Transaction transaction(database);
    if (!arrival.storedLine) {
        // "where 0" matches no row, which opens an empty recordset with the table's columns, ready
        // for addNew.
        db::Recordset row = database.openRecordset(QStringLiteral("select * from coldeta where 0"));
        row.addNew();
        fill(row);
        row.update();
    } else {
        db::Recordset row = database.openRecordset(QStringLiteral("select * from coldeta where ")
                                                       + arrival.storedLine->whereSql(),
                                                   arrival.storedLine->params());
        // Returns before any write, leaving the transaction uncommitted.
        if (row.recordCount() == 0)
            return ArrivalSaved::Changed;
        row.moveFirst();
        row.edit();
        fill(row);
        row.update();
    }
    // Runs after the line is stored, since in clocking mode the state SQL reads the race's lines
    // as they stand now.
    storeSavedStates(database, race, {ring});
    transaction.commit();
    return ArrivalSaved::Saved;
}

}  // namespace results
