// Every command given on a record a list shows acts on it only while its row still holds it. A
// window waits behind another while that one deletes the record, and the row the deletion frees
// is given to the next record stored: then the command changes nothing, says that the record
// changed since the list was shown, and the window lists what the loft holds.

#include "common/shownrow.h"
#include "common/variables.h"
#include "loft_window.h"
#include "platform/print/printer.h"
#include "platform/ui/bars.h"
#include "platform/ui/listview.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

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

class ListedRows : public ::testing::Test {
protected:
    entriestest::LoftWindow window;
};

TEST_F(ListedRows, ACommandActsOnlyWhileTheRowHoldsTheRecordTheListShowed)
{
    for (const Command& c : commands()) {
        for (const bool taken : {false, true}) {
            const std::string where = std::string(c.name) + (taken ? " / its row taken by another" : " / deleted");
            SCOPED_TRACE(where);
            // Basketing lists the race that wclave names, as the races window hands it over.
            common::vars().wclave = QStringLiteral("1");
            ui::Form* w = window.open(QLatin1String(c.window), loft);
            ASSERT_NE(w, nullptr);
            c.choose(w);
            if (c.opens)
                c.opens(w);
            db::Database& db = window.db();
            const long long row = static_cast<long long>(db.scalar(c.record).toNumber());
            const common::ShownRow listed = common::shownNow(db, c.kind, row);
            ASSERT_FALSE(listed.isNone());

            // Another window deletes the record, and may store another in its row.
            db.exec(QStringLiteral("delete from %1 where rowid = ?")
                        .arg(QLatin1String(c.kind == common::Listed::Pigeon     ? "Palomas"
                                           : c.kind == common::Listed::RaceLine ? "coldeta"
                                           : c.kind == common::Listed::Race     ? "concurso"
                                           : c.kind == common::Listed::Pair     ? "Parejas"
                                                                                : "Psuelta")),
                    {row});
            if (taken)
                db.exec(c.another, {row});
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
            EXPECT_EQ(ui::loadedForms().size(), 1);
            EXPECT_FALSE(w->entryOpen());
            // The list shows what the loft holds.
            const QStringList shown = column(named<ui::ListView>(w, c.list));
            EXPECT_FALSE(shown.contains(c.listed)) << shown.join(u' ').toStdString();
            EXPECT_EQ(shown.contains(c.listedOther), taken) << shown.join(u' ').toStdString();
        }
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        ui::Form* w = window.open(QLatin1String(c.window), loft);
        ASSERT_NE(w, nullptr);
        c.choose(w);
        if (c.entry)
            c.entry(w);
        auto* list = named<ui::ListView>(w, c.list);
        const QStringList before = column(list);

        // Another window is the active one while the loft changes.
        auto* other = new ui::Form(QStringLiteral("Otra"));
        other->show();
        ASSERT_TRUE(ui::testing::waitActive(other));
        runPosted();
        for (const QString& statement : c.change.split(QStringLiteral("; ")))
            window.db().exec(statement);
        w->activateWindow();
        ASSERT_TRUE(ui::testing::waitActive(w));
        runPosted();
        if (c.closeEntry) {
            // Nothing moves under the entry; its end shows the loft.
            EXPECT_EQ(column(list), before);
            c.closeEntry(w);
            runPosted();
        }
        EXPECT_EQ(column(list), c.listed);
        EXPECT_EQ(list->text(list->selectedIndex()).trimmed(), c.kept);
        other->unload();
        runPosted();
    }
}

}  // namespace
