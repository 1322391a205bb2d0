// The register's lists: the pigeons under the card, the colours, and the children of a pigeon.

#include "lists.h"

#include "common/variables.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QComboBox>
#include <QPushButton>

using namespace testsupport;

namespace liststest {

namespace {

// Six pigeons of a father 24-1, each child's colour its own ring: a card, or the children
// viewer's detail, tells whose it is.
void loft(db::Database& db)
{
    insertRow(db, "Palomas", {{"panilla", "24-1"}, {"psexo", "Macho"}, {"pestado", "Disponible"}});
    for (int child = 2; child <= 6; ++child) {
        const QString ring = QStringLiteral("25-%1").arg(child);
        insertRow(db, "Palomas", {{"panilla", ring}, {"psexo", "Hembra"}, {"pestado", "Disponible"},
                                  {"pcolor", ring}, {"ppadre", "24-1"}});
    }
    for (const char* colour : {"AZUL", "BLANCO", "PINTO", "ROJO"})
        insertRow(db, "color", {{"color", colour}});
}

void toolbar(ui::Form* w, const QString& key)
{
    click(named<ui::ToolBar>(w, "Toolbar1"), key);
}

// Each item of a list of pigeons is keyed by its pigeon's row: the ring it shows names it here,
// one pigeon to each ring in this loft.
QString itemRing(ui::ListView* list, int index)
{
    return list->text(index).trimmed();
}

// Pigeons as the start leaves an older loft: two pairs sharing a ring and two without one, each
// known by its name, beside a pigeon of a ring of its own.
void twinsLoft(db::Database& db)
{
    const char* const pigeons[][2] = {{"25-1001", "Uno"},   {"25-1001", "Gemelo"}, {"es-12", "Es"},
                                      {"ES-12", "Es Gemela"}, {"", "Blanca"},        {"", "Vacía"},
                                      {"25-1002", "Sola"}};
    for (const auto& [ring, name] : pigeons)
        insertRow(db, "Palomas", {{"panilla", ring}, {"psnombre", QString::fromUtf8(name)}, {"psexo", "Macho"},
                                  {"pestado", "Disponible"}, {"paño", "2025"}});
}

// The pigeon of the card, by its row: its name tells it from the pigeon sharing its ring.
QString cardRow(ui::Form* w)
{
    return common::vars()
        .dbPalomar->scalar(QStringLiteral("select rowid from palomas where psnombre = ?"), {boxText(w, "Text4")})
        .toText();
}

// The row the change of the card, the ring change and the observations are opened for, when they
// agree.
QString registerCommandsActOnRow(ui::Form* w)
{
    const auto opened = [w](const QString& key, const QString& cancel) {
        return entryKeyOf(w, [w, key] { toolbar(w, key); }, [w, cancel] { click(named<QPushButton>(w, cancel)); });
    };
    const QString modified = opened("p4", "Command4");
    const QString reRinged = opened("p9", "Command2");
    const QString observed = opened("p12", "Command8");
    if (modified == reRinged && modified == observed)
        return modified;
    return QStringLiteral("Modificar %1, Cambio de Anilla %2, Observaciones %3").arg(modified, reRinged, observed);
}

// The same pigeon by its ring, where each pigeon has a ring of its own.
QString registerCommandsActOn(ui::Form* w)
{
    const QString row = registerCommandsActOnRow(w);
    bool number = false;
    const long long id = row.toLongLong(&number);
    return number ? common::vars().dbPalomar->scalar(QStringLiteral("select panilla from palomas where rowid = ?"),
                                                     {id}).toText()
                  : row;
}

}  // namespace

std::vector<ListRow> registerLists()
{
    return {
        {.name = "register: the pigeons",
         .loft = loft,
         .window = "Palomas1",
         .list = "ListView1",
         .shown = [](ui::Form* w) { return boxText(w, "Text3"); },
         .actsOn = registerCommandsActOn,
         .keyOf = itemRing,
         .refresh = [](ui::Form* w) { choose(named<QComboBox>(w, "Filtro"), "Todas"); }},
        // Each item is its own pigeon, also where another item shows the same ring.
        {.name = "register: pigeons sharing a ring, and without one",
         .loft = twinsLoft,
         .window = "Palomas1",
         .list = "ListView1",
         .shown = cardRow,
         .actsOn = registerCommandsActOnRow,
         .refresh = [](ui::Form* w) { choose(named<QComboBox>(w, "Filtro"), "Todas"); }},
        {.name = "colours",
         .loft = loft,
         .window = "Color",
         .list = "ListView1",
         // The colour a change is opened for; Escape in its box leaves it.
         .actsOn = [](ui::Form* w) {
             return entryKeyOf(
                 w, [w] { click(named<QPushButton>(w, "Command3")); },
                 [w] { QTest::keyClick(named<QWidget>(w, "Text1"), Qt::Key_Escape); });
         }},
        {.name = "children of a pigeon",
         .loft = [](db::Database& db) {
             loft(db);
             common::vars().wclave = QStringLiteral("24-1");
             common::vars().wsexop = QStringLiteral("Macho");
         },
         .window = "Hijosp",
         .list = "ListView1",
         .shown = [](ui::Form* w) { return boxText(w, "Text1(0)"); },
         .keyOf = itemRing},
    };
}

}  // namespace liststest
