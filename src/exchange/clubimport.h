#pragma once
// The import of a club race file into the loft: its release point when new, the race (added
// or rewritten), the pigeons the register lacks and the race results of the loft's own lines.

#include "exchange/clubfile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace db { class Database; }

namespace exchange {

// What the import reads of the configuration record.
struct ClubSettings {
    QString licencia;   // the fancier's licence
    QString licencia2;  // the second holder's, "" when there is none
    double ordenada = 0;  // the loft's northing
    double abcisa = 0;    // the loft's easting
    bool coma = false;    // start with the decimal point exchanged
    int huso = 0;         // the loft's zone, 0 when not known (common::zoneOf)
};

// The first configuration record's settings; nothing when there is no record, no licence at
// all, the loft's coordinates are missing (the import would measure from 0, 0), or the loft
// has coordinates and no zone (common::lacksZone: no point of a zone can be measured).
std::optional<ClubSettings> clubSettings(db::Database& database);
inline const QString kMissingSettings = QStringLiteral(
    "Faltan datos del palomar en la Configuración (la licencia, las coordenadas y el huso). "
    "Complételos antes de importar un concurso del club.");

// The largest club race file read: some three hundred thousand pigeon lines, far more than a
// club's whole season; a larger file is refused before it is read.
inline constexpr qint64 kMaxClubFileBytes = 16 << 20;

// The bytes of the file at path (fileName names it in the messages): nothing, and error gets
// the message, when it is larger than kMaxClubFileBytes (told from its size before any byte is
// read, and never read past it) or cannot be read.
std::optional<QByteArray> clubFileBytes(const QString& path, const QString& fileName, QString* error);

// The exchange of the decimal separator: a text holding a "." and no "," gets its first "."
// turned into ","; any other text is given back unchanged.
QString coma(const QString& number);

// The distance in whole metres from the loft to a point of the given zone text, measured on the
// loft's grid (common::placeDistance); 0 unless both of the point's coordinates are above 0 and
// it can be measured.
double clubDistance(double abcisa, double ordenada, const QString& huso, const ClubSettings& loft);

// Imports a club race file read from fileName (named in the messages). exchangePoint runs the
// header's coordinates through coma(). Lines with a blank ring or licence, and lines of
// licences other than the settings' non-empty ones, store nothing. A race that exists keeps
// its basketing date, type, modality, distance and time; its pigeons sent are those of the
// loft's own last line (0 with none). A field whose text does not convert (a number, a date)
// is left as it was, empty on a new row.
//
// The coordinates are read as a box reads a typed number (common::typedNumber). An own line's
// day of arrival is stored as written: a whole number from 0 (a day below 1 reads as the release
// day) to the days of the line's own race (the header's, for a line of the header's code; else
// the loft's race of that code, common::findRace; up to common::kMaxRaceDay for a race the loft
// lacks), or empty on a line not clocked.
//
// Returns "" when imported, or the message of a file that cannot be imported (UTF-16 or UTF-8
// text, LF line ends, fewer than four lines, a line cut inside a field a result needs, a
// control character inside a field, coordinates that are not numbers or not those of a place
// (the message shows the number as read), a zone outside 1-60, a release time, sunrise or sunset
// that is no time, an own line's arrival that is no time of day or day that is none of the race,
// naming the line, a race without a valid release date); nothing is stored then. progress, when
// given, receives 0..100 as the pigeon lines go by. One transaction: throws db::Error with
// nothing stored.
QString importClubFile(db::Database& database, const QByteArray& bytes, const QString& fileName,
                       const ClubSettings& settings, bool exchangePoint,
                       const std::function<void(int)>& progress = {});

}  // namespace exchange
