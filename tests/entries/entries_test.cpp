// Every window with an entry, under every action of the user's that could end the entry from
// outside it: what was typed stays in its boxes and the store is untouched; Aceptar then stores
// exactly what was typed, on the record the entry was opened for. Cancelar, pressed from a box
// with a leave rule, judges and stores nothing.
//
// A window joins with rows of the table at the bottom (grouped per window). The actions every
// window gets are found in it: a click, a double click and the arrow keys in each list, a click
// on each toolbar button, each Ctrl command. A row adds its own: a refused save, the return from
// a window the entry can open.

#include "common/variables.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/ui/form.h"
#include "platform/ui/openers.h"
#include "loft_window.h"
#include "register/register_fixture.h"
#include "support/program_folder.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QAbstractButton>
#include <QDate>
#include <QPlainTextEdit>
#include <QTimer>
#include <functional>
#include <vector>

using namespace testsupport;

namespace {

// --- The framework -------------------------------------------------------------------------

// A box of the entry and what the user types into it; shown is what the box then reads when
// its own rule rewrites it ("" for the same text).
struct Typed {
    QString box;
    QString keys;
    QString shown = {};
    QString reads() const { return shown.isEmpty() ? keys : shown; }
};

// An action of the row's own: it may check what it sees (a message told) and must leave the
// typed boxes as it found them for the checks after it.
struct Action {
    QString name;
    std::function<void(ui::Form*)> act;
};

struct EntryRow {
    QString name;                                   // "register: change"
    std::function<void(db::Database&)> loft;        // the rows there before the window opens
    QString window;                                 // opened by this name
    std::function<void(ui::Form*)> open;            // opens the entry as the user does
    std::vector<Typed> typed;                       // typed into the entry, in order
    QString accept;                                 // the entry's Aceptar and Cancelar
    std::function<void(ui::Form*)> acceptBy = {};   // Aceptar given otherwise (the desk: leaving its note)
    QString cancel = {};
    std::vector<Typed> leaveRules = {};             // boxes with a leave rule, with a text it acts on
    std::vector<Typed> refused = {};                // values a box's leave check refuses, one at a time
    std::vector<Action> actions = {};               // the row's own actions
    QList<int> passes = {};                         // Ctrl commands left out: they close the window
    QList<ui::MsgResult> answers = {};              // for the questions Aceptar asks
    QString written = {};                           // a select of the rows Aceptar writes...
    QStringList expected = {};                      // ...and what they then hold, fields joined by '|'
    std::function<QStringList(ui::Form*)> reads = {};  // a command that reads the record shown: what it read
    bool leftOnlyByClosing = false;  // no Cancelar, and Escape does nothing: only Salir leaves the change
};

// The whole store as text: every row of every table, in rowid order.
QStringList snapshot(db::Database& database)
{
    QStringList out;
    QStringList tables;
    for (db::Rows r = database.query(QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
         r.next();)
        tables << r.text(0);
    for (const QString& table : tables)
        for (db::Rows r = database.query(QStringLiteral("select * from \"%1\" order by rowid").arg(table)); r.next();) {
            QStringList fields;
            for (int c = 0; c < r.columnCount(); ++c)
                fields << r.text(c);
            out << table + ": " + fields.join('|');
        }
    return out;
}

QStringList rowsOf(db::Database& database, const QString& select)
{
    QStringList out;
    for (db::Rows r = database.query(select); r.next();) {
        QStringList fields;
        for (int c = 0; c < r.columnCount(); ++c)
            fields << r.text(c).trimmed();
        out << fields.join('|');
    }
    return out;
}

// The buttons outside the entry that are enabled (toolbar buttons by their key).
QStringList enabledOutside(ui::Form* w)
{
    QStringList out;
    for (QAbstractButton* button : w->findChildren<QAbstractButton*>())
        if (button->isEnabled() && !w->takesInput(button))
            out << button->objectName();
    out.sort();
    return out;
}

QString boxText(QWidget* box)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->displayText();
    if (auto* combo = qobject_cast<QComboBox*>(box))
        return combo->currentText();
    if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        return text->toPlainText();
    ADD_FAILURE() << "not a box: " << box->objectName().toStdString();
    return {};
}

// What the window's shown boxes hold, each by its name.
QStringList shownBoxes(ui::Form* w)
{
    QStringList out;
    for (QWidget* box : w->findChildren<QWidget*>())
        if ((qobject_cast<QLineEdit*>(box) || qobject_cast<QComboBox*>(box) || qobject_cast<QPlainTextEdit*>(box))
            && !box->objectName().isEmpty() && !box->objectName().startsWith("qt_") && box->isVisibleTo(w))
            out << box->objectName() + "=" + boxText(box);
    return out;
}

// Types into a box as the user does: the focus, what it holds selected, then the keys (a
// masked box from its first position).
void typeKeys(ui::Form* w, const Typed& t)
{
    auto* box = control<QWidget>(w, t.box);
    focus(box);
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        if (line->inputMask().isEmpty())
            line->selectAll();
        else
            line->setCursorPosition(0);
        if (t.keys.isEmpty())
            QTest::keyClick(line, Qt::Key_Delete);
    } else if (auto* combo = qobject_cast<QComboBox*>(box)) {
        combo->lineEdit()->selectAll();
        box = combo->lineEdit();
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(box)) {
        text->selectAll();
    }
    typeText(box, t.keys);
    runPosted();
}

// A modal window that an action opens is closed as soon as it is up, as the user would leave it.
class CloseWhatOpens {
public:
    explicit CloseWhatOpens(ui::Form* under) : m_under(under)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* other : ui::loadedForms())
                if (auto* form = qobject_cast<ui::Form*>(other);
                    form && form != m_under && form->isVisible() && form == QApplication::activeModalWidget())
                    form->unload();
        });
        m_timer.start();
    }

private:
    QPointer<ui::Form> m_under;
    QTimer m_timer;
};

std::vector<Action> actionsFoundIn(ui::Form* w, const EntryRow& row)
{
    std::vector<Action> out;
    for (ui::ListView* list : w->findChildren<ui::ListView*>()) {
        if (!list->isVisible() || list->count() == 0)
            continue;
        const int other = list->selectedIndex() == list->count() ? 1 : list->count();
        const QString name = list->objectName();
        out.push_back({name + " click", [list, other](ui::Form*) { clickItem(list, other); }});
        out.push_back({name + " double click", [list, other](ui::Form*) {
                           QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                                              list->visualItemRect(list->item(other)).center());
                           runPosted();
                       }});
        out.push_back({name + " arrows", [list](ui::Form*) {
                           list->setFocus(Qt::TabFocusReason);
                           runPosted();
                           for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End})
                               QTest::keyClick(list, key);
                           runPosted();
                       }});
    }
    for (ui::ToolBar* bar : w->findChildren<ui::ToolBar*>())
        for (const QString& key : bar->keys())
            out.push_back({"toolbar " + key, [bar, key](ui::Form*) { click(bar, key); }});
    // A click back into each box of the entry.
    for (const Typed& t : row.typed)
        out.push_back({"click into " + t.box, [name = t.box](ui::Form* form) { click(control<QWidget>(form, name)); }});
    for (int code : {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'A'}) {
        if (row.passes.contains(code - '0') || (code == 'A' && row.passes.contains(-1)))
            continue;
        out.push_back({QStringLiteral("Ctrl+%1").arg(QChar(code)), [code](ui::Form* form) {
                           press(form, Qt::Key(code), Qt::ControlModifier);
                       }});
    }
    return out;
}

