// The lists of the races and release-point windows: the races of a year, the pigeons basketed
// for a race, the flight plan's races and the release points.

#include "lists.h"

#include "common/race.h"
#include "common/variables.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>

using namespace testsupport;

namespace liststest {

namespace {

// Three races of 2026, each with its own weather (race 3: "tiempo 3") and a line of its own.
void races(db::Database& db)
{
    insertRow(db, "Psuelta", {{"suelta", "Lejos"}, {"distancia", 600000}});
    for (int race : {3, 5, 8}) {
        const QString code = QString::number(race);
        insertRow(db, "concurso", {{"codigo", code}, {"suelta", "Lejos"}, {"fsuelta", QDate(2026, 5, race)},
                                   {"hsuelta", "07:30"}, {"dias", 1}, {"tipo", "Social"},
                                   {"tiempo", "tiempo " + code}});
        insertRow(db, "coldeta", {{"codigo", code}, {"anilla", "24-" + code}});
    }
}

// Race 5 stored twice, as an older loft may hold it, each known by its weather.
void twinRaces(db::Database& db)
{
    races(db);
    insertRow(db, "concurso", {{"codigo", "5"}, {"suelta", "Lejos"}, {"fsuelta", QDate(2026, 5, 20)},
                               {"hsuelta", "08:00"}, {"dias", 1}, {"tipo", "Social"}, {"tiempo", "otro 5"}});
}

// The race in the boxes, by its row: its weather tells it from the race of its code.
QString shownRaceRow(ui::Form* w)
{
    return common::vars()
        .dbPalomar->scalar(QStringLiteral("select rowid from concurso where tiempo = ?"), {boxText(w, "Text13")})
        .toText();
}

// The key of the change that Ctrl+3 opens (its Cancelar Command2).
QString changedKey(ui::Form* w)
{
    return changedByCtrl3(w, "Command2");
}

QString raceRow(const QString& code)
{
    const std::optional<common::Race> race = common::findRace(*common::vars().dbPalomar, code.trimmed());
    return race ? QString::number(race->rowId) : QStringLiteral("no race ") + code;
}

// Three pigeons basketed for race 7, handed over as the races window hands it.
void basket(db::Database& db)
{
    insertRow(db, "concurso", {{"codigo", "7"}, {"fsuelta", QDate(2026, 3, 1)}});
    for (const char* ring : {"05-1", "05-2", "05-3"}) {
        insertRow(db, "Palomas", {{"panilla", ring}, {"psexo", "Macho"}, {"pestado", "Encestada"}});
        insertRow(db, "coldeta", {{"codigo", "7"}, {"anilla", ring}});
    }
    common::vars().wclave = QStringLiteral("7");
}

// Three points, each with a province of its own ("de Burgos").
void points(db::Database& db)
{
    for (const char* name : {"Burgos", "León", "Soria"})
        insertRow(db, "Psuelta", {{"suelta", name}, {"provincia", QStringLiteral("de ") + name}, {"coordx", 440000},
                                  {"coordy", 4690000}, {"huso", "30"}, {"distancia", 100000}});
}

QString pointName(long long row)
{
    return common::vars().dbPalomar->scalar("select trim(suelta) from psuelta where rowid = ?", {row}).toText();
}

}  // namespace

std::vector<ListRow> raceAndPointLists()
{
    return {
        {.name = "races: the races of a year",
         .loft = races,
         .window = "Concurso1",
         .prepare = chooseYear,
         .list = "ListView1",
         // The race in the boxes, known by its code and its weather together.
         .shown = [](ui::Form* w) {
             const QString code = boxText(w, "Text1").trimmed();
             return boxText(w, "Text13") == "tiempo " + code ? raceRow(code)
                                                              : "code " + code + ", " + boxText(w, "Text13");
         },
         // Modificar opens on the race of its row.
         .actsOn = changedKey,
         .refresh = reorder},
        // Each item is its own race, also where another item shows the same code.
        {.name = "races: two races of one code",
         .loft = twinRaces,
         .window = "Concurso1",
         .prepare = chooseYear,
         .list = "ListView1",
         .shown = shownRaceRow,
         .actsOn = changedKey,
         .refresh = reorder},
        {.name = "basketing: the pigeons of a race",
         .loft = basket,
         .window = "Encestar",
         .list = "ListView1",
         // Modificar opens on the ring of its line; Escape in the ring box leaves it.
         .actsOn = [](ui::Form* w) {
             return entryKeyOf(
                 w, [w] { click(named<QPushButton>(w, "Command3")); }, [w] { press(w, Qt::Key_Escape); });
         }},
        {.name = "flight plan: the races of a year",
         .loft = races,
         .window = "Lisconc",
         .prepare = chooseYear,
         .list = "ListView1",
         .refresh = reorder},
        {.name = "release points: every point",
         .loft = points,
         .window = "Psueltas",
         .list = "ListView1",
         .shown = [](ui::Form* w) {
             const QString name = boxText(w, "Text2").trimmed();
             return boxText(w, "Text3") == "de " + name ? name : "name " + name + ", " + boxText(w, "Text3");
         },
         .actsOn = [](ui::Form* w) { return pointName(changedKey(w).toLongLong()); },
         // An item names its point.
         .keyOf = [](ui::ListView* list, int index) { return list->text(index).trimmed(); },
         // The find selects the point found.
         .refresh = [](ui::Form* w) {
             press(w, Qt::Key_4, Qt::ControlModifier);
             auto* find = named<QLineEdit>(w, "Text7");
             find->setText("bu");
             click(named<QPushButton>(w, "Command3"));
         }},
    };
}

}  // namespace liststest
