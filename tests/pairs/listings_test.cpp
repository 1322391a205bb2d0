/*
 * Drives the two breeding listing windows with keys and clicks against a small register that each
 * test adds through the pairs fixture. SpouseWindow opens Lmachoh after putting the mode and the
 * sex into vars(). The tests check its captions, its spouse and children lists, the sex and
 * missing-ring boxes, the ring picker and printing. RankingWindow opens Lmmacho, which shows a
 * ranking as soon as it opens. Those tests check the ranking's order and shares, the children of
 * the selected parent, column widths on two screen sizes, and when the informe table receives the
 * ranking. Printed output is read back through print::recording and message boxes through the
 * testing record.
 */
#include "pairs/Lmachoh.h"
#include "pairs/Lmmacho.h"
#include "pairs_fixture.h"
#include "platform/print/printer.h"
#include "register/APalo1.h"
#include "platform/ui/openers.h"
#include "platform/sys/sys.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QGroupBox>

using namespace registertest;

namespace {

// 05-123 is a male, 04-77 a female and 03-5 has no sex. Three children come from 05-123 with
// 04-77, and one from 05-123 with 03-5.
class SpouseWindow : public pairstest::PairsTest {
protected:
    void SetUp() override
    {
        PairsTest::SetUp();
        add({.ring = "05-123", .sex = "Macho", .colour = "AZUL", .strain = "Janssen"});
        add({.ring = "04-77", .sex = "Hembra", .name = "Linda", .colour = "ROJO", .strain = "Sion"});
        add({.ring = "03-5", .sex = "Sin Sexo"});
        for (const char* r : {"06-1", "06-2", "06-3"})
            add({.ring = r, .father = "05-123", .mother = "04-77"});
        add({.ring = "06-4", .father = "05-123", .mother = "03-5"});
    }
    Lmachoh* open(const QString& mode, const QString& sex = {})
    {
        // The mode and the sex are set before load, so the window is built with them.
        vars().wform = mode;
        vars().wsexob = sex;
        auto* w = ui::load<Lmachoh>(nullptr);
        w->show();
        EXPECT_TRUE(ui::testing::waitActive(w));
        // Waits until the window is active and runs posted events, so any work queued at opening
        // is done before the checks.
        runPosted();
        return w;
    }
    static void enter(Lmachoh* w, const QString& ring)
    {
        typeInto(w->Text1, ring);
        press(w, Qt::Key_Return);
    }
};

TEST_F(SpouseWindow, AMaleWithHisFemalesAndTheirChildren)
{
    EXPECT_TRUE(ui::hasWindowOpener("Lmachoh"));
    Lmachoh* w = open("Macho con Hembras", "Macho");
    EXPECT_EQ(w->windowTitle(), "Listado Macho con Hembras");
    EXPECT_EQ(w->Label1->text(), "Anilla del Macho :");
    // The toolbar's mb4 stays off until something is listed.
    EXPECT_FALSE(w->Toolbar1->isEnabled("mb4"));
    enter(w, "05/0123");
    // The ring typed with a slash and leading zeros is shown in the stored form.
    EXPECT_EQ(w->Text1->text(), "05-123");
    EXPECT_EQ(w->Text2->text() + '/' + w->Text3->text(), "Janssen/AZUL");
    EXPECT_EQ(focused(w), "ListView1");
    // Every mother of his children is listed, sorted by ring, including the sexless 03-5. The
    // first spouse starts out selected, so its one child is shown.
    EXPECT_EQ(column(w->ListView1), (QStringList{"03-5", "04-77"}));
    EXPECT_EQ(column(w->ListView1, 1), (QStringList{"", "Linda"}));
    // The frame's title counts the spouses listed.
    EXPECT_EQ(w->Frame1->title(), "Hembras 2");
    EXPECT_EQ(column(w->ListView2), (QStringList{"06-4"}));
    EXPECT_TRUE(w->Toolbar1->isEnabled("mb4"));

    // Moving to 04-77 lists her three children.
    press(w, Qt::Key_Down);
    EXPECT_EQ(column(w->ListView2), (QStringList{"06-1", "06-2", "06-3"}));
    // A second Down at the last spouse leaves the selection where it was.
    press(w, Qt::Key_Down);
    EXPECT_EQ(w->ListView1->selectedIndex(), 2);
    EXPECT_EQ(column(w->ListView2).size(), 3);
    // Typing in the spouse list does nothing; Enter goes to the children.
    press(w, Qt::Key_A);
    EXPECT_EQ(w->ListView1->selectedIndex(), 2);
    press(w, Qt::Key_Return);
    EXPECT_EQ(focused(w), "ListView2");
    press(w, Qt::Key_Escape);  // back to the spouses, listed again from the first
    EXPECT_EQ(focused(w), "ListView1");
    EXPECT_EQ(column(w->ListView2), (QStringList{"06-4"}));

    // A ring without children as a father clears everything of the earlier ring.
    enter(w, "04-77");
    // Focus returns to the ring box, and 03-5 is typed there and left with Tab.
    focus(w->Text1);
    typeInto(w->Text1, "03-5");
    press(w, Qt::Key_Tab);
    EXPECT_EQ(w->ListView1->count() + w->ListView2->count(), 0);
    EXPECT_EQ(w->Frame1->title(), "Hembras 0");
    EXPECT_FALSE(w->Toolbar1->isEnabled("mb4"));
}

TEST_F(SpouseWindow, TheSpousesSexIsRefused)
{
    Lmachoh* w = open("Macho con Hembras", "Macho");
    enter(w, "05-123");
    // 04-77 is a hen, so in the male mode she must be refused.
    typeInto(w->Text1, "04-77");
    press(w, Qt::Key_Tab);
    EXPECT_EQ(lastBox().text, "Sexo incorrecto");
    EXPECT_EQ(lastBox().title, "Aviso");
    EXPECT_EQ(lastBox().icon, ui::MsgIcon::Information);
    // The refused ring is cleared and focus stays in the box.
    EXPECT_EQ(w->Text1->text(), "");
    EXPECT_EQ(focused(w), "Text1");
    EXPECT_EQ(w->ListView1->count() + w->ListView2->count(), 0);
    EXPECT_EQ(w->Frame1->title(), "Hembras 0");
    EXPECT_FALSE(w->Toolbar1->isEnabled("mb4"));
    // The strain shown for the earlier ring is still there after the refusal.
    EXPECT_EQ(w->Text2->text(), "Sion");
}

// A sex is read alike however it is written ("MACHO", as the clock sheet stores it): such a cock
// is listed with his hens and children, and refused where the ring must be a hen's.
TEST_F(SpouseWindow, ASexInCapitalsIsTheSameSex)
{
    // Sexes written in capitals and with blanks around them.
    add({.ring = "07-1", .sex = "MACHO"});
    add({.ring = "07-2", .sex = " hembra "});
    add({.ring = "08-1", .father = "07-1", .mother = "07-2"});
    add({.ring = "08-2", .father = "07-1", .mother = "07-2"});
    Lmachoh* w = open("Macho con Hembras", "Macho");
    enter(w, "07-1");
    EXPECT_EQ(column(w->ListView1), QStringList{"07-2"});
    EXPECT_EQ(column(w->ListView2), (QStringList{"08-1", "08-2"}));
    // The cock in capitals raises no box.
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty());
    focus(w->Text1);
    typeInto(w->Text1, "07-2");
    press(w, Qt::Key_Tab);
    EXPECT_EQ(lastBox().text, "Sexo incorrecto");
    // Unloaded before the window is opened again in the other mode.
    w->unload();