class Entries : public ::testing::Test {
protected:
    entriestest::LoftWindow loftWindow;
    db::Database* db = nullptr;

    // The row's window over a loft of its own.
    ui::Form* openWindow(const EntryRow& row)
    {
        ui::Form* w = loftWindow.open(row.window, row.loft);
        db = &loftWindow.db();
        return w;
    }

    // The window opened, its entry opened and typed in.
    ui::Form* typedEntry(const EntryRow& row)
    {
        ui::Form* w = openWindow(row);
        if (!w)
            return nullptr;
        row.open(w);
        runPosted();
        EXPECT_TRUE(w->entryOpen()) << row.name.toStdString();
        for (const Typed& t : row.typed)
            typeKeys(w, t);
        return w;
    }

    // What a row expects after an action of the user's outside the entry.
    void expectKept(ui::Form* w, const EntryRow& row, const QVariant& key, const QStringList& stored,
                    const QStringList& enabled, const QString& action)
    {
        const std::string where = (row.name + " / " + action).toStdString();
        ASSERT_FALSE(w->isUnloaded()) << where;
        EXPECT_TRUE(w->entryOpen()) << where;
        EXPECT_EQ(w->entryKey(), key) << where;
        EXPECT_EQ(enabledOutside(w), enabled) << where;
        for (const Typed& t : row.typed)
            EXPECT_EQ(boxText(control<QWidget>(w, t.box)), t.reads()) << where << " " << t.box.toStdString();
        EXPECT_EQ(snapshot(*db), stored) << where;
    }
};

std::vector<EntryRow> entryRows();

TEST_F(Entries, AnEntryIsTheUsersUntilItsAceptarOrCancelar)
{
    ui::testing::onMsgBox([](const ui::MsgBoxCall&) { return ui::MsgResult::No; });
    for (const EntryRow& row : entryRows()) {
        ui::Form* w = typedEntry(row);
        ASSERT_NE(w, nullptr) << row.name.toStdString();
        const QVariant key = w->entryKey();
        const QStringList stored = snapshot(*db);
        const QStringList enabled = enabledOutside(w);
        {
            const CloseWhatOpens closer(w);
            std::vector<Action> actions = actionsFoundIn(w, row);
            actions.insert(actions.end(), row.actions.begin(), row.actions.end());
            for (const Action& action : actions) {
                action.act(w);
                expectKept(w, row, key, stored, enabled, action.name);
                if (w->isUnloaded())
                    break;
                focus(control<QWidget>(w, row.typed.back().box));
            }
        }
        for (ui::MsgResult answer : row.answers)
            ui::testing::answerMsgBox(answer);
        if (row.acceptBy)
            row.acceptBy(w);
        else
            click(control<QAbstractButton>(w, row.accept));
        EXPECT_EQ(rowsOf(*db, row.written), row.expected) << row.name.toStdString();

        // Cancelar from each box with a leave rule: nothing judged, nothing stored.
        for (const Typed& leave : row.leaveRules) {
            const std::string where = (row.name + " / Cancelar from " + leave.box).toStdString();
            w = typedEntry(row);
            ASSERT_NE(w, nullptr) << where;
            typeKeys(w, leave);
            const QStringList before = snapshot(*db);
            ui::testing::clearRecord();
            click(control<QAbstractButton>(w, row.cancel));
            EXPECT_EQ(boxTexts(), QStringList()) << where;
            EXPECT_FALSE(w->entryOpen()) << where;
            EXPECT_EQ(snapshot(*db), before) << where;
        }
    }
}

// Cancelar (Escape in the box where the window has none) leaves no typed value on screen: the
// boxes show the record as stored, as after an entry cancelled untouched, and a command that
// reads the record reads it so.
TEST_F(Entries, CancelarShowsTheStoredRecordWhichTheNextCommandReads)
{
    ui::testing::onMsgBox([](const ui::MsgBoxCall&) { return ui::MsgResult::Yes; });
    for (const EntryRow& row : entryRows()) {
        if (row.leftOnlyByClosing)
            continue;
        const std::string where = row.name.toStdString();
        ui::Form* w = openWindow(row);
        ASSERT_NE(w, nullptr) << where;
        const auto cancel = [&] {
            if (row.cancel.isEmpty()) {
                focus(control<QWidget>(w, row.typed.back().box));
                press(w, Qt::Key_Escape);
            } else {
                click(control<QAbstractButton>(w, row.cancel));
            }
        };
        row.open(w);
        runPosted();
        cancel();
        const QStringList shown = shownBoxes(w);
        const QStringList read = row.reads ? row.reads(w) : QStringList();

        row.open(w);
        runPosted();
        for (const Typed& t : row.typed)
            typeKeys(w, t);
        const QStringList stored = snapshot(*db);
        cancel();
        ASSERT_FALSE(w->isUnloaded()) << where;
        EXPECT_FALSE(w->entryOpen()) << where;
        EXPECT_EQ(shownBoxes(w), shown) << where;
        if (row.reads) {
            EXPECT_EQ(row.reads(w), read) << where;
        }
        EXPECT_EQ(snapshot(*db), stored) << where;
    }
}

// Enter moves on from the last box typed to Aceptar and presses it, in a change as in a new
// entry: it never leaves the window, and what was typed is stored. (Enter types a new line in
// a box of several lines.)
TEST_F(Entries, EnterThroughTheLastBoxStoresTheEntry)
{
    ui::testing::onMsgBox([](const ui::MsgBoxCall&) { return ui::MsgResult::Yes; });
    for (const EntryRow& row : entryRows()) {
        const std::string where = row.name.toStdString();
        ui::Form* w = typedEntry(row);
        ASSERT_NE(w, nullptr) << where;
        auto* last = control<QWidget>(w, row.typed.back().box);
        if (qobject_cast<QPlainTextEdit*>(last))
            continue;
        focus(last);
        const CloseWhatOpens closer(w);  // a button the keys pass (the sun table's) opens it
        for (int i = 0; i < 30 && !w->isUnloaded() && rowsOf(*db, row.written) != row.expected; ++i)
            press(w, Qt::Key_Return);
        ASSERT_FALSE(w->isUnloaded()) << where;
        EXPECT_EQ(rowsOf(*db, row.written), row.expected) << where;
    }
}

