#include "results/bestpigeon.h"

#include "common/pigeons.h"
#include "common/race.h"
#include "platform/db/database.h"
#include "platform/db/nocase.h"

#include <algorithm>

namespace results {

QString categoryTitle(Category category)
{
    switch (category) {
    case Category::Velocidad:
        return QStringLiteral("Listado Mejor Paloma de Velocidad");
    case Category::MedioFondo:
        return QStringLiteral("Listado Mejor Paloma de Medio Fondo");
    case Category::Fondo:
        return QStringLiteral("Listado Mejor Paloma de Fondo");
    case Category::GranFondo:
        return QStringLiteral("Listado Mejor Paloma Gran Fondo");
    case Category::Absoluta:
        break;
    }
    return QStringLiteral("Listado Mejor Paloma Absoluta");
}

std::vector<BestPigeon> mejorPaloma(db::Database& database, Category category, const QString& year)
{
    // The distance test as bounds on d, both strict; the sentinels let every category share one
    // statement.
    double low = -1e300, high = 1e300;
    switch (category) {
    case Category::Velocidad:
        high = 300000;
        break;
    case Category::MedioFondo:
        low = 300000;
        high = 500000;
        break;
    case Category::Fondo:
        low = 500000;
        high = 700000;
        break;
    case Category::GranFondo:
        low = 700000;
        break;
    case Category::Absoluta:
        break;
    }
    const bool allYears = year == QStringLiteral("Todo");
    // The races that count first, each code taken once (its first race) with its first release
    // point, in a table of their own; then only their results are read, through the race code's
    // index, and their pigeons through the ring's (the joins in that order). Every pigeon of a
    // ring joins its lines, in ring order and of a ring in the order stored: the one that owns
    // them is told below, without a look-up of each line.
    const auto rows = database.rows(
        QStringLiteral(
            "with races as materialized ("
            "  select k.codigo as codigo, coalesce(s.distancia, 0) as d"
            "  from (select min(rowid) as first from concurso group by codigo) f"
            "  cross join concurso k on k.rowid = f.first"
            "  cross join Psuelta s on s.rowid = ")
            + common::pointRowSql(QStringLiteral("k.suelta"))
            + QStringLiteral(
            "  where k.codigo is not null and (?1 or substr(%1, 1, 4) = ?2 collate binary)"
            "   and (?3 or coalesce(s.distancia, 0) > ?4) and (?5 or coalesce(s.distancia, 0) < ?6))"
            " select p.panilla, p.pestado, count(*), total(r.d),"
            "  total(case when coalesce(val(c.desig2), 0) > 0 then 1 else 0 end)"
            " from races r cross join coldeta c on c.codigo = r.codigo collate nocase"
            " cross join Palomas p on p.panilla = c.anilla"
            " group by p.rowid order by p.panilla, p.rowid")
                  .arg(common::releaseDaySql(QStringLiteral("k.fsuelta"))),
        {allYears, year, low < -1e299, low, high > 1e299, high});
    std::vector<BestPigeon> out;
    out.reserve(rows.size());
    int codigo = 0;
    common::LinkOwners owners;
    for (const auto& r : rows) {
        if (!owners.owns(db::noCaseKey(r[0].toText().toUtf8().toStdString())))
            continue;
        BestPigeon b;
        b.codigo = ++codigo;
        b.anilla = r[0].toText();
        b.estado = r[1].toText();
        b.vuelos = int(r[2].toNumber());
        b.metros = r[3].toNumber();
        b.clasificaciones = int(r[4].toNumber());
        out.push_back(b);
    }
    return out;
}

void sortByClassifications(std::vector<BestPigeon>& rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const BestPigeon& a, const BestPigeon& b) { return a.clasificaciones > b.clasificaciones; });
}

}  // namespace results
