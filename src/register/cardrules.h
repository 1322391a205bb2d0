#pragma once
// The register's rules on plain values: the list query, how a stored value shows on the card
// and in the list, and what the card's boxes turn into when the pigeon is saved. The windows
// call these; tests call them directly too.

#include "platform/db/database.h"

#include <QDate>
#include <QString>
#include <optional>

namespace registro {

// The register's list query and its bound values: only the racing pigeons when `viajada` is
// set, else the pigeons of one state ("Todas" for all). Ordered by year, then by the ring's
// number read as a number (24-9 before 24-10), then as stored.
QString listQuery(bool viajada, const QString& filtro, db::Params& params);

// A parent's ring as the list shows it: a single blank when missing or beginning with "-".
QString parentColumn(const QString& ring);
// A parent's ring as the card shows it: empty when missing or beginning with "-".
QString parentBox(const db::Value& ring);
// An ancestor of the summary: empty when missing or when it begins with "-" once trimmed.
QString ancestorBox(const db::Value& ring);

// The birth date box completed when it is left: "dd/mm/yy__" becomes "dd/mm/yyyy" by the
// two-digit-year rule (vb::fullYear); every other text is returned unchanged.
QString completaAno(const QString& maskText);

// The four-digit year of a ring's first two characters, as text ("07-123" -> "2007"), by
// vb::fullYear on the clock's today or on the day given; nothing when the ring does not start
// with two digits.
std::optional<QString> ringYear(const QString& ring);
std::optional<QString> ringYear(const QString& ring, const QDate& today);

// The birth date typed in the masked box: nothing when the box is empty ("__/__/____") or
// when it is not a real day.
std::optional<QDate> birthDate(const QString& maskText);
// The empty text of the birth date box.
inline const QString kEmptyDate = QStringLiteral("__/__/____");

// Observations as stored: trimmed, a single blank when nothing is left.
QString storedObservations(const QString& text);

// The leaving date when the state box is left: today for a dead or lost pigeon (kept when the
// box already holds a date), empty for every other state.
QString leavingDate(const QString& state, const QString& current, const QDate& today);

// The distance class of a release point's distance in metres: 1 "Entrenam" below 200000,
// 2 "Velocid", 3 "M.Fondo", 4 "Fondo", 5 "G.Fondo" above 700000; 0 for a distance exactly on a
// limit (200000, 300000, 500000, 700000), which counts in no class.
int distanceClass(long long metres);
// Kilometres as the summary writes them: thousands grouped, three decimals.
QString kmsText(long long metres);

}  // namespace registro