// The ways to accept an entry with the focus still in a box (or moved on past a refusal).
struct Way {
    QString name;
    std::function<void(ui::Form*, const EntryRow&)> accept;
};

std::vector<Way> acceptWays(const EntryRow& row)
{
    std::vector<Way> out;
    if (row.acceptBy) {
        // The desk stores a line as its note box is left: by Enter, and by a click elsewhere.
        out.push_back({"Enter on to the note and out of it", [](ui::Form* w, const EntryRow&) {
                           for (int i = 0; i < 12 && ui::focusedControlName(w) != "Text17"; ++i)
                               press(w, Qt::Key_Return);
                           press(w, Qt::Key_Return);
                       }});
        out.push_back({"a click into the note, then out of it", [](ui::Form* w, const EntryRow&) {
                           click(control<QWidget>(w, "Text17"));
                           click(control<QWidget>(w, "Text21"));
                       }});
    } else {
        out.push_back({"a click on Aceptar", [](ui::Form* w, const EntryRow& r) {
                           click(control<QAbstractButton>(w, r.accept));
                       }});
        out.push_back({"Tab on to Aceptar, and Enter", [](ui::Form* w, const EntryRow& r) {
                           auto* accept = control<QAbstractButton>(w, r.accept);
                           for (int i = 0; i < 20 && QApplication::focusWidget() != accept; ++i)
                               tab();
                           press(w, Qt::Key_Return);
                       }});
        out.push_back({"Aceptar's access key", [](ui::Form* w, const EntryRow& r) {
                           auto* accept = control<QAbstractButton>(w, r.accept);
                           const QString caption = accept->text();
                           const qsizetype amp = caption.indexOf(u'&');
                           ASSERT_GE(amp, 0) << caption.toStdString();
                           // Pressed once: no other control of the window shares the key.
                           press(w, Qt::Key(caption.at(amp + 1).toUpper().unicode()), Qt::AltModifier);
                           QTest::qWait(150);  // a shortcut clicks its button after a moment
                           runPosted();
                       }});
    }
    for (int code : {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'A'}) {
        if (row.passes.contains(code - '0') || (code == 'A' && row.passes.contains(-1)))
            continue;
        out.push_back({QStringLiteral("Ctrl+%1").arg(QChar(code)), [code](ui::Form* w, const EntryRow&) {
                           press(w, Qt::Key(code), Qt::ControlModifier);
                       }});
    }
    return out;
}

// A value a box's check refuses is stored by no way of accepting the entry: its message is
// told (at the box, or when the entry is accepted), the entry stays open, the store unchanged.
TEST_F(Entries, ARefusedValueIsStoredByNoWayOfAccepting)
{
    ui::testing::onMsgBox([](const ui::MsgBoxCall&) { return ui::MsgResult::Yes; });
    for (const EntryRow& row : entryRows()) {
        for (const Typed& refused : row.refused) {
            for (const Way& way : acceptWays(row)) {
                const std::string where = (row.name + " / " + refused.box + " " + refused.keys + " / " + way.name).toStdString();
                ui::Form* w = typedEntry(row);
                ASSERT_NE(w, nullptr) << where;
                // An Aceptar without an access key (basketing's, the code change's) has no such way.
                if (way.name == "Aceptar's access key" && !control<QAbstractButton>(w, row.accept)->text().contains(u'&'))
                    continue;
                const QStringList before = snapshot(*db);
                typeKeys(w, refused);
                ui::testing::clearRecord();
                const CloseWhatOpens closer(w);  // a viewer a Ctrl command opens
                way.accept(w, row);
                ASSERT_FALSE(w->isUnloaded()) << where;
                EXPECT_TRUE(w->entryOpen()) << where;
                EXPECT_EQ(snapshot(*db), before) << where;
                if (!way.name.startsWith("Ctrl+")) {
                    EXPECT_FALSE(boxTexts().isEmpty()) << where;
                }
            }
        }
    }
}

// --- The rows ------------------------------------------------------------------------------

void pigeon(db::Database& db, const QString& ring, const QString& sex, const QString& father = {},
            const QString& mother = {})
{
    insertRow(db, QStringLiteral("Palomas"),
              {{"panilla", ring}, {"pais", "ESP"}, {"psexo", sex}, {"pestado", "Disponible"}, {"ptipo", "Viajera"},
               {"ppadre", father}, {"pmadre", mother}, {"pobserv", "de " + ring},
               {"pfechanac", QDate(2024, 3, 1)}});
}

// 24-1 a male, 24-2 a female, 25-3 their child; their pair 1 and another pair 2.
void breedingLoft(db::Database& db)
{
    pigeon(db, "24-1", "Macho");
    pigeon(db, "24-2", "Hembra");
    pigeon(db, "25-3", "Macho", "24-1", "24-2");
    pigeon(db, "25-4", "Hembra");
    insertRow(db, "Parejas", {{"numero", "1"}, {"inicialp", "ESP"}, {"anillap", "24-1"}, {"inicialm", "ESP"}, {"anillam", "24-2"}});
    insertRow(db, "Parejas", {{"numero", "2"}, {"inicialp", "ESP"}, {"anillap", "25-3"}, {"inicialm", "ESP"}, {"anillam", "25-4"}});
}

void clickButton(ui::Form* w, const QString& bar, const QString& key)
{
    click(control<ui::ToolBar>(w, bar), key);
}

// The list's item showing text, selected as the user does.
void pick(ui::Form* w, const QString& list, const QString& text)
{
    auto* view = control<ui::ListView>(w, list);
    clickItem(view, view->findItem(text));
}

// Modificar on the list's item showing text: the button Command3, or the toolbar's button of
// that key.
std::function<void(ui::Form*)> modifying(const QString& text, const QString& toolbarKey = {})
{
    return [text, toolbarKey](ui::Form* w) {
        pick(w, "ListView1", text);
        if (toolbarKey.isEmpty())
            click(control<QAbstractButton>(w, "Command3"));
        else
            clickButton(w, "Toolbar1", toolbarKey);
    };
}

// F1 in a ring box opens the picker, which is left without choosing.
Action pickerLeft(const QString& box)
{
    return {"the picker left from " + box, [box](ui::Form* w) {
                focus(control<QWidget>(w, box));
                press(w, Qt::Key_F1);
            }};
}

