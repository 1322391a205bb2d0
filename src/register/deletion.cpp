#include "register/deletion.h"

#include "common/pigeons.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "register/card.h"

namespace registro {

bool hasRaceRows(db::Database& database, long long row)
{
    const std::optional<common::RegisterPigeon> pigeon = common::registerPigeon(database, row);
    return pigeon && !pigeon->linkRing().isEmpty()
           && !database.scalar(QStringLiteral("select 1 from coldeta where anilla = ? limit 1"), {pigeon->linkRing()})
                   .isNull();
}

QString pigeonNamed(db::Database& database, long long row)
{
    const std::optional<StoredCard> stored = loadCard(database, row);
    const std::optional<common::RegisterPigeon> pigeon = common::registerPigeon(database, row);
    if (!stored || !pigeon)
        return {};
    const QString ring = common::storedRing(stored->card.ring);
    const QString named = ring.isEmpty() ? QStringLiteral("Paloma sin Anilla") : QStringLiteral("Anilla ") + ring;
    if (!ring.isEmpty() && !pigeon->shared)
        return named;
    const QString name = stored->card.name.trimmed();
    return named + QStringLiteral(", ") + (name.isEmpty() ? QStringLiteral("sin Nombre") : name);
}

bool deletePigeonRow(db::Database& database, long long row)
{
    db::Recordset found = pigeonRow(database, row);
    if (found.eof())
        return false;
    found.remove();
    return true;
}

}  // namespace registro
