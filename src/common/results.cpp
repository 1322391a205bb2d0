#include "common/results.h"

#include "common/race.h"
#include "platform/db/database.h"

namespace common {

namespace {

const QString kNotClocked = QStringLiteral("00:00:00");
const QString kAvailable = QStringLiteral("Disponible");
const QString kLost = QStringLiteral("Extraviada");

}  // namespace

bool notClocked(const QString& comprobacion)
{
    const QString time = comprobacion.trimmed();
    return time.isEmpty() || time == kNotClocked;
}

bool notClocked(const db::Value& comprobacion)
{
    return comprobacion.isNull() || notClocked(comprobacion.toText());
}

QString notClockedSql(const QString& comprobacion)
{
    // trim() gives a value without the column's collation: the comparison is exact.
    return QStringLiteral("(coalesce(trim(%1), '') in ('', '00:00:00'))").arg(comprobacion);
}

bool raceToCome(const QDate& released, const QDate& today)
{
    return released.isValid() && released > today;
}

bool lostByResult(const db::Value& comprobacion, bool raceToCome)
{
    return !raceToCome && !comprobacion.isNull() && notClocked(comprobacion.toText());
}

QString resultState(const db::Value& comprobacion, bool raceToCome)
{
    return lostByResult(comprobacion, raceToCome) ? kLost : kAvailable;
}

QString lostByResultSql(const QString& comprobacion, const QString& code, const QString& today)
{
    // The race is looked up only for a line saved not clocked, few among a loft's lines.
    return QStringLiteral("(case when %1 is not null and %2 then coalesce((select %5 from concurso "
                          "lost_race where lost_race.codigo = %3 order by lost_race.rowid limit 1) <= %4, 1) "
                          "else 0 end)")
        .arg(comprobacion, notClockedSql(comprobacion), code, today,
             releaseDaySql(QStringLiteral("lost_race.fsuelta")));
}

QString savedStateSql(const QString& noted, const QString& ring, const QString& released, const QString& state)
{
    // A later line is looked for by the ring's index, and its race by the code's. Release days
    // compare as texts; a race without one (or a code no race has) compares as "", before every
    // day and after none.
    return QStringLiteral("(case when trim(%1) collate nocase in ('Muerta', 'Cedida') or exists (select 1 from "
                          "coldeta later where later.anilla = %2 and coalesce((select %5 from concurso later_race "
                          "where later_race.codigo = later.codigo order by later_race.rowid limit 1), '') > "
                          "coalesce(%3, '')) then %1 else %4 end)")
        .arg(noted, ring, released, state, releaseDaySql(QStringLiteral("later_race.fsuelta")));
}

QString arrivalOrderSql(const QString& row)
{
    // A day is a number ("10" after "9"; the cast never fails on a text that is none);
    // hh:mm:ss texts sort as their times do. The rows not clocked keep the caller's order.
    return QStringLiteral("%1, case when %1 then null else cast(%2.dia as integer) end, "
                          "case when %1 then null else %2.comprobacion end")
        .arg(notClockedSql(row + QStringLiteral(".comprobacion")), row);
}

QString raceLineSql()
{
    return QStringLiteral("rowid = ? and codigo = ?");
}

bool deleteRaceLine(db::Database& database, qint64 line, const QString& code)
{
    return database.query(QStringLiteral("delete from coldeta where ") + raceLineSql() + QStringLiteral(" returning rowid"),
                          {line, code})
        .next();
}

}  // namespace common
