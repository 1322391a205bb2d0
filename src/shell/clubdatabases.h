#pragma once
// The three empty databases of a club's layout: "Pal" with the two-digit year, "Reloj" and
// "Config". Nothing in the program opens them; the main window keeps the procedure that makes
// them (`creabases`).

#include <QDate>
#include <QString>
#include <QStringList>

namespace shell {

// Makes Pal<yy>.mdb, Reloj.mdb and Config.mdb in that order in the given folder, each with
// its tables and fields. A database whose file is already there (in any letter case) is left
// untouched. Returns the paths made. Throws db::Error when one cannot be made; that file is
// removed, so nothing half-made is left behind.
QStringList makeClubDatabases(const QString& folder, const QDate& today);

// The name of the first database for a date: "Pal" and the year's last two digits.
QString clubYearDatabaseName(const QDate& today);

}  // namespace shell
