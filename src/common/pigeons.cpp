#include "common/pigeons.h"

#include "common/sexes.h"
#include "platform/db/database.h"

namespace common {

std::optional<QString> registerRingFault(db::Database& database, const QString& ring, const QString& sex)
{
    const QString trimmed = ring.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    db::Rows pigeon = database.query(
        QStringLiteral("select psexo from palomas where trim(panilla) = ? collate nocase order by rowid limit 1"), {trimmed});
    if (!pigeon.next())
        return QStringLiteral("La Anilla %1 no está en el Registro").arg(trimmed);
    const QString stored = pigeon.text(0).trimmed();
    if (sex.isEmpty() || sexLetter(stored) == sexLetter(sex))
        return std::nullopt;
    const QString asked = isMale(sex) ? QStringLiteral("un Macho") : QStringLiteral("una Hembra");
    const QString registered = stored.isEmpty() ? QStringLiteral("Sin Sexo") : stored;
    return QStringLiteral("La Anilla %1 está en el Registro como %2, y aquí va %3").arg(trimmed, registered, asked);
}

}  // namespace common
