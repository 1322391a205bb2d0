/*
 * Reads the single record of the config table in vars().dbConfig, creating it when the table is
 * empty.
 */
#include "common/configrecord.h"

#include "common/variables.h"

namespace common {

db::Recordset openConfig()
{
    if (!vars().dbConfig)
        throw db::Error(QStringLiteral("No hay Base de Datos"));
    return vars().dbConfig->openRecordset(QStringLiteral("select * from config"));
}

bool ensureConfigRecord()
{
    db::Recordset config = openConfig();
    if (config.recordCount() > 0)
        return false;
    config.addNew();
    // A new record gets an empty confclave; true is returned only when one was created.
    config.set(QStringLiteral("confclave"), QString());
    config.update();
    return true;
}

db::Value configField(const QString& field)
{
    if (!vars().dbConfig)
        return {};
    try {
        db::Recordset config = openConfig();
        return config.eof() ? db::Value() : config.field(field);
    } catch (const db::Error&) {
        return {};
    }
}

}  // namespace common
