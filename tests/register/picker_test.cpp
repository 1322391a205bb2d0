/*
 * Drives the pigeon picker (APalo1), the find dialog (BuscaA) and the list-search helpers through
 * real widgets and a test database. Picker tests open a Palomas1 card, press F1 in a ring box and
 * script the picker from a whenUp callback armed before the press. They then check what was
 * written back and the shared markers in common::vars(): wform, wcontrol, wsexob, wayuda, wbusca
 * and wbusok. FindDialog tests put a ListView on a caller form and check pidebusca, buscaDialogo,
 * buscaPanel and buscaSuelta. The markers are global, so each case sets the ones it depends on
 * before a form opens.
 */
#include "register/APalo1.h"
#include "common/BuscaA.h"
#include "register/Palomas1.h"
#include "common/picker.h"
#include "common/buscalista.h"
#include "register_fixture.h"
#include "support/windows.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

using namespace registertest;
using namespace testsupport;

namespace {

// Five pigeons that differ in sex, country and state, so each listing test can tell which rings a
// filter lets through.
class Picker : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // The country is given in lower case; the picker shows it as BEL in the Pais column.
        add({.ring = "24-1", .country = "bel", .colour = "AZUL", .strain = "Sion"});
        add({.ring = "24-2", .sex = "MACHO", .state = "Encestada"});
        add({.ring = "24-3", .sex = "Hembra", .country = "FRA"});
        // 24-4 (Sin Sexo) is in neither the fathers' nor the mothers' list, but DatosConcur,
        // Encestar and Pedigri list it.
        add({.ring = "24-4", .sex = "Sin Sexo"});
        // 24-5 (Extraviada) is still offered to the mothers' box. DatosConcur and Encestar leave
        // it out, as they leave out 24-2 (Encestada).
        add({.ring = "24-5", .sex = "Hembra", .state = "Extraviada"});
    }
    // Returns a Palomas1 card after waiting for it to become active and clicking toolbar button
    // p2; each picker test on the card starts from this state.
    Palomas1* addingCard()
    {
        Palomas1* w = Palomas1::open(nullptr, false);
        // EXPECT rather than ASSERT, because ASSERT_* cannot be used in a function that returns a
        // value; a failed wait is recorded and the test goes on.
        EXPECT_TRUE(ui::testing::waitActive(w));
        click(w->Toolbar1, QStringLiteral("p2"));
        return w;
    }
};

TEST_F(Picker, FathersBoxListsMalesAndTakesRingAndCountry)
{
    Palomas1* w = addingCard();
    // Typing into Text8 also gives it focus, so F1 opens the picker for this box; the typed text
    // is later replaced by the chosen ring.
    typeInto(w->Text8, QStringLiteral("algo"));
    QStringList listed, columns;
    // whenUp is armed before F1 because the checks after the press expect the picker already
    // closed; the lambda copies what it sees into listed and columns.
    whenUp("APalo1", [&](QWidget* p) {
        auto* picker = static_cast<APalo1*>(p);
        listed = column(picker->ListView1);
        for (int i = 0; i < picker->ListView1->columnCount(); ++i)
            columns << picker->ListView1->headerItem()->text(i);
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("Mantenimiento de Palomas"));
        EXPECT_EQ(picker->Label1->text(), QStringLiteral("Mantenimiento General de Palomas"));
        // The list gets focus when the picker opens, so keys go straight to it.
        EXPECT_EQ(QApplication::focusWidget(), picker->ListView1);
        // Rows count from 1 (row 1 is 24-1, row 2 is 24-2); sub-item 1 is the Pais column and 2
        // the Sexo column.
        EXPECT_EQ(picker->ListView1->subItem(1, 1), QStringLiteral("BEL"));
        EXPECT_EQ(picker->ListView1->subItem(2, 2), QStringLiteral("MACHO"));
        // select(1) takes 24-1, and Command1 accepts it.
        picker->ListView1->select(1);
        click(picker->Command1);
    });
    press(w, Qt::Key_F1);
    EXPECT_EQ(listed, QStringList({"24-1", "24-2"}));
    EXPECT_EQ(columns, QStringList({"Anilla", "Pais", "Sexo", "Color", "Estado", "Esti/Raza"}));
    // Accepting writes the ring into the box that had focus and the pigeon's country into Combo7.
    EXPECT_EQ(w->Text8->text(), QStringLiteral("24-1"));
    EXPECT_EQ(w->Combo7->currentText(), QStringLiteral("BEL"));
    // After the pick the markers still name the caller form and box. wsexob reads Macho for this
    // box, and wayuda is false again.
    EXPECT_EQ(common::vars().wform, QStringLiteral("Palomas1"));
    EXPECT_EQ(common::vars().wcontrol, QStringLiteral("Text8"));
    EXPECT_EQ(common::vars().wsexob, QStringLiteral("Macho"));
    EXPECT_FALSE(common::vars().wayuda);
    EXPECT_EQ(ui::findForm("APalo1"), nullptr);
    // The ancestors come when the box is left, as for a typed ring.
    EXPECT_EQ(QApplication::focusWidget(), w->Text8);
}

