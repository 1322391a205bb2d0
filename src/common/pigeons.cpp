#include "common/pigeons.h"

#include "common/sexes.h"
#include "platform/db/database.h"

namespace common {

QString registerRowSql(const QString& ring)
{
    // The ring column's own collation ignores letter case, and its index finds a ring stored as
    // asked, then one stored with blanks after it (it sorts between the ring and the ring
    // followed by "!"), then one with blanks before it (it sorts between " " and "!"): a ring
    // the register lacks costs three searches of the index, never a pass over the register.
    const QString asked = QStringLiteral("nullif(trim(%1), '')").arg(ring);
    return QStringLiteral("coalesce((select q.rowid from palomas q where q.panilla = %1 order by q.rowid limit 1), "
                          "(select min(q.rowid) from palomas q where q.panilla > %1 and q.panilla < %1 || '!' "
                          "and trim(q.panilla) = %1 collate nocase), "
                          "(select min(q.rowid) from palomas q where q.panilla >= ' ' and q.panilla < '!' "
                          "and trim(q.panilla) = %1 collate nocase))")
        .arg(asked);
}

std::optional<QString> registerRingFault(db::Database& database, const QString& ring, const QString& sex,
                                         UnknownRing unknown)
{
    const QString trimmed = ring.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    db::Rows pigeon = database.query(
        QStringLiteral("select psexo from palomas where rowid = ") + registerRowSql(QStringLiteral("?1")), {trimmed});
    if (!pigeon.next()) {
        if (unknown == UnknownRing::Accepted)
            return std::nullopt;
        return QStringLiteral("La Anilla %1 no está en el Registro").arg(trimmed);
    }
    const QString stored = pigeon.text(0).trimmed();
    if (sex.isEmpty() || (!sexLetter(stored).isEmpty() && sexLetter(stored) == sexLetter(sex)))
        return std::nullopt;
    const QString asked = sexLetter(sex) == u"H" ? QStringLiteral("una Hembra") : QStringLiteral("un Macho");
    const QString registered = stored.isEmpty() ? QStringLiteral("Sin Sexo") : stored;
    return QStringLiteral("La Anilla %1 está en el Registro como %2, y aquí va %3").arg(trimmed, registered, asked);
}

}  // namespace common
