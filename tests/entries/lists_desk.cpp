// The results desk's two lists: the races of a year, and the pigeons of the race shown.

#include "lists.h"

#include "common/variables.h"
#include "support/rows.h"
#include "support/windows.h"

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
         // The order by arrival, then by velocity again.
         .refresh = reorder},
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
