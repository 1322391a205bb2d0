#include "pedigree/grid.h"

#include "common/pigeons.h"
#include "common/race.h"
#include "common/years.h"
#include "platform/db/database.h"

#include <QHash>

namespace pedigree {

namespace {

// The races released in the year of the bounds.
const QString& yearRacesSql()
{
    static const QString sql = QStringLiteral("select codigo from concurso where %1 between ? and ?")
                                   .arg(common::releaseDaySql(QStringLiteral("fsuelta")));
    return sql;
}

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
    // Driven by the year's result rows (a few thousand), not by every pigeon's look-up in each
    // race of the year; rings compare by the register's collation either way. The lines of a
    // ring are the pigeon's that owns it.
    database.exec(QStringLiteral("insert into informe (anilla) select p.panilla from palomas p where p.panilla in "
                                 "(select c.anilla from coldeta c where c.codigo in (%1)) and %2 "
                                 "order by p.panilla, p.rowid")
                      .arg(yearRacesSql(), common::ownsLinksSql(QStringLiteral("p"))),
                  bounds(year));
    transaction.commit();
}

FlightGrid listinf(db::Database& database, int year)
{
    FlightGrid grid;
    db::Rows races = database.query(QStringLiteral("select codigo, palomar from concurso where %1 between ? and ? "
                                                   "order by codigo, rowid")
                                        .arg(common::releaseDaySql(QStringLiteral("fsuelta"))),
                                    bounds(year));
    while (races.next()) {
        grid.codes << races.text(0);
        grid.sent << races.text(1);
    }

    // The first result row of each ring and race of the year, the ring case folded as the look-ups
    // compare and the code keyed as the store compares codes: by ring, then by race, so each ring
    // and code is keyed once.
    const auto codeKey = [](const QString& code) { return QByteArray::fromStdString(common::codeKey(code)); };
    QHash<QString, QHash<QByteArray, QString>> placings;
    db::Rows results = database.query(QStringLiteral("select c.anilla, c.codigo, c.desig1 from coldeta c "
                                                     "where c.codigo in (%1) and c.anilla in (select anilla from informe) "
                                                     "order by c.rowid").arg(yearRacesSql()),
                                      bounds(year));
    while (results.next()) {
        QHash<QByteArray, QString>& ofRing = placings[results.text(0).toCaseFolded()];
        const QByteArray code = codeKey(results.text(1));
        if (!ofRing.contains(code))
            ofRing.insert(code, results.text(2));
    }

    QList<QByteArray> codes;
    for (const QString& code : grid.codes)
        codes << codeKey(code);
    const QHash<QByteArray, QString> none;
    db::Rows pigeons = database.query(QStringLiteral("select anilla from informe order by rowid"));
    while (pigeons.next()) {
        GridRow row{pigeons.text(0), {}};
        const auto found = placings.constFind(row.ring.toCaseFolded());
        const QHash<QByteArray, QString>& ofRing = found == placings.cend() ? none : *found;
        row.cells.reserve(codes.size());
        for (const QByteArray& code : codes)
            row.cells << ofRing.value(code);
        grid.rows.push_back(std::move(row));
    }
    return grid;
}

}  // namespace pedigree
