/*
 * Imports a club race file into the loft's database, keeping only the lines whose licence is one
 * of the loft's own. `importClubFile` first runs every check on the parsed file: encoding, line
 * ends, line count, cut lines, control characters, coordinates, zone, times, arrival days and
 * release date. Only then does it open a transaction and write. The release point goes in when it
 * is not yet known, then each own pigeon and its result, and last the race, which needs the
 * pigeons-sent count taken from the loft's last own line. `Fields` collects column and value pairs
 * and turns them into one parameterised insert or update.
 */
#include "exchange/clubimport.h"

#include "common/coordinates.h"
#include "common/kinds.h"
#include "common/places.h"
#include "common/race.h"
#include "common/results.h"
#include "exchange/ringcleanup.h"
#include "platform/db/database.h"
#include "platform/sys/sys.h"
#include "platform/vb/vb.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace exchange {

namespace {

// The fields a row gets; a field whose text did not convert is left out, so it keeps what it
// held (nothing on a new row).
class Fields {
public:
    void text(const char* name, const QString& value) { m_fields.emplace_back(QString::fromUtf8(name), value); }
    // Adds the field only when the text converts to a number, so an unreadable value leaves the
    // column untouched.
    void number(const char* name, const QString& value)
    {
        if (const auto n = vb::tryCDbl(value))
            m_fields.emplace_back(QString::fromUtf8(name), *n);
    }
    // `otherwise`, when given, is stored in place of text that does not convert; without it the
    // field is skipped.
    void whole(const char* name, const QString& value, std::optional<int> otherwise = std::nullopt)
    {
        // `std::nearbyint` under the default rounding mode sends 2.5 to 2 and 3.5 to 4; a value
        // `integerPart` cannot give as an int falls through to `otherwise`.
        if (const auto n = vb::tryCDbl(value)) {
            // Half to even, as a whole-number column stores it.
            if (const std::optional<int> rounded = vb::integerPart<int>(std::nearbyint(*n))) {
                m_fields.emplace_back(QString::fromUtf8(name), *rounded);
                return;
            }
        }
        if (otherwise)
            m_fields.emplace_back(QString::fromUtf8(name), *otherwise);
    }
    void value(const char* name, const db::Value& value) { m_fields.emplace_back(QString::fromUtf8(name), value); }