// A printing command by its key (its question answered Sí): the lines printed.
std::function<QStringList(ui::Form*)> printed(Qt::Key key)
{
    return [key](ui::Form* w) {
        print::recording()->clear();
        ui::testing::answerMsgBox(ui::MsgResult::Yes);
        press(w, key, Qt::ControlModifier);
        return print::recording()->lines();
    };
}

// The row's change with its boxes typed as given instead: a box that kept a stored value it
// could not show stores what was typed over it.
EntryRow typedOver(EntryRow row, std::vector<Typed> typed, QStringList expected)
{
    row.name += ", typed over";
    row.typed = std::move(typed);
    row.expected = std::move(expected);
    return row;
}

// The register: Ctrl+9 is Salir.
std::vector<EntryRow> registerRows()
{
    const QList<int> salir{9};
    const auto change24_2 = [](ui::Form* w) {
        pick(w, "ListView1", "24-2");
        clickButton(w, "Toolbar1", "p4");
    };
    // 24-2's birth date as an older loft may hold it: a year alone, no date.
    const auto birthDateNoDate = [](db::Database& db) {
        breedingLoft(db);
        db.exec("update Palomas set pfechanac = ? where panilla = ?", {"1999", "24-2"});
    };
    // The date box shows nothing of that birth date, and a change of the name keeps it as stored.
    const EntryRow keptBirthDate{.name = "register: change of a birth date its box cannot show",
                                 .loft = birthDateNoDate,
                                 .window = "Palomas1",
                                 .open = change24_2,
                                 .typed = {{"Text4", "Reina"}},
                                 .accept = "Command3",
                                 .cancel = "Command4",
                                 .passes = salir,
                                 .written = "select panilla, psnombre, pfechanac from Palomas where panilla = '24-2'",
                                 .expected = {"24-2|Reina|1999"}};
    return {
        {.name = "register: new",
         .loft = breedingLoft,
         .window = "Palomas1",
         .open = [](ui::Form* w) { clickButton(w, "Toolbar1", "p2"); },
         // A parent the register lacks may stand on a card; one it holds is of the parent's sex.
         .typed = {{"Text3", "26-77"}, {"Text4", "Nube"}, {"alta", "01042026", "01/04/2026"}, {"Text8", "24-1"},
                   {"Text7", "99-5"}},
         .accept = "Command3",
         .cancel = "Command4",
         .leaveRules = {{"Text3", "24-1"}},
         .refused = {{"Text3", "24-1"}, {"Text8", "24-2"}, {"Text7", "24-1"}},
         .actions = {pickerLeft("Text8"),
                     {"Aceptar with half a birth date", [](ui::Form* w) {
                          auto* alta = control<QLineEdit>(w, "alta");
                          focus(alta);
                          alta->selectAll();
                          QTest::keyClick(alta, Qt::Key_Delete);
                          typeText(alta, "0104");
                          ui::testing::clearRecord();
                          click(control<QAbstractButton>(w, "Command3"));
                          EXPECT_EQ(boxTexts(), QStringList{"Fecha de Nacimiento erronea,Rellenela"});
                          EXPECT_EQ(ui::focusedControlName(w), "alta");
                          typeKeys(w, {"alta", "01042026"});
                      }}},
         .passes = salir,
         .written = "select panilla, psnombre, pfechanac, ppadre, pmadre from Palomas where panilla = '26-77'",
         .expected = {"26-77|Nube|01/04/2026|24-1|99-5"},
         .reads = printed(Qt::Key_1)},
        {.name = "register: change",
         .loft = [](db::Database& db) {
             breedingLoft(db);
             pigeon(db, "25-5", "MACHO");  // as the clock import stores a sex
         },
         .window = "Palomas1",
         .open = change24_2,
         .typed = {{"Text4", "Reina"}, {"Text8", "25-5"}},
         .accept = "Command3",
         .cancel = "Command4",
         .leaveRules = {{"Text3", "24-1"}},
         .refused = {{"Text3", "24-1"}, {"Text8", "25-4"}, {"Text7", "25-5"}},
         .passes = salir,
         .written = "select panilla, psnombre, ppadre from Palomas order by panilla",
         .expected = {"24-1||", "24-2|Reina|25-5", "25-3||24-1", "25-4||", "25-5||"},
         .reads = printed(Qt::Key_1)},
        keptBirthDate,
        typedOver(keptBirthDate, {{"alta", "01041999", "01/04/1999"}}, {"24-2||01/04/1999"}),
        {.name = "register: ring change",
         .loft = breedingLoft,
         .window = "Palomas1",
         .open = [](ui::Form* w) {
             pick(w, "ListView1", "24-2");
             clickButton(w, "Toolbar1", "p9");
         },
         .typed = {{"Text2", "25-9001"}},
         .accept = "Command1",
         .cancel = "Command2",
         .leaveRules = {{"Text2", "24-1"}},
         .refused = {{"Text2", "24-1"}, {"Text2", "24-2"}},
         .passes = salir,
         .answers = {ui::MsgResult::Yes},
         .written = "select panilla, ppadre, pmadre from Palomas order by rowid",
         .expected = {"24-1||", "25-9001||", "25-3|24-1|25-9001", "25-4||"}},
        {.name = "register: observations",
         .loft = breedingLoft,
         .window = "Palomas1",
         .open = [](ui::Form* w) {
             pick(w, "ListView1", "25-3");
             clickButton(w, "Toolbar1", "p12");
         },
         .typed = {{"Text14", "buena"}},
         .accept = "Command7",
         .cancel = "Command8",
         .passes = salir,
         .written = "select panilla, pobserv from Palomas order by rowid",
         .expected = {"24-1|de 24-1", "24-2|de 24-2", "25-3|buena", "25-4|de 25-4"}},
    };
}

