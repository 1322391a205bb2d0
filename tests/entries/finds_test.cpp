// Every find of a window (a panel of its own, or the ring-find dialog), asked every way the
// user asks it: the text typed is read as its box's rule makes it when the box is left, so each
// way finds the same item.

#include "common/variables.h"
#include "loft_window.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QAbstractButton>
#include <QDate>
#include <functional>
#include <vector>

using namespace testsupport;

namespace {

struct FindRow {
    QString name;
    std::function<void(db::Database&)> loft;
    QString window;                                 // opened by this name
    std::function<void(ui::Form*)> prepare;         // what the user does before finding
    std::function<void(ui::Form*)> ask;             // shows the panel, or the dialog (modal)
    QString dialog;                                 // the dialog that asks, when not a panel
    QString box, accept;                            // in the panel or the dialog
    QString typed;
    QString list;                                   // searched, in the window
    int column;                                     // of the list, that holds what is found
    QString found;                                  // the item then selected
};

// A way of asking for the find with the text typed in the box, the focus still there.
struct Way {
    QString name;
    std::function<void(QWidget* asking, QAbstractButton* accept)> act;
};

// Presses Return on whatever has the focus until the find is done (the panel or the dialog
// gone), at most a few times.
void returnUntilDone(QWidget* asking, QAbstractButton* accept)
{
    QPointer<QAbstractButton> guard(accept);
    for (int i = 0; i < 3 && guard && guard->isVisible(); ++i)
        press(asking, Qt::Key_Return);
}

const std::vector<Way>& ways()
{
    static const std::vector<Way> all = {
        {"a click on Aceptar", [](QWidget*, QAbstractButton* accept) { click(accept); }},
        {"Enter, Enter", [](QWidget* asking, QAbstractButton* accept) { returnUntilDone(asking, accept); }},
        {"Aceptar's access key",
         [](QWidget* asking, QAbstractButton* accept) {
             QPointer<QAbstractButton> guard(accept);
             press(asking, Qt::Key_A, Qt::AltModifier);
             // A key another caption of the window shares only moves the focus: Enter presses.
             if (guard && guard->isVisible() && QApplication::focusWidget() == guard)
                 press(asking, Qt::Key_Return);
         }},
        {"Tab, then Enter",
         [](QWidget* asking, QAbstractButton* accept) {
             tab();
             returnUntilDone(asking, accept);
         }},
    };
    return all;
}

void pigeon(db::Database& db, const QString& ring, const QString& sex = QStringLiteral("Macho"))
{
    insertRow(db, QStringLiteral("Palomas"),
              {{"panilla", ring}, {"pais", "ESP"}, {"psexo", sex}, {"pestado", "Disponible"}, {"ptipo", "Viajera"}});
}

// Two pigeons; the one found is not the first listed.
void twoPigeons(db::Database& db)
{
    pigeon(db, "04-1");
    pigeon(db, "05-1234");
}

std::vector<FindRow> findRows()
{
    const auto ctrl = [](Qt::Key key) { return [key](ui::Form* w) { press(w, key, Qt::ControlModifier); }; };
    const auto clickOn = [](const char* button) {
        return [button](ui::Form* w) { QTest::mouseClick(control<QAbstractButton>(w, button), Qt::LeftButton); };
    };
    return {
        {"register", twoPigeons, "Palomas1", {}, ctrl(Qt::Key_5), {}, "Text9", "Command5", "051234", "ListView1", 0,
         "05-1234"},
        {"picker",
         [](db::Database& db) {
             twoPigeons(db);
             common::vars().wform = QStringLiteral("Pedigri");
         },
         "APalo1", {}, clickOn("Command2"), {}, "Text1", "Command4", "051234", "ListView1", 0, "05-1234"},
        {"pairs",
         [](db::Database& db) {
             twoPigeons(db);
             pigeon(db, "05-2", "Hembra");
             for (const char* number : {"1", "2"})
                 insertRow(db, "Parejas", {{"numero", number}, {"anillap", "05-1234"}, {"anillam", "05-2"}});
         },
         "Parejas", {}, ctrl(Qt::Key_4), {}, "Text13", "Command3", "2", "ListView1", 0, "2"},
        {"desk",
         [](db::Database& db) {
             twoPigeons(db);
             insertRow(db, "concurso", {{"codigo", "2"}, {"suelta", "Lejos"}, {"fsuelta", QDate(2026, 6, 15)},
                                        {"hsuelta", "07:30"}, {"tipo", "Social"}});
             for (const char* ring : {"04-1", "05-1234"})
                 insertRow(db, "coldeta", {{"codigo", "2"}, {"anilla", ring}});
         },
         "DatosConcur",
         [](ui::Form* w) {
             choose(control<QComboBox>(w, "Combo1"), "2026");
             control<ui::ListView>(w, "ListView1")->select(1);
         },
         ctrl(Qt::Key_4), {}, "Text19", "Command2", "051234", "ListView1", 0, "05-1234"},
        {"best pigeon",
         [](db::Database& db) {
             db.exec("insert into psuelta (suelta, distancia) values ('Corta', 250000)");
             db.exec("insert into concurso (codigo, suelta, fsuelta) values ('V1', 'Corta', ?)", {QDate(2026, 4, 5)});
             twoPigeons(db);
             for (const char* ring : {"04-1", "04-1", "05-1234"})
                 db.exec("insert into coldeta (codigo, anilla, desig2) values ('V1', ?, '1')", {ring});
         },
         "LMejorP",
         [](ui::Form* w) {
             control<QComboBox>(w, "Combo1")->setEditText("Todo");
             QTest::mouseClick(control<QAbstractButton>(w, "Command5"), Qt::LeftButton);
         },
         clickOn("Command2"), {}, "Text1", "Command3", "051234", "ListView1", 1, "05-1234"},
        {"release points",
         [](db::Database& db) {
             for (const char* point : {"Ávila", "Burgos"})
                 insertRow(db, "Psuelta", {{"suelta", point}, {"distancia", 500000}});
         },
         "Psueltas", {}, ctrl(Qt::Key_4), {}, "Text7", "Command3", "Burg", "ListView1", 0, "Burgos"},
        {"basketing",
         [](db::Database& db) {
             twoPigeons(db);
             insertRow(db, "concurso", {{"codigo", "7"}, {"fsuelta", QDate(2026, 3, 1)}});
             for (const char* ring : {"04-1", "05-1234"})
                 insertRow(db, "coldeta", {{"codigo", "7"}, {"anilla", ring}});
             common::vars().wclave = QStringLiteral("7");
         },
         "Encestar", {}, clickOn("Command5"), "BuscaA", "Text1", "Command1", "051234", "ListView1", 0, "05-1234"},
        {"colours",
         [](db::Database& db) {
             for (const char* colour : {"AZUL", "ROJO"})
                 insertRow(db, "color", {{"color", colour}});
         },
         "Color", {}, clickOn("Command5"), "BuscaA", "Text1", "Command1", "ROJO", "ListView1", 0, "ROJO"},
    };
}

class Finds : public ::testing::Test {
protected:
    entriestest::LoftWindow loftWindow;
};

TEST_F(Finds, EveryWayOfAskingFindsWhatTheBoxsRuleReads)
{
    for (const FindRow& row : findRows()) {
        for (const Way& way : ways()) {
            const std::string where = (row.name + " / " + way.name).toStdString();
            ui::Form* w = loftWindow.open(row.window, row.loft);
            ASSERT_NE(w, nullptr) << where;
            if (row.prepare)
                row.prepare(w);
            runPosted();
            auto* list = control<ui::ListView>(w, row.list);
            ASSERT_EQ(list->count(), 2) << where;
            list->select(1);
            runPosted();
            ui::testing::clearRecord();
            bool asked = false;
            const auto find = [&](QWidget* asking) {
                auto* box = control<QLineEdit>(asking, row.box);
                auto* accept = control<QAbstractButton>(asking, row.accept);
                if (way.name == "Aceptar's access key" && !accept->text().startsWith("&A"))
                    return;
                asked = true;
                focus(box);
                box->selectAll();
                typeText(box, row.typed);
                runPosted();
                way.act(asking, accept);
            };
            if (row.dialog.isEmpty()) {
                row.ask(w);
                runPosted();
                find(w);
            } else {
                whenUp(row.dialog, [&](QWidget* dialog) {
                    find(dialog);
                    if (auto* left = qobject_cast<ui::Form*>(ui::findForm(row.dialog)))
                        left->unload();
                });
                row.ask(w);
                runPosted();
            }
            if (!asked)
                continue;
            EXPECT_EQ(boxTexts(), QStringList()) << where;
            const int selected = list->selectedIndex();
            EXPECT_EQ(row.column == 0 ? list->text(selected) : list->subItem(selected, row.column), row.found) << where;
        }
    }
}

}  // namespace
