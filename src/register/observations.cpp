#include "register/observations.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "register/card.h"

namespace registro {

QString loadObservations(db::Database& database, const QString& ring)
{
    db::Recordset row = pigeonRows(database, ring);
    return db::fieldOrNull(row, QStringLiteral("pobserv")).toText();
}

bool saveObservations(db::Database& database, const QString& ring, const QString& text)
{
    db::Recordset row = pigeonRows(database, ring);
    if (row.eof())
        return false;
    row.edit();
    row.set(QStringLiteral("pobserv"), text.trimmed());
    row.update();
    return true;
}

}  // namespace registro
