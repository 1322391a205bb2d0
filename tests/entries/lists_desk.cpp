// The results desk's two lists: the races of a year, and the pigeons of the race shown.

#include "lists.h"

#include "common/variables.h"
#include "support/rows.h"
#include "support/windows.h"

#include "platform/vb/vb.h"

#include <QDate>

using namespace testsupport;

namespace liststest {

namespace {

// Three races of 2026 released before today, each with lines of its own pigeons (race 7 with
// 24-71..24-73): a line's ring tells its race.
void loft(db::Database& db)
{
    insertRow(db, "Psuelta", {{"suelta", "Lejos"}, {"distancia", 600000}});
    for (int race : {7, 8, 9}) {
        insertRow(db, "concurso", {{"codigo", QString::number(race)}, {"suelta", "Lejos"},
                                   {"fsuelta", QDate(2026, 6, race)}, {"hsuelta", "07:30"}, {"dias", 1},
                                   {"tipo", "Social"}});
        for (int pigeon = 1; pigeon <= 3; ++pigeon) {
            const QString ring = QStringLiteral("24-%1%2").arg(race).arg(pigeon);
            insertRow(db, "Palomas", {{"panilla", ring}, {"psexo", "Macho"}, {"pestado", "Disponible"}});
            insertRow(db, "coldeta", {{"codigo", QString::number(race)}, {"anilla", ring},
                                      {"comprobacion", QStringLiteral("1%1:00:00").arg(pigeon)}, {"dia", "1"}});
        }
    }
}

// Race 7 holds 24-71 on two lines, as the start leaves an older loft whose lines differed in a
// blank; race 7 is stored twice, the second time released on the 20th with no line of its own.
void twinsLoft(db::Database& db)
{
    loft(db);
    insertRow(db, "coldeta", {{"codigo", "7"}, {"anilla", "24-71"}, {"comprobacion", "14:00:00"}, {"dia", "1"}});
    insertRow(db, "concurso", {{"codigo", "7"}, {"suelta", "Lejos"}, {"fsuelta", QDate(2026, 6, 20)},
                               {"hsuelta", "07:30"}, {"dias", 1}, {"tipo", "Social"}});
}

// The race in the desk's boxes, by its row: its release date tells it from the race of its code.
QString shownRaceRow(ui::Form* w)
{
    const std::optional<QDate> date = vb::parseDate(boxText(w, "Text3"));
    return common::vars()
        .dbPalomar->scalar(QStringLiteral("select rowid from concurso where fsuelta = ?"), {date ? *date : QDate()})
        .toText();
}

// The race of a line, from its ring.
QString raceOf(const QString& ring)
{
    return ring.mid(3, 1);
}

// The line a change opens on: its row id.
QString changedLine(ui::Form* w)
{
    return changedByCtrl3(w, "cancelar");
}

// The ring of a line, from its row id.
QString ringOf(const QString& line)
{
    return common::vars()
        .dbPalomar->scalar(QStringLiteral("select anilla from coldeta where rowid = ?"), {line.toLongLong()})
        .toText();
}

}  // namespace

std::vector<ListRow> deskLists()
{
    return {
        {.name = "desk: the races",
         .loft = loft,
         .window = "DatosConcur",
         .prepare = chooseYear,
         .list = "ListView2",
         // The race's boxes and its pigeons: every line listed is of the race in the boxes.
         .shown = [](ui::Form* w) {
             auto* lines = named<ui::ListView>(w, "ListView1");
             const QString code = boxText(w, "Text1").trimmed();
             for (int i = 1; i <= lines->count(); ++i)
                 if (raceOf(lines->text(i)) != code)
                     return QStringLiteral("the lines of race ") + raceOf(lines->text(i));
             return lines->count() == 3 ? code : QStringLiteral("%1 lines").arg(lines->count());
         },
         // A change opened on a line of the list is on a line of the race shown, and the
         // recompute lists that race.
         .actsOn = [](ui::Form* w) {
             press(w, Qt::Key_5, Qt::ControlModifier);
             return raceOf(ringOf(changedLine(w)));
         },
         .keyOf = [](ui::ListView* list, int index) { return list->text(index).trimmed(); },
         // The order by arrival, then by velocity again.
         .refresh = reorder},
        // Each item is its own race, also where another item shows the same code; the lines of
        // the code are the first race's, which the second lists none of.
        {.name = "desk: two races of one code",
         .loft = twinsLoft,
         .window = "DatosConcur",
         .prepare = chooseYear,
         .list = "ListView2",
         .shown = [](ui::Form* w) {
             const QString row = shownRaceRow(w);
             const int lines = named<ui::ListView>(w, "ListView1")->count();
             const bool first = common::vars().dbPalomar->scalar(
                 QStringLiteral("select min(rowid) = ? from concurso where codigo = '7'"), {row.toLongLong()}).toBool();
             return boxText(w, "Text1").trimmed() != u"7" || lines == (first ? 4 : 0)
                        ? row
                        : QStringLiteral("%1 lines of race %2").arg(lines).arg(row);
         },
         .refresh = reorder},
        {.name = "desk: a race holding one ring on two lines",
         .loft = twinsLoft,
         .window = "DatosConcur",
         .prepare = chooseYear,
         .list = "ListView1",
         .actsOn = changedLine,
         .refresh = [](ui::Form* w) { press(w, Qt::Key_5, Qt::ControlModifier); }},
        {.name = "desk: the pigeons of a race",
         .loft = loft,
         .window = "DatosConcur",
         .prepare = chooseYear,
         .list = "ListView1",
         .actsOn = changedLine,
         .refresh = [](ui::Form* w) { press(w, Qt::Key_5, Qt::ControlModifier); }},
    };
}

}  // namespace liststest
