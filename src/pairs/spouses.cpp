#include "pairs/spouses.h"

#include "common/pigeons.h"
#include "platform/db/database.h"
#include "platform/db/nocase.h"
#include "platform/db/recordset.h"

namespace pairs {

namespace {

// The children's field that holds the ring, and the one that holds the spouse.
QString ringField(SpouseMode mode)
{
    return mode == SpouseMode::MaleWithFemales ? QStringLiteral("ppadre") : QStringLiteral("pmadre");
}

QString spouseField(SpouseMode mode)
{
    return mode == SpouseMode::MaleWithFemales ? QStringLiteral("pmadre") : QStringLiteral("ppadre");
}

// "the child's field of the ring holds the ring of parameter 1": none for an empty ring.
QString childOfSql(SpouseMode mode)
{
    return ringField(mode) + QStringLiteral(" = ") + common::linkRingSql(QStringLiteral("?1"));
}

}  // namespace

SpouseMode spouseMode(const QString& wform)
{
    if (wform == u"Macho con Hembras")
        return SpouseMode::MaleWithFemales;
    if (wform == u"Hembra con Machos")
        return SpouseMode::FemaleWithMales;
    return SpouseMode::Other;
}

QString refusedSex(SpouseMode mode)
{
    switch (mode) {
    case SpouseMode::MaleWithFemales:
        return QStringLiteral("Hembra");
    case SpouseMode::FemaleWithMales:
        return QStringLiteral("Macho");
    case SpouseMode::Other:
        break;
    }
    return {};
}

bool hasChildrenAs(db::Database& database, const QString& ring, SpouseMode mode)
{
    return database.scalar(QStringLiteral("select count(*) from Palomas where ") + childOfSql(mode), {ring})
               .toNumber() > 0;
}

QList<Spouse> spouses(db::Database& database, const QString& ring, SpouseMode mode)
{
    const QString spouseName = spouseField(mode);
    db::Recordset children = database.openRecordset(
        QStringLiteral("select * from Palomas where ") + childOfSql(mode) + QStringLiteral(" order by ") + spouseName,
        {ring});
    QList<Spouse> out;
    bool first = true;
    QString previous;
    for (; !children.eof(); children.moveNext()) {
        // The children come sorted by spouse, so each spouse's children stand together; a
        // spouse with no value joins the empty one.
        const QString spouse = children.field(spouseName).toText();
        if (!first && db::compareNoCase(spouse, previous) == 0)
            continue;
        first = false;
        previous = spouse;
        out << Spouse{spouse, std::nullopt};
    }
    for (Spouse& s : out)
        s.pigeon = findPigeon(database, s.ring);
    return out;
}

QList<Pigeon> spouseChildren(db::Database& database, const QString& ring, const QString& spouse, SpouseMode mode)
{
    db::Recordset rs = database.openRecordset(QStringLiteral("select * from Palomas where ") + childOfSql(mode)
                                                  + QStringLiteral(" and ") + spouseField(mode)
                                                  + QStringLiteral(" = ?2 order by rowid"),
                                              {ring, spouse});
    return readPigeons(rs);
}

}  // namespace pairs
