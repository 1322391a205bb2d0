#pragma once
// The arrivals of an electronic clock's workbook (sheet "Hoja4"), and their saving into the
// race shown on the results desk: new result rows, the clock times of pigeons basketed without
// one, and new pigeons; never a change to a clock time, nor to a pigeon that exists but the
// state the line it saves gives it.

#include "platform/sheet/workbook.h"
#include "results/deskrace.h"

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace db { class Database; }

namespace results {

// One arrival as the import's list shows it.
struct ClockRow {
    int numero = 0;   // "Nº": 1 for sheet row 2, and so on
    QString inicial;  // "ESP" when the country characters are "ES", else empty
    QString anilla;   // ring year, "-", ring number as written (leading zeros kept)
    QString sexo;     // "MACHO" or "HEMBRA"
    QString color;
    QString dia;      // arrival date "dd/mm/yyyy" rebuilt from the cut characters
    QString hora;     // clock time "hh:mm:ss"
    QString club;
};

// The rows of the sheet: row 2 always, then each next row while its column A is not empty.
// Column B is the composite ring code (country 1-2, year 4-5, club 6-11 of the trimmed text;
// number 13-24 of the text as it is, then trimmed), C the colour, D the sex (a male as
// common::isMale reads it, "m" too; any other a hen), E the arrival date (day 1-2, month 4-5,
// year 7-10), F the clock time (its first 8 characters).
// Progress, when given, is told as rows are cut (done of the rows found).
std::vector<ClockRow> leehoja(const sheet::Sheet& sheet, const sheet::Progress& progress = {});

// A row or a race that cannot be saved; what() is the message for the user.
class ClockError : public std::runtime_error {
public:
    explicit ClockError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

struct ClockSaved {
    int results = 0;  // result rows added
    int clocked = 0;  // rings the race held not clocked, which took the sheet's clock time
    QStringList pigeons;  // rings of the pigeons added to the register, in sheet order
    QStringList kept;  // rings the race held with another clock time, left as they were
};

// The message that names the rings kept, "" with none.
QString keptMessage(const QStringList& kept);
// The message that counts and names the pigeons added to the register, "" with none.
QString addedMessage(const QStringList& pigeons);
// What the window tells once the sheet is saved: the pigeons added, then the rings kept; ""
// when there is nothing to tell.
QString savedMessage(const ClockSaved& saved);

// Saves the rows in list order into the desk's race, in one transaction: a result row of the
// race (its code in capitals) for each ring the race does not hold yet (basketing mode: code,
// licence, ring, country and sex only; clocking mode also the clock time, the day 1 + days from
// the release date, the flight minutes and velocity unrounded, the row's number as loft
// placing, " " as club, federation placing and note, and the distance flown, storedDistance);
// in clocking mode, a ring the race holds not clocked (basketed, common::notClocked) takes the
// clock time, day, flight, velocity and distance, while one clocked keeps its time; the
// register's pigeon of each ring whose line the sheet adds or clocks takes the state its lines
// of the race give, as the desk gives it (storeSavedStates: "Encestada" in basketing mode; a
// result spares a dead or given-away pigeon and one of a later race); and a pigeon for each ring
// the register does not hold, in the state its line gives (savedState: "Encestada" in basketing
// mode, "Extraviada" when not clocked). A ring written twice is taken from its first row. Throws
// ClockError (an arrival date that is no date; in clocking mode a clock time that is no time of
// day, an arrival date before the release date or a clock time on the release day before the
// release time, naming those rings; a ring year that cannot be read; a race without code; a race
// without a release date, an older loft's, naming it and where to give it one) or db::Error (a
// failed write); nothing is then written.
ClockSaved grabahoja(db::Database& database, const DeskRace& race, const std::vector<ClockRow>& rows,
                     const QString& licencia);

}  // namespace results
