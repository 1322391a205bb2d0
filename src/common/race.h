#pragma once
// A race: one row of concurso, field by field. The races window shows one and fills one from
// its boxes to save it; the results desk shows the race it works on and hands it to the clock
// import.

#include "platform/db/value.h"

#include <QDate>
#include <QString>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace db { class Database; }

namespace common {

struct ShownRow;

// The fields as stored (Null where the row holds no value), or as a window's boxes hold them
// when the race is about to be saved (dates as "dd/mm/yyyy" texts).
struct Race {
    long long rowId = 0;  // the stored row; 0 for a race not stored yet
    db::Value codigo, suelta, enceste, fsuelta, hsuelta, dias, amanecer, atardecer, palomar, club, feder,
        modalidad, distancia, tipo, tiempo;
};

// A race code is one text: the loft stores it without the blanks around it (those
// QString::trimmed takes off; the start stores an older loft's so once, common::trimStoredRings),
// its letters as typed, and every look-up asks for it so, letter case ignored as the store
// compares. Every road that writes a race's or a result line's code writes this.
QString storedCode(const QString& code);
// A key that two codes share exactly when they are one code (storedCode, then the store's
// letter case rule, db::noCaseKey): for grouping codes or looking them up in a hash.
std::string codeKey(const QString& code);
// The longest code a race may have, in characters (the races window's rule, races::checkCode).
inline constexpr int kCodeLength = 5;
// A code of its own for a race whose code another race holds: the code (storedCode) with "-2",
// "-3"... after it, the first that `taken` (the codeKey of every code held) lacks, the code cut
// (and trimmed again) so that the whole is at most kCodeLength characters: "7" gives "7-2", then
// "7-3"; "12345" gives "123-2"; "AB CD" gives "AB-2". Its letters stay as they are. Nothing when
// every such code is taken.
std::optional<QString> freshCode(const QString& code, const std::unordered_set<std::string>& taken);

// The first race stored whose code is the given one (storedCode), compared as the data store
// compares text: letter case ignored; nothing when there is none. Every look-up of one race by
// its code goes through here, and the listings that join a result row to its race follow the
// same rule.
std::optional<Race> findRace(db::Database& database, const QString& code);

// A race by its stored row, as a list of races names each (an older loft may hold one code on two
// races), while the row still holds the race the list showed (common::ShownRow). Result lines name a code, not a race: they are the lines of the first race stored with
// that code (blanks around it and letter case ignored, as a code is checked), whose results every
// window shows; another race of the code owns none.
struct RaceOfRow {
    Race race;
    bool ownsLines = false;  // the first race of its code (an empty code owns none)
    bool shared = false;     // another race carries the code too
    // The code its lines carry; "" when it owns none.
    QString linesCode() const { return ownsLines ? storedCode(race.codigo.toText()) : QString(); }
    // Whether a new code takes its lines along: a shared code keeps them for the race that keeps
    // it. (Deleting it takes them whenever it owns them.)
    bool carriesLines() const { return ownsLines && !shared; }
};
// A race read here as a list of races keys it (its row, with its code as markSql reads it).
ShownRow listedRace(const Race& race);
// The race of the row; nothing when the row no longer holds the race the list showed.
std::optional<RaceOfRow> raceOfRow(db::Database& database, const ShownRow& shown);
// What a window tells when a command would work on the results of a race that owns none: another
// race of its code, stored first, holds them.
QString linesOfAnotherRace(const QString& code);
// What a code change of a race whose code another race carries too tells before it is made.
QString sharedCodeNote(const QString& code);
// The SQL of the row id of the race whose lines carry the code (an SQL expression), as RaceOfRow
// tells it; null for an empty code.
QString linesRaceSql(const QString& code);
// The SQL of the row ids of every race that owns the lines of its code, one statement for a list
// of races: "c.rowid in <this>".
QString linesRacesSql();

// The SQL of the row id of the release point a race's point name finds: the first point whose
// name equals it with blanks around either taken away and letter case ignored, so a name typed or
// stored with a trailing blank still finds its point. `name` is an SQL expression: a column of
// the race ("c.suelta") or "?" for a bound name. Null when there is none.
QString pointRowSql(const QString& name);

// The from clause that takes a result row of coldeta (`f`) to its race (`r`, the first race with
// the row's code as findRace finds it, else the first with the code trimmed, so that a row
// stored with blanks around its code still finds its race) and that race's release point (`p`,
// as pointRowSql finds it), both left joined: Null columns where either is missing. Every
// reader of a result row's race and flight joins them so, and so reads the same flights.
QString resultRaceAndPointSql();

// A flight's distance in metres, as an SQL expression over the aliases of resultRaceAndPointSql:
// the distance the result row stored with its velocity, or for a row stored without one (Null,
// or 0 as older lofts hold it) the distance of its race's release point; Null with neither.
// Every reader of a flight's kilometres reads them through here.
QString flightDistanceSql();

// A flight's distance as a pigeon's kilometres count it: whole metres, halves to the even
// neighbour (an older loft may hold half metres), clamped to a 32-bit number; 0 for none.
int flightMetres(const db::Value& distance);

// The distance of each flight of one ring (the one bound parameter), in the order stored: one
// row per result row, flightDistanceSql.
const QString& ringFlightsSql();

// A pigeon's kilometres in metres: the flightMetres of each of its flights, added up. The
// card's summary, the pedigree's history, report and sheet, the children's viewer and the
// printed card and history all show this one figure, each in its own form.
long long flownMetres(db::Database& database, const QString& ring);

// The release day of a race as an SQL expression on its release date (a column, "c.fsuelta"):
// the day the data layer reads from the stored value, as a 'yyyy-mm-dd' text that compares as
// the days do: the first ten characters of a text that begins with a valid ISO day (a time of
// day after it, "2026-12-14 00:00:00", left out); Null for a race without one (Null, empty,
// another text, a number). Every SQL comparison or order of release dates reads this.
QString releaseDaySql(const QString& fsuelta);

// The races released from first to last (both days included), by release day.
std::vector<Race> racesReleased(db::Database& database, const QDate& first, const QDate& last);

// A race without a release date, as an SQL condition on concurso: only an older loft's race that
// the update carried without one lacks it (common/years.h lists such races under their own entry).
QString undatedRaceSql();
// The races without a release date, in the order they were entered.
std::vector<Race> undatedRaces(db::Database& database);

}  // namespace common
