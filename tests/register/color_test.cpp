/*
 * Drives the colour maintenance window through clicks and key presses, checking the window, the
 * color table and any message boxes. Each test stores its starting rows first and then calls open,
 * which creates the window and keeps it in w. Every other helper reads w, so open must come first.
 * Buttons are reached by their Command names: 1 new, 2 delete, 3 modify, 5 find, 4 exit and 6
 * accept. Message boxes are captured by ui::testing, and the answer for the next box is set before
 * the click that raises it.
 */
#include "register/Color.h"

#include "common/variables.h"
#include "platform/ui/listview.h"
#include "platform/ui/testing.h"
#include "common/BuscaA.h"
#include "register_fixture.h"
#include "platform/ui/openers.h"
#include "support/windows.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using testsupport::runPosted;
using testsupport::whenUp;

namespace {

class ColourTable : public registertest::RegisterTest {
protected:
    // The test waits for the window to be active and runs the posted events, so its start-up steps
    // are done before any check reads focus or button states.
    Color* open()
    {
        w = new Color;
        w->show();
        EXPECT_TRUE(ui::testing::waitActive(w));
        runPosted();
        return w;
    }

    // The enabled buttons, by caption.
    QStringList enabled() const
    {
        QStringList on;
        // Command5 is listed before Command4 so that the captions come out in the order of
        // browsing.
        for (QPushButton* b : {w->Command1, w->Command2, w->Command3, w->Command5, w->Command4, w->Command6})
            if (b->isEnabled())
                on << b->text();
        return on;
    }

    QStringList listed() const
    {
        QStringList t;
        // The list view counts its rows from 1.
        for (int n = 1; n <= w->ListView1->count(); ++n)
            t << w->ListView1->text(n);
        return t;
    }

    QStringList stored()
    {
        QStringList t;
        // Sorting by colour makes the comparisons independent of insertion order. Stored names of
        // equal text in different letter case stay separate rows.
        db::Recordset rs = db->openRecordset("select * from color order by color");
        for (; !rs.eof(); rs.moveNext())
            t << rs.field("color").toText();
        return t;
    }

    void click(QPushButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        runPosted();
    }

    void type(const QString& text)
    {
        // Keys go to whichever widget has focus, which is why the tests check where the focus
        // landed before typing.
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

    // These are the buttons expected while browsing a table with at least one colour. Aceptar
    // belongs only to an open entry.
    const QStringList browsing{"&Nuevo", "&Anular", "&Modificar", "&Buscar", "&Salir"};
    Color* w = nullptr;
};

TEST_F(ColourTable, AnEmptyTableOffersOnlyNewAndExit)
{
    // The main window opens it by its name.
    whenUp("Color", [](QWidget* table) { table->close(); });
    // whenUp closes the window once it is up, so the modal call can return. After that the form is
    // no longer found by name.
    EXPECT_TRUE(ui::openWindow("Color", ui::ShowMode::Modal));
    EXPECT_EQ(ui::findForm("Color"), nullptr);

    open();
    EXPECT_EQ(w->windowTitle(), "Mantenimiento de Colores");
    EXPECT_EQ(enabled(), QStringList({"&Nuevo", "&Salir"}));
    EXPECT_FALSE(w->Frame1->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->ListView1);

    click(w->Command1);
    EXPECT_TRUE(w->Frame1->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->Text1);
    EXPECT_EQ(enabled(), QStringList({"Aceptar"}));
    type("Azul");
    click(w->Command6);
    EXPECT_EQ(stored(), QStringList({"Azul"}));
    EXPECT_EQ(listed(), QStringList({"Azul"}));
    EXPECT_EQ(enabled(), browsing);
    EXPECT_FALSE(w->Frame1->isVisible());
}

TEST_F(ColourTable, AddingStoresTheNameWithoutItsBlanksAndRefusesATwin)
{
    insert("color", {{"color", "NEGRO"}});
    insert("Palomas", {{"panilla", "05-1"}, {"pcolor", "NEGRO"}});
    open();
    EXPECT_EQ(enabled(), browsing);
    click(w->Command1);
    EXPECT_EQ(w->Text1->text(), "");
    type(" rojo ");
    click(w->Command6);
    EXPECT_EQ(stored(), QStringList({"NEGRO", "rojo"}));
    EXPECT_EQ(listed(), stored());

    // The card offers a colour by its name: a name stored already, in any letters and with
    // blanks around it, is refused naming it, and the entry stays open with what was typed.
    for (const auto& [twin, named] : {std::pair{"NEGRO", "NEGRO"}, {"negro", "NEGRO"}, {"NEGRO ", "NEGRO"},
                                      {"ROJO ", "rojo"}}) {
        click(w->Command1);
        type(twin);
        ui::testing::clearRecord();
        click(w->Command6);
        ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1) << twin;
        EXPECT_EQ(ui::testing::record().msgBoxes.front().text, QStringLiteral("Ya existe el Color ") + named);
        EXPECT_EQ(stored(), QStringList({"NEGRO", "rojo"}));
        EXPECT_TRUE(w->Frame1->isVisible());
        EXPECT_EQ(w->Text1->text(), twin);
        EXPECT_EQ(QApplication::focusWidget(), w->Text1);
        // Escape closes the refused entry, so the next pass starts a fresh one with Command1.
        QTest::keyClick(w->Text1, Qt::Key_Escape);
        runPosted();
    }