// The pairs: Ctrl+6 is Salir.
std::vector<EntryRow> pairRows()
{
    const QList<int> salir{6};
    // A ring typed again fills its parent's country from the register: the user types the
    // country again after it.
    const auto refusedEmptyRing = Action{"Aceptar with a ring box emptied", [](ui::Form* w) {
        auto* female = control<QLineEdit>(w, "Text8");
        const QString ring = female->text();
        const QString country = control<QLineEdit>(w, "Text7")->text();
        typeKeys(w, {"Text8", ""});
        ui::testing::clearRecord();
        click(control<QAbstractButton>(w, "Command1"));
        EXPECT_EQ(boxTexts(), QStringList{"Faltan Datos"});
        EXPECT_EQ(ui::focusedControlName(w), "Text8");
        typeKeys(w, {"Text8", ring});
        typeKeys(w, {"Text7", country});
    }};
    const auto unknownRing = Action{"a ring the register lacks", [](ui::Form* w) {
        auto* male = control<QLineEdit>(w, "Text2");
        const QString ring = male->text();
        const QString country = control<QLineEdit>(w, "Text1")->text();
        typeKeys(w, {"Text2", "99-9"});
        ui::testing::clearRecord();
        tab();
        EXPECT_EQ(boxTexts(), QStringList{"La Anilla 99-9 no está en el Registro"});
        EXPECT_EQ(male->text(), "99-9");
        EXPECT_EQ(ui::focusedControlName(w), "Text2");
        typeKeys(w, {"Text2", ring});
        typeKeys(w, {"Text1", country});
    }};
    const auto changePair1 = [](ui::Form* w) {
        pick(w, "ListView1", "1");
        clickButton(w, "Toolbar1", "p3");
    };
    return {
        {.name = "pairs: new",
         .loft = breedingLoft,
         .window = "Parejas",
         .open = [](ui::Form* w) { clickButton(w, "Toolbar1", "p1"); },
         // The countries typed after the rings stay: the rings' checks, run again, fill no box.
         .typed = {{"Text19", "3"}, {"Text2", "24-1"}, {"Text8", "25-4"}, {"Text1", "fra"}, {"Text7", "por"}},
         .accept = "Command1",
         .cancel = "Command2",
         .leaveRules = {{"Text2", "99-9"}},
         .refused = {{"Text19", "１２"}, {"Text19", "2"}, {"Text2", "25-4"}, {"Text8", "99-9"}, {"Text8", "24-1"}},
         .actions = {refusedEmptyRing, unknownRing, pickerLeft("Text8")},
         .passes = salir,
         .written = "select numero, inicialp, anillap, inicialm, anillam from Parejas order by rowid",
         .expected = {"1|ESP|24-1|ESP|24-2", "2|ESP|25-3|ESP|25-4", "3|fra|24-1|por|25-4"},
         .reads = printed(Qt::Key_7)},
        {.name = "pairs: change",
         .loft = breedingLoft,
         .window = "Parejas",
         .open = changePair1,
         .typed = {{"Text2", "25-3"}, {"Text7", "ita"}},
         .accept = "Command1",
         .cancel = "Command2",
         .leaveRules = {{"Text8", "99-9"}},
         .refused = {{"Text2", "24-2"}, {"Text8", "99-9"}, {"Text8", "24-1"}},
         .actions = {refusedEmptyRing, unknownRing},
         .passes = salir,
         .written = "select numero, inicialp, anillap, inicialm, anillam from Parejas order by rowid",
         .expected = {"1|ESP|25-3|ita|24-2", "2|ESP|25-3|ESP|25-4"},
         .reads = printed(Qt::Key_7)},
        // An older loft's countries longer than their boxes: a change keeps the one not typed
        // over as stored, and stores the one typed.
        {.name = "pairs: change of countries longer than their boxes",
         .loft = [](db::Database& db) {
             breedingLoft(db);
             db.exec("update Parejas set inicialp = ?, inicialm = ? where numero = ?", {"ESPAÑA", "PORTUGAL", "1"});
         },
         .window = "Parejas",
         .open = changePair1,
         .typed = {{"Text7", "ita"}},
         .accept = "Command1",
         .cancel = "Command2",
         .passes = salir,
         .written = "select numero, inicialp, anillap, inicialm, anillam from Parejas order by rowid",
         .expected = {"1|ESPAÑA|24-1|ita|24-2", "2|ESP|25-3|ESP|25-4"}},
        {.name = "pairs: number",
         .loft = breedingLoft,
         .window = "Parejas",
         .open = [](ui::Form* w) {
             pick(w, "ListView1", "1");
             clickButton(w, "Toolbar1", "p5");
         },
         .typed = {{"Text19", "8"}},
         .accept = "Command1",
         .cancel = "Command2",
         .refused = {{"Text19", "１２"}, {"Text19", "2"}},
         .actions = {{"a number another pair has", [](ui::Form* w) {
                          typeKeys(w, {"Text19", "2"});
                          ui::testing::clearRecord();
                          click(control<QAbstractButton>(w, "Command1"));
                          EXPECT_EQ(boxTexts(), QStringList{"El Nº de Pareja 2 ya lo tiene otra Pareja"});
                          typeKeys(w, {"Text19", "8"});
                      }}},
         .passes = salir,
         .written = "select numero, anillap, anillam from Parejas order by rowid",
         .expected = {"8|24-1|24-2", "2|25-3|25-4"}},
    };
}

// The colours: no Cancelar (Escape leaves), Salir stays usable.
std::vector<EntryRow> colourRows()
{
    const auto colours = [](db::Database& db) {
        for (const char* colour : {"AZUL", "ROJO", "PINTO"})
            insertRow(db, "color", {{"color", colour}});
    };
    // A store that fails is told; the box keeps the colour, also when the user clicks back in.
    const auto refusedSave = Action{"a store that fails", [](ui::Form* w) {
        {
            const registertest::OtherProgramHolds held(*common::vars().dbPalomar);
            ui::testing::clearRecord();
            click(control<QAbstractButton>(w, "Command6"));
        }
        EXPECT_EQ(boxTexts().size(), 1);
        click(control<QWidget>(w, "Text1"));
    }};
    return {
        {.name = "colours: new",
         .loft = colours,
         .window = "Color",
         .open = [](ui::Form* w) { click(control<QAbstractButton>(w, "Command1")); },
         .typed = {{"Text1", "VERDE"}},
         .accept = "Command6",
         .refused = {{"Text1", "azul"}},
         .actions = {refusedSave},
         .written = "select color from color order by rowid",
         .expected = {"AZUL", "ROJO", "PINTO", "VERDE"}},
        // A colour longer than the box: typed over, the box stores what was typed (left as it
        // was, the colour keeps its name: tests/register/color_test.cpp).
        {.name = "colours: change of a colour longer than the box",
         .loft = [colours](db::Database& db) {
             colours(db);
             insertRow(db, "color", {{"color", "AZUL PIZARRA"}});
         },
         .window = "Color",
         .open = modifying("AZUL PIZARRA"),
         .typed = {{"Text1", "PIZARRA"}},
         .accept = "Command6",
         .written = "select color from color order by rowid",
         .expected = {"AZUL", "ROJO", "PINTO", "PIZARRA"}},
        {.name = "colours: change",
         .loft = colours,
         .window = "Color",
         .open = modifying("PINTO"),
         .typed = {{"Text1", "PINTA"}},
         .accept = "Command6",
         .refused = {{"Text1", "Rojo"}},
         .actions = {refusedSave},
         .written = "select color from color order by rowid",
         .expected = {"AZUL", "ROJO", "PINTA"}},
    };
}

