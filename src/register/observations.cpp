#include "register/observations.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace reg {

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
    row.set(QStringLiteral("pobserv"), trimBlanks(text));
    row.update();
    return true;
}

QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

}  // namespace reg