    // Enter in the box moves to Aceptar without saving; an empty entry saves nothing.
    click(w->Command1);
    type("Verde");
    QTest::keyClick(w->Text1, Qt::Key_Return);
    runPosted();
    EXPECT_EQ(QApplication::focusWidget(), w->Command6);
    EXPECT_EQ(stored().size(), 2);
    w->Text1->clear();
    click(w->Command6);
    EXPECT_EQ(stored().size(), 2);
    EXPECT_EQ(enabled(), browsing);
}

// While a colour is typed only Aceptar stands, and it shows no access key: Alt and the
// letter of a button locked for the entry press nothing and type nothing.
TEST_F(ColourTable, AnAccessKeyNoButtonShowsTypesNothing)
{
    insert("color", {{"color", "AZUL"}});
    open();
    click(w->Command1);
    type("VERDE");
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_N, Qt::Key_S, Qt::Key_X})
        testsupport::press(w, key, Qt::AltModifier);
    EXPECT_EQ(w->Text1->text(), "VERDE");
    EXPECT_TRUE(w->entryOpen());
    EXPECT_EQ(stored(), QStringList({"AZUL"}));
    click(w->Command6);
    EXPECT_EQ(stored(), QStringList({"AZUL", "VERDE"}));
}

TEST_F(ColourTable, ModifyingChangesTheColourNotThePigeons)
{
    insert("color", {{"color", "AZUL"}});
    insert("color", {{"color", "Azul"}});
    insert("color", {{"color", "Rojo"}});
    insert("Palomas", {{"panilla", "05-1"}, {"pcolor", "Azul"}});
    open();
    ASSERT_EQ(listed(), QStringList({"AZUL", "Azul", "Rojo"}));

    // The second entry, which differs from the first in letter case only, is the one renamed.
    w->ListView1->select(2);
    click(w->Command3);
    EXPECT_EQ(w->Text1->text(), "Azul");
    // While modifying, Salir stays enabled along with Aceptar, unlike a new entry, where only
    // Aceptar is enabled.
    EXPECT_EQ(enabled(), QStringList({"&Salir", "Aceptar"}));
    w->Text1->selectAll();
    type("Zafiro");
    click(w->Command6);
    EXPECT_EQ(stored(), QStringList({"AZUL", "Rojo", "Zafiro"}));
    // The entry at the same position is selected again, though the colour now sorts last.
    EXPECT_EQ(w->ListView1->selectedIndex(), 2);
    // The pigeon still carries the old name, so a rename does not cascade to Palomas.
    EXPECT_EQ(text("select pcolor from Palomas"), "Azul");

    // Clearing the box keeps the old colour.
    w->ListView1->select(1);
    click(w->Command3);
    w->Text1->clear();
    click(w->Command6);
    EXPECT_EQ(stored(), QStringList({"AZUL", "Rojo", "Zafiro"}));
    EXPECT_EQ(enabled(), browsing);

    // A rename to another colour's name, in any letters, is refused naming it; the colour's
    // own name in other letters is no rename.
    w->ListView1->select(2);
    click(w->Command3);
    w->Text1->selectAll();
    type("zafiro");
    ui::testing::clearRecord();
    click(w->Command6);
    ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1);
    EXPECT_EQ(ui::testing::record().msgBoxes.front().text, "Ya existe el Color Zafiro");
    EXPECT_EQ(stored(), QStringList({"AZUL", "Rojo", "Zafiro"}));
    w->Text1->selectAll();
    type("ROJO");
    click(w->Command6);
    // Renaming Rojo to ROJO is not taken as a twin, and the new letter case is stored.
    EXPECT_EQ(stored(), QStringList({"AZUL", "ROJO", "Zafiro"}));
}