    w = open("Hembra con Machos", "Hembra");
    // In the female mode the cock is refused.
    enter(w, "07-1");
    EXPECT_EQ(lastBox().text, "Sexo incorrecto");
    EXPECT_EQ(w->ListView1->count(), 0);
    enter(w, "07-2");
    EXPECT_EQ(column(w->ListView1), QStringList{"07-1"});
    EXPECT_EQ(w->Frame1->title(), "Machos 1");
}

TEST_F(SpouseWindow, AFemaleWithHerMalesAndAnyOtherMode)
{
    Lmachoh* w = open("Hembra con Machos", "Hembra");
    EXPECT_EQ(w->Label1->text(), "Anilla de la Hembra :");
    // Before any ring is entered, the frame's caption has no count.
    EXPECT_EQ(w->Frame1->title(), "Machos");
    enter(w, "04-77");
    EXPECT_EQ(column(w->ListView1), (QStringList{"05-123"}));
    EXPECT_EQ(w->Frame1->title(), "Machos 1");
    w->unload();

    // Any other marker: the design's captions, the ring read as a mother, no sex check.
    w = open("Mejor Macho");
    EXPECT_EQ(w->windowTitle(), "Listados de Parejas");
    EXPECT_EQ(w->Label1->text(), "Anilla del Macho");
    enter(w, "04-77");
    EXPECT_EQ(column(w->ListView1), (QStringList{"05-123"}));
    EXPECT_EQ(w->Frame1->title(), "Hembras 1");
}

