/*
 * Reads and writes the pobserv field of the row pigeonRow finds for the shown row, with no card
 * edit involved.
 */
#include "register/observations.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "register/card.h"

namespace registro {

QString loadObservations(db::Database& database, const common::ShownRow& shown)
{
    db::Recordset found = pigeonRow(database, shown);
    return db::fieldOrNull(found, QStringLiteral("pobserv")).toText();
}

bool saveObservations(db::Database& database, const common::ShownRow& shown, const QString& text)
{
    db::Recordset found = pigeonRow(database, shown);
    // With no row found the pigeon is gone, so nothing is written.
    if (found.eof())
        return false;
    found.edit();
    found.set(QStringLiteral("pobserv"), text.trimmed());
    found.update();
    return true;
}

}  // namespace registro
