#include "shell/startupsteps.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/vb/vb.h"
#include "releasepoints/distance.h"

#include <limits>

namespace shell {

namespace {

// A stored coordinate as a number; a text that cannot be one (too large, say) is not a place.
double storedCoordinate(const db::Value& value)
{
    if (value.kind() == db::Value::Kind::Text)
        return vb::tryVal(value.toText()).value_or(std::numeric_limits<double>::quiet_NaN());
    return value.toNumber();
}

}  // namespace

QStringList startupTables()
{
    return {QStringLiteral("config"),  QStringLiteral("concurso"), QStringLiteral("Palomas"),
            QStringLiteral("enceste"), QStringLiteral("Parejas"),  QStringLiteral("Psuelta"),
            QStringLiteral("coldeta"), QStringLiteral("color")};
}

QString missingStartupTable(db::Database& database)
{
    for (const QString& table : startupTables())
        if (!database.hasTable(table))
            return table;
    return QString();
}

QString layoutMark(db::Database& database)
{
    const QStringList columns = database.columns(QStringLiteral("Palomas"));
    return columns.size() > 15 ? columns[15] : QString();
}

int refreshReleasePoints(db::Database& database)
{
    // The loft's coordinates; without a configuration record nothing can be measured.
    db::Recordset config = database.openRecordset(QStringLiteral("select * from config"));
    if (config.eof())
        return 0;
    const double loftX = storedCoordinate(config.field(QStringLiteral("abcisa")));
    const double loftY = storedCoordinate(config.field(QStringLiteral("ordenada")));

    int measured = 0;
    db::Transaction work(database);
    db::Recordset points = database.openRecordset(QStringLiteral("select * from Psuelta order by suelta"));
    for (; !points.eof(); points.moveNext()) {
        const double x = storedCoordinate(points.field(QStringLiteral("coordx")));
        const double y = storedCoordinate(points.field(QStringLiteral("coordy")));
        // A coordinate no place can have leaves the point as it was, like a missing one.
        if (!releasepoints::pointMeasurable(x, y, loftX, loftY))
            continue;
        const long long d = *releasepoints::pointDistance(x, y, loftX, loftY);
        const std::optional<QString> category = releasepoints::distanceCategory(d);
        ++measured;
        // A point that already holds its values is not written: an unchanged loft opens
        // without a write.
        if (points.field(QStringLiteral("distancia")) == db::Value(d)
            && (!category || points.field(QStringLiteral("modalidad")) == db::Value(*category)))
            continue;
        points.edit();
        points.set(QStringLiteral("distancia"), db::Value(d));
        if (category)
            points.set(QStringLiteral("modalidad"), *category);
        points.update();
    }
    work.commit();
    return measured;
}

}  // namespace shell
