// The register's operations driven through its window: the ring change panel, both deletions,
// the update pass, the observations panel and the printed card.

#include "platform/print/printer.h"
#include "platform/ui/maskedbox.h"
#include "register_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <memory>

using namespace registertest;
using namespace testsupport;

namespace {

class Operations : public RegisterWindowTest {
protected:
    // 24-1 a female with a pair and a child, 24-2 a male basketed once, 25-3 a squab.
    void loft()
    {
        add({.ring = "24-1", .sex = "Hembra", .name = "Lola"});
        add({.ring = "24-2", .name = "Rayo"});
        add({.ring = "25-3", .state = "Extraviada", .father = "24-2", .mother = "24-1"});
        flight("7", "24-2");
        insert("Parejas", {{"numero", "1"}, {"anillap", "24-2"}, {"anillam", "24-1"}});
    }

    QStringList allBoxes() const { return boxTexts(); }
};

// Cancelar leaves the change whatever was typed, at the first click.
TEST_F(Operations, RingChangeCancelledWithARingTakenSaysNothing)
{
    loft();
    Palomas1* w = openRegister();
    clickItem(w->ListView1, 1);
    click(w->Toolbar1, "p9");
    typeInto(w->Text2, "24-2");
    click(w->Command2);
    EXPECT_TRUE(allBoxes().isEmpty()) << allBoxes().join('|').toStdString();
    EXPECT_FALSE(w->Frame2->isVisible());
    EXPECT_EQ(count("panilla = '24-1'"), 1);
    EXPECT_EQ(enabledButtons(w->Toolbar1).size(), w->Toolbar1->keys().size());
}

// A click on another pigeon while the new ring is typed leaves the change on the pigeon it was
// opened for: the female's children and pair follow her, the male shown nowhere changes.
TEST_F(Operations, RingChangeFollowsThePigeonItWasOpenedFor)
{
    loft();
    Palomas1* w = openRegister();
    clickItem(w->ListView1, 1);
    click(w->Toolbar1, "p9");
    typeInto(w->Text2, "26-500");
    clickItem(w->ListView1, 2);
    EXPECT_EQ(w->ListView1->selectedIndex(), 1);
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    click(w->Command1);
    EXPECT_EQ(count("panilla = '26-500'"), 1);
    EXPECT_EQ(count("panilla = '24-2'"), 1);
    EXPECT_EQ(stored("25-3", "pmadre").toText(), "26-500");
    EXPECT_EQ(stored("25-3", "ppadre").toText(), "24-2");
    EXPECT_EQ(db->scalar("select anillap || '+' || anillam from Parejas").toText(), "24-2+26-500");
}

TEST_F(Operations, RingChangeCarriesTheNewRingEverywhere)
{
    loft();
    Palomas1* w = openRegister();
    clickItem(w->ListView1, 1);
    click(w->Toolbar1, "p9");
    ASSERT_TRUE(w->Frame2->isVisible());
    EXPECT_EQ(w->Text1->text(), "24-1");
    EXPECT_EQ(QApplication::focusWidget(), w->Text2);
    EXPECT_EQ(enabledButtons(w->Toolbar1), QStringList({"p10"}));

    // A ring that a pigeon has is refused when the box is left; an empty one at Aceptar.
    typeInto(w->Text2, "24-2");
    tab();
    EXPECT_EQ(allBoxes(), QStringList({"Anilla Existente"}));
    EXPECT_EQ(lastBox().title, "Aviso");
    EXPECT_EQ(w->Text2->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), w->Text2);
    click(w->Command1);
    EXPECT_EQ(lastBox().text, "Anilla Incorrecta");
    EXPECT_EQ(lastBox().title, "aviso");
    // A ring without its two-digit year cannot be stored either.
    typeInto(w->Text2, "X5-12");
    click(w->Command1);
    EXPECT_EQ(lastBox().text, "Anilla Incorrecta");
    ui::testing::clearRecord();

