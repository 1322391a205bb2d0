#include "pairs/ranking.h"

#include "platform/db/database.h"
#include "platform/db/nocase.h"
#include "platform/db/recordset.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace pairs {

namespace {

QString childrenField(BreederMode mode)
{
    return mode == BreederMode::Fathers ? QStringLiteral("ppadre") : QStringLiteral("pmadre");
}

// A row of the ranking as computed, its texts as the store holds them (UTF-8).
struct Ranked {
    std::string ring, colour, strain;
    int criada, viajada, disponible;
    double ciento;
};

// The ranking as informe holds it, one row per ranked pigeon in the order written: the
// children grouped by their parent's ring (case ignored, as the store compares, with
// db::noCaseKey), then each pigeon of the register, in entry order, that has a group; the ring
// kept is the one the last stored child writes. One read of the register.
std::vector<Ranked> rankingRows(db::Database& database, BreederMode mode)
{
    struct Children {
        int criada = 0, viajada = 0, disponible = 0;
        std::string ring;  // as the last child writes it
    };
    struct Candidate {
        std::string key, colour, strain;
    };
    std::unordered_map<std::string, Children> groups;
    std::vector<Candidate> pigeons;
    for (db::Rows rows = database.query(
             QStringLiteral("select panilla, %1, %1 is null, ptipo = 'Viajera' collate binary, "
                            "pestado = 'Disponible' collate binary, pcolor, pestirpe from Palomas order by rowid")
                 .arg(childrenField(mode)));
         rows.next();) {
        // A pigeon without a ring is found by the children of the empty ring.
        pigeons.push_back({db::noCaseKey(rows.utf8(0)), std::string(rows.utf8(5)), std::string(rows.utf8(6))});
        if (rows.value(2).toNumber() != 0)
            continue;
        Children& g = groups[db::noCaseKey(rows.utf8(1))];
        const bool racing = rows.value(3).toNumber() != 0;
        ++g.criada;
        g.viajada += racing ? 1 : 0;
        g.disponible += racing || rows.value(4).toNumber() != 0 ? 1 : 0;
        g.ring = rows.utf8(1);
    }
    std::vector<Ranked> out;
    for (Candidate& p : pigeons) {
        const auto found = groups.find(p.key);
        if (found == groups.end())
            continue;
        const Children& g = found->second;
        out.push_back({g.ring, std::move(p.colour), std::move(p.strain), g.criada, g.viajada, g.disponible,
                       g.disponible * 100.0 / g.criada});
    }
    return out;
}

const QString kInformeColumns = QStringLiteral("anilla, criada, viajada, disponible, ciento, color, raza");

// Whether informe holds these rows, in this order, as its readers see them (a Null reads as the
// empty text). Read without making a value of each text.
bool informeHolds(db::Database& database, const std::vector<Ranked>& rows)
{
    size_t at = 0;
    for (db::Rows stored = database.query(QStringLiteral("select %1 from informe order by rowid").arg(kInformeColumns));
         stored.next(); ++at) {
        if (at == rows.size())
            return false;
        const Ranked& r = rows[at];
        if (stored.utf8(0) != r.ring || stored.value(1).toNumber() != r.criada || stored.value(2).toNumber() != r.viajada
            || stored.value(3).toNumber() != r.disponible || stored.value(4).toNumber() != r.ciento
            || stored.utf8(5) != r.colour || stored.utf8(6) != r.strain)
            return false;
    }
    return at == rows.size();
}

RankRow rankOf(const std::vector<db::Value>& r)
{
    return RankRow{r[0].toText(),         int(r[1].toNumber()), int(r[2].toNumber()), int(r[3].toNumber()),
                   r[4].toNumber(),       r[5].toText(),        r[6].toText()};
}

// informe's rows by percentage, then children bred, both descending; ties in the order written.
QList<RankRow> ranked(QList<RankRow> rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const RankRow& a, const RankRow& b) {
        return a.ciento != b.ciento ? a.ciento > b.ciento : a.criada > b.criada;
    });
    return rows;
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

QList<RankRow> calcinforme(db::Database& database, BreederMode mode)
{
    std::vector<Ranked> rows;
    if (mode != BreederMode::Other)
        rows = rankingRows(database, mode);
    // informe already holding exactly these rows (the window opened again on an unchanged
    // register) is left as it is: rewriting it would cost more than reading the whole ranking.
    if (!informeHolds(database, rows)) {
        std::vector<std::vector<db::Value>> values;
        values.reserve(rows.size());
        for (const Ranked& r : rows)
            values.push_back({QString::fromStdString(r.ring), r.criada, r.viajada, r.disponible, r.ciento,
                              QString::fromStdString(r.colour), QString::fromStdString(r.strain)});
        db::Transaction unit(database);
        database.exec(QStringLiteral("delete from informe"));
        db::insertRows(database, QStringLiteral("informe"), kInformeColumns.split(QStringLiteral(", ")), values);
        unit.commit();
    }
    QList<RankRow> out;
    out.reserve(qsizetype(rows.size()));
    for (const Ranked& r : rows)
        out << RankRow{QString::fromStdString(r.ring), r.criada, r.viajada, r.disponible, r.ciento,
                       QString::fromStdString(r.colour), QString::fromStdString(r.strain)};
    return ranked(std::move(out));
}

QList<RankRow> ranking(db::Database& database)
{
    QList<RankRow> out;
    for (const auto& r : database.rows(QStringLiteral("select %1 from informe order by rowid").arg(kInformeColumns)))
        out << rankOf(r);
    return ranked(std::move(out));
}

std::optional<RankRow> rankRow(db::Database& database, const QString& ring)
{
    const auto rows = database.rows(
        QStringLiteral("select %1 from informe where anilla = ? order by rowid limit 1").arg(kInformeColumns), {ring});
    if (rows.empty())
        return std::nullopt;
    return rankOf(rows.front());
}

QList<Pigeon> breederChildren(db::Database& database, const QString& ring, BreederMode mode)
{
    db::Recordset rs = database.openRecordset(
        QStringLiteral("select * from Palomas where ") + childrenField(mode) + QStringLiteral(" = ? order by panilla"),
        {ring});
    return readPigeons(rs);
}

}  // namespace pairs
