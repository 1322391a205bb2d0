#include "register/observations.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace registro {

namespace {

db::Recordset pigeonRow(db::Database& database, const QString& ring)
{
    return database.openRecordset(QStringLiteral("select * from Palomas where panilla = ?"), {ring});
}

}  // namespace

QString loadObservations(db::Database& database, const QString& ring)
{
    db::Recordset row = pigeonRow(database, ring);
    return row.eof() ? QString() : row.field(QStringLiteral("pobserv")).toText();
}

bool saveObservations(db::Database& database, const QString& ring, const QString& text)
{
    db::Recordset row = pigeonRow(database, ring);
    if (row.eof())
        return false;
    row.edit();
    row.set(QStringLiteral("pobserv"), text.trimmed());
    row.update();
    return true;
}

}  // namespace registro
