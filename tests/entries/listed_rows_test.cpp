// Every command given on a record a list shows acts on it only while its row still holds it. A
// window waits behind another while that one deletes the record, and the row the deletion frees
// is given to the next record stored: then the command changes nothing, says that the record
// changed since the list was shown, and the window lists what the loft holds.

#include "common/shownrow.h"
#include "common/variables.h"
#include "lists.h"
#include "loft_window.h"
#include "platform/print/printer.h"
#include "platform/ui/bars.h"
#include "platform/ui/listview.h"
#include "platform/ui/maskedbox.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleHints>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace testsupport;

void loft(db::Database& db)
{
    for (const auto& [ring, sex] : {std::pair{"25-1001", "Macho"}, {"25-1002", "Hembra"}, {"25-1003", "Macho"},
                                    {"25-1005", "Macho"}, {"25-1006", "Macho"}})
        insertRow(db, "Palomas", {{"panilla", ring}, {"psexo", sex}, {"pestado", "Disponible"}, {"pais", "ESP"},
                                  {"pobserv", "vieja"}});
    insertRow(db, "Psuelta", {{"suelta", "Cerca"}, {"distancia", 100000.0}, {"huso", "30"}, {"coordx", 400000.0},
                              {"coordy", 4400000.0}});
    insertRow(db, "Psuelta", {{"suelta", "Lejos"}, {"distancia", 300000.0}, {"huso", "30"}, {"coordx", 500000.0},
                              {"coordy", 4500000.0}});
    for (const auto& [code, day] : {std::pair{"1", 10}, {"2", 17}})
        insertRow(db, "concurso", {{"codigo", code}, {"suelta", "Lejos"}, {"fsuelta", QDate(2026, 5, day)},
                                   {"hsuelta", "07:30"}, {"dias", 1}, {"amanecer", "07:00"}, {"atardecer", "21:00"},
                                   {"tipo", "Social"}, {"palomar", 3}});
    // Flight figures stored: listing them writes nothing.
    for (const auto& [ring, time] : {std::pair{"25-1001", "12:00:00"}, {"25-1002", "12:30:00"}, {"25-1003", "13:00:00"}})
        insertRow(db, "coldeta", {{"codigo", "1"}, {"anilla", ring}, {"comprobacion", time}, {"dia", "1"},
                                  {"tireal", 270.0}, {"velocidad", 1111.0}});
    insertRow(db, "Parejas", {{"numero", "1"}, {"inicialp", "ESP"}, {"anillap", "25-1001"}, {"inicialm", "ESP"},
                              {"anillam", "25-1002"}});
    insertRow(db, "Parejas", {{"numero", "2"}, {"inicialp", "ESP"}, {"anillap", "25-1003"}, {"inicialm", "ESP"},
                              {"anillam", "25-1002"}});
}

// Every row of the loft's tables, as text.
QStringList everything(db::Database& db)
{
    QStringList rows;
    for (const char* table : {"Palomas", "coldeta", "concurso", "Parejas", "Psuelta", "color"})
        for (const auto& row : db.rows(QStringLiteral("select rowid, * from %1 order by rowid").arg(QLatin1String(table)))) {
            QStringList fields{QLatin1String(table)};
            for (const db::Value& v : row)
                fields << (v.isNull() ? QStringLiteral("<null>") : v.toText());
            rows << fields.join(u'|');
        }
    return rows;
}

