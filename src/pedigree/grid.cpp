#include "pedigree/grid.h"

#include "common/years.h"
#include "platform/db/database.h"

#include <QHash>

namespace pedigree {

namespace {

const QString kYearRaces = QStringLiteral("select codigo from concurso where fsuelta between ? and ?");

db::Params bounds(int year)
{
    const auto [first, last] = common::yearBounds(year);
    return {first, last};
}

}  // namespace

void llenainf(db::Database& database, int year)
{
    db::Transaction transaction(database);
    database.exec(QStringLiteral("delete from informe"));
    database.exec(QStringLiteral("insert into informe (anilla) select p.panilla from palomas p where exists "
                                 "(select 1 from coldeta c where c.anilla = p.panilla and c.codigo in (%1)) "
                                 "order by p.panilla, p.rowid").arg(kYearRaces),
                  bounds(year));
    transaction.commit();
}

FlightGrid listinf(db::Database& database, int year)
{
    FlightGrid grid;
    db::Rows races = database.query(QStringLiteral("select codigo, palomar from concurso where fsuelta between ? and ? "
                                                   "order by codigo, rowid"),
                                    bounds(year));
    while (races.next()) {
        grid.codes << races.text(0);
        grid.sent << races.text(1);
    }

    // The first result row of each ring and race of the year, case folded as the look-ups compare.
    QHash<QString, QString> placings;
    db::Rows results = database.query(QStringLiteral("select c.anilla, c.codigo, c.desig1 from coldeta c "
                                                     "where c.codigo in (%1) and c.anilla in (select anilla from informe) "
                                                     "order by c.rowid").arg(kYearRaces),
                                      bounds(year));
    const auto key = [](const QString& ring, const QString& code) {
        return ring.toCaseFolded() + u'\x1f' + code.toCaseFolded();
    };
    while (results.next()) {
        const QString k = key(results.text(0), results.text(1));
        if (!placings.contains(k))
            placings.insert(k, results.text(2));
    }

    db::Rows pigeons = database.query(QStringLiteral("select anilla from informe order by rowid"));
    while (pigeons.next()) {
        GridRow row{pigeons.text(0), {}};
        for (const QString& code : grid.codes)
            row.cells << placings.value(key(row.ring, code));
        grid.rows.push_back(std::move(row));
    }
    return grid;
}

}  // namespace pedigree
