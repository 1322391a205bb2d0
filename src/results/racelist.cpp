/*
 * Reads and rewrites the coldeta rows of one race, each query keyed by common::storedCode(code).
 * listRows builds the desk's list in one query and writes back any flight time and velocity it had
 * to recompute; ringCountries maps rings to countries; actconcurso recomputes every registered row
 * from calsuelta and calveloc; numberPlacings renumbers desig1 by velocity. updateRace runs the
 * last two in that order under one transaction, since the placings read the velocities the pass
 * has just written.
 */
#include "results/racelist.h"

#include "common/figures.h"
#include "common/pigeons.h"
#include "common/race.h"
#include "common/results.h"
#include "platform/db/database.h"
#include "platform/vb/vb.h"

namespace results {

QString horaShown(const db::Value& comprobacion)
{
    if (common::notClocked(comprobacion))
        return QString();
    const QString text = comprobacion.toText();
    // A time already written with its colon, such as 10:15:30, is shown as stored.
    if (text.mid(2, 1) != QLatin1String(":"))
        return vb::formatText(text, u"@@:@@:@@");
    return text;
}

// The order of the select's columns fixes the r[] indexes below: r[10] is the sex and r[11] the
// mark for shownRow. The trailing c.rowid in the order by makes ties come out in entry order.
std::vector<ListRow> listRows(db::Database& database, const QString& code, ListOrder order, const RaceData& race)
{
    // The sex of the pigeon that owns the ring comes in the same query: Null when the ring is
    // not in the register.
    const QString sql = QStringLiteral(
        "select c.rowid, c.anilla, c.comprobacion, c.dia, c.tireal, c.velocidad, c.desig1, c.desig2, "
        "c.desig3, c.nota, (select coalesce(p.psexo, '') from palomas p where p.rowid = %2), %3 "
        "from coldeta c where c.codigo = ? order by %1, c.rowid")
        .arg(order == ListOrder::Velocity ? QStringLiteral("c.velocidad desc, c.desig1")
                                          : common::arrivalOrderSql(QStringLiteral("c")),
             common::registerRowSql(QStringLiteral("c.anilla")),
             common::markSql(common::Listed::RaceLine, QStringLiteral("c")));
    const auto rows = database.rows(sql, {common::storedCode(code)});

    std::vector<ListRow> list;
    list.reserve(rows.size());
    // Flat triples of rowid, tireal and velocidad, matching the 3 columns updateRows is given.
    db::Params recomputed;
    for (const auto& r : rows) {
        ListRow row;
        row.line = common::shownRow(common::Listed::RaceLine, r[0], r[11]);
        row.anilla = r[1].toText();
        row.sexo = r[10].isNull() ? QStringLiteral(" ") : r[10].toText();
        row.hora = horaShown(r[2]);
        row.dia = r[3].toText();
        db::Value tireal = r[4];
        db::Value velocidad = r[5];
        // Only a stored 0 is recomputed; a Null flight time is listed as it is.
        if (!tireal.isNull() && tireal.toNumber() == 0) {
            const Flight f = flightOf(race, row.hora, row.dia);
            tireal = f.wreal;
            // Rounded through the "0.00" format and back to a number, so the stored velocity is
            // the one the list shows.
            velocidad = vb::CDbl(vb::Format(f.wveloc, u"0.00"));
            // A row that is not clocked comes to 0 and 0 again: nothing to write.
            if (tireal != r[4] || velocidad != r[5])
                recomputed.insert(recomputed.end(), {r[0], tireal, velocidad});
        }
        row.treal = common::minutesText(tireal);
        row.vel = common::velocityText(velocidad);
        row.op = r[6].toText();
        row.cl = r[7].toText();
        row.fd = r[8].toText();
        row.nota = r[9].toText();
        list.push_back(std::move(row));
    }
    // When no row changed, nothing is written and no transaction is opened.
    if (!recomputed.empty()) {
        db::Transaction transaction(database);
        db::updateRows(database, QStringLiteral("coldeta"), QStringLiteral("tireal = v.column2, velocidad = v.column3"), 3,
                       recomputed);
        transaction.commit();
    }
    return list;
}

QHash<QString, QString> ringCountries(db::Database& database, const QString& code)
{
    QHash<QString, QString> countries;
    // The join keeps only rings found in the register, so other rings get no entry. Keys are case
    // folded, so a lookup must fold too, and a ring on two lines keeps the country of the last row
    // read.
    for (const auto& r : database.rows(QStringLiteral("select c.anilla, p.pais from coldeta c cross join palomas p "
                                                      "on p.rowid = %1 where c.codigo = ?")
                                           .arg(common::registerRowSql(QStringLiteral("c.anilla"))),
                                       {common::storedCode(code)}))
        countries.insert(r[0].toText().toCaseFolded(), r[1].toText());
    return countries;
}

int actconcurso(db::Database& database, const QString& code, const RaceData& race)
{
    const auto rows = database.rows(
        QStringLiteral("select c.rowid, c.comprobacion, c.dia, %1 is not null from coldeta c where c.codigo = ?")
            .arg(common::registerRowSql(QStringLiteral("c.anilla"))),
        {common::storedCode(code)});
    // A race with no rows writes nothing.
    if (rows.empty())
        return 0;
    // The release is worked out once and shared by every row.
    const Release release = calsuelta(race);
    db::Params values;
    values.reserve(rows.size() * 4);
    for (const auto& r : rows) {
        // r[3] is the register test; an unregistered row keeps its stored values but still counts
        // in the result.
        if (!r[3].toBool())
            continue;
        const Flight f = calveloc(race, release, r[1].toText(), r[2].toText());
        values.insert(values.end(), {r[0], f.wveloc, f.wreal, storedDistance(f)});
    }
    db::Transaction transaction(database);
    db::updateRows(database, QStringLiteral("coldeta"),
                   QStringLiteral("velocidad = v.column2, tireal = v.column3, distancia = v.column4, desviacion1 = 0"), 4,
                   values);
    transaction.commit();
    return int(rows.size());
}

void numberPlacings(db::Database& database, const QString& code)
{
    db::Transaction transaction(database);
    const QString stored = common::storedCode(code);
    // Zeroing first leaves 0 on every row the ranking below does not reach: a velocity of 0, a
    // negative one or Null.
    database.exec(QStringLiteral("update coldeta set desig1 = 0 where codigo = ?"), {stored});
    // Example: rowids 5, 6 and 7 with velocities 1200, 0 and 1350 get desig1 2, 0 and 1; equal
    // velocities go by rowid.
    database.exec(QStringLiteral(
                      "update coldeta set desig1 = ranked.n from (select rowid as id, "
                      "row_number() over (order by velocidad desc, rowid) as n from coldeta "
                      "where codigo = ?1 and velocidad > 0) as ranked where coldeta.rowid = ranked.id"),
                  {stored});
    transaction.commit();
}

int updateRace(db::Database& database, const QString& code, const RaceData& race)
{
    db::Transaction transaction(database);
    const int rows = actconcurso(database, code, race);
    numberPlacings(database, code);
    transaction.commit();
    return rows;
}

}  // namespace results
