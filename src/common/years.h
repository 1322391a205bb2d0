#pragma once
// The year list of the windows that work on one year at a time.

#include <QDate>
#include <QString>
#include <set>
#include <utility>

#include <functional>
#include <optional>

class QComboBox;
namespace db { class Database; }
namespace ui { class Form; }

namespace common {

// The first and the last day of a year: the bounds of a "between" over that year.
std::pair<QDate, QDate> yearBounds(int year);

// Appends to the list, once each and ascending, the years of the dates in a date field of a
// table (the release dates of the races unless told otherwise). Returns the year appended
// last, "" when none. The list is never emptied.
QString cargaanos(db::Database& database, QComboBox* list,
                  const QString& table = QStringLiteral("concurso"),
                  const QString& dateField = QStringLiteral("fsuelta"));

// Appends the years to the list as cargaanos does; for a caller that already read the dates.
QString addYears(QComboBox* list, const std::set<int>& years);

// The entries of the year list of the races window and the results desk: the years of the races'
// release dates, ascending (with alsoYear among them when some race has a year: the races window
// lists the current year so), then the undated entry (loftformat::kUndatedRaces) when a race
// has no release date. Read anew, it is the list a window offers again as the loft holds it now.
QStringList raceYearEntries(db::Database& database, std::optional<int> alsoYear = {});

// The races without a release date: an older loft's races that the update carried without one
// (every race the program saves has one). The year lists of the races window and the results
// desk hold them under an entry of their own after the years, loftformat::kUndatedRaces, which
// the update's closing message names: choosing it lists them, so that each can be opened and
// given its date (raceYearEntries).
// Whether a year box's text chooses that entry (letter case and blanks around ignored).
bool isUndatedEntry(const QString& text);

// The year box of a window that works on one year at a time (an editable combo of years): a
// year typed into it counts as chosen once the box is left, as one picked from its list
// (ui::choiceBox runs choose), so the window's lists, printouts and commands are of the year the
// box shows. A text that is neither a year of four digits nor an entry of the list is refused
// as the box is left, with a message naming it; an empty box is the window's to read.
void yearBox(ui::Form* form, QComboBox* box, std::function<void()> choose);
// Whether a year box may hold text: empty, an entry of its list, or a year of four digits.
bool yearBoxAccepts(const QComboBox* box, const QString& text);

}  // namespace common