TEST_F(ColourTable, AColourLongerThanTheBoxKeepsItsNameWhenLeftAsItWas)
{
    insert("color", {{"color", "AZUL PIZARRA"}});
    insert("Palomas", {{"panilla", "05-1"}, {"pcolor", "AZUL PIZARRA"}});
    open();
    click(w->Command3);
    // The box shows only the first ten characters. Accepting without editing stores the full
    // stored name, so the pigeon's colour still matches one row.
    EXPECT_EQ(w->Text1->text(), "AZUL PIZAR");
    click(w->Command6);
    EXPECT_EQ(stored(), QStringList{"AZUL PIZARRA"});
    EXPECT_EQ(text("select count(*) from color where color = (select pcolor from Palomas)"), "1");
}

TEST_F(ColourTable, DeletingAsksAndTheLastOneLeavesOnlyNewAndExit)
{
    insert("color", {{"color", "AZUL"}});
    insert("color", {{"color", "ROJO"}});
    insert("Palomas", {{"panilla", "05-1"}, {"pcolor", "ROJO"}});
    open();
    w->ListView1->select(2);
    // The answer is set before the click, because the question box is shown during the click.
    ui::testing::answerMsgBox(ui::MsgResult::No);
    click(w->Command2);
    ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1);
    const ui::MsgBoxCall& box = ui::testing::record().msgBoxes.front();
    EXPECT_EQ(box.text, "¿Deseas Borrar el Color?\nColor ROJO");
    EXPECT_EQ(box.title, "Pregunta");
    EXPECT_EQ(box.icon, ui::MsgIcon::None);
    EXPECT_EQ(box.buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(stored().size(), 2);

    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    click(w->Command2);
    EXPECT_EQ(stored(), QStringList({"AZUL"}));
    EXPECT_EQ(listed(), QStringList({"AZUL"}));
    // After the second row is deleted, the selection falls back to row 1. The pigeon's colour is
    // left as it was.
    EXPECT_EQ(w->ListView1->selectedIndex(), 1);
    EXPECT_EQ(text("select pcolor from Palomas"), "ROJO");

    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    click(w->Command2);
    EXPECT_EQ(stored(), QStringList());
    EXPECT_EQ(enabled(), QStringList({"&Nuevo", "&Salir"}));
}

TEST_F(ColourTable, AStoreThatFailsIsToldAndKeepsTheEntryOpen)
{
    // The trigger aborts every insert into color, so the new entry's store fails.
    db->exec("create trigger refuse before insert on color begin select raise(abort, 'refused'); end");
    open();
    click(w->Command1);
    type("Azul");
    click(w->Command6);
    ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1);
    EXPECT_TRUE(ui::testing::record().msgBoxes.front().text.startsWith("No se ha podido completar la operación"));
    EXPECT_EQ(stored(), QStringList());
    EXPECT_TRUE(w->Frame1->isVisible());
    EXPECT_EQ(w->Text1->text(), "Azul");
    EXPECT_FALSE(w->isUnloaded());
}

