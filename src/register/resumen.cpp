#include "register/resumen.h"

#include "platform/db/recordset.h"
#include "register/cardrules.h"

namespace registro {

namespace {

// The pigeon with this ring (trimmed), its parents' boxes filled in order; false when none.
struct Found {
    bool found = false;
    QString padre, madre, estirpe, color;
};

Found lookUp(db::Database& database, const QString& ring)
{
    Found f;
    // An empty ring is no pigeon, even in a register that holds a row without a ring.
    if (ring.trimmed().isEmpty())
        return f;
    db::Recordset rs = database.openRecordset(
        QStringLiteral("select * from palomas where panilla = ? order by panilla"), {ring.trimmed()});
    if (rs.recordCount() == 0)
        return f;
    rs.moveFirst();
    f.found = true;
    f.padre = ancestorBox(rs.field(QStringLiteral("ppadre")));
    f.madre = ancestorBox(rs.field(QStringLiteral("pmadre")));
    f.estirpe = rs.field(QStringLiteral("pestirpe")).toText();
    f.color = rs.field(QStringLiteral("pcolor")).toText();
    return f;
}

// A flight's distance: the release point of its race, 0 when the race or the point is missing.
int flightDistance(db::Database& database, const db::Value& codigo)
{
    db::Recordset race = database.openRecordset(
        QStringLiteral("select * from concurso where codigo = ?"), {codigo.toText().trimmed()});
    if (race.recordCount() == 0)
        return 0;
    race.moveFirst();
    const QString suelta = race.field(QStringLiteral("suelta")).toText().trimmed();
    db::Recordset point = database.openRecordset(
        QStringLiteral("select * from psuelta where suelta = ?"), {suelta});
    if (point.recordCount() == 0)
        return 0;
    point.moveFirst();
    return roundedDistance(point.field(QStringLiteral("distancia")));
}

}  // namespace

ParentSide parentSide(db::Database& database, const QString& parent)
{
    ParentSide side;
    const Found p = lookUp(database, parent);
    side.ancestros[0] = p.padre;
    side.ancestros[1] = p.madre;
    side.estirpe = p.estirpe;
    side.color = p.color;
    for (int i = 0; i < 2; ++i) {
        const Found g = lookUp(database, side.ancestros[i]);
        side.ancestros[2 + 2 * i] = g.padre;
        side.ancestros[3 + 2 * i] = g.madre;
    }
    return side;
}

Resumen resumen(db::Database& database, const QString& ring, const QString& sex,
                const QString& father, const QString& mother)
{
    Resumen r;

    if (!ring.trimmed().isEmpty()) {
        const QString childrenField = sex == u"Macho" ? QStringLiteral("ppadre") : QStringLiteral("pmadre");
        r.hijos = int(database.scalar(
            QStringLiteral("select count(*) from palomas where ") + childrenField + QStringLiteral(" = ?"),
            {ring}).toNumber());

        db::Recordset flights = database.openRecordset(
            QStringLiteral("select * from coldeta where anilla = ?"), {ring});
        for (flights.moveFirst(); !flights.eof(); flights.moveNext()) {
            const int d = flightDistance(database, flights.field(QStringLiteral("codigo")));
            ++r.vuelos;
            r.metros += d;
            if (const int c = distanceClass(d))
                ++r.clases[c - 1];
        }
    }

    const ParentSide f = parentSide(database, father);
    const ParentSide m = parentSide(database, mother);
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