    typeInto(w->Text2, "26-00123");
    tab();
    EXPECT_EQ(w->Text2->text(), "26-123");
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    click(w->Command1);
    EXPECT_EQ(allBoxes(), QStringList({"¿Deseas Cambiar la Anilla?"}));
    EXPECT_EQ(lastBox().buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(lastBox().title, "Aviso");

    EXPECT_EQ(count("panilla = '26-123'"), 1);
    EXPECT_EQ(count("pmadre = '26-123'"), 1);
    EXPECT_EQ(text("select anillam from Parejas"), "26-123");
    EXPECT_EQ(stored("26-123", "paño").toText(), "2024");  // the year stays until the pass
    EXPECT_FALSE(w->Frame2->isVisible());
    EXPECT_EQ(enabledButtons(w->Toolbar1), kAllButtons);
    // The list is refilled and the old position selected again: now another pigeon.
    EXPECT_EQ(column(w->ListView1), QStringList({"24-2", "26-123", "25-3"}));
    EXPECT_EQ(w->selectedIndex(), 1);
    EXPECT_EQ(w->Text3->text(), "24-2");
}

TEST_F(Operations, RingChangeOfAMaleInCapitalsAndAnswerNo)
{
    add({.ring = "24-5", .sex = "MACHO"});
    add({.ring = "25-6", .father = "24-5"});
    Palomas1* w = openRegister();
    press(w, Qt::Key_8, Qt::ControlModifier);
    typeInto(w->Text2, "24-50");
    ui::testing::answerMsgBox(ui::MsgResult::No);
    click(w->Command1);
    EXPECT_EQ(count("panilla = '24-5'"), 1);
    EXPECT_FALSE(w->Frame2->isVisible());
    EXPECT_EQ(enabledButtons(w->Toolbar1), kAllButtons);

    press(w, Qt::Key_8, Qt::ControlModifier);
    typeInto(w->Text2, "24-50");
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    click(w->Command1);
    EXPECT_EQ(count("ppadre = '24-50'"), 1);
}

TEST_F(Operations, ARingChangeThatFailsChangesNothingAndSaysSo)
{
    loft();
    db->exec("create trigger refuse before update of panilla on Palomas begin select raise(abort, 'x'); end");
    Palomas1* w = openRegister();
    clickItem(w->ListView1, 1);
    click(w->Toolbar1, "p9");
    typeInto(w->Text2, "26-1");
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    click(w->Command1);
    EXPECT_TRUE(lastBox().text.startsWith("No se ha podido cambiar la Anilla, no se ha cambiado nada"));
    EXPECT_EQ(count("pmadre = '24-1'"), 1);
    EXPECT_EQ(text("select anillam from Parejas"), "24-1");
    EXPECT_FALSE(w->Frame2->isVisible());
    EXPECT_EQ(enabledButtons(w->Toolbar1), kAllButtons);
}

// A pigeon's children and pair name it in the role of its sex: a sex they would read in the
// other role is refused at Aceptar, saying why, the card kept as typed. A ring typed over on
// the card is carried to them, and to its race lines, as a ring change carries it.
TEST_F(Operations, ACardKeepsWhatNamesThePigeonOnItsRingAndSex)
{
    loft();
    db->exec("update Palomas set pfechanac = '2024-01-01'");
    Palomas1* w = openRegister();
    clickItem(w->ListView1, 2);  // 24-2, the father of 25-3 and the male of pair 1
    press(w, Qt::Key_4, Qt::ControlModifier);
    typeInto(w->Combo3, QStringLiteral("Hembra"));
    ui::testing::clearRecord();
    click(w->Command3);
    EXPECT_EQ(allBoxes(), QStringList({"No se puede cambiar el Sexo de la Paloma 24-2 a Hembra: es el Padre de 1 "
                                       "Paloma y el Macho de 1 Pareja. Cambie antes el Padre o la Madre de esas "
                                       "Palomas y las Parejas, o deje el Sexo como estaba."}));
    EXPECT_EQ(lastBox().title, "Aviso");
    EXPECT_EQ(stored("24-2", "psexo").toText(), "Macho");
    EXPECT_EQ(w->Frame7->title(), "Modificar La Anilla");
    EXPECT_EQ(w->Combo3->currentText(), "Hembra");

    typeInto(w->Combo3, QStringLiteral("Macho"));
    typeInto(w->Text3, QStringLiteral("24-20"));
    ui::testing::clearRecord();
    click(w->Command3);
    EXPECT_TRUE(allBoxes().isEmpty()) << allBoxes().join('|').toStdString();
    EXPECT_EQ(count("panilla = '24-2'"), 0);
    EXPECT_EQ(stored("25-3", "ppadre").toText(), "24-20");
    EXPECT_EQ(text("select anillap from Parejas"), "24-20");
    EXPECT_EQ(text("select anilla from coldeta"), "24-20");
}

TEST_F(Operations, TheKeyRefusesAPigeonThatRacedAndTheButtonAsks)
{
    loft();
    Palomas1* w = openRegister();
    clickItem(w->ListView1, 2);  // 24-2, only basketed
    const QString count19 = w->Label19->text();
    press(w, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(allBoxes(), QStringList({"Esta Paloma ha participado en Concursos"}));
    EXPECT_EQ(lastBox().icon, ui::MsgIcon::Information);
    EXPECT_EQ(lastBox().title, "Aviso");
    EXPECT_EQ(count("panilla = '24-2'"), 1);
    EXPECT_EQ(w->selectedIndex(), 2);
    EXPECT_EQ(w->Label19->text(), count19);
    EXPECT_EQ(enabledButtons(w->Toolbar1), kAllButtons);
    ui::testing::clearRecord();

    ui::testing::answerMsgBox(ui::MsgResult::No);
    click(w->Toolbar1, "p3");
    EXPECT_EQ(allBoxes(), QStringList({"¿Esta Paloma ha Participado en concurso,?Desea Borrarla¿\nAnilla 24-2"}));
    EXPECT_EQ(lastBox().buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(lastBox().title, "Atención");
    EXPECT_EQ(count("panilla = '24-2'"), 1);
    EXPECT_EQ(w->Label19->text(), "3 Palomas");

    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    click(w->Toolbar1, "p3");
    EXPECT_EQ(count("panilla = '24-2'"), 0);
    // Only its own row goes.
    EXPECT_EQ(countRows("select count(*) from coldeta where anilla = '24-2'"), 1);
    EXPECT_EQ(text("select anillap from Parejas"), "24-2");
    EXPECT_EQ(count("ppadre = '24-2'"), 1);
    EXPECT_EQ(column(w->ListView1), QStringList({"24-1", "25-3"}));
    EXPECT_EQ(w->Label19->text(), "2 Palomas");
    EXPECT_EQ(w->selectedIndex(), 2);
    EXPECT_EQ(w->Text3->text(), "25-3");
    EXPECT_EQ(common::vars().wclave.toText(), "25-3");
    EXPECT_EQ(enabledButtons(w->Toolbar1), kAllButtons);
}

TEST_F(Operations, DeletingTheLastPigeonEmptiesTheCard)
{
    struct Case {
        bool byKey;
        QStringList enabled;
    };
    for (const Case& c : {Case{true, {"p2", "p10", "p11", "p12"}}, Case{false, {"p2", "p10", "p11"}}}) {
        add({.ring = "24-1", .name = "Lola"});
        Palomas1* w = openRegister();
        ui::testing::answerMsgBox(ui::MsgResult::Yes);
        if (c.byKey)
            press(w, Qt::Key_3, Qt::ControlModifier);
        else
            click(w->Toolbar1, "p3");
        EXPECT_EQ(lastBox().text, "¿Desea Borrar la Paloma?\nAnilla 24-1");
        EXPECT_EQ(count(), 0);
        EXPECT_EQ(w->ListView1->count(), 0);
        EXPECT_EQ(w->Text3->text(), "");
        EXPECT_EQ(w->Text4->text(), "");
        EXPECT_EQ(w->alta->text(), "__/__/____");
        EXPECT_EQ(common::vars().wclave.toText(), "");
        EXPECT_EQ(w->Label19->text(), "0 Palomas");
        EXPECT_EQ(enabledButtons(w->Toolbar1), c.enabled) << c.byKey;
        w->unload();
        runPosted();
    }
}

TEST_F(Operations, DeletingTheLastPigeonOfAFilteredListBehavesAsAnEmptyList)
{
    add({.ring = "24-1", .state = "Muerta"});
    add({.ring = "24-2"});
    Palomas1* w = openRegister();
    choose(w->Filtro, "Muerta");
    ASSERT_EQ(column(w->ListView1), QStringList({"24-1"}));
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    press(w, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(w->ListView1->count(), 0);
    EXPECT_EQ(w->Text3->text(), "");
    EXPECT_EQ(common::vars().wclave.toText(), "");
    EXPECT_EQ(enabledButtons(w->Toolbar1), QStringList({"p2", "p10", "p11", "p12"}));
    EXPECT_EQ(w->Filtro->currentText(), "Muerta");
}

TEST_F(Operations, UpdatePassRefillsTheListByItsFilter)
{
    add({.ring = "24-1"});
    add({.ring = "24-2"});
    db->exec("update palomas set pbaja = ''");
    result("3", "24-2", {{"comprobacion", ""}});  // basketed, not clocked: lost
    Palomas1* w = openRegister();
    choose(w->Filtro, "Disponible");
    ASSERT_EQ(w->ListView1->count(), 2);
    press(w, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(stored("24-2", "pestado").toText(), "Extraviada");
    EXPECT_EQ(stored("24-2", "pbaja").toText(), "15/06/2026");
    EXPECT_EQ(stored("24-1", "pfechanac").toDate(), QDate(2024, 1, 1));
    EXPECT_EQ(column(w->ListView1), QStringList({"24-1"}));
    EXPECT_FALSE(w->ProgressBar1->isVisible());
    EXPECT_EQ(w->ProgressBar1->maximum(), 2);
    EXPECT_EQ(w->ProgressBar1->value(), 2);
    EXPECT_TRUE(allBoxes().isEmpty());

    // The button does the same on an empty register.
    db->exec("delete from palomas");
    click(w->Toolbar1, "p10");
    EXPECT_EQ(w->ListView1->count(), 0);
    EXPECT_FALSE(w->ProgressBar1->isVisible());
}

// The pass holds the event loop until the list is refilled: its bar is drawn at the click,
// before the pass's first read (here refused, as the file is held by another program).
TEST_F(Operations, TheUpdatePassShowsItsBarBeforeItReads)
{
    add({.ring = "24-1"});
    Palomas1* w = openRegister();
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } paints;
    w->ProgressBar1->installEventFilter(&paints);
    int paintsAtTheRead = -1;
    ui::testing::onMsgBox([&](const ui::MsgBoxCall&) {
        paintsAtTheRead = paints.count;
        return ui::MsgResult::Ok;
    });
    {
        const OtherProgramHolds held(*db);
        click(w->Toolbar1, "p10");
    }
    EXPECT_EQ(allBoxes(), QStringList({QStringLiteral("No se ha podido actualizar, no se ha cambiado ninguna Paloma: ")
                                       + QString::fromUtf8(OtherProgramHolds::kCause)}));
    EXPECT_GE(paintsAtTheRead, 1);
    EXPECT_FALSE(w->ProgressBar1->isVisible());
    EXPECT_TRUE(stored("24-1", "pfechanac").isNull());
    w->ProgressBar1->removeEventFilter(&paints);
}

TEST_F(Operations, ObservationsAreReadAndStoredOnTheirOwn)
{
    add({.ring = "24-1"});
    add({.ring = "24-2"});
    db->exec("update palomas set pobserv = 'vieja' where panilla = '24-1'");
    Palomas1* w = openRegister();
    click(w->Toolbar1, "p12");
    ASSERT_TRUE(w->Frame9->isVisible());
    EXPECT_EQ(w->Text14->toPlainText(), "vieja");
    EXPECT_EQ(common::vars().wclave.toText(), "24-1");

    // What is typed stays the user's: a click on another pigeon and a click back into the box
    // neither read the stored text again nor move the panel to the other pigeon.
    w->Text14->setPlainText("  buena paloma  ");
    clickItem(w->ListView1, 2);
    focus(w->Command8);
    focus(w->Text14);
    EXPECT_EQ(w->Text14->toPlainText(), "  buena paloma  ");
    EXPECT_EQ(w->ListView1->selectedIndex(), 1);
    click(w->Command7);
    EXPECT_EQ(stored("24-1", "pobserv").toText(), "buena paloma");
    EXPECT_TRUE(stored("24-2", "pobserv").isNull());
    EXPECT_EQ(w->Text6->toPlainText(), "vieja");  // the card shows the old text until shown anew
    EXPECT_FALSE(w->Frame9->isVisible());
    EXPECT_EQ(w->Text14->toPlainText(), "");
    EXPECT_EQ(enabledButtons(w->Toolbar1), kAllButtons);

    click(w->Toolbar1, "p12");
    w->Text14->setPlainText("otra");
    click(w->Command8);
    EXPECT_EQ(stored("24-1", "pobserv").toText(), "buena paloma");
    EXPECT_EQ(enabledButtons(w->Toolbar1), kAllButtons);
}

// A store that fails says why; the panel stays open with what was typed, and stores it once
// the cause is put right.
TEST_F(Operations, ObservationsThatCannotBeStoredStayOnScreenAndSayWhy)
{
    add({.ring = "24-1"});
    add({.ring = "24-2"});
    db->exec("update palomas set pobserv = 'vieja'");
    Palomas1* w = openRegister();
    const QStringList panelOpen = {"p12"};
    const struct {
        const char* why;
        std::function<std::unique_ptr<OtherProgramHolds>()> refuse;
        QString message;
    } cases[] = {
        {"held by another program", [this] { return std::make_unique<OtherProgramHolds>(*db); },
         QStringLiteral("No se han podido grabar las Observaciones: ") + QString::fromUtf8(OtherProgramHolds::kCause)},
        {"written by another program",
         [this] { return std::make_unique<OtherProgramHolds>(*db, "begin immediate"); },
         QStringLiteral("No se han podido grabar las Observaciones: ") + QString::fromUtf8(OtherProgramHolds::kCause)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ui::testing::clearRecord();
        clickItem(w->ListView1, 2);
        click(w->Toolbar1, "p12");
        QTest::keyClicks(w->Text14, "buena ");
        {
            const auto held = c.refuse();
            click(w->Command7);
        }
        EXPECT_EQ(allBoxes(), QStringList({c.message}));
        EXPECT_TRUE(w->Frame9->isVisible());
        EXPECT_EQ(w->Text14->toPlainText(), "buena vieja");
        // Back into the box to put it right: what was typed stays, not the stored text.
        ASSERT_NE(QApplication::focusWidget(), w->Text14);
        QTest::mouseClick(w->Text14->viewport(), Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), w->Text14);
        EXPECT_EQ(w->Text14->toPlainText(), "buena vieja");
        EXPECT_EQ(enabledButtons(w->Toolbar1), panelOpen);
        EXPECT_EQ(text("select pobserv from palomas where panilla = '24-1'"), "vieja");
        click(w->Command8);
    }

    // Put right, Grabar stores what is on screen.
    ui::testing::clearRecord();
    clickItem(w->ListView1, 1);
    click(w->Toolbar1, "p12");
    QTest::keyClicks(w->Text14, "buena ");
    {
        const OtherProgramHolds held(*db);
        click(w->Command7);
    }
    click(w->Command7);
    EXPECT_EQ(allBoxes().size(), 1);
    EXPECT_EQ(stored("24-1", "pobserv").toText(), "buena vieja");
    EXPECT_FALSE(w->Frame9->isVisible());
    EXPECT_EQ(enabledButtons(w->Toolbar1), kAllButtons);
}

TEST_F(Operations, PrintsTheCardShownAndSaysWhenItCannot)
{
    db->exec("insert into config (socio, salto) values ('Juan Pérez', '66')");
    loft();
    Palomas1* w = openRegister();
    clickItem(w->ListView1, 2);
    press(w, Qt::Key_1, Qt::ControlModifier);
    const QStringList lines = print::recording()->lines();
    ASSERT_GT(lines.size(), 24);
    EXPECT_EQ(lines[0].trimmed(), "Palomar de : Juan Pérez");
    EXPECT_EQ(lines[11], "     ESP  24-2      ");
    EXPECT_EQ(lines[12].left(29), "     Nombre : Rayo           ");
    EXPECT_TRUE(lines.contains("     Total de Km :  0 "));
    EXPECT_EQ(QApplication::focusWidget(), w->ListView1);
    EXPECT_TRUE(allBoxes().isEmpty());

    print::recording()->setFailing(true);
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    click(w->Toolbar1, "p1");
    EXPECT_EQ(allBoxes(), QStringList({"Deseas Imprimir las Palomas ", "No se ha podido imprimir la Ficha de la Paloma"}));
}

}  // namespace
