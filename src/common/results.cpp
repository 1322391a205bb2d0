#include "common/results.h"

#include "common/race.h"
#include "common/shownrow.h"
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
    return QStringLiteral("(%1 = %2)").arg(lineResultSql(comprobacion, code, today)).arg(kLineLost);
}

QString lineResultSql(const QString& comprobacion, const QString& code, const QString& today)
{
    // The race is looked up only for a line saved not clocked, few among a loft's lines.
    return QStringLiteral("(case when %2 then (case when %1 is null then %7 else coalesce((select %5 from concurso "
                          "lost_race where lost_race.codigo = %3 order by lost_race.rowid limit 1) <= %4, 1) end) "
                          "else %6 end)")
        .arg(comprobacion, notClockedSql(comprobacion), code, today, releaseDaySql(QStringLiteral("lost_race.fsuelta")))
        .arg(kLineClocked)
        .arg(kLineSilent);
}

QString raceLinesStateSql(const QString& ring, const QString& code)
{
    // Along the race's index; of a race flown, a line saved not clocked says the pigeon was lost.
    const QString lines = QStringLiteral("select 1 from coldeta together where together.codigo = %1 and "
                                         "together.anilla = %2 and ")
                              .arg(code, ring);
    return QStringLiteral("(case when exists (%1not %2) then 'Disponible' when exists (%1together.comprobacion is not "
                          "null) then 'Extraviada' else 'Disponible' end)")
        .arg(lines, notClockedSql(QStringLiteral("together.comprobacion")));
}

QString raceOrderSql(const QString& code)
{
    // Release days compare as texts; "" (no day, or no race) before every day. A code without
    // a number (Null) sorts first, and in a row value is after none.
    return QStringLiteral("coalesce((select %2 from concurso ordered_race where ordered_race.codigo = %1 "
                          "order by ordered_race.rowid limit 1), ''), val(%1)")
        .arg(code, releaseDaySql(QStringLiteral("ordered_race.fsuelta")));
}

QString savedStateSql(const QString& noted, const QString& ring, const QString& code, const QString& state)
{
    // A later line is looked for by the ring's index, and its race by the code's.
    return QStringLiteral("(case when trim(%1) collate nocase in ('Muerta', 'Cedida') or exists (select 1 from "
                          "coldeta later where later.anilla = %2 and (%3) > (%4)) then %1 else %5 end)")
        .arg(noted, ring, raceOrderSql(QStringLiteral("later.codigo")), raceOrderSql(code), state);
}

QString raceLineNamed(db::Database& database, const ShownRow& line)
{
    const QString named = QStringLiteral("Anilla %1 del Concurso %2").arg(line.lineRing().trimmed(), line.lineCode().trimmed());
    const auto found = database.rows(QStringLiteral("select comprobacion, (select count(*) from coldeta o where "
                                                    "o.codigo = l.codigo and o.anilla = l.anilla) from coldeta l where ")
                                         + line.whereSql(QStringLiteral("l")),
                                     line.params());
    if (found.empty() || found.front()[1].toNumber() < 2)
        return named;
    const db::Value& arrival = found.front()[0];
    return named + (notClocked(arrival) ? QStringLiteral(", sin comprobar")
                                        : QStringLiteral(", llegada ") + arrival.toText().trimmed());
}

QString arrivalOrderSql(const QString& row)
{
    // A day is a number ("10" after "9"; the cast never fails on a text that is none);
    // hh:mm:ss texts sort as their times do. The rows not clocked keep the caller's order.
    return QStringLiteral("%1, case when %1 then null else cast(%2.dia as integer) end, "
                          "case when %1 then null else %2.comprobacion end")
        .arg(notClockedSql(row + QStringLiteral(".comprobacion")), row);
}

bool deleteRaceLine(db::Database& database, const ShownRow& line)
{
    return database.query(QStringLiteral("delete from coldeta where ") + line.whereSql() + QStringLiteral(" returning rowid"),
                          line.params())
        .next();
}

}  // namespace common