TEST_F(SpouseWindow, EmptyBoxAndEmptyRegister)
{
    Lmachoh* w = open("Macho con Hembras", "Macho");
    // Tab on an empty box.
    press(w, Qt::Key_Tab);
    EXPECT_EQ(lastBox().text, "Paloma Inexistente");
    EXPECT_EQ(focused(w), "Text1");
    // Blanks alone are an empty box too, not the children of an empty father.
    ui::testing::clearRecord();
    typeInto(w->Text1, "   ");
    press(w, Qt::Key_Tab);
    EXPECT_EQ(boxTexts(), QStringList{"Paloma Inexistente"});
    EXPECT_EQ(focused(w), "Text1");
    w->unload();

    // With an empty register, the first key already raises the box, and the key is not typed into
    // the ring box.
    db->exec("delete from Palomas");
    w = open("Macho con Hembras", "Macho");
    ui::testing::clearRecord();
    press(w, Qt::Key_5);
    EXPECT_EQ(boxTexts(), (QStringList{"No Hay Palomas "}));
    EXPECT_EQ(w->Text1->text(), "");
}

TEST_F(SpouseWindow, ThePickerListsTheModesSexIntoTheRingBox)
{
    Lmachoh* w = open("Macho con Hembras", "Macho");
    QStringList listed;
    // When the picker comes up, its list is saved and Command1 is clicked, which puts 05-123 into
    // the ring box.
    whenUp("APalo1", [&](QWidget* p) {
        auto* picker = dynamic_cast<APalo1*>(p);
        ASSERT_NE(picker, nullptr);
        listed = column(picker->ListView1);
        click(picker->Command1);
    });
    press(w, Qt::Key_F1);
    // Neither the sexless 03-5 nor the hen 04-77 is offered.
    EXPECT_EQ(listed, (QStringList{"05-123", "06-1", "06-2", "06-3", "06-4"}));  // the males
    EXPECT_EQ(w->Text1->text(), "05-123");
    // The picker leaves the window's mode untouched.
    EXPECT_EQ(vars().wform, "Macho con Hembras");
    EXPECT_EQ(w->ListView1->count(), 0);  // listed when the box is left
}

TEST_F(SpouseWindow, CtrlIPrintsFromTheFirstSpouse)
{
    Lmachoh* w = open("Macho con Hembras", "Macho");
    ui::testing::clearRecord();
    press(w, Qt::Key_I, Qt::ControlModifier);  // nothing listed yet
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty());
    enter(w, "05-123");
    press(w, Qt::Key_Down);
    // Yes is queued for the question box that printing raises.
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    press(w, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(lastBox().text, "Deseas Imprimir la Paloma ");
    const QStringList lines = print::recording()->lines();
    EXPECT_TRUE(lines.contains("     Informe del Macho :05-123 con todas las Hembras que ha criado "));
    // 03-5 is printed before 04-77 even though 04-77 is selected, because printing starts from the
    // first spouse.
    EXPECT_LT(lines.indexOf("     03-5      "), lines.indexOf("     04-77     "));
    // The selection is the same after printing as it was before.
    EXPECT_EQ(w->ListView1->selectedIndex(), 2);
    // Ctrl+S closes the window.
    press(w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ui::findForm("Lmachoh"), nullptr);
}

