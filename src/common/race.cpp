/*
 * Reads races from concurso into Race values and gives the SQL pieces that every reader uses to
 * join result lines to races and release points. A code belongs to the first stored race that
 * holds it, compared trimmed and ignoring case. linesRaceSql, linesRacesSql and raceOfRow all
 * apply this rule, and resultRaceAndPointSql reaches the same race from a result row. freshCode
 * builds replacement codes within kCodeLength. flownMetres adds up flight distances through
 * flightDistanceSql and flightMetres.
 */
#include "common/race.h"

#include "common/shownrow.h"
#include "platform/db/database.h"
#include "platform/db/nocase.h"
#include "platform/vb/vb.h"

#include <algorithm>
#include <limits>

namespace common {

namespace {

// The column order matches Race's fields, which races() fills by index: r[0] is the row id and
// r[1] to r[15] are codigo to tiempo.
const QString kSelect = QStringLiteral(
    "select rowid, codigo, suelta, enceste, fsuelta, hsuelta, dias, amanecer, atardecer, palomar, club, feder, "
    "modalidad, distancia, tipo, tiempo from concurso ");

std::vector<Race> races(db::Database& database, const QString& rest, const db::Params& params)
{
    std::vector<Race> list;
    for (const auto& r : database.rows(kSelect + rest, params))
        list.push_back({vb::integerPart<long long>(r[0].toNumber()).value_or(-1), r[1], r[2], r[3], r[4], r[5], r[6],
                        r[7], r[8], r[9], r[10], r[11], r[12], r[13], r[14], r[15]});
    return list;
}

}  // namespace

QString storedCode(const QString& code)
{
    return code.trimmed();
}

std::string codeKey(const QString& code)
{
    return db::noCaseKey(storedCode(code).toStdString());
}

std::optional<QString> freshCode(const QString& code, const std::unordered_set<std::string>& taken)
{
    const QString whole = storedCode(code);
    // Trace: "12345" with n = 2 keeps left(3) "123", giving "123-2". "AB CD" keeps "AB ", which is
    // trimmed to "AB", giving "AB-2". The loop ends at n = 10000, whose suffix "-10000" is six
    // characters.
    for (int n = 2;; ++n) {
        const QString suffix = u'-' + QString::number(n);
        if (suffix.size() > kCodeLength)
            return std::nullopt;
        QString base = whole.left(kCodeLength - suffix.size());
        // A cut never parts a character nor leaves a blank before the suffix.
        if (!base.isEmpty() && base.back().isHighSurrogate())
            base.chop(1);
        const QString candidate = storedCode(base) + suffix;
        if (!taken.contains(codeKey(candidate)))
            return candidate;
    }
}

std::optional<Race> findRace(db::Database& database, const QString& code)
{
    // Only the bound code is trimmed. The stored code is compared by the column's collation, and
    // rowid order picks the first stored of several races.
    std::vector<Race> found =
        races(database, QStringLiteral("where codigo = ? order by rowid limit 1"), {storedCode(code)});
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

ShownRow listedRace(const Race& race)
{
    return shownRow(Listed::Race, race.rowId, race.codigo);
}

std::optional<RaceOfRow> raceOfRow(db::Database& database, const ShownRow& shown)
{
    // No row means the row no longer holds the race that the list showed.
    std::vector<Race> found = races(database, QStringLiteral("where ") + shown.whereSql(), shown.params());
    if (found.empty())
        return std::nullopt;
    // Column 0 is 1 when this row is the one linesRaceSql finds for its own code. `is` makes an
    // empty code, which gives null, count as owning nothing. Column 1 is 1 when another row has
    // the same trimmed code, ignoring case.
    const auto r = database.rows(
        QStringLiteral("select r.rowid is %1, exists (select 1 from concurso s where trim(s.codigo) = trim(r.codigo) "
                       "collate nocase and s.rowid <> r.rowid) from concurso r where r.rowid = ?")
            .arg(linesRaceSql(QStringLiteral("r.codigo"))),
        {shown.row}).front();
    return RaceOfRow{std::move(found.front()), r[0].toNumber() != 0, r[1].toNumber() != 0};
}

QString linesRacesSql()
{
    // For each trimmed code, ignoring case, this takes the lowest row id, which is the same race
    // linesRaceSql picks. Empty codes form no group.
    return QStringLiteral("(select min(o.rowid) from concurso o where trim(o.codigo) <> '' group by trim(o.codigo) "
                          "collate nocase)");
}

QString linesOfAnotherRace(const QString& code)
{
    return QStringLiteral("Otro Concurso, grabado antes, lleva también el código %1, y las Palomas de ese código son "
                          "suyas. Cambie el código de este Concurso (Camb Codigo, en la ventana de Concursos) antes "
                          "de grabar sus Palomas.")
        .arg(code);
}

QString sharedCodeNote(const QString& code)
{
    return QStringLiteral("Otro Concurso lleva también el código %1: las Palomas grabadas con ese código se quedan "
                          "con él.")
        .arg(code);
}

QString linesRaceSql(const QString& code)
{
    // nullif turns an empty code into null, which equals no row, so an empty code owns no race.
    return QStringLiteral("(select o.rowid from concurso o where trim(o.codigo) = nullif(trim(%1), '') collate nocase "
                          "order by o.rowid limit 1)")
        .arg(code);
}

QString pointRowSql(const QString& name)
{
    return QStringLiteral("(select q.rowid from Psuelta q where trim(q.suelta) = trim(%1) collate nocase "
                          "order by q.rowid limit 1)")
        .arg(name);
}

QString resultRaceAndPointSql()
{
    // Both codes are compared by the race's column collation, so its index serves each look-up;
    // the trimmed one is looked for only when the code as stored finds no race.
    return QStringLiteral("from coldeta f left join concurso r on r.rowid = coalesce("
                          "(select c.rowid from concurso c where c.codigo = f.codigo order by c.rowid limit 1), "
                          "(select c.rowid from concurso c where c.codigo = trim(f.codigo) order by c.rowid limit 1)) "
                          "left join Psuelta p on p.rowid = ")
        + pointRowSql(QStringLiteral("r.suelta"));
}

QString flightDistanceSql()
{
    // nullif treats a stored 0 like null, so that row falls back to the release point's distance.
    return QStringLiteral("coalesce(nullif(f.distancia, 0), p.distancia)");
}

int flightMetres(const db::Value& distance)
{
    if (distance.isNull())
        return 0;
    // The value is clamped as a double before the int conversion, so a huge stored distance cannot
    // overflow it.
    const double metres = vb::Round(distance.toNumber());
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    return int(std::clamp(metres, lo, hi));
}

const QString& ringFlightsSql()
{
    // The statement is built once, on the first call, and shared by every later call.
    static const QString sql = QStringLiteral("select ") + flightDistanceSql() + u' ' + resultRaceAndPointSql()
                               + QStringLiteral(" where f.anilla = ? order by f.rowid");
    return sql;
}

long long flownMetres(db::Database& database, const QString& ring)
{
    long long metres = 0;
    for (db::Rows flights = database.query(ringFlightsSql(), {ring}); flights.next();)
        metres += flightMetres(flights.value(0));
    return metres;
}

QString releaseDaySql(const QString& fsuelta)
{
    // A day counted again from its date comes back as itself only when it is a valid
    // yyyy-mm-dd ("2026-02-30" comes back as "2026-03-02"; a number is read as a day count).
    return QStringLiteral("(case when date(substr(%1, 1, 10), '+0 days') = substr(%1, 1, 10) then substr(%1, 1, 10) "
                          "end)")
        .arg(fsuelta);
}

std::vector<Race> racesReleased(db::Database& database, const QDate& first, const QDate& last)
{
    const QString day = releaseDaySql(QStringLiteral("fsuelta"));
    // The release day is ordered first and the row id second, so races of one day come in the
    // order they were entered.
    return races(database, QStringLiteral("where %1 between ? and ? order by %1, rowid").arg(day), {first, last});
}

QString undatedRaceSql()
{
    return QStringLiteral("fsuelta is null");
}

std::vector<Race> undatedRaces(db::Database& database)
{
    return races(database, QStringLiteral("where %1 order by rowid").arg(undatedRaceSql()), {});
}

}  // namespace common
