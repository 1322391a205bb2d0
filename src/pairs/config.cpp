/*
 * Reads the fancier's name and the page-length text from the config table of the configuration
 * database.
 */
#include "pairs/config.h"

#include "common/variables.h"
#include "platform/db/recordset.h"

namespace pairs {

Config readConfig()
{
    Config config;
    if (!vars().dbConfig)
        return config;
    db::Recordset rs = vars().dbConfig->openRecordset(QStringLiteral("select * from config"));
    // Only the first row is read; an empty table leaves both texts empty.
    if (!rs.eof()) {
        config.socio = rs.field(QStringLiteral("socio")).toText();
        config.salto = rs.field(QStringLiteral("salto")).toText();
    }
    return config;
}

}  // namespace pairs