template <class T>
T* named(ui::Form* w, const char* name)
{
    T* found = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void toolbar(ui::Form* w, const char* key)
{
    click(named<ui::ToolBar>(w, "Toolbar1"), QLatin1String(key));
}

void button(ui::Form* w, const char* name)
{
    click(named<QPushButton>(w, name));
}

void ctrl(ui::Form* w, Qt::Key key)
{
    press(w, key, Qt::ControlModifier);
}

// Selects the item of a list whose first column reads text.
void select(ui::Form* w, const char* list, const QString& text)
{
    auto* view = named<ui::ListView>(w, list);
    const int index = view->findItem(text);
    ASSERT_GT(index, 0) << text.toStdString();
    clickItem(view, index);
}

// A command on a listed record: where the window is, which record it acts on, another record that
// may take its row, and what the user does (an entry opened before the record changes, when the
// change comes while it is open).
struct Command {
    const char* name;
    const char* window;
    std::function<void(ui::Form*)> choose;  // the list's item of the record
    common::Listed kind;
    QString record;      // the record's table row, by a query giving its row id
    QString another;     // stores another record in row ?1
    const char* list;    // the list that shows the record
    QString listed;      // what the list shows of the record (its first column)
    QString listedOther; // and of the other record, shown in its place when it took the row
    std::function<void(ui::Form*)> opens = {};  // the entry that is open as the record changes
    std::function<void(ui::Form*)> command = {};
};

std::vector<Command> commands()
{
    const auto pigeon = [](ui::Form* w) { select(w, "ListView1", "25-1003"); };
    const auto deskLine = [](ui::Form* w) {
        choose(named<QComboBox>(w, "Combo1"), "2026");
        select(w, "ListView2", "1");
        select(w, "ListView1", "25-1003");
    };
    const auto race = [](ui::Form* w) { select(w, "ListView1", "1"); };
    const auto basketLine = [](ui::Form* w) { select(w, "ListView1", "25-1003"); };
    const auto pair = [](ui::Form* w) { select(w, "ListView1", "2"); };
    const auto point = [](ui::Form* w) { select(w, "ListView1", "Lejos"); };
    const QString pigeonRow = QStringLiteral("select rowid from Palomas where panilla = '25-1003'");
    const QString otherPigeon = QStringLiteral("insert into Palomas (rowid, panilla, psexo) values (?1, '25-1009', 'Macho')");
    const QString lineRow = QStringLiteral("select rowid from coldeta where codigo = '1' and anilla = '25-1003'");
    const QString otherLine = QStringLiteral(
        "insert into coldeta (rowid, codigo, anilla, comprobacion, dia, tireal, velocidad) values (?1, '1', '25-1005', "
        "'14:00:00', '1', 330, 900)");
    const QString raceRow = QStringLiteral("select rowid from concurso where codigo = '1'");
    const QString otherRace = QStringLiteral(
        "insert into concurso (rowid, codigo, suelta, fsuelta, hsuelta, dias, tipo) values (?1, '9', 'Cerca', "
        "'2026-05-10', '08:00', 1, 'Social')");
    const QString pairRow = QStringLiteral("select rowid from Parejas where numero = '2'");
    const QString otherPair =
        QStringLiteral("insert into Parejas (rowid, numero, anillap, anillam) values (?1, '9', '25-1005', '25-1002')");
    const QString pointRow = QStringLiteral("select rowid from Psuelta where suelta = 'Lejos'");
    const QString otherPoint = QStringLiteral("insert into Psuelta (rowid, suelta, huso) values (?1, 'Lugo', '29')");
    // A desk line changed: Ctrl+3, a clock time typed, then the note left, which stores it.
    const auto lineTimed = [](ui::Form* w) {
        ctrl(w, Qt::Key_3);
        typeInto(named<QLineEdit>(w, "Text22"), "13:05:00");
    };
    const auto noteLeft = [](ui::Form* w) {
        focus(named<QLineEdit>(w, "Text17"));
        tab();
    };
    using L = common::Listed;
    const Command registerCommand{"", "Palomas1", pigeon, L::Pigeon, pigeonRow, otherPigeon, "ListView1", "25-1003", "25-1009"};
    const Command deskCommand{"", "DatosConcur", deskLine, L::RaceLine, lineRow, otherLine, "ListView1", "25-1003", "25-1005"};
    const Command deskRace{"", "DatosConcur", deskLine, L::Race, raceRow, otherRace, "ListView2", "1", "9"};
    const Command basketCommand{"", "Encestar", basketLine, L::RaceLine, lineRow, otherLine, "ListView1", "25-1003", "25-1005"};
    const Command racesCommand{"", "Concurso1", race, L::Race, raceRow, otherRace, "ListView1", "1", "9"};
    const Command pairsCommand{"", "Parejas", pair, L::Pair, pairRow, otherPair, "ListView1", "2", "9"};
    const Command pointsCommand{"", "Psueltas", point, L::Point, pointRow, otherPoint, "ListView1", "Lejos", "Lugo"};
    const auto with = [](Command c, const char* name, std::function<void(ui::Form*)> command,
                         std::function<void(ui::Form*)> opens = {}) {
        c.name = name;
        c.command = std::move(command);
        c.opens = std::move(opens);
        return c;
    };
    return {
        with(registerCommand, "register: Modificar", [](ui::Form* w) { toolbar(w, "p4"); }),
        with(registerCommand, "register: Modificar, Aceptar", [](ui::Form* w) { button(w, "Command3"); },
             [](ui::Form* w) {
                 toolbar(w, "p4");
                 typeInto(named<QLineEdit>(w, "Text4"), "Nube");
             }),
        with(registerCommand, "register: Anular", [](ui::Form* w) { toolbar(w, "p3"); }),
        with(registerCommand, "register: Ctrl+3", [](ui::Form* w) { ctrl(w, Qt::Key_3); }),
        with(registerCommand, "register: Cambio de Anilla", [](ui::Form* w) { toolbar(w, "p9"); }),
        with(registerCommand, "register: Cambio de Anilla, Aceptar", [](ui::Form* w) { button(w, "Command1"); },
             [](ui::Form* w) {
                 toolbar(w, "p9");
                 typeInto(named<QLineEdit>(w, "Text2"), "25-2003");
             }),
        with(registerCommand, "register: Observaciones", [](ui::Form* w) { toolbar(w, "p12"); }),
        with(registerCommand, "register: Observaciones, Grabar", [](ui::Form* w) { button(w, "Command7"); },
             [](ui::Form* w) {
                 toolbar(w, "p12");
                 QTest::keyClicks(named<QPlainTextEdit>(w, "Text14"), "buena ");
             }),
        with(registerCommand, "register: Vuelos", [](ui::Form* w) { toolbar(w, "p7"); }),
        with(registerCommand, "register: Hijos", [](ui::Form* w) { toolbar(w, "p8"); }),
        with(registerCommand, "register: Imprimir", [](ui::Form* w) { ctrl(w, Qt::Key_1); }),
        with(deskCommand, "desk: Ctrl+2", [](ui::Form* w) { ctrl(w, Qt::Key_2); }),
        with(deskCommand, "desk: Ctrl+3", [](ui::Form* w) { ctrl(w, Qt::Key_3); }),
        with(deskCommand, "desk: Ctrl+3, a time, the note left", noteLeft, lineTimed),
        with(deskRace, "desk: the race, Ctrl+5", [](ui::Form* w) { ctrl(w, Qt::Key_5); }),
        with(deskRace, "desk: the race, Ctrl+2", [](ui::Form* w) { ctrl(w, Qt::Key_2); }),
        with(deskRace, "desk: the race, a line typed", noteLeft, lineTimed),
        with(basketCommand, "basketing: Anular", [](ui::Form* w) { button(w, "Command2"); }),
        with(basketCommand, "basketing: Modificar", [](ui::Form* w) { button(w, "Command3"); }),
        with(basketCommand, "basketing: Modificar, Aceptar", [](ui::Form* w) { button(w, "Command6"); },
             [](ui::Form* w) {
                 button(w, "Command3");
                 typeInto(named<QLineEdit>(w, "Text1"), "25-1006");
             }),
        with(racesCommand, "races: Modificar", [](ui::Form* w) { toolbar(w, "so7"); }),
        with(racesCommand, "races: Modificar, Aceptar", [](ui::Form* w) { button(w, "Command1"); },
             [](ui::Form* w) { toolbar(w, "so7"); }),
        with(racesCommand, "races: Anular", [](ui::Form* w) { toolbar(w, "so5"); }),
        with(racesCommand, "races: Camb Codigo", [](ui::Form* w) { toolbar(w, "so14"); }),
        with(racesCommand, "races: Camb Codigo, Aceptar", [](ui::Form* w) { button(w, "Command4"); },
             [](ui::Form* w) {
                 toolbar(w, "so14");
                 typeInto(named<QLineEdit>(w, "Text17"), "7");
             }),
        with(racesCommand, "races: Vaciar", [](ui::Form* w) { toolbar(w, "so19"); }),
        with(racesCommand, "races: Encestar", [](ui::Form* w) { toolbar(w, "so12"); }),
        with(pairsCommand, "pairs: Ctrl+2", [](ui::Form* w) { ctrl(w, Qt::Key_2); }),
        with(pairsCommand, "pairs: Ctrl+3", [](ui::Form* w) { ctrl(w, Qt::Key_3); }),
        with(pairsCommand, "pairs: Ctrl+3, Aceptar", [](ui::Form* w) { button(w, "Command1"); },
             [](ui::Form* w) { ctrl(w, Qt::Key_3); }),
        with(pairsCommand, "pairs: Ctrl+5, Aceptar", [](ui::Form* w) { button(w, "Command1"); },
             [](ui::Form* w) {
                 ctrl(w, Qt::Key_5);
                 typeInto(named<QLineEdit>(w, "Text19"), "8");
             }),
        with(pointsCommand, "points: Ctrl+2", [](ui::Form* w) { ctrl(w, Qt::Key_2); }),
        with(pointsCommand, "points: Ctrl+3", [](ui::Form* w) { ctrl(w, Qt::Key_3); }),
        with(pointsCommand, "points: Ctrl+3, Aceptar", [](ui::Form* w) { button(w, "Command1"); },
             [](ui::Form* w) {
                 ctrl(w, Qt::Key_3);
                 typeInto(named<QLineEdit>(w, "Text3"), "Otra");
             }),
        with(pointsCommand, "points: Ctrl+5", [](ui::Form* w) { ctrl(w, Qt::Key_5); }),
    };
}

// Another window deletes the record of kind in its row, and, when taken, stores another there.
void replace(db::Database& db, common::Listed kind, const QString& another, long long row, bool taken)
{
    db.exec(QStringLiteral("delete from %1 where rowid = ?")
                .arg(QLatin1String(kind == common::Listed::Pigeon     ? "Palomas"
                                   : kind == common::Listed::RaceLine ? "coldeta"
                                   : kind == common::Listed::Race     ? "concurso"
                                   : kind == common::Listed::Pair     ? "Parejas"
                                                                      : "Psuelta")),
            {row});
    if (taken)
        db.exec(another, {row});
}

// The user leaves the window for another one, which is active while change writes to the loft,
// and comes back to it.
void behindAnother(ui::Form* w, const std::function<void()>& change)
{
    auto* other = new ui::Form(QStringLiteral("Otra"));
    other->show();
    ASSERT_TRUE(ui::testing::waitActive(other));
    runPosted();
    change();
    w->activateWindow();
    ASSERT_TRUE(ui::testing::waitActive(w));
    runPosted();
    other->unload();
    runPosted();
}

class ListedRows : public ::testing::Test {
protected:
    entriestest::LoftWindow window;

    // The command c given on its record once another window deleted it, and, when taken, stored
    // another record in its row: while the window stays in front (the list still showing the
    // record), or, behind, while it waits behind that window (shown again as the user comes
    // back, with the record chosen gone). Nothing changes, the user is told, and the list shows
    // what the loft holds with no other record chosen in its place.
    void commandOnAChangedRecord(const Command& c, bool taken, bool behind)
    {
        // Basketing lists the race that wclave names, as the races window hands it over.
        common::vars().wclave = QStringLiteral("1");
        ui::Form* w = window.open(QLatin1String(c.window), loft);
        ASSERT_NE(w, nullptr);
        const ModalsClosed modals;
        c.choose(w);
        if (c.opens)
            c.opens(w);
        db::Database& db = window.db();
        const long long row = static_cast<long long>(db.scalar(c.record).toNumber());
        const common::ShownRow listed = common::shownNow(db, c.kind, row);
        ASSERT_FALSE(listed.isNone());
        auto* list = named<ui::ListView>(w, c.list);
        if (!behind) {
            replace(db, c.kind, c.another, row, taken);
        } else {
            behindAnother(w, [&] { replace(db, c.kind, c.another, row, taken); });
            if (!c.opens) {
                // Shown again, with nothing chosen: the record gone takes nobody with it.
                EXPECT_EQ(list->selectedIndex(), 0);
                EXPECT_EQ(column(list).contains(c.listedOther), taken);
            }
        }
        const QStringList before = everything(db);

        ui::testing::clearRecord();
        print::recording()->clear();
        ui::testing::onMsgBox([](const ui::MsgBoxCall& box) {
            return box.buttons == ui::MsgButtons::YesNo ? ui::MsgResult::Yes : ui::MsgResult::Ok;
        });
        c.command(w);
        runPosted();

        EXPECT_EQ(everything(db), before);
        EXPECT_TRUE(boxTexts().contains(common::changedSinceShown(listed))) << boxTexts().join(u'|').toStdString();
        EXPECT_EQ(print::recording()->documents(), 0);
        // No other window opened on it (a viewer, basketing, the conversion), and no entry is
        // left open on it.
        EXPECT_EQ(modals.names(), QStringList());
        EXPECT_EQ(loadedNames(), QStringList({QLatin1String(c.window)}));
        EXPECT_FALSE(w->entryOpen());
        // The list shows what the loft holds, and no other record is chosen in its place.
        const QStringList shown = column(list);
        EXPECT_FALSE(shown.contains(c.listed)) << shown.join(u' ').toStdString();
        EXPECT_EQ(shown.contains(c.listedOther), taken) << shown.join(u' ').toStdString();
        EXPECT_EQ(list->selectedIndex(), 0);
    }
};

TEST_F(ListedRows, ACommandActsOnlyWhileTheRowHoldsTheRecordTheListShowed)
{
    for (const Command& c : commands())
        for (const bool taken : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (taken ? " / its row taken by another" : " / deleted"));
            commandOnAChangedRecord(c, taken, false);
        }
}

