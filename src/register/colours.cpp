#include "register/colours.h"

#include "platform/db/database.h"

namespace registro {

std::optional<QString> colourTaken(db::Database& database, const QString& colour, const QString& changed)
{
    if (colour.isEmpty())
        return std::nullopt;
    db::Rows taken = database.query(QStringLiteral("select color from color where color = ?1 "
                                                   "and not (coalesce(?2, '') <> '' and ?1 = ?2 collate nocase) "
                                                   "order by rowid limit 1"),
                                    {colour, changed});
    if (!taken.next())
        return std::nullopt;
    return taken.text(0);
}

QString colourTakenMessage(const QString& stored)
{
    return QStringLiteral("Ya existe el Color %1").arg(stored);
}

}  // namespace registro