// A deletion that fails says why, and the list keeps showing what is stored.
TEST_F(ColourTable, ADeletionThatFailsIsToldAndTheColourStaysListed)
{
    insert("color", {{"color", "AZUL"}});
    insert("color", {{"color", "ROJO"}});
    open();
    // Held for reading and writing, the colour is not found; held for writing, it is found and
    // its deletion fails.
    for (const char* begin : {"begin exclusive", "begin immediate"}) {
        SCOPED_TRACE(begin);
        ui::testing::clearRecord();
        testsupport::clickItem(w->ListView1, 2);
        ui::testing::answerMsgBox(ui::MsgResult::Yes);
        {
            const registertest::OtherProgramHolds held(*db, begin);
            click(w->Command2);
        }
        const auto& boxes = ui::testing::record().msgBoxes;
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_EQ(boxes[1].text, QStringLiteral("No se ha podido borrar el Color: ")
                                     + QString::fromUtf8(registertest::OtherProgramHolds::kCause));
        EXPECT_EQ(boxes[1].icon, ui::MsgIcon::Exclamation);
        EXPECT_EQ(boxes[1].title, "Aviso");
        EXPECT_EQ(stored(), QStringList({"AZUL", "ROJO"}));
        EXPECT_EQ(listed(), QStringList({"AZUL", "ROJO"}));
        EXPECT_EQ(w->ListView1->selectedIndex(), 2);
        EXPECT_EQ(enabled(), browsing);
    }

    // Put right, the same click deletes it.
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    click(w->Command2);
    EXPECT_EQ(stored(), QStringList({"AZUL"}));
    EXPECT_EQ(listed(), QStringList({"AZUL"}));
}

TEST_F(ColourTable, EscapeInTheEntryBoxSavesNothing)
{
    insert("color", {{"color", "AZUL"}});
    open();
    click(w->Command1);
    // Escape closes an empty entry and a typed one alike, and the window stays loaded.
    QTest::keyClick(w->Text1, Qt::Key_Escape);
    runPosted();
    EXPECT_FALSE(w->Frame1->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->ListView1);
    EXPECT_EQ(enabled(), browsing);

    click(w->Command1);
    type("Verde");
    QTest::keyClick(w->Text1, Qt::Key_Escape);
    runPosted();
    EXPECT_FALSE(w->Frame1->isVisible());
    EXPECT_EQ(stored(), QStringList({"AZUL"}));
    EXPECT_EQ(enabled(), browsing);
    EXPECT_FALSE(w->isUnloaded());
}

TEST_F(ColourTable, FindsAColourByItsNameAsTyped)
{
    for (const char* colour : {"AZUL", "NEGRO", "ROJO"})
        insert("color", {{"color", colour}});
    open();
    // The handler has to be registered before the click that brings up BuscaA. It types into the
    // dialog's box and accepts. The search ignores letter case, so "negro" selects NEGRO, which is
    // row 2.
    const auto find = [this](const QString& typed) {
        whenUp("BuscaA", [typed](QWidget* dialog) {
            auto* b = static_cast<BuscaA*>(dialog);
            EXPECT_EQ(b->mode(), common::BuscaMode::Text);
            EXPECT_EQ(b->Text1->text(), "");
            QTest::keyClicks(b->Text1, typed);
            QTest::mouseClick(b->Command1, Qt::LeftButton);
        });
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        runPosted();
    };
    find("negro");
    EXPECT_EQ(w->ListView1->selectedIndex(), 2);
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w->ListView1);

    find("VERDE");
    // A failed search keeps the previous selection and reports it in an information box under the
    // application's title.
    EXPECT_EQ(w->ListView1->selectedIndex(), 2);
    ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1);
    const ui::MsgBoxCall& box = ui::testing::record().msgBoxes.front();
    EXPECT_EQ(box.text, "Color no Encontrado");
    EXPECT_EQ(box.icon, ui::MsgIcon::Information);
    EXPECT_EQ(box.title, ui::appTitle());
}

}  // namespace