TEST_F(Picker, MothersBoxListsFemalesAndAClickChooses)
{
    Palomas1* w = addingCard();
    // Focus alone, with no text typed, is enough for F1 to open the list for Text7.
    focus(w->Text7);
    QStringList listed;
    whenUp("APalo1", [&](QWidget* p) {
        auto* picker = static_cast<APalo1*>(p);
        listed = column(picker->ListView1);
        // The item clicked is chosen, not the one selected when the picker opened.
        QTest::mouseClick(picker->ListView1->viewport(), Qt::LeftButton, {},
                          picker->ListView1->visualItemRect(picker->ListView1->item(2)).center());
    });
    press(w, Qt::Key_F1);
    EXPECT_EQ(listed, QStringList({"24-3", "24-5"}));
    // Row 2 of the females' list {24-3, 24-5} is 24-5. SetUp gives it no country, yet ESP is
    // expected in Combo6.
    EXPECT_EQ(w->Text7->text(), QStringLiteral("24-5"));
    EXPECT_EQ(w->Combo6->currentText(), QStringLiteral("ESP"));
}

// Only a bare F1 opens the picker. With Shift, Control or Alt held, wayuda stays false after each
// press.
TEST_F(Picker, F1WithAModifierOpensNothing)
{
    Palomas1* w = addingCard();
    focus(w->Text8);
    for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        press(w, Qt::Key_F1, m);
        EXPECT_FALSE(common::vars().wayuda);
    }
}

// Each way of leaving must close the picker and keep the typed 09-9 in Text8.
TEST_F(Picker, LeavingWritesNothing)
{
    struct Case {
        const char* how;
        std::function<void(APalo1*)> leave;
        // Expected wayuda after leaving: closing the window directly leaves it true, while the
        // other three ways leave it false.
        bool wayudaAfter;
    };
    const Case cases[] = {
        {"a letter", [](APalo1* p) { QTest::keyClick(p->ListView1, Qt::Key_X); }, false},
        {"Escape", [](APalo1* p) { QTest::keyClick(p->ListView1, Qt::Key_Escape); }, false},
        {"Salir", [](APalo1* p) { QTest::mouseClick(p->Command3, Qt::LeftButton); }, false},
        {"close box", [](APalo1* p) { p->close(); }, true},
    };
    Palomas1* w = addingCard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Retyped every round, so each case starts with the same text and focus.
        typeInto(w->Text8, QStringLiteral("09-9"));
        whenUp("APalo1", [&](QWidget* p) { c.leave(static_cast<APalo1*>(p)); });
        press(w, Qt::Key_F1);
        runPosted();
        EXPECT_EQ(ui::findForm("APalo1"), nullptr);
        EXPECT_EQ(w->Text8->text(), QStringLiteral("09-9"));
        EXPECT_EQ(common::vars().wayuda, c.wayudaAfter);
    }
}

