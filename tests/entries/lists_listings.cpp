// The lists of the listings: the pedigree's flight history, the best pigeons and the census.
// None shows a record of its own item; what is checked is what the window's command takes from
// the list: the pigeon whose history prints, the ring the find starts from, the census written.

#include "lists.h"

#include "common/configrecord.h"
#include "common/variables.h"
#include "platform/print/printer.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using namespace testsupport;

namespace liststest {

namespace {

// --- The pedigree ----------------------------------------------------------------------------

// Two pigeons, 26-1 and 26-2, fathered by 25-1 and 25-2, each with three flights in races
// whose code begins with its own number: a row of the history tells its pigeon.
void pedigreeLoft(db::Database& db)
{
    insertRow(db, "Psuelta", {{"suelta", "Lejos"}, {"distancia", 300000}});
    for (int pigeon : {1, 2}) {
        insertRow(db, "Palomas", {{"panilla", QStringLiteral("26-%1").arg(pigeon)}, {"pais", "ESP"},
                                  {"psexo", "Macho"}, {"paisp", "ESP"}, {"ppadre", QStringLiteral("25-%1").arg(pigeon)}});
        for (int race = 1; race <= 3; ++race) {
            const QString code = QStringLiteral("%1%2").arg(pigeon).arg(race);
            insertRow(db, "concurso", {{"codigo", code}, {"suelta", "Lejos"}, {"fsuelta", QDate(2026, 5, race)}});
            insertRow(db, "coldeta", {{"codigo", code}, {"anilla", QStringLiteral("26-%1").arg(pigeon)}, {"desig1", race}});
        }
    }
}

QString pigeonOfRace(const QString& code)
{
    return QStringLiteral("26-") + code.trimmed().left(1);
}

// The pigeon of the tree, from its father's box ("ESP-25-1" is 26-1's).
QString treePigeon(ui::Form* w)
{
    return QStringLiteral("26-") + boxText(w, "Text1(1)").right(1);
}

// A ring looked up as the user does: a click into the ring box, the ring typed, Tab; then the
// history shown.
void showPigeon(ui::Form* w, const QString& ring)
{
    typeInto(named<QLineEdit>(w, "Text2"), ring);
    tab();
    click(named<QCheckBox>(w, "Historial"));
}

// The pigeon whose history "Imprimir Historial" prints: the one its heading names, when every
// row printed is of that pigeon.
QString printedPigeon(ui::Form* w)
{
    print::recording()->clear();
    click(named<QPushButton>(w, "Command1"));
    const QStringList lines = print::recording()->lines();
    const QStringList heading = lines.filter(QStringLiteral("Historial de la Paloma anilla"));
    if (heading.size() != 1)
        return QStringLiteral("no history printed");
    const QString pigeon = heading.first().section(u' ', -1);
    static const QRegularExpression row(QStringLiteral("^  (\\d+) "));
    for (const QString& line : lines)
        if (const auto m = row.match(line); m.hasMatch() && pigeonOfRace(m.captured(1)) != pigeon)
            return QStringLiteral("a row of ") + pigeonOfRace(m.captured(1)) + QStringLiteral(" under ") + pigeon;
    return pigeon;
}

// --- The best pigeons ------------------------------------------------------------------------

// Three pigeons classified three, two and one times in speed races of 2026.
void bestLoft(db::Database& db)
{
    insertRow(db, "Psuelta", {{"suelta", "Corta"}, {"distancia", 250000}});
    for (int race = 1; race <= 3; ++race)
        insertRow(db, "concurso", {{"codigo", QStringLiteral("V%1").arg(race)}, {"suelta", "Corta"},
                                   {"fsuelta", QDate(2026, 4, race)}});
    for (int pigeon = 1; pigeon <= 3; ++pigeon) {
        insertRow(db, "Palomas", {{"panilla", QStringLiteral("26-%1").arg(pigeon)}, {"pestado", "Disponible"}});
        for (int race = pigeon; race <= 3; ++race)
            insertRow(db, "coldeta", {{"codigo", QStringLiteral("V%1").arg(race)},
                                      {"anilla", QStringLiteral("26-%1").arg(pigeon)}, {"desig2", "1"}});
    }
}

// The ring "Buscar" proposes to find, read from its box, the find then cancelled.
QString proposedRing(ui::Form* w)
{
    click(named<QPushButton>(w, "Command2"));
    const QString ring = boxText(w, "Text1").trimmed();
    click(named<QPushButton>(w, "Command4"));
    return ring;
}

// --- The census ------------------------------------------------------------------------------

// Three pigeons of the census, the fancier's licence, and a drive D: to write the club's file to.
void censusLoft(db::Database& db)
{
    for (int pigeon = 1; pigeon <= 3; ++pigeon)
        insertRow(db, "Palomas", {{"panilla", QStringLiteral("20-%1").arg(pigeon)}, {"paño", "2020"},
                                  {"pestado", "Disponible"}, {"ptipo", "Viajera"}, {"pais", "ESP"}});
    common::ensureConfigRecord();
    db.exec(QStringLiteral("update config set licencia = ?"), {QStringLiteral("12345")});
    QDir().mkpath(common::vars().wruta + QStringLiteral("/Unidades/D"));
}

// Every pigeon the census lists, in its order, whichever is selected.
QString listedPigeons(ui::ListView* list, int)
{
    QStringList rings;
    for (int i = 1; i <= list->count(); ++i)
        rings << list->subItem(i, 1);
    return rings.join(u',');
}

// The pigeons of the club's census file, written to D: and read back.
QString writtenPigeons(ui::Form* w)
{
    click(named<QPushButton>(w, "Command1"));
    typeInto(named<QComboBox>(w, "Combo4"), QStringLiteral("D:"));
    ui::testing::onMsgBox([](const ui::MsgBoxCall&) { return ui::MsgResult::Yes; });
    click(named<QPushButton>(w, "Command5"));
    ui::testing::onMsgBox([](const ui::MsgBoxCall&) { return ui::MsgResult::No; });
    QDir drive(common::vars().wruta + QStringLiteral("/Unidades/D"));
    const QStringList files = drive.entryList(QDir::Files);
    if (files.size() != 1)
        return QStringLiteral("%1 files written").arg(files.size());
    QFile file(drive.filePath(files.first()));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable");
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.remove();
    QStringList rings;
    for (const QByteArray& line : lines.mid(1))  // after the column guide
        if (!line.trimmed().isEmpty())
            rings << QString::fromLatin1(line.left(10)).trimmed();
    return rings.join(u',');
}

}  // namespace

std::vector<ListRow> listingLists()
{
    return {
        {.name = "pedigree: the flight history",
         .loft = pedigreeLoft,
         .window = "Pedigri",
         .prepare = [](ui::Form* w) {
             showPigeon(w, QStringLiteral("26-1"));
             click(named<QRadioButton>(w, "Option2"));  // Command1 prints the history
         },
         .list = "ListView1",
         .shown = treePigeon,
         .actsOn = printedPigeon,
         .keyOf = [](ui::ListView* list, int index) { return pigeonOfRace(list->tag(index)); },
         // The other pigeon looked up, its history shown.
         .refresh = [](ui::Form* w) {
             showPigeon(w, treePigeon(w) == u"26-1" ? QStringLiteral("26-2") : QStringLiteral("26-1"));
         }},
        {.name = "best pigeons",
         .loft = bestLoft,
         .window = "LMejorP",
         .prepare = [](ui::Form* w) { click(named<QPushButton>(w, "Command5")); },
         .list = "ListView1",
         .actsOn = proposedRing,
         .keyOf = [](ui::ListView* list, int index) { return list->subItem(index, 1).trimmed(); },
         .refresh = [](ui::Form* w) { click(named<QPushButton>(w, "Command5")); }},
        {.name = "census",
         .loft = censusLoft,
         .window = "Censos",
         .list = "ListView1",
         .actsOn = writtenPigeons,
         .keyOf = listedPigeons,
         .refresh = [](ui::Form* w) { choose(named<QComboBox>(w, "Combo1"), QStringLiteral("Todas")); }},
    };
}

}  // namespace liststest
