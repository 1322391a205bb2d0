#include "common/years.h"

#include "platform/db/database.h"
#include "platform/vb/vb.h"

#include <QComboBox>
#include <set>

namespace common {

std::pair<QDate, QDate> yearBounds(int year)
{
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

QString cargaanos(db::Database& database, QComboBox* list, const QString& table, const QString& dateField)
{
    // Each stored date once, read as the field reads; a row without a date belongs to no year.
    // Table and field are the program's own names, never typed text.
    db::Rows dates = database.query(
        QStringLiteral("select distinct %2 from %1 where %2 is not null").arg(table, dateField));
    std::set<int> years;
    while (dates.next()) {
        const QDate date = dates.value(0).toDate();
        if (date.isValid())
            years.insert(date.year());
    }
    QString last;
    for (const int year : years) {
        last = vb::Format(QDate(year, 1, 1), u"YYYY");
        list->addItem(last);
    }
    return last;
}

}  // namespace common