// Builds the picker without a card: its list and Label1 heading come only from the markers set
// just before load. An unknown form gets an empty list, Pedigri all five pigeons, and the two
// listing forms get their own headings.
TEST_F(Picker, ListChosenByTheCallersMarkers)
{
    struct Case {
        QString form, control, sex;
        QStringList listed;
        QString title;
    };
    const Case cases[] = {
        {"DatosConcur", "Text21", "", {"24-1", "24-3", "24-4"}, "Mantenimiento General de Palomas"},
        {"Encestar", "Text1", "", {"24-1", "24-3", "24-4"}, "Mantenimiento General de Palomas"},
        {"Pedigri", "Text2", "", {"24-1", "24-2", "24-3", "24-4", "24-5"}, "Mantenimiento General de Palomas"},
        {"Parejas", "Text8", "Hembra", {"24-3", "24-5"}, "Mantenimiento General de Palomas"},
        {"Macho con Hembras", "Text1", "Macho", {"24-1", "24-2"}, "Listado de Palomas Machos"},
        {"Hembra con Machos", "Text1", "Hembra", {"24-3", "24-5"}, "Listado de Palomas Hembras"},
        {"Desconocida", "Text1", "", {}, "Mantenimiento General de Palomas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form.toStdString());
        common::vars().wform = c.form;
        common::vars().wcontrol = c.control;
        common::vars().wsexob = c.sex;
        // All four markers are set each round because they are global and would otherwise carry
        // over from the previous case.
        common::vars().wayuda = true;
        auto* picker = new APalo1;
        picker->load();
        EXPECT_EQ(column(picker->ListView1), c.listed);
        EXPECT_EQ(picker->Label1->text(), c.title);
        picker->unload();
    }
}

// A caller of another subsystem gets the chosen pigeon back; nothing is written into its boxes.
TEST_F(Picker, HandsTheChoiceBackToTheCaller)
{
    // A stand-in for a caller of another subsystem: a window named as the caller with its boxes.
    auto* caller = new ui::Form(QStringLiteral("Parejas"));
    // Two named boxes: Text8 is the one passed to pickPigeon and Text2 is another. Both must stay
    // empty to show nothing was written.
    auto* box = new QLineEdit(caller);
    box->setObjectName(QStringLiteral("Text8"));
    auto* other = new QLineEdit(caller);
    other->setObjectName(QStringLiteral("Text2"));
    caller->show();
    ASSERT_TRUE(ui::testing::waitActive(caller));

    whenUp("APalo1", [](QWidget* p) {
        auto* picker = static_cast<APalo1*>(p);
        // Row 2 of the Hembra list {24-3, 24-5} is 24-5; Return on the list accepts it.
        picker->ListView1->select(2);
        QTest::keyClick(picker->ListView1, Qt::Key_Return);
    });
    // pickPigeon returns a value that tests true with ring and country when a pigeon is accepted,
    // and false otherwise.
    const auto picked = common::pickPigeon(caller, QStringLiteral("Text8"), QStringLiteral("Hembra"));
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->ring, QStringLiteral("24-5"));
    EXPECT_EQ(picked->country, QStringLiteral("ESP"));
    // Joining both texts checks in one step that neither box was filled.
    EXPECT_EQ(box->text() + other->text(), QString());
    EXPECT_FALSE(common::vars().wayuda);

    // Leaving, and a caller the markers do not name, hand nothing back.
    whenUp("APalo1", [](QWidget* p) { click(static_cast<APalo1*>(p)->Command3); });
    // Leaving by Command3 hands back nothing.
    EXPECT_FALSE(common::pickPigeon(caller, QStringLiteral("Text8"), QStringLiteral("Hembra")));
    // A form with an empty name: even after row 1 is selected and Command1 clicked, pickPigeon
    // returns nothing and the picker is gone.
    auto* nameless = new ui::Form(QString());
    whenUp("APalo1", [](QWidget* p) {
        auto* picker = static_cast<APalo1*>(p);
        picker->ListView1->select(1);
        click(picker->Command1);
    });
    EXPECT_FALSE(common::pickPigeon(nameless, QStringLiteral("Text1")));
    EXPECT_EQ(ui::findForm("APalo1"), nullptr);
    nameless->unload();
    caller->unload();
}

