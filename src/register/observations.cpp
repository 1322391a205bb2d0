#include "register/observations.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "register/card.h"

namespace registro {

QString loadObservations(db::Database& database, long long row)
{
    db::Recordset found = pigeonRow(database, row);
    return db::fieldOrNull(found, QStringLiteral("pobserv")).toText();
}

bool saveObservations(db::Database& database, long long row, const QString& text)
{
    db::Recordset found = pigeonRow(database, row);
    if (found.eof())
        return false;
    found.edit();
    found.set(QStringLiteral("pobserv"), text.trimmed());
    found.update();
    return true;
}

}  // namespace registro