    // Column names come from the code, never from the file; values are bound. Two fields `suelta`
    // and `huso` on `Psuelta` give "insert into Psuelta (suelta, huso) values (?, ?)".
    void insert(db::Database& database, const QString& table) const
    {
        QStringList names;
        QStringList marks;
        db::Params params;
        for (const auto& [name, value] : m_fields) {
            names << name;
            marks << QStringLiteral("?");
            params.push_back(value);
        }
        database.exec(QStringLiteral("insert into %1 (%2) values (%3)")
                          .arg(table, names.join(u", "), marks.join(u", ")),
                      params);
    }
    void update(db::Database& database, const QString& table, const db::Value& rowid) const
    {
        QStringList sets;
        db::Params params;
        for (const auto& [name, value] : m_fields) {
            sets << name + QStringLiteral(" = ?");
            params.push_back(value);
        }
        // The rowid is pushed after the field values because it binds the final "?" of the where
        // clause.
        params.push_back(rowid);
        database.exec(QStringLiteral("update %1 set %2 where rowid = ?").arg(table, sets.join(u", ")),
                      params);
    }

private:
    std::vector<std::pair<QString, db::Value>> m_fields;
};

// An empty licence never matches, even when one of the loft's licences is empty too, so lines with
// a blank licence are never taken as the loft's.
bool isOwn(const QString& licence, const ClubSettings& settings)
{
    return !licence.isEmpty()
           && ((!settings.licencia.isEmpty() && licence == settings.licencia)
               || (!settings.licencia2.isEmpty() && licence == settings.licencia2));
}

// Two decimals, rounded as the "0.00" pattern shows them.
double twoDecimals(double value)
{
    // Formats and reads back, so 12.3456 becomes 12.35; if the formatted text does not read back,
    // the unrounded value is kept.
    return vb::tryCDbl(vb::Format(value, u"0.00")).value_or(value);
}

void storeReleasePoint(db::Database& database, const ClubHeader& h, double abcisa, double ordenada,
                       const ClubSettings& settings)
{
    // The name is matched trimmed and case-insensitively; a point already stored keeps its
    // coordinates and distance unchanged.
    const bool known = !database.scalar(
        QStringLiteral("select 1 from Psuelta where trim(suelta) = ? collate nocase limit 1"), {h.suelta}).isNull();
    if (known)
        return;
    Fields point;
    point.text("suelta", h.suelta);
    point.value("coordy", twoDecimals(ordenada));
    point.value("coordx", twoDecimals(abcisa));
    point.text("huso", h.huso);
    point.text("provincia", h.provincia);
    // Stores 0 when the file's coordinates are not positive or no distance can be worked out.
    point.value("distancia", clubDistance(abcisa, ordenada, h.huso, settings));
    point.insert(database, QStringLiteral("Psuelta"));
}

void storeRace(db::Database& database, const ClubHeader& h, const QDate& fsuelta, double abcisa,
               double ordenada, const QString& palomar)
{
    Fields race;
    // `storedCode` is the same form `storeResult` stores and looks up, so the race and its results
    // share one code.
    race.text("codigo", common::storedCode(h.codigo));
    race.text("suelta", h.suelta);
    race.value("fsuelta", fsuelta);
    race.whole("dias", h.dias);
    race.value("ordenada", ordenada);
    race.value("abcisa", abcisa);
    race.text("hsuelta", h.hsuelta);
    race.text("huso", h.huso);
    race.text("amanecer", h.amanecer);
    race.text("atardecer", h.atardecer);
    race.text("provincia", h.provincia);
    race.whole("club", h.club);
    // An empty or non-numeric pigeons-sent count stores 0 rather than leaving the column alone.
    race.whole("palomar", palomar, 0);
    race.whole("feder", h.feder);
    race.text("tcesta", h.tcesta);
    race.text("rmarcha", h.rmarcha);

    if (const std::optional<common::Race> found = common::findRace(database, h.codigo)) {
        // The file carries no basketing date or type: a race typed earlier keeps its own.
        race.update(database, QStringLiteral("concurso"), found->rowId);
        return;
    }
    // Only a new race gets these placeholders; an update leaves an earlier basketing date and type
    // in place.
    race.text("enceste", QStringLiteral("__/__/____"));
    race.text("tipo", QStringLiteral("Social"));
    race.insert(database, QStringLiteral("concurso"));
}

void storePigeon(db::Database& database, const ClubLine& line, const QString& ring, bool raceToCome)
{
    // A pigeon already on file is not touched, so its state is set only on its first import.
    const bool known = !database.scalar(
        QStringLiteral("select 1 from Palomas where panilla = ? limit 1"), {ring}).isNull();
    if (known)
        return;
    Fields pigeon;
    pigeon.text("panilla", ring);
    // A ring that does not begin with a two-digit year gives no year and no birth date.
    if (const std::optional<int> year = vb::fullYear(QStringView(ring).left(2))) {
        // The column name is quoted because it holds a non-ASCII letter; the birth date is 1
        // January of the ring's year.
        pigeon.text("\"paño\"", QString::number(*year));
        pigeon.value("pfechanac", QDate(*year, 1, 1));
    }
    // An empty country is stored as "Esp".
    pigeon.text("pais", line.pais.isEmpty() ? QStringLiteral("Esp") : line.pais);
    pigeon.text("pestado", common::resultState(line.comprobacion, raceToCome));
    pigeon.text("ptipo", QStringLiteral("Viajera"));
    pigeon.insert(database, QStringLiteral("Palomas"));
}

void storeResult(db::Database& database, const ClubLine& line, const QString& ring)
{
    Fields result;
    result.text("codigo", common::storedCode(line.codigo));
    result.text("socio", line.socio);
    result.text("pais", line.pais);
    result.text("anilla", ring);
    result.text("comprobacion", line.comprobacion);
    result.value("nreloj", 1);
    result.text("dia", line.dia);
    result.number("desviacion1", line.desviacion);
    result.whole("desig1", line.orden);
    // The club placing counts only when the line is marked classified "S"; otherwise "0" is
    // stored.
    result.text("desig2", line.clasificada == u"S" ? line.puesto : QStringLiteral("0"));
    result.text("desig3", QStringLiteral("0"));
    result.text("clasifc", line.clasificada);

    // The first row for this race code and cleaned ring is updated, so importing the same file
    // again replaces results instead of adding them.
    const db::Value found = database.scalar(
        QStringLiteral("select rowid from coldeta where codigo = ? and anilla = ? order by rowid limit 1"),
        {common::storedCode(line.codigo), ring});
    if (found.isNull())
        result.insert(database, QStringLiteral("coldeta"));
    else
        result.update(database, QStringLiteral("coldeta"), found);
}

}  // namespace