// With no pigeons, Command1 and Command2 do nothing: the picker stays open and the find panel
// Frame1 stays hidden.
TEST_F(Picker, EmptyListOrNoSelectionWritesNothingAndStaysOpen)
{
    db->exec(QStringLiteral("delete from palomas"));
    common::vars().wform = QStringLiteral("Pedigri");
    auto* picker = new APalo1;
    picker->show();
    ASSERT_TRUE(ui::testing::waitActive(picker));
    click(picker->Command1);
    click(picker->Command2);
    EXPECT_EQ(ui::findForm("APalo1"), picker);
    EXPECT_FALSE(picker->Frame1->isVisible());
    picker->unload();
}

TEST_F(Picker, FindPanelKeepsTheZerosTyped)
{
    // A sixth ring, 05-1234, shows that the find compares the ring as typed: the padded 05-0001234
    // does not match it.
    add({.ring = "05-1234"});
    common::vars().wform = QStringLiteral("Pedigri");
    auto* picker = new APalo1;
    picker->show();
    ASSERT_TRUE(ui::testing::waitActive(picker));
    // Row 2 is selected so a failed find can be seen to keep the selection.
    picker->ListView1->select(2);

    // Command2 shows Frame1, focuses Text1 and disables itself until the find ends.
    click(picker->Command2);
    EXPECT_FALSE(picker->Command2->isEnabled());
    EXPECT_TRUE(picker->Frame1->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), picker->Text1);
    typeInto(picker->Text1, QStringLiteral("05-0001234"));
    tab();
    click(picker->Command4);
    // Not found: one message, selection still row 2, panel hidden and Command2 enabled again.
    EXPECT_EQ(boxTexts(), QStringList({"Anilla no Encontrada"}));
    EXPECT_EQ(picker->ListView1->selectedIndex(), 2);
    EXPECT_FALSE(picker->Frame1->isVisible());
    EXPECT_TRUE(picker->Command2->isEnabled());

    click(picker->Command2);
    // Reopening keeps the last text, with nothing selected and the cursor after its 10 characters.
    EXPECT_EQ(picker->Text1->text(), QStringLiteral("05-0001234"));
    EXPECT_EQ(picker->Text1->selectedText(), QString());
    EXPECT_EQ(picker->Text1->cursorPosition(), 10);
    // 05/1234 is taken as 05-1234. The match selects the new ring and adds no message, and the
    // picker stays open.
    typeInto(picker->Text1, QStringLiteral("05/1234"));
    tab();
    click(picker->Command4);
    EXPECT_EQ(boxTexts().size(), 1);
    EXPECT_EQ(picker->ListView1->selectedTag(), QStringLiteral("05-1234"));
    EXPECT_EQ(ui::findForm("APalo1"), picker);  // the find only selects

    click(picker->Command2);
    // Left empty, the box shows a lone dash; Command5 then clears it, closes the find and
    // re-enables Command2.
    typeInto(picker->Text1, QString());
    tab();
    EXPECT_EQ(picker->Text1->text(), QStringLiteral("-"));
    click(picker->Command5);
    EXPECT_EQ(picker->Text1->text(), QString());
    EXPECT_TRUE(picker->Command2->isEnabled());
    picker->unload();
}

// --- The find dialog and the list search ------------------------------------------------------

