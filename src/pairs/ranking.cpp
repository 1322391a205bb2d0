#include "pairs/ranking.h"

#include "common/pigeons.h"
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

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

const QString kInformeColumns = QStringLiteral("anilla, criada, viajada, disponible, ciento, color, raza");

// Whether informe holds these rows, in this order, as its readers see them (a Null reads as the
// empty text). Read without making a value of each text.
bool informeHolds(db::Database& database, const QList<RankRow>& rows)
{
    qsizetype at = 0;
    for (db::Rows stored = database.query(QStringLiteral("select %1 from informe order by rowid").arg(kInformeColumns));
         stored.next(); ++at) {
        if (at == rows.size())
            return false;
        const RankRow& r = rows[at];
        const auto same = [&stored](int column, const QString& text) {
            const std::string_view held = stored.utf8(column);
            return QAnyStringView::equal(QUtf8StringView(held.data(), qsizetype(held.size())), text);
        };
        if (!same(0, r.anilla) || stored.value(1).toNumber() != r.criada || stored.value(2).toNumber() != r.viajada
            || stored.value(3).toNumber() != r.disponible || stored.value(4).toNumber() != r.ciento
            || !same(5, r.color) || !same(6, r.raza))
            return false;
    }
    return at == rows.size();
}

RankRow rankOf(const std::vector<db::Value>& r)
{
    return RankRow{r[0].toText(),         int(r[1].toNumber()), int(r[2].toNumber()), int(r[3].toNumber()),
                   r[4].toNumber(),       r[5].toText(),        r[6].toText()};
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

// The children grouped by their parent's ring (case ignored, as the store compares, with
// db::noCaseKey), then each pigeon of the register that owns its ring's children
// (common::LinkOwners), in entry order, that has a group; the ring kept is the one the last
// stored child writes. One read of the register.
QList<RankRow> rankParents(db::Database& database, BreederMode mode)
{
    QList<RankRow> out;
    if (mode == BreederMode::Other)
        return out;
    struct Children {
        int criada = 0, viajada = 0, disponible = 0;
        std::string ring;  // as the last child writes it
    };
    struct Candidate {
        std::string key, colour, strain;
    };
    // Room for every pigeon at once: the register is read once, and grown tables would be
    // copied while it is read.
    const auto size = size_t(database.scalar(QStringLiteral("select max(rowid) from Palomas")).toNumber());
    std::unordered_map<std::string, Children> groups;
    groups.reserve(size);
    std::vector<Candidate> pigeons;
    pigeons.reserve(size);
    // Column 2 holds three marks: no parent (1), "Viajera" (2), "Disponible" (4), the texts
    // compared exactly.
    enum : int { NoParent = 1, Racing = 2, Available = 4 };
    for (db::Rows rows = database.query(
             QStringLiteral("select panilla, %1, (%1 is null) | ((ptipo is 'Viajera' collate binary) << 1) "
                            "| ((pestado is 'Disponible' collate binary) << 2), pcolor, pestirpe "
                            "from Palomas order by rowid")
                 .arg(childrenField(mode)));
         rows.next();) {
        pigeons.push_back({db::noCaseKey(rows.utf8(0)), std::string(rows.utf8(3)), std::string(rows.utf8(4))});
        const int marks = int(rows.value(2).toNumber());
        if (marks & NoParent)
            continue;
        const std::string_view parent = rows.utf8(1);
        Children& g = groups[db::noCaseKey(parent)];
        ++g.criada;
        g.viajada += marks & Racing ? 1 : 0;
        g.disponible += marks & (Racing | Available) ? 1 : 0;
        g.ring = parent;
    }
    // A later pigeon of a shared ring, and a pigeon without a ring, are nobody's parent: told
    // the pigeons of each group in entry order.
    common::LinkOwners owners;
    for (const Candidate& p : pigeons) {
        const auto found = groups.find(p.key);
        if (found == groups.end() || !owners.owns(p.key))
            continue;
        const Children& g = found->second;
        out << RankRow{fromUtf8(g.ring), g.criada, g.viajada, g.disponible, g.disponible * 100.0 / g.criada,
                       fromUtf8(p.colour), fromUtf8(p.strain)};
    }
    return out;
}

void storeInforme(db::Database& database, const QList<RankRow>& rows)
{
    // informe already holding exactly these rows (the window opened again on an unchanged
    // register) is left as it is: rewriting it would cost more than reading the whole ranking.
    if (informeHolds(database, rows))
        return;
    std::vector<std::vector<db::Value>> values;
    values.reserve(size_t(rows.size()));
    for (const RankRow& r : rows)
        values.push_back({r.anilla, r.criada, r.viajada, r.disponible, r.ciento, r.color, r.raza});
    db::Transaction unit(database);
    database.exec(QStringLiteral("delete from informe"));
    db::insertRows(database, QStringLiteral("informe"), kInformeColumns.split(QStringLiteral(", ")), values);
    unit.commit();
}

QList<RankRow> ranked(QList<RankRow> rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const RankRow& a, const RankRow& b) {
        return a.ciento != b.ciento ? a.ciento > b.ciento : a.criada > b.criada;
    });
    return rows;
}

QList<RankRow> calcinforme(db::Database& database, BreederMode mode)
{
    QList<RankRow> rows = rankParents(database, mode);
    storeInforme(database, rows);
    return ranked(std::move(rows));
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

std::optional<RankRow> rankRow(const QList<RankRow>& rows, const QString& ring)
{
    for (const RankRow& r : rows)
        if (db::compareNoCase(r.anilla, ring) == 0)
            return r;
    return std::nullopt;
}

QList<Pigeon> breederChildren(db::Database& database, const QString& ring, BreederMode mode)
{
    db::Recordset rs = database.openRecordset(QStringLiteral("select * from Palomas where ") + childrenField(mode)
                                                  + QStringLiteral(" = ") + common::linkRingSql(QStringLiteral("?"))
                                                  + QStringLiteral(" order by panilla"),
                                              {ring});
    return readPigeons(rs);
}

}  // namespace pairs