// The same records changed while the window waits behind another: shown again as the user comes
// back, the list chooses no other record at the place of the one chosen, and the command then
// given (by the click or the key that brings it back) acts on nothing and says so.
TEST_F(ListedRows, AWindowShownAgainChoosesNoOtherRecordInPlaceOfTheOneGone)
{
    for (const Command& c : commands())
        for (const bool taken : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (taken ? " / its row taken by another" : " / deleted"));
            commandOnAChangedRecord(c, taken, true);
        }
}

}  // namespace

namespace {

// A window waiting behind another shows the loft again when the user comes back to it, the
// record it showed still selected; while an entry is open it waits for the entry to close.
TEST_F(ListedRows, AWindowShowsTheLoftAgainWhenTheUserComesBack)
{
    const struct Case {
        const char* window;
        std::function<void(ui::Form*)> choose;  // the record shown: the item reading "kept"
        const char* list;
        QString kept;
        QString change;          // what another window writes meanwhile
        QStringList listed;      // the list's first column on return
        std::function<void(ui::Form*)> entry = {};  // an entry to open before leaving, or none
        std::function<void(ui::Form*)> closeEntry = {};
    } cases[] = {
        {"Palomas1", [](ui::Form* w) { select(w, "ListView1", "25-1002"); }, "ListView1", "25-1002",
         "delete from Palomas where panilla = '25-1001'; insert into Palomas (panilla) values ('24-1')",
         {"24-1", "25-1002", "25-1003", "25-1005", "25-1006"}},
        {"Palomas1", [](ui::Form* w) { select(w, "ListView1", "25-1002"); }, "ListView1", "25-1002",
         "delete from Palomas where panilla = '25-1001'", {"25-1002", "25-1003", "25-1005", "25-1006"},
         [](ui::Form* w) { toolbar(w, "p12"); }, [](ui::Form* w) { button(w, "Command8"); }},
        {"DatosConcur",
         [](ui::Form* w) {
             choose(named<QComboBox>(w, "Combo1"), "2026");
             select(w, "ListView2", "1");
             select(w, "ListView1", "25-1002");
         },
         "ListView1", "25-1002",
         "delete from coldeta where anilla = '25-1003'; insert into coldeta (codigo, anilla, comprobacion, dia) "
         "values ('1', '25-1005', '11:00:00', '1')",
         {"25-1005", "25-1001", "25-1002"}},
        {"Concurso1", [](ui::Form* w) { select(w, "ListView1", "2"); }, "ListView1", "2",
         "delete from concurso where codigo = '1'; insert into concurso (codigo, fsuelta) values ('3', '2026-05-24')",
         {"2", "3"}},
        {"Psueltas", [](ui::Form* w) { select(w, "ListView1", "Lejos"); }, "ListView1", "Lejos",
         "delete from Psuelta where suelta = 'Cerca'; insert into Psuelta (suelta) values ('Ávila')", {"Ávila", "Lejos"}},
        {"DatosConcur",
         [](ui::Form* w) {
             choose(named<QComboBox>(w, "Combo1"), "2026");
             select(w, "ListView2", "2");
         },
         "ListView2", "2", "delete from concurso where codigo = '1'", {"2"}},
        {"Parejas", [](ui::Form* w) { select(w, "ListView1", "2"); }, "ListView1", "2",
         "delete from Parejas where numero = '1'; insert into Parejas (numero) values ('3')", {"2", "3"}},
        {"Encestar", [](ui::Form* w) { select(w, "ListView1", "25-1002"); }, "ListView1", "25-1002",
         "delete from coldeta where anilla = '25-1001'", {"25-1002", "25-1003"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        common::vars().wclave = QStringLiteral("1");  // basketing's race
        ui::Form* w = window.open(QLatin1String(c.window), loft);
        ASSERT_NE(w, nullptr);
        c.choose(w);
        if (c.entry)
            c.entry(w);
        auto* list = named<ui::ListView>(w, c.list);
        const QStringList before = column(list);

        // Another window is the active one while the loft changes.
        behindAnother(w, [&] {
            for (const QString& statement : c.change.split(QStringLiteral("; ")))
                window.db().exec(statement);
        });
        if (c.closeEntry) {
            // Nothing moves under the entry; its end shows the loft.
            EXPECT_EQ(column(list), before);
            c.closeEntry(w);
            runPosted();
        }
        EXPECT_EQ(column(list), c.listed);
        EXPECT_EQ(list->text(list->selectedIndex()).trimmed(), c.kept);
    }
}

}  // namespace

namespace {

QStringList offered(const QComboBox* box)
{
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

// Every list a window offers is shown again with it: the races window's release points and years,
// the desk's years. A race moved to another year is reached at once, the year chosen stays.
TEST_F(ListedRows, TheListsAWindowOffersAreShownAgainWithIt)
{
    ui::Form* races = window.open(QStringLiteral("Concurso1"), loft);
    ASSERT_NE(races, nullptr);
    auto* points = named<QComboBox>(races, "Combo2");
    auto* years = named<QComboBox>(races, "Combo1");
    EXPECT_EQ(offered(points), QStringList({"Cerca", "Lejos"}));
    const QString year = years->currentText();
    behindAnother(races, [&] {
        window.db().exec(QStringLiteral("update Psuelta set suelta = 'Lejos Norte' where suelta = 'Lejos'"));
        window.db().exec(QStringLiteral("delete from Psuelta where suelta = 'Cerca'"));
        window.db().exec(QStringLiteral("update concurso set fsuelta = '2027-04-04' where codigo = '2'"));
    });
    EXPECT_EQ(offered(points), QStringList({"Lejos Norte"}));
    EXPECT_TRUE(offered(years).contains("2027"));
    EXPECT_EQ(years->currentText(), year);

    // The register's colours, as the colour table holds them.
    ui::Form* pigeons = window.open(QStringLiteral("Palomas1"), loft);
    ASSERT_NE(pigeons, nullptr);
    auto* colours = named<QComboBox>(pigeons, "Combo2");
    // With none stored, the same two entries at opening and on every return.
    const QStringList none{"Sin Color", "SIN COLOR"};
    EXPECT_EQ(offered(colours), none);
    behindAnother(pigeons, [&] { window.db().exec(QStringLiteral("update Palomas set pobserv = 'nueva'")); });
    EXPECT_EQ(offered(colours), none);
    behindAnother(pigeons, [&] { window.db().exec(QStringLiteral("insert into color (color) values ('Pizarra')")); });
    EXPECT_EQ(offered(colours), QStringList({"PIZARRA"}));

    ui::Form* desk = window.open(QStringLiteral("DatosConcur"), loft);
    ASSERT_NE(desk, nullptr);
    choose(named<QComboBox>(desk, "Combo1"), "2026");
    select(desk, "ListView2", "2");
    behindAnother(desk, [&] { window.db().exec(QStringLiteral("update concurso set fsuelta = '2027-04-04' where codigo = '2'")); });
    auto* deskYears = named<QComboBox>(desk, "Combo1");
    EXPECT_TRUE(offered(deskYears).contains("2027"));
    EXPECT_EQ(deskYears->currentText(), QStringLiteral("2026"));
    // The race chosen left the year: none is chosen, nothing of it is shown, and a command says so.
    auto* deskRaces = named<ui::ListView>(desk, "ListView2");
    EXPECT_EQ(column(deskRaces), QStringList({"1"}));
    EXPECT_EQ(deskRaces->selectedIndex(), 0);
    EXPECT_EQ(named<QLineEdit>(desk, "Text1")->text(), QString());
    EXPECT_EQ(column(named<ui::ListView>(desk, "ListView1")), QStringList());
    ui::testing::clearRecord();
    ctrl(desk, Qt::Key_1);
    runPosted();
    EXPECT_EQ(boxTexts(), QStringList({common::changedSinceShown(common::shownNow(
                              window.db(), common::Listed::Race,
                              static_cast<long long>(window.db().scalar("select rowid from concurso where codigo = '2'").toNumber())))}));
    EXPECT_FALSE(desk->entryOpen());
    choose(deskYears, "2027");
    EXPECT_EQ(column(deskRaces), QStringList({"2"}));
}

// A point the races window offered, renamed or deleted by another window while a race was being
// typed, is not stored again as a new point without coordinates: the race is not saved, the user
// is told, and the list offers the points as they are. So it stays, Aceptar after Aceptar, until
// the user chooses a point in the list or types a name, which is a new point.
TEST_F(ListedRows, APointOfferedAndGoneMeanwhileIsNotStoredAgain)
{
    const struct Case {
        const char* name;
        std::function<void(ui::Form*)> open;  // the entry, its point chosen from the list
        const char* change;
        QStringList offeredAfter;
        const char* code;  // the race the entry stores
    } cases[] = {
        {"a change of race 1, its point renamed", [](ui::Form* w) { toolbar(w, "so7"); },
         "update Psuelta set suelta = 'Lejos Norte' where suelta = 'Lejos'", {"Cerca", "Lejos Norte"}, "1"},
        {"a new race, its point deleted",
         [](ui::Form* w) {
             toolbar(w, "so3");
             typeInto(named<QLineEdit>(w, "Text1"), "5");
             tab();
             runPosted();
             choose(named<QComboBox>(w, "Combo2"), "Cerca");
             named<ui::MaskedBox>(w, "fsuelta")->setText("24/05/2026");
             named<ui::MaskedBox>(w, "Hsuelta")->setText("08:00");
         },
         "delete from Psuelta where suelta = 'Cerca'", {"Lejos"}, "5"},
    };
    // What the user does after the refusal, and the point the race is then stored with.
    const struct Then {
        const char* name;
        bool typed;  // a name typed, else the list's first entry chosen
    } thens[] = {{"a name typed", true}, {"a point chosen", false}};
    for (const Case& c : cases) {
        for (const Then& then : thens) {
            SCOPED_TRACE(std::string(c.name) + ", then " + then.name);
            ui::Form* w = window.open(QStringLiteral("Concurso1"), loft);
            ASSERT_NE(w, nullptr);
            select(w, "ListView1", "1");
            c.open(w);
            ASSERT_TRUE(w->entryOpen());
            window.db().exec(QLatin1String(c.change));
            const QStringList before = everything(window.db());
            ui::testing::clearRecord();
            ui::testing::onMsgBox([](const ui::MsgBoxCall&) { return ui::MsgResult::Ok; });
            auto* points = named<QComboBox>(w, "Combo2");
            const QString gone = points->currentText();
            // Refused at the first Aceptar, and at the next, the box still showing the name.
            for (int aceptar = 1; aceptar <= 2; ++aceptar) {
                button(w, "Command1");
                runPosted();
                EXPECT_EQ(everything(window.db()), before) << aceptar;
                ASSERT_EQ(boxTexts().size(), aceptar);
                EXPECT_TRUE(boxTexts().last().contains("se ha borrado o ha cambiado de nombre en otra ventana"))
                    << boxTexts().join(u'|').toStdString();
                EXPECT_TRUE(w->entryOpen());
                EXPECT_EQ(points->currentText(), gone);
                EXPECT_EQ(offered(points), c.offeredAfter);
            }

            const QString point = then.typed ? QStringLiteral("Nuevo") : c.offeredAfter.first();
            if (then.typed)
                typeInto(points, point);
            else
                choose(points, point);
            button(w, "Command1");
            runPosted();
            EXPECT_EQ(boxTexts().size(), 2) << boxTexts().join(u'|').toStdString();
            EXPECT_FALSE(w->entryOpen());
            EXPECT_EQ(window.db().scalar("select suelta from concurso where codigo = ?", {c.code}).toText(), point);
            // Only a name typed is a new point, without coordinates.
            QStringList stored;
            for (const auto& row : window.db().rows("select suelta from Psuelta order by rowid"))
                stored << row[0].toText();
            EXPECT_EQ(stored, then.typed ? c.offeredAfter + QStringList{point} : c.offeredAfter);
            EXPECT_EQ(window.db()
                          .scalar("select count(*) from Psuelta where suelta = 'Nuevo' and coordx = 0 and coordy = 0 "
                                  "and distancia = 0")
                          .toNumber(),
                      then.typed ? 1 : 0);
        }
    }
}

// Choosing a race whose row another program gave to another race since the desk listed it: the
// desk says so and shows the races again, and neither its boxes nor its commands stay on the race
// shown before.
TEST_F(ListedRows, TheDesksRaceChosenIsTheOneItsBoxesAndCommandsUse)
{
    ui::Form* w = window.open(QStringLiteral("DatosConcur"), loft);
    ASSERT_NE(w, nullptr);
    choose(named<QComboBox>(w, "Combo1"), "2026");
    select(w, "ListView2", "1");
    db::Database& db = window.db();
    const long long row = static_cast<long long>(db.scalar("select rowid from concurso where codigo = '2'").toNumber());
    const common::ShownRow race2 = common::shownNow(db, common::Listed::Race, row);
    db.exec(QStringLiteral("delete from concurso where rowid = ?"), {row});
    db.exec(QStringLiteral("insert into concurso (rowid, codigo, suelta, fsuelta, hsuelta, dias, tipo) values (?, '9', "
                           "'Cerca', '2026-05-30', '08:00', 1, 'Social')"),
            {row});
    const QStringList before = everything(db);
    ui::testing::clearRecord();
    auto* races = named<ui::ListView>(w, "ListView2");
    clickItem(races, races->findItem("2"));
    runPosted();
    EXPECT_EQ(boxTexts(), QStringList({common::changedSinceShown(race2)}));
    EXPECT_EQ(column(races), QStringList({"1", "9"}));
    EXPECT_EQ(races->selectedIndex(), 0);
    EXPECT_EQ(named<QLineEdit>(w, "Text1")->text(), QString());
    EXPECT_EQ(column(named<ui::ListView>(w, "ListView1")), QStringList());
    // Ctrl+1 stores nothing into the race shown before.
    ui::testing::clearRecord();
    ctrl(w, Qt::Key_1);
    runPosted();
    EXPECT_EQ(boxTexts(), QStringList({common::changedSinceShown(race2)}));
    EXPECT_FALSE(w->entryOpen());
    EXPECT_EQ(everything(db), before);
}

}  // namespace

namespace {

// A list of a window waiting behind another, changed meanwhile under the pointer: a record listed
// above the chosen one deleted by another window, or the chosen record replaced in its row by
// another program. How the window's record is chosen and told, and opened for a change.
struct UnderThePointer {
    const char* name;
    const char* window;
    std::function<void(ui::Form*)> choose;
    const char* list;
    common::Listed kind;
    QString record;        // the row of the record chosen
    QString above = {};    // deletes a record listed above it
    QString another = {};  // stores another record in row ?1
    // The record the boxes show, by what its item shows; none where the item is all the window
    // shows of it.
    std::function<QString(ui::Form*)> shown = {};
    // The row of the record a change opens on ("(no entry)" when none opens).
    std::function<QString(ui::Form*)> changed = {};
};

std::vector<UnderThePointer> underThePointer()
{
    std::vector<UnderThePointer> cases;
    for (const Command& c : commands()) {
        if (std::any_of(cases.cbegin(), cases.cend(), [&](const UnderThePointer& u) {
                return QLatin1String(u.window) == QLatin1String(c.window) && QLatin1String(u.list) == QLatin1String(c.list);
            }))
            continue;
        cases.push_back({.name = c.name, .window = c.window, .choose = c.choose, .list = c.list, .kind = c.kind,
                         .record = c.record, .another = c.another});
    }
    const auto box = [](const char* name) {
        return [name](ui::Form* w) {
            if (auto* line = w->findChild<QLineEdit*>(QLatin1String(name)))
                return line->text().trimmed();
            return named<QComboBox>(w, name)->currentText().trimmed();
        };
    };
    const auto byToolbar = [](const char* key, const char* cancel) {
        return [key, cancel](ui::Form* w) {
            return liststest::entryKeyOf(w, [w, key] { toolbar(w, key); }, [w, cancel] { button(w, cancel); });
        };
    };
    const auto byCtrl3 = [](const char* cancel) {
        return [cancel](ui::Form* w) { return liststest::changedByCtrl3(w, QLatin1String(cancel)); };
    };
    // The races windows choose race 2, below race 1.
    const QString race2 = QStringLiteral("select rowid from concurso where codigo = '2'");
    const QString race1Gone = QStringLiteral("delete from concurso where codigo = '1'");
    for (UnderThePointer& u : cases) {
        const QString window = QLatin1String(u.window);
        const bool lines = u.kind == common::Listed::RaceLine;
        if (window == u"Palomas1") {
            u.name = "register";
            u.above = QStringLiteral("delete from Palomas where panilla = '25-1001'");
            u.shown = box("Text3");
            u.changed = byToolbar("p4", "Command4");
        } else if (window == u"DatosConcur" && lines) {
            u.name = "desk: the lines";
            u.above = QStringLiteral("delete from coldeta where anilla = '25-1001'");
            u.changed = byCtrl3("cancelar");
        } else if (window == u"DatosConcur") {
            u.name = "desk: the races";
            u.choose = [](ui::Form* w) {
                choose(named<QComboBox>(w, "Combo1"), "2026");
                select(w, "ListView2", "2");
            };
            u.record = race2;
            u.above = race1Gone;
            u.shown = box("Text1");
        } else if (window == u"Encestar") {
            u.name = "basketing";
            u.above = QStringLiteral("delete from coldeta where anilla = '25-1001'");
            u.changed = [](ui::Form* w) {
                return liststest::entryKeyOf(w, [w] { button(w, "Command3"); }, [w] { press(w, Qt::Key_Escape); });
            };
        } else if (window == u"Concurso1") {
            u.name = "races";
            u.choose = [](ui::Form* w) { select(w, "ListView1", "2"); };
            u.record = race2;
            u.above = race1Gone;
            u.shown = box("Text1");
            u.changed = byCtrl3("Command2");
        } else if (window == u"Parejas") {
            u.name = "pairs";
            u.above = QStringLiteral("delete from Parejas where numero = '1'");
            u.shown = box("Text19");
            u.changed = byCtrl3("Command2");
        } else if (window == u"Psueltas") {
            u.name = "release points";
            u.above = QStringLiteral("delete from Psuelta where suelta = 'Cerca'");
            u.shown = box("Text2");
            u.changed = byCtrl3("Command2");
        }
    }
    return cases;
}

// The click that brings the window back chooses nothing new where the list shown again holds
// another item under the pointer: the record chosen stays chosen (or, gone, none is), the boxes
// show it, and a change opens on it, or says that it is gone; nothing is written. The next click
// there, on the list as the user now sees it, chooses the item it lands on, and the boxes show it.
TEST_F(ListedRows, AClickBringingAWindowBackChoosesNothingNewUnderThePointer)
{
    // The click comes with the activation, or just after it and the lists shown again, before the
    // user can see them (the double click's time, here long enough for a busy machine).
    QStyleHints* hints = QGuiApplication::styleHints();
    const int doubleClick = hints->mouseDoubleClickInterval();
    hints->setMouseDoubleClickInterval(60000);
    const auto restore = qScopeGuard([&] { hints->setMouseDoubleClickInterval(doubleClick); });
    enum Change { AboveDeleted, Replaced, ReplacedClickAbove };
    for (const UnderThePointer& u : underThePointer())
        for (const Change change : {AboveDeleted, Replaced, ReplacedClickAbove})
            for (const bool withTheClick : {true, false}) {
                SCOPED_TRACE(std::string(u.name)
                             + (change == AboveDeleted ? " / a record above it deleted by another window"
                                : change == Replaced   ? " / the record chosen replaced in its row by another program"
                                                       : " / the record chosen replaced, the item above it clicked")
                             + (withTheClick ? " / shown again as the click comes" : " / shown again just before it"));
                common::vars().wclave = QStringLiteral("1");  // basketing's race
                ui::Form* w = window.open(QLatin1String(u.window), loft);
                ASSERT_NE(w, nullptr);
                u.choose(w);
                auto* list = named<ui::ListView>(w, u.list);
                const int at = list->selectedIndex();
                ASSERT_GT(at, 1);
                const QString chosen = list->text(at).trimmed();
                // The item above the record chosen stays where it is while the record is replaced.
                const bool stays = change == ReplacedClickAbove;
                const QString aimed = list->text(stays ? at - 1 : at).trimmed();
                const QPoint pointer = list->visualItemRect(list->item(stays ? at - 1 : at)).center();
                db::Database& db = window.db();
                const long long row = static_cast<long long>(db.scalar(u.record).toNumber());
                const long long aimedRow = stays ? common::shownAt(u.kind, list, at - 1).row : row;
                const common::ShownRow listed = common::shownNow(db, u.kind, row);
                if (u.shown) {
                    ASSERT_EQ(u.shown(w), chosen);
                }

                auto* other = new ui::Form(QStringLiteral("Otra"));
                other->show();
                ASSERT_TRUE(ui::testing::waitActive(other));
                if (change == AboveDeleted)
                    db.exec(u.above);
                else
                    replace(db, u.kind, u.another, row, true);
                const QStringList before = everything(db);
                ui::testing::clearRecord();
                // Activated with the click, which lands on the list shown again.
                ASSERT_TRUE(ui::testing::activateForClick(w));
                if (!withTheClick)
                    runPosted();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, pointer);
                runPosted();
                other->unload();
                runPosted();
                ASSERT_EQ(list->itemAt(pointer).value_or(ui::ListItem{}).text(0).trimmed() == aimed, stays);

                // The record kept: the one chosen, or none where it is gone; the item clicked where
                // it stayed.
                const QString kept = stays ? aimed : change == Replaced ? QString() : chosen;
                const int highlighted = list->selectedIndex();
                if (kept.isEmpty()) {
                    EXPECT_EQ(highlighted, 0);
                } else {
                    EXPECT_EQ(list->text(highlighted).trimmed(), kept);
                }
                if (u.shown) {
                    EXPECT_EQ(u.shown(w), kept);
                }
                EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty()) << boxTexts().join(u'|').toStdString();
                if (u.changed) {
                    EXPECT_EQ(u.changed(w), kept.isEmpty() ? QStringLiteral("(no entry)") : QString::number(aimedRow));
                    EXPECT_EQ(boxTexts(), kept.isEmpty() ? QStringList{common::changedSinceShown(listed)} : QStringList{});
                }
                EXPECT_EQ(everything(db), before);

                // Clicked again, the list chooses what it shows under the pointer.
                ui::testing::clearRecord();
                if (const std::optional<ui::ListItem> there = list->itemAt(pointer)) {
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, pointer);
                    runPosted();
                    EXPECT_EQ(list->text(list->selectedIndex()).trimmed(), there->text(0).trimmed());
                    if (u.shown) {
                        EXPECT_EQ(u.shown(w), there->text(0).trimmed());
                    }
                    EXPECT_EQ(boxTexts(), QStringList{});
                }
            }
}

}  // namespace