class FindDialog : public RegisterTest {
protected:
    // The caller is named Encestar and holds a ListView1 of four rings, 05-77 twice. Row 3 (06-1)
    // is selected so any move of the selection shows.
    void SetUp() override
    {
        RegisterTest::SetUp();
        caller = new ui::Form(QStringLiteral("Encestar"));
        list = new ui::ListView(caller);
        list->setObjectName(QStringLiteral("ListView1"));
        list->setColumns({{"Anilla"}, {"Color"}});
        // Each row gets NEGRO as its only sub-item and its ring as tag.
        for (const char* ring : {"05-1234", "05-77", "06-1", "05-77"})
            list->addItem(QString::fromUtf8(ring), {"NEGRO"}, QString::fromUtf8(ring));
        list->select(3);
        caller->show();
        ASSERT_TRUE(ui::testing::waitActive(caller));
    }
    void TearDown() override { caller->unload(); }

    ui::Form* caller = nullptr;
    ui::ListView* list = nullptr;
};

// pidebusca opens BuscaA with 00-0000000 filled in and selected. Its result and wbusok both say
// whether a ring was accepted, and wbusca gets the normalised text.
TEST_F(FindDialog, AcceptedTextAndFlag)
{
    struct Case {
        const char* typed;  // nullptr: the default left untouched
        bool enter;
        bool ok;
        // Expected wbusca. Aceptar overwrites the earlier value antes even when the result is
        // false, as the default and empty cases show.
        const char* busca;
    };
    // Worked cases: 05/1234 and 051234 both become 05-1234, 05-0001234 keeps its zeros, and the
    // untouched default or an empty box are refused.
    const Case cases[] = {
        {nullptr, false, false, "00-0000000"},
        {"", false, false, ""},
        {"05/1234", false, true, "05-1234"},
        {"05-0001234", false, true, "05-0001234"},
        {"051234", true, true, "05-1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "default");
        common::vars().wbusca = QStringLiteral("antes");
        whenUp("BuscaA", [&](QWidget* d) {
            auto* dialog = static_cast<BuscaA*>(d);
            EXPECT_EQ(QApplication::focusWidget(), dialog->Text1);
            EXPECT_EQ(dialog->Text1->text(), QStringLiteral("00-0000000"));
            EXPECT_EQ(dialog->Text1->selectedText(), QStringLiteral("00-0000000"));
            if (c.typed) {
                dialog->Text1->selectAll();
                // The empty case needs Delete, because typing nothing would leave the selected
                // default in place.
                if (QString::fromUtf8(c.typed).isEmpty())
                    QTest::keyClick(dialog->Text1, Qt::Key_Delete);
                QTest::keyClicks(dialog->Text1, QString::fromUtf8(c.typed));
            }
            if (c.enter) {
                QTest::keyClick(dialog->Text1, Qt::Key_Return);  // Enter moves on to Aceptar
                runPosted();
                // ASSERT here returns only from the lambda, not from the test.
                ASSERT_EQ(QApplication::focusWidget(), dialog->Command1);
                QTest::keyClick(dialog->Command1, Qt::Key_Return);
            } else {
                QTest::keyClick(dialog->Text1, Qt::Key_Tab);
                runPosted();
                click(dialog->Command1);
            }
        });
        // Called once per case; its result must agree with wbusok.
        EXPECT_EQ(common::pidebusca(caller), c.ok);
        EXPECT_EQ(common::vars().wbusok, c.ok);
        EXPECT_EQ(common::vars().wbusca, QString::fromUtf8(c.busca));
    }
}

// Escape, a click on Command2, and Return on Command2 after two Tabs each refuse. Unlike Aceptar,
// they leave wbusca at its earlier value.
TEST_F(FindDialog, CancelledOrEscapedLeavesTheMarkers)
{
    for (int way = 0; way < 3; ++way) {
        common::vars().wbusca = QStringLiteral("antes");
        whenUp("BuscaA", [way](QWidget* d) {
            auto* dialog = static_cast<BuscaA*>(d);
            QTest::keyClicks(dialog->Text1, QStringLiteral("05-1"));
            if (way == 0)
                QTest::keyClick(dialog->Text1, Qt::Key_Escape);
            else if (way == 1)
                click(dialog->Command2);
            else {
                QTest::keyClick(dialog->Text1, Qt::Key_Tab);
                // The second Tab puts focus on Command2, which Return then presses.
                QTest::keyClick(dialog->Text1, Qt::Key_Tab);
                runPosted();
                QTest::keyClick(dialog->Command2, Qt::Key_Return);
            }
        });
        EXPECT_FALSE(common::pidebusca(caller));
        EXPECT_EQ(common::vars().wbusca, QStringLiteral("antes"));
    }
}

// Leaving Text1 and coming back restores the default, selected again. Text1 takes at most 10
// characters, the length of 00-0000000.
TEST_F(FindDialog, TabOutAndBackShowsTheDefaultAgain)
{
    whenUp("BuscaA", [](QWidget* d) {
        auto* dialog = static_cast<BuscaA*>(d);
        QTest::keyClicks(dialog->Text1, QStringLiteral("05-1"));
        QTest::keyClick(dialog->Text1, Qt::Key_Tab);
        runPosted();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        runPosted();
        EXPECT_EQ(dialog->Text1->text(), QStringLiteral("00-0000000"));
        EXPECT_EQ(dialog->Text1->selectedText(), QStringLiteral("00-0000000"));
        EXPECT_EQ(dialog->Text1->maxLength(), 10);
        // The lambda unloads the dialog itself, so the pidebusca result below is not checked.
        dialog->unload();
    });
    common::pidebusca(caller);
}

// In Text mode the box starts empty and shows the heading and label passed in. The text is kept
// with its inner space and its outer spaces trimmed.
TEST_F(FindDialog, TextModeTakesTheTextAsTyped)
{
    whenUp("BuscaA", [](QWidget* d) {
        auto* dialog = static_cast<BuscaA*>(d);
        EXPECT_EQ(dialog->Text1->text(), QString());
        EXPECT_EQ(dialog->Label2->text(), QStringLiteral("Buscar Color"));
        EXPECT_EQ(dialog->Label1->text(), QStringLiteral("Color :"));
        QTest::keyClicks(dialog->Text1, QStringLiteral(" AZUL PIZARRA "));
        QTest::keyClick(dialog->Text1, Qt::Key_Tab);
        runPosted();
        click(dialog->Command1);
    });
    EXPECT_TRUE(common::pidebusca(caller, common::BuscaMode::Text, QStringLiteral("Buscar Color"), QStringLiteral("Color :")));
    EXPECT_EQ(common::vars().wbusca, QStringLiteral("AZUL PIZARRA"));
}

TEST_F(FindDialog, SearchBehindTheDialog)
{
    whenUp("BuscaA", [](QWidget* d) {
        auto* dialog = static_cast<BuscaA*>(d);
        dialog->Text1->selectAll();
        QTest::keyClicks(dialog->Text1, QStringLiteral("05-77"));
        QTest::keyClick(dialog->Text1, Qt::Key_Tab);
        runPosted();
        click(dialog->Command1);
    });
    // buscaDialogo asks through BuscaA, then searches the list. 05-77 selects row 2, the first of
    // rows 2 and 4, as the only selection, and focus moves to the list.
    EXPECT_TRUE(common::buscaDialogo(caller, list, QStringLiteral("Anilla no Encontrada")));
    runPosted();
    EXPECT_EQ(list->selectedIndex(), 2);  // the first of two equal entries
    EXPECT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), list);

    whenUp("BuscaA", [](QWidget* d) {
        auto* dialog = static_cast<BuscaA*>(d);
        QTest::keyClick(dialog->Text1, Qt::Key_Tab);
        runPosted();
        click(dialog->Command1);  // the default: nothing to search
    });
    // The default counts as nothing to search: the result is false and no message is shown.
    EXPECT_FALSE(common::buscaDialogo(caller, list, QStringLiteral("Anilla no Encontrada")));
    EXPECT_TRUE(boxTexts().isEmpty());

    whenUp("BuscaA", [](QWidget* d) {
        auto* dialog = static_cast<BuscaA*>(d);
        QTest::keyClicks(dialog->Text1, QStringLiteral("negro"));
        QTest::keyClick(dialog->Text1, Qt::Key_Tab);
        runPosted();
        click(dialog->Command1);
    });
    // negro appears only in the sub-items, which this search does not match. One message is shown,
    // with the app title and Information icon, and the selection stays on row 2.
    EXPECT_FALSE(common::buscaDialogo(caller, list, QStringLiteral("Color no Encontrado"), common::BuscaMode::Text));
    EXPECT_EQ(boxTexts(), QStringList({"Color no Encontrado"}));
    EXPECT_EQ(lastBox().title, ui::appTitle());
    EXPECT_EQ(lastBox().icon, ui::MsgIcon::Information);
    EXPECT_EQ(list->selectedIndex(), 2);
}

