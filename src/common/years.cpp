/*
 * Builds the year lists of the windows that work on one year at a time. Distinct stored dates are
 * read into an ordered set of years and turned into four-digit texts. Those texts are appended to
 * a combo box, or returned as entries with the undated-races entry last when some race lacks a
 * release date. The year box checks typed text through ui::choiceBox and refuses, with a message,
 * anything that is not empty, a list entry or four digits.
 */
#include "common/years.h"

#include "common/race.h"
#include "loftformat/loftformat.h"
#include "platform/db/database.h"
#include "platform/ui/choice.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"

#include <QComboBox>

#include <algorithm>

namespace common {

std::pair<QDate, QDate> yearBounds(int year)
{
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

namespace {

// Each stored date once, read as the field reads; a row without a date belongs to no year.
// Table and field are the program's own names, never typed text.
std::set<int> storedYears(db::Database& database, const QString& table, const QString& dateField)
{
    db::Rows dates = database.query(
        QStringLiteral("select distinct %2 from %1 where %2 is not null").arg(table, dateField));
    // The std::set keeps years unique and ascending: dates 2019-05-01, 2019-06-02 and 2021-03-01
    // give {2019, 2021}.
    std::set<int> years;
    while (dates.next()) {
        const QDate date = dates.value(0).toDate();
        // A value that does not read as a valid date adds no year.
        if (date.isValid())
            years.insert(date.year());
    }
    return years;
}

QString yearText(int year)
{
    return vb::Format(QDate(year, 1, 1), u"YYYY");
}

bool hasUndatedRaces(db::Database& database)
{
    // undatedRaceSql supplies the condition; a nonzero exists result means at least one such race.
    return database.scalar(QStringLiteral("select exists (select 1 from concurso where %1)").arg(undatedRaceSql()))
               .toNumber()
           != 0;
}

}  // namespace

QString cargaanos(db::Database& database, QComboBox* list, const QString& table, const QString& dateField)
{
    return addYears(list, storedYears(database, table, dateField));
}

QString addYears(QComboBox* list, const std::set<int>& years)
{
    QString last;
    for (const int year : years) {
        last = yearText(year);
        list->addItem(last);
    }
    return last;
}

QStringList raceYearEntries(db::Database& database, std::optional<int> alsoYear)
{
    std::set<int> years = storedYears(database, QStringLiteral("concurso"), QStringLiteral("fsuelta"));
    // alsoYear joins only when some dated race exists, so a loft without dated races offers no
    // year, at most the undated entry.
    if (alsoYear && !years.empty())
        years.insert(*alsoYear);
    QStringList entries;
    for (const int year : years)
        entries << yearText(year);
    if (hasUndatedRaces(database))
        entries << loftformat::kUndatedRaces;
    return entries;
}

bool isUndatedEntry(const QString& text)
{
    return text.trimmed().compare(loftformat::kUndatedRaces, Qt::CaseInsensitive) == 0;
}

bool yearBoxAccepts(const QComboBox* box, const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || box->findText(text) >= 0)
        return true;
    // Exactly four ASCII digits: "2024" passes, "24" and "2O24" do not.
    return t.size() == 4 && std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void yearBox(ui::Form* form, QComboBox* box, std::function<void()> choose)
{
    ui::choiceBox(form, box, std::move(choose), [box] {
        if (yearBoxAccepts(box, box->currentText()))
            return true;
        ui::msgBox(QStringLiteral("El Año tiene que ser un año de cuatro cifras (se ha escrito ") + box->currentText()
                       + QStringLiteral(")"),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Aviso"));
        return false;
    });
}

}  // namespace common