std::optional<ClubSettings> clubSettings(db::Database& database)
{
    // Only the first config row counts. No settings come back when there is no row, both licences
    // are empty, a loft coordinate is null, or `lacksZone` rejects the loft's place.
    const auto rows = database.rows(QStringLiteral(
        "select licencia, licencia2, ordenada, abcisa, coma, huso from config order by rowid limit 1"));
    if (rows.empty())
        return std::nullopt;
    const auto& row = rows.front();
    ClubSettings settings;
    settings.licencia = row[0].toText();
    settings.licencia2 = row[1].toText();
    if ((settings.licencia.isEmpty() && settings.licencia2.isEmpty()) || row[2].isNull() || row[3].isNull())
        return std::nullopt;
    settings.ordenada = row[2].toNumber();
    settings.abcisa = row[3].toNumber();
    settings.coma = row[4].toBool();
    settings.huso = common::zoneOf(row[5].toText());
    if (common::lacksZone({settings.abcisa, settings.ordenada, settings.huso}))
        return std::nullopt;
    return settings;
}

std::optional<QByteArray> clubFileBytes(const QString& path, const QString& fileName, QString* error)
{
    const auto refuse = [&](const QString& message) -> std::optional<QByteArray> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    // The limit is shown in whole megabytes, rounded down by the shift.
    const QString tooLarge = QStringLiteral("El fichero %1 no es un concurso del club: ocupa más de %2 MB, más "
                                            "que todos los concursos de una temporada. No se ha grabado nada.")
                                 .arg(fileName)
                                 .arg(kMaxClubFileBytes >> 20);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("No se ha podido leer el fichero %1. No se ha grabado nada.").arg(fileName));
    if (file.size() > kMaxClubFileBytes)
        return refuse(tooLarge);
    // A file that grows, or one whose size the system does not tell, is still read no further.
    QByteArray bytes = file.read(kMaxClubFileBytes + 1);
    if (bytes.size() > kMaxClubFileBytes)
        return refuse(tooLarge);
    if (file.error() != QFileDevice::NoError)
        return refuse(QStringLiteral("No se ha podido leer el fichero %1. No se ha grabado nada.").arg(fileName));
    return bytes;
}

// Swaps only the first point, and only when there is no comma: "4400000.5" becomes "4400000,5",
// while "1.234,5" stays as it is.
QString coma(const QString& number)
{
    const qsizetype point = number.indexOf(u'.');
    if (point < 0 || number.contains(u','))
        return number;
    QString exchanged = number;
    exchanged[point] = u',';
    return exchanged;
}

double clubDistance(double abcisa, double ordenada, const QString& huso, const ClubSettings& loft)
{
    // The negated test also catches NaN, which compares false with everything.
    if (!(abcisa > 0 && ordenada > 0))
        return 0;
    const std::optional<long long> metres =
        common::placeDistance({abcisa, ordenada, common::zoneOf(huso)}, {loft.abcisa, loft.ordenada, loft.huso});
    return metres ? double(*metres) : 0;
}

