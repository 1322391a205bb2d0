/*
 * Checks a colour name against the color table, comparing trimmed values without regard to letter
 * case, and builds the message that names the clash.
 */
#include "register/colours.h"

#include "common/pigeons.h"
#include "platform/db/database.h"

namespace registro {

std::optional<QString> colourTaken(db::Database& database, const QString& colour, const QString& changed)
{
    const QString name = storedColour(colour);
    if (name.isEmpty())
        return std::nullopt;
    // ?1 is matched against each trimmed stored colour. The second clause drops every match when
    // ?1 equals the renamed colour ?2. For example, renaming "Rojo" to " rojo " finds nothing. The
    // first clash in stored order is returned.
    db::Rows taken = database.query(QStringLiteral("select color from color where %1 = ?1 collate nocase "
                                                   "and not (coalesce(?2, '') <> '' and ?1 = ?2 collate nocase) "
                                                   "order by rowid limit 1")
                                        .arg(common::trimmedSql(QStringLiteral("color"))),
                                    {name, storedColour(changed)});
    if (!taken.next())
        return std::nullopt;
    return taken.text(0);
}

QString storedColour(const QString& typed)
{
    return typed.trimmed();
}

QString colourTakenMessage(const QString& stored)
{
    return QStringLiteral("Ya existe el Color %1").arg(stored);
}

}  // namespace registro