class RankingWindow : public pairstest::PairsTest {
protected:
    Lmmacho* open(const QString& mode)
    {
        // The mode is set before load, so the window builds its ranking for it.
        vars().wform = mode;
        auto* w = ui::load<Lmmacho>(nullptr);
        w->show();
        EXPECT_TRUE(ui::testing::waitActive(w));
        runPosted();
        return w;
    }
};

TEST_F(RankingWindow, FathersByShareWithTheSelectedOnesChildren)
{
    EXPECT_TRUE(ui::hasWindowOpener("Lmmacho"));
    // 20-1 fathers 22-1, 22-2 and 22-3, and 20-9 fathers 23-1. The mothers 20-2 and 20-3 are never
    // added as pigeons.
    add({.ring = "20-1", .sex = "Macho", .colour = "AZUL", .strain = "Janssen"});
    add({.ring = "20-9", .sex = "Macho", .colour = "ROJO"});
    add({.ring = "22-1", .state = "Encestada", .type = "Viajera", .father = "20-1", .mother = "20-2"});
    add({.ring = "22-2", .state = "Disponible", .type = "Reproductor", .father = "20-1", .mother = "20-3"});
    add({.ring = "22-3", .sex = "Hembra", .state = "Muerta", .type = "Pichon", .father = "20-1", .mother = "20-2"});
    add({.ring = "23-1", .father = "20-9", .mother = "20-2"});
    Lmmacho* w = open("Mejor Macho");
    // Frame2 is hidden in the fathers mode; the mothers mode shows it.
    EXPECT_FALSE(w->Frame2->isVisible());
    EXPECT_TRUE(w->Toolbar1->isEnabled("mb4"));
    // Sorted by share, highest first. The share column uses a decimal comma: 66,67 is two thirds
    // and 100,00 is all.
    EXPECT_EQ(column(w->ListView1, 1), (QStringList{"20-9", "20-1"}));
    EXPECT_EQ(column(w->ListView1, 5), (QStringList{"100,00", "66,67"}));
    EXPECT_EQ(w->ListView2->headerItem()->text(4), "Madre");
    // The top-ranked father is selected on opening, and his colour is shown.
    EXPECT_EQ(w->Text1->text() + '/' + w->Text2->text(), "20-9/ROJO");
    // Children are shown as country and ring.
    EXPECT_EQ(column(w->ListView2), (QStringList{"ESP 23-1"}));

    press(w, Qt::Key_Down);
    EXPECT_EQ(w->Text1->text() + '/' + w->Text2->text() + '/' + w->Text3->text(), "20-1/AZUL/Janssen");
    EXPECT_EQ(column(w->ListView2), (QStringList{"ESP 22-1", "ESP 22-2", "ESP 22-3"}));
    // 22-3, the hen, shows H.
    EXPECT_EQ(column(w->ListView2, 1), (QStringList{"M", "M", "H"}));
    EXPECT_EQ(column(w->ListView2, 4), (QStringList{"20-2", "20-3", "20-2"}));

    // Ctrl+Shift+I prints nothing; Ctrl+I prints the shown parent.
    press(w, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    // Nothing has been printed at this point.
    EXPECT_EQ(print::recording()->documents(), 0);
    press(w, Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(print::recording()->lines().contains("            Macho : 20-1      "));
}

TEST_F(RankingWindow, NoChildrenLeaveAnEmptyRankingForMothers)
{
    add({.ring = "20-1", .sex = "Macho"});
    Lmmacho* w = open("Mejor Hembra");
    // With no children, the mothers ranking is empty and mb4 is off.
    EXPECT_EQ(w->ListView1->count(), 0);
    EXPECT_FALSE(w->Toolbar1->isEnabled("mb4"));
    EXPECT_TRUE(w->Frame2->isVisible());
    EXPECT_EQ(w->ListView2->headerItem()->text(4), "Padre");
    press(w, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(print::recording()->documents(), 0);
    EXPECT_EQ(db->scalar("select count(*) from informe").toNumber(), 0);
}

// Rings of ten characters, a child's country and ring, the widest type and a full percentage
// show whole in both lists, on both screens; only the children's colour may give up room.
TEST_F(RankingWindow, BothListsShowTheirLongestValuesWhole)
{
    add({.ring = "10-8888888", .sex = "Macho"});
    add({.ring = "11-8888888", .type = "Reproductor", .father = "10-8888888", .mother = "10-7777777",
         .country = "MEX", .colour = "AZUL PIZARRA"});
    // Each screen size opens a fresh window; it is unloaded and posted events are run before the
    // next size.
    for (const QSize screen : {QSize(800, 600), QSize(1280, 1024)}) {
        sys::setScreenSize(screen);
        Lmmacho* w = open("Mejor Macho");
        ASSERT_EQ(column(w->ListView1, 1), QStringList({"10-8888888"}));
        ASSERT_EQ(column(w->ListView2), QStringList({"MEX 11-8888888"}));
        EXPECT_EQ(cutColumns(w->ListView1), QStringList()) << screen.width();
        // Only column 2, the children's colour, may be cut.
        EXPECT_EQ(cutColumns(w->ListView2, [](int c) { return c == 2; }), QStringList()) << screen.width();
        w->unload();
        runPosted();
    }
}

// informe gets the ranking when the window closes, or prints: until then the window's look-ups
// read the ranking it made at opening, not what informe held before.
TEST_F(RankingWindow, InformeGetsTheRankingWhenClosedOrPrinted)
{
    add({.ring = "20-1", .sex = "Macho", .colour = "AZUL"});
    add({.ring = "20-2", .sex = "Hembra", .colour = "GRIS"});
    add({.ring = "20-9", .sex = "Macho", .colour = "ROJO"});
    add({.ring = "22-1", .father = "20-1", .mother = "20-2"});
    add({.ring = "22-2", .state = "Muerta", .type = "Pichon", .father = "20-9", .mother = "20-2"});
    // Reads informe's rings in the order they were stored.
    const auto stored = [this] {
        QStringList rings;
        for (const auto& row : db->rows("select anilla from informe order by rowid"))
            rings << row[0].toText();
        return rings;
    };

    // Fills informe with a mothers ranking beforehand, so the test can tell whether the window
    // reads that or its own.
    pairs::calcinforme(*db, pairs::BreederMode::Mothers);
    Lmmacho* w = open("Mejor Macho");
    press(w, Qt::Key_Down);
    // The second father comes from the window's own fathers ranking, not from the mothers ranking
    // left in informe.
    EXPECT_EQ(w->Text1->text() + '/' + w->Text2->text(), "20-9/ROJO");
    press(w, Qt::Key_S, Qt::ControlModifier);
    // Closing with Ctrl+S has replaced informe with the fathers ranking.
    EXPECT_EQ(stored(), (QStringList{"20-1", "20-9"}));

    // informe is reset to the mothers ranking, and this time the window prints instead of closing.
    pairs::calcinforme(*db, pairs::BreederMode::Mothers);
    w = open("Mejor Macho");
    press(w, Qt::Key_Down);
    press(w, Qt::Key_I, Qt::ControlModifier);
    const QStringList lines = print::recording()->lines();
    EXPECT_TRUE(lines.contains("            Color : ROJO           ")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("            Macho : 20-9      "));
    EXPECT_EQ(stored(), (QStringList{"20-1", "20-9"}));
}

// Both breeding listings stand in the middle of the screen, also when the window that opens
// them (the listings window) stands in a corner.
template <class Window>
void expectCentredOverACornerOwner()
{
    QWidget owner;
    // The owner sits in the screen's top-left corner.
    owner.setGeometry(0, 0, 300, 200);
    owner.show();
    auto* w = ui::load<Window>(&owner);
    w->show();
    runPosted();
    const QPoint middle = w->screen()->availableGeometry().center();
    // The window's centre lies within 10 pixels (Manhattan) of the centre of the available screen
    // area.
    EXPECT_LE((w->geometry().center() - middle).manhattanLength(), 10) << w->objectName().toStdString();
    w->unload();
    runPosted();
}

TEST_F(RankingWindow, BothListingsOpenInTheMiddleOfTheScreen)
{
    // Each window gets a mode before it is loaded.
    vars().wform = QStringLiteral("Mejor Macho");
    expectCentredOverACornerOwner<Lmmacho>();
    vars().wform = QStringLiteral("Macho con Hembras");
    expectCentredOverACornerOwner<Lmachoh>();
}

}  // namespace
