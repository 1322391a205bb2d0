#include "register/deletion.h"

#include "common/pigeons.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "register/card.h"

namespace registro {

bool hasRaceRows(db::Database& database, const QString& ring)
{
    return database.openRecordset(QStringLiteral("select * from coldeta where anilla = ?"), {common::storedRing(ring)})
               .recordCount() > 0;
}

bool deletePigeonRow(db::Database& database, const QString& ring)
{
    db::Recordset row = pigeonRows(database, ring);
    if (row.eof())
        return false;
    row.remove();
    return true;
}

}  // namespace registro