// The results desk: a line saves as its note box is left; Ctrl+6 is Salir.
std::vector<EntryRow> deskRows()
{
    const auto loft = [](db::Database& db) {
        pigeon(db, "24-1", "Macho");
        pigeon(db, "24-2", "Hembra");
        insertRow(db, "Psuelta", {{"suelta", "Lejos"}, {"distancia", 600000}});
        insertRow(db, "concurso", {{"codigo", "2"}, {"suelta", "Lejos"}, {"fsuelta", QDate(2026, 6, 15)},
                                   {"hsuelta", "07:30"}, {"dias", 2}, {"amanecer", "07:00"}, {"atardecer", "20:00"},
                                   {"tipo", "Social"}});
        insertRow(db, "coldeta", {{"codigo", "2"}, {"anilla", "24-2"}, {"comprobacion", "11:00:00"}, {"dia", "1"},
                                  {"tireal", 210}, {"velocidad", 2857.14}, {"desig2", "0"}});
    };
    const auto chooseRace = [](ui::Form* w) { choose(control<QComboBox>(w, "Combo1"), "2026"); };
    const auto changeLine = [chooseRace](ui::Form* w) {
        chooseRace(w);
        pick(w, "ListView1", "24-2");
        clickButton(w, "Toolbar1", "col5");
    };
    const auto dayLongerThanItsBox = [loft](db::Database& db) {
        loft(db);
        db.exec("update coldeta set dia = ?", {"001"});
    };
    const auto leaveTheNote = [](ui::Form* w) {
        focus(control<QWidget>(w, "Text17"));
        press(w, Qt::Key_Return);
        runPosted();
    };
    const auto unknownRing = Action{"a ring the register lacks", [](ui::Form* w) {
        auto* ring = control<QLineEdit>(w, "Text21");
        const QString typed = ring->text();
        typeKeys(w, {"Text21", "99-9"});
        ui::testing::clearRecord();
        tab();
        EXPECT_EQ(boxTexts(), QStringList{"La Anilla 99-9 no está en el Registro"});
        EXPECT_EQ(ring->text(), "99-9");
        EXPECT_EQ(ui::focusedControlName(w), "Text21");
        typeKeys(w, {"Text21", typed});
        tab();
    }};
    // An older loft's day longer than its box: a change of the club placing keeps it as stored.
    const EntryRow keptDay{.name = "desk: change of a day longer than its box",
                           .loft = dayLongerThanItsBox,
                           .window = "DatosConcur",
                           .open = changeLine,
                           .typed = {{"Text12", "5"}},
                           .accept = {},
                           .acceptBy = leaveTheNote,
                           .cancel = "cancelar",
                           .passes = {6},
                           .written = "select anilla, comprobacion, dia, desig2 from coldeta order by rowid",
                           .expected = {"24-2|11:00:00|001|5"}};
    return {
        {.name = "desk: new line",
         .loft = loft,
         .window = "DatosConcur",
         .open = [chooseRace](ui::Form* w) {
             chooseRace(w);
             clickButton(w, "Toolbar1", "col1");
         },
         .typed = {{"Text21", "24-1"}, {"Text22", "081530", "08:15:30"}, {"Text23", "2"}, {"Text12", "3"}},
         .accept = {},
         .acceptBy = leaveTheNote,
         .cancel = "cancelar",
         .leaveRules = {{"Text17", "buena"}},
         .refused = {{"Text21", "99-9"}, {"Text21", "24-2"}, {"Text22", "99:99:99"}, {"Text23", "0"},
                     {"Text11", "1e308"}, {"Text12", "-1"}, {"Text27", "１２"}},
         .actions = {unknownRing},
         .passes = {6},
         .written = "select anilla, comprobacion, dia, tireal, velocidad, desig2 from coldeta order by rowid",
         .expected = {"24-2|11:00:00|1|210|2857,14|0", "24-1|08:15:30|2|885,5|677,58|3"}},
        keptDay,
        typedOver(keptDay, {{"Text23", "2"}}, {"24-2|11:00:00|2|0"}),
        {.name = "desk: change",
         .loft = loft,
         .window = "DatosConcur",
         .open = changeLine,
         .typed = {{"Text12", "5"}},
         .accept = {},
         .acceptBy = leaveTheNote,
         .cancel = "cancelar",
         .leaveRules = {{"Text17", "tarde"}},
         .refused = {{"Text21", "99-9"}, {"Text23", "0"}, {"Text22", "070000"}},
         .passes = {6},
         .written = "select anilla, comprobacion, desig2 from coldeta order by rowid",
         .expected = {"24-2|11:00:00|5"}},
        // An older loft's race with one ring on two lines: the change is the second line's.
        {.name = "desk: change of the second line of a ring listed twice",
         .loft = [loft](db::Database& db) {
             loft(db);
             insertRow(db, "coldeta", {{"codigo", "2"}, {"anilla", "24-2"}, {"comprobacion", "12:00:00"},
                                       {"dia", "1"}, {"desig2", "0"}});
         },
         .window = "DatosConcur",
         .open = [chooseRace](ui::Form* w) {
             chooseRace(w);
             clickItem(control<ui::ListView>(w, "ListView1"), 2);
             clickButton(w, "Toolbar1", "col5");
         },
         .typed = {{"Text12", "5"}},
         .accept = {},
         .acceptBy = leaveTheNote,
         .cancel = "cancelar",
         .refused = {{"Text21", "99-9"}},
         .passes = {6},
         .written = "select anilla, comprobacion, desig2 from coldeta order by rowid",
         .expected = {"24-2|11:00:00|0", "24-2|12:00:00|5"}},
    };
}

