/*
 * Writes test rows holding only the named fields, and finds a pigeon's Palomas row by its ring.
 */
#include "support/rows.h"

#include "common/pigeons.h"

#include <QStringList>

namespace testsupport {

void insertRow(db::Database& database, const QString& table, const Row& row)
{
    // An insert naming no columns cannot be written, so an empty row takes the table's defaults.
    if (row.empty()) {
        database.exec(QStringLiteral("insert into \"%1\" default values").arg(table), {});
        return;
    }
    QStringList names, marks;
    db::Params params;
    for (const auto& [name, value] : row) {
        // Quoted names allow columns such as "paño"; values bind in order, so {{"color", "Azul"}}
        // becomes insert into "color" ("color") values (?).
        names << u'"' + name + u'"';
        marks << QStringLiteral("?");
        params.push_back(value);
    }
    database.exec(QStringLiteral("insert into \"%1\" (%2) values (%3)").arg(table, names.join(u','), marks.join(u',')),
                  params);
}

common::ShownRow registerRow(db::Database& database, const QString& ring)
{
    const db::Value row = database.scalar(
        QStringLiteral("select rowid from palomas where rowid = ") + common::registerRowSql(QStringLiteral("?1")), {ring});
    // No matching rowid yields an empty ShownRow for Listed::Pigeon.
    return row.isNull() ? common::ShownRow(common::Listed::Pigeon)
                        : common::shownNow(database, common::Listed::Pigeon, static_cast<long long>(row.toNumber()));
}

}  // namespace testsupport
