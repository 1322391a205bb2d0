#include "shell/startupsteps.h"

#include "common/coordinates.h"
#include "common/kinds.h"
#include "common/places.h"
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

PointsPass refreshReleasePoints(db::Database& database)
{
    PointsPass pass;
    // The loft's place; without a configuration record nothing can be measured.
    db::Recordset config = database.openRecordset(QStringLiteral("select * from config"));
    if (config.eof())
        return pass;
    const common::GridPlace loft{storedCoordinate(config.field(QStringLiteral("abcisa"))),
                                 storedCoordinate(config.field(QStringLiteral("ordenada"))),
                                 common::zoneOf(config.field(QStringLiteral("huso")).toText())};

    db::Transaction work(database);
    // One read of every point, then a write for each point whose values changed.
    const auto points = database.rows(QStringLiteral(
        "select rowid, coordx, coordy, huso, distancia, modalidad, suelta from Psuelta order by suelta"));
    for (const std::vector<db::Value>& row : points) {
        const common::GridPlace point{storedCoordinate(row[1]), storedCoordinate(row[2]),
                                      common::zoneOf(row[3].toText())};
        // A coordinate no place can have leaves the point as it was, like a missing one, and
        // so does a point too far from the loft's zone to be carried into it.
        if (!releasepoints::pointMeasurable(point.x, point.y, loft.x, loft.y))
            continue;
        // A zone that is none ("99") is a fault, like an impossible coordinate: measured as if
        // on the loft's grid it would take a wrong distance.
        if (point.zone == 0 && !row[3].toText().trimmed().isEmpty()) {
            pass.badZones.push_back({row[6].toText(), row[3].toText()});
            continue;
        }
        const std::optional<long long> distance = common::placeDistance(point, loft);
        if (!distance) {
            pass.loftWithoutZone = pass.loftWithoutZone || (point.zone != 0 && common::lacksZone(loft));
            continue;
        }
        const db::Value d(*distance);
        const std::optional<QString> category = releasepoints::distanceCategory(*distance);
        ++pass.measured;
        // A point that already holds its values is not written: an unchanged loft opens
        // without a write.
        if (row[4] == d && (!category || row[5] == db::Value(*category)))
            continue;
        if (row[4].isNull() || row[4].toNumber() != double(*distance))
            pass.changed.push_back({row[6].toText(), row[4], *distance});
        if (category)
            database.exec(QStringLiteral("update Psuelta set distancia = ?, modalidad = ? where rowid = ?"),
                          {d, *category, row[0]});
        else
            database.exec(QStringLiteral("update Psuelta set distancia = ? where rowid = ?"), {d, row[0]});
    }
    work.commit();
    return pass;
}

QString pointsPassMessage(const PointsPass& pass)
{
    QStringList lines;
    if (pass.loftWithoutZone)
        lines << common::loftWithoutZone();
    if (!pass.badZones.empty()) {
        lines << QStringLiteral("El Huso de estos Puntos de Suelta tiene que ser %1, y conservan la distancia que "
                                "tenían; corrija su Huso en Puntos de Suelta:")
                     .arg(common::zoneRange());
        for (const ZoneFault& f : pass.badZones)
            lines << QStringLiteral("%1: Huso \"%2\"").arg(f.point.trimmed(), f.huso);
    }
    if (!pass.changed.empty()) {
        lines << QStringLiteral("Han cambiado las distancias al Palomar de estos Puntos de Suelta; si alguna no es "
                                "correcta, revise las coordenadas y el Huso del Palomar en Configuración y los del "
                                "Punto de Suelta:");
        for (const DistanceChange& c : pass.changed) {
            const QString before = c.before.isNull()
                                       ? QStringLiteral("sin distancia")
                                       : common::groupedNumber(c.before.toNumber()) + QStringLiteral(" m");
            lines << QStringLiteral("%1: antes %2, ahora %3 m").arg(c.point.trimmed(), before,
                                                                     common::groupedNumber(double(c.after)));
        }
    }
    return lines.join(u'\n');
}

}  // namespace shell