// The races window: Ctrl+8 is Salir.
std::vector<EntryRow> raceRows()
{
    const auto loft = [](db::Database& db) {
        insertRow(db, "Psuelta", {{"suelta", "Cáceres"}, {"distancia", 412345.0}});
        for (const char* code : {"2", "4"})
            insertRow(db, "concurso", {{"codigo", code}, {"suelta", "Cáceres"}, {"fsuelta", QDate(2026, 3, 1)},
                                       {"hsuelta", "08:30"}, {"dias", 2}, {"palomar", 20}, {"tipo", "Social"}});
        insertRow(db, "coldeta", {{"codigo", "2"}, {"anilla", "05-1"}});
    };
    const QList<int> salir{8};
    return {
        {.name = "races: new",
         .loft = loft,
         .window = "Concurso1",
         .open = [](ui::Form* w) {
             // The panel opens as the code box is left with a code.
             clickButton(w, "Toolbar1", "so3");
             typeKeys(w, {"Text1", "n5"});
             tab();
         },
         .typed = {{"Combo2", "Cáceres"}, {"fsuelta", "01032026", "01/03/2026"}, {"Text13", "Sol"}},
         .accept = "Command1",
         .cancel = "Command2",
         .leaveRules = {{"fsuelta", "02032026"}},
         .refused = {{"Text1", "4"}, {"fsuelta", "30022026"}, {"Hsuelta", "2500"}, {"Amanecer", "2460"},
                     {"Text7", "-1"}},
         .actions = {{"a code another race has", [](ui::Form* w) {
                          typeKeys(w, {"Text1", "4"});
                          ui::testing::clearRecord();
                          click(control<QAbstractButton>(w, "Command1"));
                          EXPECT_EQ(boxTexts(), QStringList{"Ya existe un concurso con el codigo 4"});
                          EXPECT_EQ(ui::focusedControlName(w), "Text1");
                          typeKeys(w, {"Text1", "n5"});
                      }}},
         .passes = salir,
         .written = "select codigo, suelta, fsuelta, tiempo from concurso order by rowid",
         .expected = {"2|Cáceres|01/03/2026|", "4|Cáceres|01/03/2026|", "n5|Cáceres|01/03/2026|Sol"}},
        {.name = "races: change",
         .loft = loft,
         .window = "Concurso1",
         .open = [](ui::Form* w) {
             pick(w, "ListView1", "4");
             clickButton(w, "Toolbar1", "so7");
         },
         .typed = {{"Text13", "Lluvia"}},
         .accept = "Command1",
         .cancel = "Command2",
         .refused = {{"Atardecer", "2400"}, {"Text2", "x"}, {"Text8", "x"}, {"Text9", "１２"}},
         .passes = salir,
         .written = "select codigo, tiempo from concurso order by rowid",
         .expected = {"2|", "4|Lluvia"}},
        // An older loft's race: a basketing date and a release time in forms its date and time
        // boxes cannot show, a code and a count longer than their boxes. A change of the
        // weather keeps them as stored; the days typed over are stored as typed.
        {.name = "races: change of a race its boxes cannot show whole",
         .loft = [loft](db::Database& db) {
             loft(db);
             insertRow(db, "concurso", {{"codigo", "123456"}, {"suelta", "Cáceres"}, {"enceste", "2026-12-09"},
                                        {"fsuelta", QDate(2026, 3, 1)}, {"hsuelta", "08:30:00"}, {"dias", 2},
                                        {"palomar", 1500}, {"tipo", "Social"}});
         },
         .window = "Concurso1",
         .open = modifying("123456", "so7"),
         .typed = {{"Text13", "Lluvia"}, {"Text2", "3"}},
         .accept = "Command1",
         .cancel = "Command2",
         .passes = salir,
         .written = "select codigo, enceste, fsuelta, hsuelta, dias, palomar, tiempo from concurso where rowid = 3",
         .expected = {"123456|2026-12-09|01/03/2026|08:30:00|3|1500|Lluvia"}},
        {.name = "races: code change",
         .loft = loft,
         .window = "Concurso1",
         .open = [](ui::Form* w) {
             pick(w, "ListView1", "2");
             clickButton(w, "Toolbar1", "so14");
         },
         .typed = {{"Text17", "9"}},
         .accept = "Command4",
         .cancel = "Command5",
         .refused = {{"Text17", "4"}, {"Text17", ""}},
         .passes = salir,
         .answers = {ui::MsgResult::Yes},
         .written = "select c.codigo, d.anilla from concurso c left join coldeta d on d.codigo = c.codigo order by c.rowid",
         .expected = {"9|05-1", "4|"}},
    };
}

// The release points: Ctrl+6 closes.
std::vector<EntryRow> releasePointRows()
{
    // The converter (Ctrl+5) takes the point's coordinates from the boxes.
    const auto converted = [](ui::Form* w) {
        QStringList read;
        whenUp("Ccoord", [&read](QWidget* converter) {
            for (const char* box : {"Text1", "Text2", "Text3"})
                read << control<QLineEdit>(converter, box)->text();
            static_cast<ui::Form*>(converter)->unload();
        });
        press(w, Qt::Key_5, Qt::ControlModifier);
        return read;
    };
    const auto loft = [](db::Database& db) {
        db.exec("delete from config");
        db.exec("insert into config (abcisa, ordenada, huso) values (500000, 4000000, '30')");
        insertRow(db, "Psuelta", {{"suelta", "Ávila"}, {"provincia", "Ávila"}, {"coordx", 350000}, {"coordy", 4500000},
                                  {"huso", "30"}, {"distancia", 522015}});
        insertRow(db, "Psuelta", {{"suelta", "Burgos"}, {"provincia", "Burgos"}, {"coordx", 440000},
                                  {"coordy", 4690000}, {"huso", "30"}, {"distancia", 692602}});
    };
    return {
        {.name = "release points: new",
         .loft = loft,
         .window = "Psueltas",
         .open = [](ui::Form* w) { clickButton(w, "Toolbar1", "ps1"); },
         .typed = {{"Text2", "Talavera"}, {"Text4", "440000"}, {"Text5", "4470000", "4470000,00"}, {"Text3", "Toledo"}},
         .accept = "Command1",
         .cancel = "Command2",
         .leaveRules = {{"Text6", "31"}},
         .refused = {{"Text4", "abc"}, {"Text6", "61"}, {"Text2", "burgos "}},
         .passes = {6},
         .written = "select suelta, provincia, coordx, coordy from psuelta order by rowid",
         .expected = {"Ávila|Ávila|350000|4500000", "Burgos|Burgos|440000|4690000", "Talavera|Toledo|440000|4470000"},
         .reads = converted},
        {.name = "release points: change",
         .loft = loft,
         .window = "Psueltas",
         .open = [](ui::Form* w) {
             pick(w, "ListView1", "Burgos");
             clickButton(w, "Toolbar1", "ps3");
         },
         .typed = {{"Text3", "Castilla"}, {"Text4", "123456"}},
         .accept = "Command1",
         .cancel = "Command2",
         .leaveRules = {{"Text4", "1"}},
         .refused = {{"Text5", "1e20"}, {"Text1", "x"}, {"Text2", "Ávila"}},
         .passes = {6},
         .written = "select suelta, provincia, coordx from psuelta order by rowid",
         .expected = {"Ávila|Ávila|350000", "Burgos|Castilla|123456"},
         .reads = converted},
        // An older loft's point: no zone, an X no place has. A change of its province stores,
        // and keeps what the user did not touch as it was.
        {.name = "release points: change of a point stored without a zone",
         .loft = [loft](db::Database& db) {
             loft(db);
             insertRow(db, "Psuelta", {{"suelta", "Soria"}, {"provincia", "Soria"}, {"coordx", 99999999},
                                       {"coordy", 4620000}, {"huso", ""}, {"distancia", 300000}});
         },
         .window = "Psueltas",
         .open = [](ui::Form* w) {
             pick(w, "ListView1", "Soria");
             clickButton(w, "Toolbar1", "ps3");
         },
         .typed = {{"Text3", "Castilla"}},
         .accept = "Command1",
         .cancel = "Command2",
         .refused = {{"Text6", "61"}, {"Text4", "abc"}},
         .passes = {6},
         .written = "select suelta, provincia, coordx, coordy, huso, distancia from psuelta where suelta = 'Soria'",
         .expected = {"Soria|Castilla|99999999|4620000||300000"}},
    };
}

