/*
 * Reads and writes a race's basketing rows in coldeta and keeps the register's pigeon state in
 * step. basket and changeBasketed also set the ring's Palomas row to common::kBasketed, and both
 * statements run under one db::Transaction that is committed only after both. Rows are matched to
 * the register through registerRowSql. Listed lines carry a mark from markSql, so a change or a
 * delete acts only on the row as it was listed.
 */
#include "races/basketing.h"

#include "common/pigeons.h"
#include "common/race.h"
#include "common/results.h"
#include "platform/db/database.h"

namespace races {

namespace {

// In the basket whatever it was, as every road that baskets gives it (common::kBasketed).
void markBasketed(db::Database& database, const QString& ring)
{
    // ?1 is the ring, placed inside the register-row expression that finds the pigeon's rowid, and
    // ?2 is the state written.
    database.exec(QStringLiteral("update Palomas set pestado = ?2 where rowid = ")
                      + common::registerRowSql(QStringLiteral("?1")),
                  {ring, common::kBasketed});
}

}  // namespace

std::vector<BasketRow> basketRows(db::Database& database, const QString& code)
{
    // The pigeon of each ring, as the basketing found it, in the same statement.
    const auto rows = database.rows(
        QStringLiteral("select d.rowid, d.anilla, case when d.pais is null then null else p.pais end, p.psexo, %1 "
                       "from coldeta d left join Palomas p on p.rowid = ")
                .arg(common::markSql(common::Listed::RaceLine, QStringLiteral("d")))
            + common::registerRowSql(QStringLiteral("d.anilla"))
            + QStringLiteral(" where d.codigo = ? order by d.anilla, d.rowid"),
        {common::storedCode(code)});
    std::vector<BasketRow> list;
    list.reserve(rows.size());
    for (const auto& r : rows)
        list.push_back({common::shownRow(common::Listed::RaceLine, r[0], r[4]), r[1].toText(), r[2].toText(),
                        r[3].toText()});
    return list;
}

bool ringBasketed(db::Database& database, const QString& code, const QString& ring, const QString& except)
{
    QString sql = QStringLiteral("select count(*) from coldeta where codigo = ? and anilla = ?");
    db::Params params{common::storedCode(code), common::storedRing(ring)};
    // When except stores as empty, no exclusion is added, so Nuevo counts every row with that
    // ring.
    if (!common::storedRing(except).isEmpty()) {
        sql += QStringLiteral(" and anilla <> ?");
        params.push_back(common::storedRing(except));
    }
    return database.scalar(sql, params).toNumber() > 0;
}

QString licence(db::Database& database)
{
    return database.scalar(QStringLiteral("select licencia from config limit 1")).toText().trimmed();
}

void basket(db::Database& database, const QString& code, const QString& typed, const QString& licence)
{
    const QString ring = common::storedRing(typed);
    // An empty ring returns before any transaction opens, so nothing is written.
    if (ring.isEmpty())
        return;
    db::Transaction transaction(database);
    database.exec(QStringLiteral("insert into coldeta (codigo, anilla, socio) values (?, ?, ?)"),
                  {common::storedCode(code), ring, licence});
    markBasketed(database, ring);
    transaction.commit();
}

bool changeBasketed(db::Database& database, const QString& code, const common::ShownRow& line, const QString& typed,
                    const QString& licence)
{
    const QString newRing = common::storedRing(typed);
    // An empty new ring returns true with nothing written, which aceptar treats as a finished
    // change.
    if (newRing.isEmpty())
        return true;
    db::Transaction transaction(database);
    db::Params params{common::storedCode(code), newRing, licence};
    const db::Params where = line.params();
    params.insert(params.end(), where.begin(), where.end());
    // The line's own where clause and its params come after the three new values. returning rowid
    // yields a row only if some row still matched, and when none did, false is returned before
    // commit.
    if (!database.query(QStringLiteral("update coldeta set codigo = ?, anilla = ?, socio = ? where ") + line.whereSql()
                            + QStringLiteral(" returning rowid"),
                        params)
             .next())
        return false;
    markBasketed(database, newRing);
    transaction.commit();
    return true;
}

bool unbasket(db::Database& database, const common::ShownRow& line)
{
    // Only the coldeta line is deleted; the pigeon's pestado is not touched here.
    return common::deleteRaceLine(database, line);
}

}  // namespace races
