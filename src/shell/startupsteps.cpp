#include "shell/startupsteps.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "releasepoints/distance.h"

namespace shell {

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
    const double loftX = config.field(QStringLiteral("abcisa")).toNumber();
    const double loftY = config.field(QStringLiteral("ordenada")).toNumber();

    int measured = 0;
    db::Transaction work(database);
    db::Recordset points = database.openRecordset(QStringLiteral("select * from Psuelta order by suelta"));
    for (; !points.eof(); points.moveNext()) {
        const double x = points.field(QStringLiteral("coordx")).toNumber();
        const double y = points.field(QStringLiteral("coordy")).toNumber();
        if (!releasepoints::pointMeasurable(x, y, loftX, loftY))
            continue;
        const long long d = releasepoints::pointDistance(x, y, loftX, loftY);
        points.edit();
        points.set(QStringLiteral("distancia"), db::Value(d));
        if (const std::optional<QString> category = releasepoints::distanceCategory(d))
            points.set(QStringLiteral("modalidad"), *category);
        points.update();
        ++measured;
    }
    work.commit();
    return measured;
}

}  // namespace shell
