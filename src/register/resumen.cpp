#include "register/resumen.h"

#include "common/pigeons.h"
#include "common/race.h"
#include "common/sexes.h"
#include "platform/db/database.h"
#include "register/cardrules.h"

namespace registro {

namespace {

// A pigeon's parents' boxes, strain and colour; found is false when it is not in the register.
struct Found {
    bool found = false;
    QString padre, madre, estirpe, color;
};

// The pigeons with these rings (each trimmed; the first of a ring in ring order), in one
// statement. An empty ring is no pigeon, even in a register that holds a row without a ring.
template <size_t N>
std::array<Found, N> lookUp(db::Database& database, const std::array<QString, N>& rings)
{
    std::array<Found, N> found;
    QString asked;
    db::Params params;
    for (size_t i = 0; i < N; ++i) {
        const QString ring = rings[i].trimmed();
        if (ring.isEmpty())
            continue;
        asked += (asked.isEmpty() ? QStringLiteral("values ") : QStringLiteral(", ")) + QStringLiteral("(?, ?)");
        params.emplace_back(double(i));
        params.emplace_back(ring);
    }
    if (asked.isEmpty())
        return found;
    // Each ancestor as the windows find a ring of the register.
    const auto rows = database.rows(
        QStringLiteral("with asked(k, ring) as (") + asked +
            QStringLiteral(") select a.k, p.ppadre, p.pmadre, p.pestirpe, p.pcolor from asked a "
                           "join palomas p on p.rowid = ") + common::registerRowSql(QStringLiteral("a.ring")),
        params);
    for (const auto& row : rows) {
        Found& f = found[size_t(row[0].toNumber())];
        f.found = true;
        f.padre = ancestorBox(row[1]);
        f.madre = ancestorBox(row[2]);
        f.estirpe = row[3].toText();
        f.color = row[4].toText();
    }
    return found;
}

// The grandparents' parents, by generation: two statements for one side or for both.
template <size_t N>
std::array<ParentSide, N> parentSides(db::Database& database, const std::array<QString, N>& parents)
{
    std::array<ParentSide, N> sides;
    const auto p = lookUp(database, parents);
    std::array<QString, 2 * N> grandparents;
    for (size_t i = 0; i < N; ++i) {
        sides[i].ancestros[0] = grandparents[2 * i] = p[i].padre;
        sides[i].ancestros[1] = grandparents[2 * i + 1] = p[i].madre;
        sides[i].estirpe = p[i].estirpe;
        sides[i].color = p[i].color;
    }
    const auto g = lookUp(database, grandparents);
    for (size_t i = 0; i < N; ++i) {
        for (size_t j = 0; j < 2; ++j) {
            sides[i].ancestros[2 + 2 * j] = g[2 * i + j].padre;
            sides[i].ancestros[3 + 2 * j] = g[2 * i + j].madre;
        }
    }
    return sides;
}

}  // namespace

ParentSide parentSide(db::Database& database, const QString& parent)
{
    return parentSides(database, std::array<QString, 1>{parent})[0];
}

Resumen resumen(db::Database& database, const common::ShownRow& shown, const QString& sex,
                const QString& father, const QString& mother)
{
    Resumen r;

    const std::optional<common::RegisterPigeon> pigeon = common::registerPigeon(database, shown);
    const QString ring = pigeon ? pigeon->linkRing() : QString();
    if (!ring.isEmpty()) {
        const QString childrenField = common::isMale(sex) ? QStringLiteral("ppadre") : QStringLiteral("pmadre");
        r.hijos = int(database.scalar(
            QStringLiteral("select count(*) from palomas where ") + childrenField + QStringLiteral(" = ?"),
            {ring}).toNumber());

        db::Rows flights = database.query(common::ringFlightsSql(), {ring});
        while (flights.next()) {
            ++r.vuelos;
            if (const int c = distanceClass(common::flightMetres(flights.value(0))))
                ++r.clases[c - 1];
        }
        r.metros = common::flownMetres(database, ring);
    }

    const auto [f, m] = parentSides(database, std::array<QString, 2>{father, mother});
    r.ancestros = {f.ancestros[0], f.ancestros[1], m.ancestros[0], m.ancestros[1],
                   f.ancestros[2], f.ancestros[3], f.ancestros[4], f.ancestros[5],
                   m.ancestros[2], m.ancestros[3], m.ancestros[4], m.ancestros[5]};
    r.estirpePadre = f.estirpe;
    r.colorPadre = f.color;
    r.estirpeMadre = m.estirpe;
    r.colorMadre = m.color;
    return r;
}

}  // namespace registro