// Basketing: Escape leaves the entry (no Cancelar); the race's code is handed over in wclave.
std::vector<EntryRow> basketingRows()
{
    const auto loft = [](db::Database& db) {
        pigeon(db, "05-1234", "Macho");
        pigeon(db, "05-8", "Hembra");
        pigeon(db, "05-77", "Hembra");
        insertRow(db, "concurso", {{"codigo", "7"}, {"fsuelta", QDate(2026, 3, 1)}});
        insertRow(db, "coldeta", {{"codigo", "7"}, {"anilla", "05-8"}});
        insertRow(db, "coldeta", {{"codigo", "7"}, {"anilla", "05-77"}});
        common::vars().wclave = QStringLiteral("7");
    };
    return {
        {.name = "basketing: new",
         .loft = loft,
         .window = "Encestar",
         .open = [](ui::Form* w) { click(control<QAbstractButton>(w, "Command1")); },
         .typed = {{"Text1", "05-1234"}},
         .accept = "Command6",
         // A ring the register lacks, and one the race lists already.
         .refused = {{"Text1", "26-9999"}, {"Text1", "05-8"}},
         .written = "select codigo, anilla from coldeta order by rowid",
         .expected = {"7|05-8", "7|05-77", "7|05-1234"}},
        // A ring longer than the box: typed over, the box stores what was typed (left as it was,
        // the line keeps its ring: tests/races/encestar_test.cpp).
        {.name = "basketing: change of a ring longer than the box",
         .loft = [loft](db::Database& db) {
             loft(db);
             db.exec("update coldeta set anilla = ? where anilla = ?", {"ESP-05-0008", "05-8"});
         },
         .window = "Encestar",
         .open = modifying("ESP-05-0008"),
         .typed = {{"Text1", "05-1234"}},
         .accept = "Command6",
         .written = "select codigo, anilla from coldeta order by rowid",
         .expected = {"7|05-1234", "7|05-77"}},
        {.name = "basketing: change",
         .loft = loft,
         .window = "Encestar",
         .open = modifying("05-8"),
         .typed = {{"Text1", "05-1234"}},
         .accept = "Command6",
         .refused = {{"Text1", "26-9999"}, {"Text1", "05-77"}},
         .written = "select codigo, anilla from coldeta order by rowid",
         .expected = {"7|05-1234", "7|05-77"}},
        // An older loft's race with one ring on two lines: the change is the second line's.
        {.name = "basketing: change of the second line of a ring listed twice",
         .loft = [loft](db::Database& db) {
             loft(db);
             insertRow(db, "coldeta", {{"codigo", "7"}, {"anilla", "05-8"}});
         },
         .window = "Encestar",
         .open = [](ui::Form* w) {
             clickItem(control<ui::ListView>(w, "ListView1"), 3);
             click(control<QAbstractButton>(w, "Command3"));
         },
         .typed = {{"Text1", "05-1234"}},
         .accept = "Command6",
         .refused = {{"Text1", "05-77"}},
         .written = "select codigo, anilla from coldeta order by rowid",
         .expected = {"7|05-8", "7|05-77", "7|05-1234"}},
    };
}

// The settings: Modificar opens the change, Aceptar stores it; Salir closes the window.
std::vector<EntryRow> settingsRows()
{
    return {
        {.name = "settings: change",
         .loft = [](db::Database& db) {
             db.exec("delete from config");
             db.exec("insert into config (socio, ordenada, abcisa, huso, salto) "
                     "values ('PROBADOR UNO', 4000000, 500000, '30', '66')");
         },
         .window = "Configuración",
         .open = [](ui::Form* w) { click(control<QAbstractButton>(w, "confModificar")); },
         .typed = {{"Text2", "Probador Dos"}},
         .accept = "ConfAceptar",
         // Judged as the change is accepted.
         .refused = {{"Text13", "61"}, {"Text11", "abc"}, {"Text19", "x"}},
         .written = "select socio, huso from config",
         .expected = {"PROBADOR DOS|30"},
         .leftOnlyByClosing = true},
        // An older loft's settings longer than their boxes: a change of the name keeps them as
        // stored (not even in capitals); the club's code typed over is stored as typed.
        {.name = "settings: change of settings longer than their boxes",
         .loft = [](db::Database& db) {
             db.exec("delete from config");
             insertRow(db, "config", {{"socio", "PROBADOR UNO"}, {"licencia", "1234567"},
                                      {"registro", "es-12-345-6789-abcdef-ghijklm"}, {"cclub", "123456"},
                                      {"ordenada", 4000000}, {"abcisa", 500000}, {"huso", "30"}, {"salto", "66"}});
         },
         .window = "Configuración",
         .open = [](ui::Form* w) { click(control<QAbstractButton>(w, "confModificar")); },
         .typed = {{"Text2", "Probador Dos"}, {"Text8", "99"}},
         .accept = "ConfAceptar",
         .written = "select socio, licencia, registro, cclub from config",
         .expected = {"PROBADOR DOS|1234567|es-12-345-6789-abcdef-ghijklm|99"},
         .leftOnlyByClosing = true},
        // An older loft's settings: no zone with the loft's coordinates. A change of the name
        // stores; what the user did not touch is not judged.
        {.name = "settings: change of settings stored without a zone",
         .loft = [](db::Database& db) {
             db.exec("delete from config");
             db.exec("insert into config (socio, ordenada, abcisa, huso, salto) "
                     "values ('PROBADOR UNO', 4000000, 500000, null, 'x')");
         },
         .window = "Configuración",
         .open = [](ui::Form* w) { click(control<QAbstractButton>(w, "confModificar")); },
         .typed = {{"Text2", "Probador Dos"}},
         .accept = "ConfAceptar",
         .refused = {{"Text11", "4100000"}},  // the loft moved: its zone is asked for
         .written = "select socio, ordenada, huso, salto from config",
         .expected = {"PROBADOR DOS|4000000|0|x"},
         .leftOnlyByClosing = true},
    };
}

std::vector<EntryRow> entryRows()
{
    std::vector<EntryRow> rows;
    for (auto group : {registerRows, pairRows, colourRows, deskRows, raceRows, releasePointRows, basketingRows,
                       settingsRows})
        for (EntryRow& row : group())
            rows.push_back(std::move(row));
    return rows;
}

}  // namespace
