/*
 * Helpers for deleting a pigeon. They report whether it has race rows, how to name it in the
 * question, and whether its links pass to another pigeon, and then remove only its own Palomas
 * row. Each one looks the pigeon up again from the ShownRow, so a row deleted or re-ringed in the
 * meantime gives false or "".
 */
#include "register/deletion.h"

#include "common/pigeons.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "register/card.h"

namespace registro {

bool hasRaceRows(db::Database& database, const common::ShownRow& shown)
{
    const std::optional<common::RegisterPigeon> pigeon = common::registerPigeon(database, shown);
    // An empty link ring returns false without querying coldeta.
    return pigeon && !pigeon->linkRing().isEmpty()
           && !database.scalar(QStringLiteral("select 1 from coldeta where anilla = ? limit 1"), {pigeon->linkRing()})
                   .isNull();
}

QString pigeonNamed(db::Database& database, const common::ShownRow& shown)
{
    const std::optional<StoredCard> stored = loadCard(database, shown);
    const std::optional<common::RegisterPigeon> pigeon = common::registerPigeon(database, shown);
    if (!stored || !pigeon)
        return {};
    const QString ring = common::storedRing(stored->card.ring);
    const QString named = ring.isEmpty() ? QStringLiteral("Paloma sin Anilla") : QStringLiteral("Anilla ") + ring;
    // The name is added when the ring is shared, or when there is no ring at all: "Paloma sin
    // Anilla, sin Nombre".
    if (!ring.isEmpty() && !pigeon->shared)
        return named;
    const QString name = stored->card.name.trimmed();
    return named + QStringLiteral(", ") + (name.isEmpty() ? QStringLiteral("sin Nombre") : name);
}

QString linksPassNote(db::Database& database, const common::ShownRow& shown)
{
    const std::optional<common::RegisterPigeon> pigeon = common::registerPigeon(database, shown);
    // A note appears only when the pigeon owns the links and another pigeon carries the same ring.
    if (!pigeon || !pigeon->ownsLinks || !pigeon->shared)
        return {};
    return QStringLiteral("Otra Paloma lleva también la Anilla %1: los Concursos, Hijos y Parejas de esa Anilla "
                          "pasan a ella.")
        .arg(common::storedRing(pigeon->ring));
}

bool deletePigeonRow(db::Database& database, const common::ShownRow& shown)
{
    db::Recordset found = pigeonRow(database, shown);
    // Only this row is removed. Rows naming its ring elsewhere stay as they are.
    if (found.eof())
        return false;
    found.remove();
    return true;
}

}  // namespace registro