// Returns an empty string on success, or a message for the user. Every check runs before the
// transaction, so a rejected file writes nothing.
QString importClubFile(db::Database& database, const QByteArray& bytes, const QString& fileName,
                       const ClubSettings& settings, bool exchangePoint,
                       const std::function<void(int)>& progress)
{
    const ClubFile file = readClubFile(bytes);
    const auto notAClubFile = [&fileName](const QString& why) {
        return QStringLiteral("El fichero %1 no es un concurso del club: %2. No se ha grabado nada.").arg(fileName, why);
    };
    const QString windowsText = QStringLiteral("un concurso del club es texto de Windows, un byte por carácter");
    // The encoding checks come first, since UTF-16 or UTF-8 bytes read one per character would
    // trip the later checks with misleading messages.
    if (file.utf16)
        return notAClubFile(QStringLiteral("está escrito en Unicode (UTF-16), y ") + windowsText);
    if (file.utf8)
        return notAClubFile(QStringLiteral("está escrito en Unicode (UTF-8), con las letras acentuadas en dos "
                                           "bytes, y ") + windowsText);
    // A lone LF ends no line: the line after it would be read as the tail of its own.
    if (file.loneLineFeed)
        return notAClubFile(QStringLiteral("la línea %1 termina con un salto de línea LF sin CR (como los escribe "
                                           "Linux), y las líneas de un concurso del club terminan con CR LF")
                                .arg(file.loneLineFeed));
    // One line reads "1 línea"; any other count reads "%1 líneas".
    if (file.lineCount < 4)
        return notAClubFile(QStringLiteral("tiene %1, y necesita la cabecera del concurso en la línea 2 y las "
                                           "palomas desde la línea 4")
                                .arg(file.lineCount == 1 ? QStringLiteral("1 línea")
                                                         : QStringLiteral("%1 líneas").arg(file.lineCount)));
    // A cut line is reported before a control character, even when the control character stands
    // earlier in the file.
    if (const std::optional<CutLine> cut = file.cut)
        return (cut->fileEnd ? QStringLiteral("El fichero %1 está cortado: su última línea, la %2, acaba en la "
                                              "columna %3, dentro del campo %4 (columnas %5 a %6). No se ha grabado "
                                              "nada.")
                             : QStringLiteral("El fichero %1 tiene una línea cortada: la línea %2 acaba en la columna "
                                              "%3, dentro del campo %4 (columnas %5 a %6). No se ha grabado nada."))
            .arg(fileName)
            .arg(cut->line)
            .arg(cut->length)
            .arg(cut->field)
            .arg(cut->first)
            .arg(cut->last);
    if (const std::optional<ControlCharacter> c = file.control)
        return notAClubFile(QStringLiteral("la línea %1 tiene un carácter de control (código %2) en la columna %3")
                                .arg(c->line)
                                .arg(c->code)
                                .arg(c->column));

    const ClubHeader& h = file.header;
    // With `exchangePoint`, the point of each coordinate becomes a comma before `typedNumber`
    // reads it.
    const QString ordenadaText = exchangePoint ? coma(h.ordenada) : h.ordenada;
    const QString abcisaText = exchangePoint ? coma(h.abcisa) : h.abcisa;
    // Read as a box reads a typed coordinate: a point that cannot group thousands ("4400000.0")
    // is the decimal sign.
    const auto ordenada = common::typedNumber(ordenadaText);
    const auto abcisa = common::typedNumber(abcisaText);
    if (!ordenada || !abcisa)
        return QStringLiteral("Las coordenadas de la suelta del fichero %1 no son números (ordenada "
                              "\"%2\", abcisa \"%3\"). No se ha grabado nada.")
            .arg(fileName, ordenadaText, abcisaText);
    for (const auto& [axis, name, text, value] :
         {std::tuple(common::Axis::Northing, "ordenada", ordenadaText, *ordenada),
          std::tuple(common::Axis::Easting, "abcisa", abcisaText, *abcisa)}) {
        if (!common::possibleCoordinate(axis, value))
            return QStringLiteral("La %1 de la suelta del fichero %2 (\"%3\") tiene que estar %4%5. "
                                  "No se ha grabado nada.")
                .arg(QLatin1String(name), fileName, text.trimmed(), common::coordinateRange(axis),
                     common::readAs(value));
    }
    // A release point's zone is bounded as where it is typed; with no race nothing stores it.
    if (const std::optional<double> zone = vb::tryCDbl(h.huso);
        !h.codigo.isEmpty() && !(zone && common::possibleZone(*zone)))
        return QStringLiteral("El huso de la suelta del fichero %1 (línea 2, columnas 73 a 74: \"%2\") tiene que "
                              "ser %3. No se ha grabado nada.")
            .arg(fileName, h.huso, common::zoneRange());
    // The times stored, bounded as where they are typed; an empty one stays empty.
    const auto badTime = [&fileName](const QString& field, int line, const QString& text, const QString& range) {
        return QStringLiteral("%1 de la línea %2 del fichero %3 (\"%4\") tiene que ser %5. No se ha grabado nada.")
            .arg(field)
            .arg(line)
            .arg(fileName, text, range);
    };
    if (!h.codigo.isEmpty()) {
        for (const auto& [field, text] : {std::pair(u"La hora de suelta", &h.hsuelta),
                                          std::pair(u"El amanecer", &h.amanecer),
                                          std::pair(u"El atardecer", &h.atardecer)}) {
            if (!text->isEmpty() && !common::releaseTime(*text))
                return badTime(QString::fromUtf16(field), 2, *text, common::releaseTimeRange());
        }
    }
    // A day of arrival is counted from the release day, and is stored as written (a day below 1
    // reads as the release day): a whole number up to the days of the line's race, or, those days
    // not being one, up to the widest day. A line not clocked may leave it empty.
    const auto lastDay = [](const QString& dias) {
        return std::max(1, common::wholeNumber(dias, common::kMaxRaceDay).value_or(common::kMaxRaceDay));
    };
    // A line's race is its own code's, as its result is stored: the header's race (whose days the
    // import stores) or the loft's race of that code; a race the loft lacks has no days of its own.
    const std::string headerKey = common::codeKey(h.codigo);
    std::unordered_map<std::string, int> raceDays;
    // Caches by code key, so each race is looked up in the database at most once.
    const auto daysOf = [&](const QString& code) {
        const std::string key = common::codeKey(code);
        const auto known = raceDays.find(key);
        if (known != raceDays.end())
            return known->second;
        int days = common::kMaxRaceDay;
        if (!h.codigo.isEmpty() && key == headerKey)
            days = lastDay(h.dias);
        else if (const std::optional<common::Race> race = common::findRace(database, code))
            days = lastDay(race->dias.toText());
        return raceDays.emplace(key, days).first->second;
    };
    for (size_t i = 0; i < file.lines.size(); ++i) {
        const ClubLine& line = file.lines[i];
        if (line.anilla.isEmpty() || !isOwn(line.socio, settings))
            continue;
        // A not-clocked arrival (such as "00:00:00") needs no valid time, and its day may be
        // empty.
        const bool clocked = !common::notClocked(line.comprobacion);
        if (clocked && !common::clockTime(line.comprobacion))
            return badTime(QStringLiteral("La hora de llegada"), int(i) + 4, line.comprobacion,
                           common::clockTimeRange());
        if (const int days = daysOf(line.codigo);
            (clocked || !line.dia.isEmpty()) && !common::wholeNumber(line.dia, days))
            return badTime(QStringLiteral("El día de llegada"), int(i) + 4, line.dia, common::wholeNumberRange(days));
    }
    // Every race needs its release date: the year lists find races by it.
    const std::optional<QDate> fsuelta = vb::parseDate(h.fsuelta);
    if (!h.codigo.isEmpty() && !fsuelta)
        return QStringLiteral("La fecha de suelta del fichero %1 no es una fecha (\"%2\"). "
                              "No se ha grabado nada.")
            .arg(fileName, h.fsuelta);

    // All writes below become permanent together at `commit`.
    db::Transaction transaction(database);
    if (!h.codigo.isEmpty())
        storeReleasePoint(database, h, *abcisa, *ordenada, settings);

    QString palomar;  // pigeons sent, from the loft's own last line
    const bool raceToCome = fsuelta && common::raceToCome(*fsuelta, sys::today());
    const int total = int(file.lines.size());
    int shown = -1;
    for (int i = 0; i < total; ++i) {
        const ClubLine& line = file.lines[size_t(i)];
        if (!line.anilla.isEmpty() && isOwn(line.socio, settings)) {
            const QString ring = quitaCeros(line.anilla);
            storePigeon(database, line, ring, raceToCome);
            storeResult(database, line, ring);
            // Overwritten on each own line, so the race gets the last own line's count.
            palomar = line.enviadas;
        }
        // With 250 lines, `i = 0` gives 0% and `i = 2` gives 1%. Progress is reported only when
        // the percentage changes, so at most 101 times; with no lines the loop never divides.
        const int percent = (i + 1) * 100 / total;
        if (progress && percent != shown) {
            shown = percent;
            progress(percent);
        }
    }

    // The race is stored after the pigeons because it needs `palomar`; `*fsuelta` exists here, as
    // a race code without a date was already rejected.
    if (!h.codigo.isEmpty())
        storeRace(database, h, *fsuelta, *abcisa, *ordenada, palomar);
    transaction.commit();
    return {};
}

}  // namespace exchange
