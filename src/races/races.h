#pragma once
// The races of the loft: the year's list, the shown race with its result summary, the save
// checks, the code change, the deletion and emptying of a race, and the sunrise and sunset
// of a release day. Every function works on the data store alone, without a window.

#include "common/race.h"
#include "common/shownrow.h"
#include "platform/db/value.h"

#include <QString>
#include <optional>
#include <vector>

namespace db { class Database; }

namespace races {

enum class Order { Code, Date };

// The year of a year box's text: exactly four digits (blanks around ignored); nothing else.
std::optional<int> yearOf(const QString& text);

// A date cell as the lists show it: "dd/mm/YY" for a date or a day-first date text, a text
// that is not a date unchanged, Null as "".
QString shortDate(const db::Value& value);
// A date box's text: "dd/mm/yyyy", a text that is not a date unchanged; Null gives nullText.
QString longDate(const db::Value& value, const QString& nullText = QString());

// One row of the races list: the code trimmed and in capitals (also the row's key), the
// release point in capitals, the two dates as "dd/mm/YY", the time and the three counts as
// stored (Null as ""), and the number of result rows under the code.
struct RaceRow {
    common::ShownRow race;  // the race's stored row, which the window's commands act on
    QString code;
    QString point;
    QString basketing;
    QString release;
    QString time;
    QString loft;
    QString club;
    QString federation;
    int results = 0;
};
// The races released in that year, by code (as text) or by release date; one query.
std::vector<RaceRow> yearRaces(db::Database& database, int year, Order order);
// The races without a release date (common::undatedRaceSql), in the same order.
std::vector<RaceRow> undatedRaces(db::Database& database, Order order);

// The counts over a race's result rows: all rows, rows clocked (not common::notClocked), rows
// placed in the club (desig2 reads above 0) and in the federation (desig3 above 0). One
// grouped query.
struct ResultCounts {
    int rows = 0;
    int arrived = 0;
    int club = 0;
    int federation = 0;
};
ResultCounts resultCounts(db::Database& database, const QString& code);

// The summary boxes of a race from its counts and the pigeons sent (read leniently from the
// "Enviadas" text): arrived, percentage ("#,##0.00"; 0 when nothing was sent or nothing
// arrived), not clocked (rows - arrived), lost (sent - rows, whole), club, federation.
struct Summary {
    QString arrived, percent, notClocked, lost, club, federation;
};
Summary summarize(const ResultCounts& counts, const QString& sent);

// The category and distance of the first release point of that name (as given, not trimmed);
// an unknown name gives "" and "0". The distance is written by CStr.
struct PointInfo {
    QString category;
    QString distance;
};
PointInfo releasePointInfo(db::Database& database, const QString& name);

// The sunrise (or sunset) of a release day from the sun table: the day from characters 1-2 and
// the month from characters 4-5 of a "dd/mm/yyyy" text. Nothing when there is no sun
// database, the day or month is not a number of the calendar, there is no row or no value.
std::optional<QString> sunTime(db::Database* sun, const QString& releaseDate, bool sunrise);

inline const QString kEmptyDate = QStringLiteral("__/__/____");
inline const QString kEmptyTime = QStringLiteral("__:__");

// What is wrong with a code typed for a race: "" when it is good. Blank or longer than five
// characters: "Codigo Incorrecto"; a code that another race has (case ignored; the race with
// exceptRowId is not another race): "Ya existe un concurso con el codigo <code>", followed by
// where it is listed when that race has no release date.
QString checkCode(db::Database& database, const QString& code, long long exceptRowId = 0);

// What is missing from a race entered in the races window for it to be saved, its fields the
// texts of its boxes (an empty date "__/__/____"): "Faltan Datos" without a release date or a
// release point, else "". A change's date or point left as the race holds it stored
// (dateKept, pointKept) is not asked for: a stored value never blocks a change of another.
QString missingData(const common::Race& race, bool dateKept = false, bool pointKept = false);

// What is wrong with one field of a race entered in the races window, its fields the texts of its
// boxes (an empty date "__/__/____", an empty time "__:__"): "" when it can be stored. A partial
// or impossible release date, a release, sunrise or sunset time that is neither blank nor a time
// of day, a day count or pigeon count that is not a whole number within its box, and a bad code
// (checkCode; the race's own row, rowId, is not another race) give their own message. An empty
// release date is no fault here (missingData says it); the other fields have no rule.
QString raceFieldFault(db::Database& database, const common::Race& race, db::Value common::Race::*field);

// What is wrong with a race entered in the races window as a whole, before anything is written:
// missingData first, then the first field that raceFieldFault refuses, in the order of the
// window's boxes (release date, the three times, the day count, the three pigeon counts, the
// code); "" when it can be saved.
QString checkRace(db::Database& database, const common::Race& race);

// Whether a release point has the name (common::pointRowSql: blanks around and letter case aside).
bool pointStored(db::Database& database, const QString& name);

// Writes the race (a new row when `over` is none, else the row of the race listed there) and,
// when no release point has
// the trimmed name, adds one with zone "30", coordinates and distance 0, empty province and
// category. The code is stored trimmed; empty counts and distance as 0; an empty basketing
// date as the release date. A release date or count that checkRace would refuse can only be a
// value the race holds stored, left as it was (its box does not judge it): it is written as it
// is. One transaction; throws db::Error and changes nothing on failure. Call checkRace first.
// Returns the race's row id; nothing, and nothing written, when the row of `over` no longer
// holds the race listed.
std::optional<long long> saveRace(db::Database& database, const common::Race& race, const common::ShownRow& over = {});

// The number of result rows under a code.
int resultRowCount(db::Database& database, const QString& code);

// Gives the race of the row, as listed (common::ShownRow), the new code, trimmed and in capitals,
// and its result rows too when it carries them (common::RaceOfRow::carriesLines: a code another
// race shares keeps its rows). One transaction; throws db::Error and changes nothing on failure.
// False, and nothing changed, when the row no longer holds the race listed. Call checkCode first.
bool changeRaceCode(db::Database& database, const common::ShownRow& race, const QString& newCode);

// Whether deleting the race of the row takes result rows along: it owns the lines of its code
// (common::RaceOfRow::ownsLines), and there are some.
bool deletionTakesResults(db::Database& database, const common::ShownRow& race);
// Deletes the race of the row, as listed, and first the result rows it owns (those of its code,
// also where another race, stored later, carries the code too: that race keeps its own, none).
// One transaction; throws db::Error and changes nothing on failure. False, and nothing changed,
// when the row no longer holds the race listed. Pigeons and release points stay as they are.
bool deleteRace(db::Database& database, const common::ShownRow& race);
// Deletes the result rows under the code; the race stays. One transaction; throws db::Error.
void emptyRace(db::Database& database, const QString& code);

// The date searched for in the races list from a typed text, as "dd/mm/yy": "dd/mm/yyyy",
// "dd/mm/yy", "ddmmyyyy" or "ddmmyy"; nothing for any other shape.
std::optional<QString> dateSearchText(const QString& typed);

}  // namespace races
