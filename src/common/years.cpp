#include "common/years.h"

#include "platform/db/recordset.h"
#include "platform/vb/vb.h"

#include <QComboBox>
#include <algorithm>

namespace common {

std::pair<QDate, QDate> yearBounds(int year)
{
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

QString cargaanos(db::Database& database, QComboBox* list, const QString& table, const QString& dateField)
{
    // Table and field are the program's own names, never typed text.
    db::Recordset rsFechas = database.openRecordset(
        QStringLiteral("select * from %1 order by %2").arg(table, dateField));
    QString last;
    if (rsFechas.recordCount() == 0)
        return last;

    rsFechas.moveFirst();
    while (!rsFechas.eof()) {
        const QDate date = rsFechas.field(dateField).toDate();
        if (!date.isValid()) {  // a row without a date belongs to no year
            rsFechas.moveNext();
            continue;
        }
        const auto [first, lastDay] = yearBounds(date.year());
        db::Recordset rsAno = database.openRecordset(
            QStringLiteral("select * from %1 where %2 between ? and ? order by %2").arg(table, dateField),
            {first, lastDay});
        last = vb::Format(date, u"YYYY");
        list->addItem(last);
        // The scan skips the rows of the year just listed.
        const int rows = std::max(1, rsAno.recordCount());
        for (int i = 0; i < rows && !rsFechas.eof(); ++i)
            rsFechas.moveNext();
    }
    return last;
}

}  // namespace common
