#include "pairs/ranking.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace pairs {

namespace {

QString childrenField(BreederMode mode)
{
    return mode == BreederMode::Fathers ? QStringLiteral("ppadre") : QStringLiteral("pmadre");
}

RankRow rankOf(const db::Recordset& rs)
{
    return RankRow{rs.field(QStringLiteral("anilla")).toText(),
                   int(rs.field(QStringLiteral("criada")).toNumber()),
                   int(rs.field(QStringLiteral("viajada")).toNumber()),
                   int(rs.field(QStringLiteral("disponible")).toNumber()),
                   rs.field(QStringLiteral("ciento")).toNumber(),
                   rs.field(QStringLiteral("color")).toText(),
                   rs.field(QStringLiteral("raza")).toText()};
}

}  // namespace

BreederMode breederMode(const QString& wform)
{
    if (wform == u"Mejor Macho")
        return BreederMode::Fathers;
    if (wform == u"Mejor Hembra")
        return BreederMode::Mothers;
    return BreederMode::Other;
}

void calcinforme(db::Database& database, BreederMode mode)
{
    db::Transaction unit(database);
    database.exec(QStringLiteral("delete from informe"));
    if (mode != BreederMode::Other) {
        // The children grouped by their parent's ring (case ignored, as the store compares),
        // then each pigeon of the register joined to its group; the ring kept is the one the
        // last stored child writes.
        const QString parent = childrenField(mode);
        database.exec(
            QStringLiteral(
                "insert into informe (anilla, criada, viajada, disponible, ciento, color, raza) "
                "select (select c.%1 from Palomas c where c.rowid = g.last), g.criada, g.viajada, g.disponible, "
                "g.disponible * 100.0 / g.criada, coalesce(p.pcolor, ''), coalesce(p.pestirpe, '') "
                "from Palomas p join ("
                "select %1 as ring, count(*) as criada, "
                "sum(case when ptipo = 'Viajera' collate binary then 1 else 0 end) as viajada, "
                "sum(case when ptipo = 'Viajera' collate binary or pestado = 'Disponible' collate binary "
                "then 1 else 0 end) as disponible, max(rowid) as last "
                "from Palomas where %1 is not null group by %1) g "
                "on coalesce(p.panilla, '') = g.ring collate nocase order by p.rowid")
                .arg(parent));
    }
    unit.commit();
}

QList<RankRow> ranking(db::Database& database)
{
    db::Recordset rs =
        database.openRecordset(QStringLiteral("select * from informe order by ciento desc, criada desc, rowid"));
    QList<RankRow> out;
    out.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext())
        out << rankOf(rs);
    return out;
}

std::optional<RankRow> rankRow(db::Database& database, const QString& ring)
{
    db::Recordset rs =
        database.openRecordset(QStringLiteral("select * from informe where anilla = ? order by rowid"), {ring});
    if (rs.eof())
        return std::nullopt;
    return rankOf(rs);
}

QList<Pigeon> breederChildren(db::Database& database, const QString& ring, BreederMode mode)
{
    db::Recordset rs = database.openRecordset(
        QStringLiteral("select * from Palomas where ") + childrenField(mode) + QStringLiteral(" = ? order by panilla"),
        {ring});
    return readPigeons(rs);
}

}  // namespace pairs