// buscaPanel reads the text from a box: on a match it sets wbusca, clears wbusok, selects the row
// and hides the panel.
TEST_F(FindDialog, PanelMembersAndSubItems)
{
    auto* panel = new QGroupBox(caller);
    auto* box = new QLineEdit(panel);
    panel->show();
    common::vars().wbusok = true;

    box->setText(QStringLiteral("06-1"));
    EXPECT_TRUE(common::buscaPanel(list, box, panel, QStringLiteral("Anilla no Encontrada")));
    EXPECT_FALSE(common::vars().wbusok);
    EXPECT_EQ(common::vars().wbusca, QStringLiteral("06-1"));
    EXPECT_EQ(list->selectedIndex(), 3);
    EXPECT_FALSE(panel->isVisible());

    // The best-pigeon listing matches the sub-items.
    panel->show();
    box->setText(QStringLiteral("negro"));
    EXPECT_FALSE(common::buscaPanel(list, box, panel, QStringLiteral("Anilla no Encontrada")));
    // The last argument widens the match to sub-items, so negro hits row 1's NEGRO regardless of
    // case. The first call, without it, gave the one not-found message.
    EXPECT_TRUE(common::buscaPanel(list, box, panel, QStringLiteral("Anilla no Encontrada"), true));
    EXPECT_EQ(list->selectedIndex(), 1);
    EXPECT_EQ(boxTexts(), QStringList({"Anilla no Encontrada"}));
}