namespace {

// The focus leaving the list by the keys and coming back into it: Backtab, then Tab; or, where the
// control before the list empties it as it takes the focus (the desk's year box), Tab, then
// Backtab.
void keysBackInto(ui::Form* w, ui::ListView* list, bool fromAfter)
{
    list->setFocus(Qt::OtherFocusReason);
    runPosted();
    press(w, Qt::Key_Tab, fromAfter ? Qt::NoModifier : Qt::ShiftModifier);
    if (!list->hasFocus())  // the order options give the focus back to the list themselves
        press(w, Qt::Key_Tab, fromAfter ? Qt::ShiftModifier : Qt::NoModifier);
    ASSERT_TRUE(list->hasFocus()) << focused(w).toStdString();
}

// The keys move in a list as in any list: come into it by the keys, Down chooses the item after
// the one chosen; after a choice lost (the record replaced in its row while the window waited
// behind another) End chooses the last item. The boxes show the item chosen.
TEST_F(ListedRows, TheKeysMoveFromTheChoiceAsInAnyList)
{
    for (const UnderThePointer& u : underThePointer()) {
        SCOPED_TRACE(u.name);
        common::vars().wclave = QStringLiteral("1");  // basketing's race
        ui::Form* w = window.open(QLatin1String(u.window), loft);
        ASSERT_NE(w, nullptr);
        auto* list = named<ui::ListView>(w, u.list);
        u.choose(w);
        ASSERT_GT(list->selectedIndex(), 1);
        list->select(list->selectedIndex() - 1);
        runPosted();
        const bool deskRaces = QLatin1String(u.window) == u"DatosConcur" && u.kind == common::Listed::Race;
        ASSERT_NO_FATAL_FAILURE(keysBackInto(w, list, deskRaces));
        // The races window's and the desk's order options, which the keys may pass, list again from
        // the first item.
        const int from = list->selectedIndex();
        ASSERT_GT(from, 0);
        ASSERT_LT(from, list->count());
        QTest::keyClick(list, Qt::Key_Down);
        runPosted();
        EXPECT_EQ(list->selectedIndex(), from + 1);
        if (u.shown) {
            EXPECT_EQ(u.shown(w), list->text(from + 1).trimmed());
        }

        // The record chosen now replaced.
        db::Database& db = window.db();
        const long long row = common::shownAt(u.kind, list, list->selectedIndex()).row;
        behindAnother(w, [&] { replace(db, u.kind, u.another, row, true); });
        ASSERT_EQ(list->selectedIndex(), 0);
        ASSERT_NO_FATAL_FAILURE(keysBackInto(w, list, deskRaces));
        ui::testing::clearRecord();
        QTest::keyClick(list, Qt::Key_End);
        runPosted();
        EXPECT_EQ(list->selectedIndex(), list->count());
        if (u.shown) {
            EXPECT_EQ(u.shown(w), list->text(list->count()).trimmed());
        }
        EXPECT_EQ(boxTexts(), QStringList{});
    }
}

}  // namespace
