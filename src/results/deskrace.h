#pragma once
// The race the results desk works on, as one value: the race's row, the inputs of the flight
// rule taken from that row, and the mode. The desk shows it and saves its lines into it; the
// clock import saves its rows into the race the desk holds.

#include "common/race.h"
#include "common/shownrow.h"
#include "results/flight.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace db { class Database; }

namespace results {

struct DeskRace {
    common::Race race;        // empty (no code) while the desk shows no race
    RaceData flight;          // release time, days, sunrise, sunset, distance of the release point
    bool basketing = false;   // still to come (common::raceToCome): a line stores the ring alone

    // The code as the desk shows it and stores it in its lines: in capitals, without the blanks
    // around it (common::storedCode).
    QString code() const { return common::storedCode(race.codigo.toText()).toUpper(); }
};

// The desk's race for a stored race. The flight rule reads the release time and the days as
// stored; a sunrise or sunset that is Null or "__:__" as "00:00" (an empty text stays empty);
// the distance of the first release point of the race's point name as text, "0" when no point
// has that name. A race released after today is basketed; today or before, clocked.
DeskRace deskRace(db::Database& database, const common::Race& race, const QDate& today);

// The flight figures of one line, as a clocked line stores them: the flight minutes as plain
// decimal text (shown with two decimals, common::minutesText) and the velocity as it is shown,
// with two decimals, from the line's clock time and day and the race's flight inputs
// (flightOf, which may throw vb::Overflow).
struct LineFigures {
    QString tireal;
    QString velocidad;
    Flight flight;
};
LineFigures lineFigures(const RaceData& race, const QString& comprobacion, const QString& dia);

// One line of the desk: a pigeon basketed or clocked in the race, as the entry's boxes hold it.
// Its flight figures are not typed: they follow from the clock time, the day and the race.
struct Arrival {
    QString anilla{};        // the ring
    QString comprobacion{};  // clock time "hh:mm:ss"; empty (or "00:00:00") when not clocked
    QString dia{};           // day of arrival
    QString desig1{};        // loft placing
    QString desig2{};        // club placing
    QString desig3{};        // federation placing
    QString nota{};
    std::optional<common::ShownRow> storedLine{};  // the stored line being changed, as listed; none for a new line
};

// The boxes of a clocked line whose values have a kind of their own, in the entry's order.
enum class LineBox { Clock, Day, LoftPlacing, ClubPlacing, FederationPlacing };

// What is wrong with one box of a clocked line, as a message that names the box: none when its
// value can be stored. The clock time is a time of day or empty (not clocked); the day is a day
// of the race, and may stay empty only on a line not clocked; each placing is a whole number
// within its field, or empty (stored as 0). The day box also refuses a clock time on day 1
// before the race's release, when the race's release time is one; the clock box does when the
// day is kept as stored (dayKept), and so is not judged.
std::optional<QString> lineFault(LineBox box, const RaceData& race, const Arrival& line, bool dayKept = false);

// The state a line saved into the race gives, whichever road saves it (the desk, the clock
// sheet): "Encestada" when the line baskets the pigeon (the race is still to come), else the
// state its result gives (common::resultState: "Disponible" when clocked). A pigeon the road adds
// takes it as it is; one the register holds takes it by the rules of common::savedStateSql
// (storeSavedStates).
QString savedState(const DeskRace& race, const QString& comprobacion);

// Gives the register's pigeons of the rings whose lines were saved into the race the state their
// lines give, a look-up and a write for the whole list, once the lines are stored: in the basket,
// common::kBasketed; a result, the state the ring's lines of the race give together as stored
// (common::raceLinesStateSql: one line, its savedState; an older loft's ring on two lines of the
// race, arrived when one is clocked), as common::savedStateSql rules it. A pigeon named twice
// takes it once. A ring the register lacks (common::registerRowSql) changes nothing.
void storeSavedStates(db::Database& database, const DeskRace& race, const QStringList& rings);

// Saves a line of the race, in one transaction: a new line is added, a changed one is written
// over its stored line (common::ShownRow: that line, also where the race holds its ring on
// another line too; the ring too, so a ring can be corrected). Nothing is written, and Changed
// returned, when that row no longer holds the line the list showed (deleted, or another line
// stored in its row since).
// The line takes the race's code as shown (code()) and the ring trimmed; in basketing mode the ring
// alone (no clock time at all, empty day and note, 0 in the figures and placings), in clocking
// mode the boxes with the flight figures of lineFigures for the line's clock time and day in
// this race (never figures shown for an earlier clock time) and the distance they were computed
// over (storedDistance): an empty loft placing as 0, an empty club or federation placing as
// "0". The pigeon of the ring takes the state its lines of the race give (storeSavedStates).
// Nothing is written for an empty ring, nor into a race without a code (a line belongs to a
// race). Throws, and writes nothing, when the loft placing is not a number or a write fails
// (db::Error) or a figure is too large for a number (vb::Overflow).
enum class ArrivalSaved { Saved, EmptyRing, NoRace, Changed };
ArrivalSaved saveArrival(db::Database& database, const DeskRace& race, const Arrival& arrival);

}  // namespace results
