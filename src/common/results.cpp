#include "common/results.h"

namespace common {

namespace {

const QString kNotClocked = QStringLiteral("00:00:00");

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

QString arrivalOrderSql(const QString& row)
{
    // A day is a number ("10" after "9"; the cast never fails on a text that is none);
    // hh:mm:ss texts sort as their times do. The rows not clocked keep the caller's order.
    return QStringLiteral("%1, case when %1 then null else cast(%2.dia as integer) end, "
                          "case when %1 then null else %2.comprobacion end")
        .arg(notClockedSql(row + QStringLiteral(".comprobacion")), row);
}

}  // namespace common