TEST_F(FindDialog, ReleasePointMemberHidesItsPanelOnlyWhenFound)
{
    // The database holds a point named 100% that the list does not show, so typing 100 or _ below
    // finds nothing in the list.
    releasePoint(QStringLiteral("Zamora"), 100);
    releasePoint(QStringLiteral("Zafra"), 100);
    releasePoint(QStringLiteral("100%"), 100);
    auto* points = new ui::ListView(caller);
    points->setColumns({{"Suelta"}});
    for (const char* name : {"Zafra", "Zamora"})
        points->addItem(QString::fromUtf8(name));
    auto* panel = new QGroupBox(caller);
    auto* box = new QLineEdit(panel);
    panel->show();
    common::vars().wbusok = true;

    // Outer spaces are trimmed and case is ignored, so zam matches Zamora, row 2. Unlike
    // buscaPanel, wbusok is left true.
    box->setText(QStringLiteral(" zam "));
    EXPECT_TRUE(common::buscaSuelta(*db, points, box, panel));
    EXPECT_EQ(points->selectedIndex(), 2);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(common::vars().wbusok);

    panel->show();
    box->setText(QStringLiteral("Za"));  // Zafra comes first by name
    EXPECT_TRUE(common::buscaSuelta(*db, points, box, panel));
    EXPECT_EQ(points->selectedIndex(), 1);

    panel->show();
    // Each miss shows the message and keeps the panel up; the selection stays on Zafra.
    for (const char* typed : {"Toledo", "100", "_"}) {
        box->setText(QString::fromUtf8(typed));
        EXPECT_FALSE(common::buscaSuelta(*db, points, box, panel)) << typed;
        EXPECT_TRUE(panel->isVisible());
    }
    EXPECT_EQ(boxTexts(), QStringList({"No se ha encontrado", "No se ha encontrado", "No se ha encontrado"}));
    EXPECT_EQ(points->selectedIndex(), 1);
}

}  // namespace
