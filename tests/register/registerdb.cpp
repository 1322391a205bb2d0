/*
 * Fills and reads the fresh database that SetUp opens from the program folder. Every insertion
 * goes through insert, which builds one parameterised statement from a row's field names, while
 * reads go through the database's scalar or a recordset. SetUp must run first, since m_db stays
 * empty until then.
 */
#include "registerdb.h"

namespace regtest {

void RegisterDb::SetUp()
{
    m_db = m_folder.open();
}

void RegisterDb::insert(const QString& table, const Row& row)
{
    QStringList names;
    QStringList marks;
    db::Params params;
    // Field names are double-quoted so names like "paño" work; values are bound. For example
    // {{"numero","1"},{"anillap","05-123"}} gives insert into Parejas ("numero","anillap") values
    // (?,?).
    for (const auto& [name, v] : row) {
        names << u'"' + name + u'"';
        marks << QStringLiteral("?");
        params.push_back(v);
    }
    m_db->exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(u','), marks.join(u',')), params);
}

void RegisterDb::pigeon(const QString& ring, const Row& fields)
{
    Row row{{QStringLiteral("panilla"), ring}};
    // "Disponible" is added only when the caller names no pestado.
    bool hasState = false;
    for (const auto& f : fields)
        hasState = hasState || f.first == QLatin1String("pestado");
    if (!hasState)
        row.push_back({QStringLiteral("pestado"), QStringLiteral("Disponible")});
    row.insert(row.end(), fields.begin(), fields.end());
    insert(QStringLiteral("Palomas"), row);
}

void RegisterDb::result(const QString& code, const QString& ring, const Row& fields)
{
    Row row{{QStringLiteral("codigo"), code}, {QStringLiteral("anilla"), ring}};
    row.insert(row.end(), fields.begin(), fields.end());
    insert(QStringLiteral("coldeta"), row);
}

db::Value RegisterDb::value(const QString& sql, const db::Params& params)
{
    return m_db->scalar(sql, params);
}

int RegisterDb::count(const QString& sql, const db::Params& params)
{
    return int(m_db->scalar(sql, params).toNumber());
}

db::Value RegisterDb::pigeonField(const QString& ring, const QString& field)
{
    db::Recordset rs = m_db->openRecordset(QStringLiteral("select * from Palomas where panilla = ?"), {ring});
    // Null when no pigeon has the ring; with several, whichever row the query returns first.
    return rs.eof() ? db::Value() : rs.field(field);
}

}  // namespace regtest
