#include "races/Encestar.h"

#include "common/pigeons.h"
#include "platform/ui/openers.h"
#include "register/APalo1.h"

#include "races_fixture.h"
#include "register/window_helpers.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace registertest;

class BasketingWindow : public racestest::RacesTest {
protected:
    void SetUp() override
    {
        RacesTest::SetUp();
        insert("config", {{"licencia", "1234"}});
        pigeon("05-1234", "Disponible", {{"psexo", "Macho"}, {"pais", "ESP"}});
        pigeon("05-77", "Muerta", {{"psexo", "Hembra"}});
        pigeon("05-8", "Encestada");
        race("7", QDate(2026, 3, 1));
        common::vars().wclave = QString("7");
        // The picker registers itself by name in its own object file; a test program links
        // only what it uses, so it is named here to be linked.
        ui::registerWindowOpener(QStringLiteral("APalo1"), ui::formOpener<APalo1>());
    }
    Encestar* open()
    {
        auto* w = ui::load<Encestar>(nullptr);
        w->show();
        EXPECT_TRUE(ui::testing::waitActive(w));
        runPosted();
        return w;
    }
    static QString buttons(Encestar* w)
    {
        QString out;
        for (QPushButton* b : {w->Command1, w->Command2, w->Command3, w->Command5, w->Command4, w->Command6})
            out += b->isEnabled() ? '1' : '0';
        return out;
    }
};

TEST_F(BasketingWindow, TypedRingsAreNormalisedStoredAndRefusedTwice)
{
    Encestar* w = open();
    EXPECT_EQ(w->Label1->text(), "0 Palomas");
    EXPECT_EQ(buttons(w), "100010");

    click(w->Command1);
    EXPECT_EQ(buttons(w), "000001");
    EXPECT_EQ(focused(w), "Text1");
    QTest::keyClicks(w->Text1, "050001234");
    click(w->Command6);
    EXPECT_EQ(column(w->ListView1), QStringList({"05-1234"}));
    EXPECT_EQ(w->ListView1->subItem(1, 2), "Macho");
    EXPECT_EQ(w->ListView1->subItem(1, 1), "");  // no country of its own yet
    EXPECT_EQ(text("select socio from coldeta where anilla = '05-1234'"), "1234");
    EXPECT_EQ(text("select pestado from Palomas where panilla = '05-1234'"), "Encestada");
    EXPECT_EQ(w->Label1->text(), "1 Palomas");
    EXPECT_EQ(buttons(w), "111110");

    // The same ring again is refused and keeps the focus.
    click(w->Command1);
    QTest::keyClicks(w->Text1, "05/0001234");
    press(w, Qt::Key_Return);
    EXPECT_EQ(lastBox().text, "Anilla Existente,Cambiela");
    EXPECT_EQ(lastBox().title, "Tarvelin");
    EXPECT_EQ(focused(w), "Text1");
    EXPECT_EQ(w->Text1->text(), "05-1234");
    click(w->Command6);
    EXPECT_EQ(number("select count(*) from coldeta"), 1);
    // Escape abandons the refused ring without a second refusal.
    ui::testing::clearRecord();
    press(w, Qt::Key_Escape);
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty()) << boxTexts().join('\n').toStdString();
    EXPECT_FALSE(w->Frame1->isVisible());
    EXPECT_EQ(focused(w), "ListView1");
    EXPECT_EQ(number("select count(*) from coldeta"), 1);

    // A pigeon in any state can be typed; an empty box stores nothing.
    click(w->Command1);
    w->Text1->setText("05-77");
    click(w->Command6);
    EXPECT_EQ(text("select pestado from Palomas where panilla = '05-77'"), "Encestada");
    click(w->Command1);
    w->Text1->clear();
    click(w->Command6);
    EXPECT_EQ(w->Label1->text(), "2 Palomas");

    // Escape in an empty box ends the entry.
    click(w->Command1);
    w->Text1->clear();
    focus(w->Text1);
    press(w, Qt::Key_Escape);
    EXPECT_FALSE(w->Frame1->isVisible());
    EXPECT_EQ(buttons(w), "111110");
}

// Escape leaves an entry whatever was typed, and whether or not the race has lines yet: nothing
// is stored and the buttons come back as after a save. The country box shows what a line
// stores: basketing stores no country.
TEST_F(BasketingWindow, EscapeAbandonsATypedRingOnARaceWithoutLines)
{
    Encestar* w = open();
    click(w->Command1);
    QTest::keyClicks(w->Text1, "05-1234");
    press(w, Qt::Key_Escape);
    EXPECT_FALSE(w->Frame1->isVisible());
    EXPECT_EQ(buttons(w), "100010");
    EXPECT_EQ(focused(w), "ListView1");
    click(w->Command6);
    EXPECT_EQ(number("select count(*) from coldeta"), 0);
    EXPECT_EQ(text("select pestado from Palomas where panilla = '05-1234'"), "Disponible");

    click(w->Command1);
    EXPECT_EQ(w->Text2->text(), "");
    EXPECT_TRUE(w->Text2->isReadOnly());
    typeInto(w->Text1, "05-1234");
    click(w->Command6);
    EXPECT_EQ(text("select coalesce(pais, '') from coldeta where anilla = '05-1234'"), "");
    EXPECT_EQ(w->ListView1->subItem(1, 1), "");
}

TEST_F(BasketingWindow, ChangeDeleteAndFind)
{
    result("7", "05-1234");
    result("7", "05-8");
    Encestar* w = open();
    EXPECT_EQ(buttons(w), "111110");
    EXPECT_EQ(w->Label1->text(), "2 Palomas");

    // A changed ring that the race already lists is refused; another is stored.
    w->ListView1->select(1);
    click(w->Command3);
    EXPECT_EQ(w->Text1->text(), "05-1234");
    typeInto(w->Text1, "05-8");
    click(w->Command6);
    EXPECT_EQ(lastBox().text, "Anilla Existente,Cambiela");
    EXPECT_EQ(number("select count(*) from coldeta where anilla = '05-1234'"), 1);
    typeInto(w->Text1, "05-0077");
    click(w->Command6);
    EXPECT_EQ(column(w->ListView1), QStringList({"05-77", "05-8"}));
    EXPECT_EQ(text("select pestado from Palomas where panilla = '05-77'"), "Encestada");

    // A refused deletion keeps the line; a deletion leaves the pigeon basketed.
    db->exec("create trigger refuse before delete on coldeta begin select raise(abort, 'no'); end");
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    click(w->Command2);
    EXPECT_EQ(w->ListView1->count(), 2);
    EXPECT_TRUE(lastBox().text.startsWith("No se ha podido borrar la paloma"));
    db->exec("drop trigger refuse");
    w->ListView1->select(1);
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    click(w->Command2);
    EXPECT_EQ(ui::testing::record().msgBoxes.at(ui::testing::record().msgBoxes.size() - 1).title, "Pregunta");
    EXPECT_EQ(column(w->ListView1), QStringList({"05-8"}));
    EXPECT_EQ(w->Label1->text(), "1 Palomas");
    EXPECT_EQ(text("select pestado from Palomas where panilla = '05-77'"), "Encestada");
}

// An older loft's race may hold one ring on two lines ("05-8" and "05-8 ", trimmed by the start
// into two lines of one ring): Anular takes out of the basket the line chosen and Modificar
// changes the line chosen, never the first line of the ring.
TEST_F(BasketingWindow, EachCommandActsOnTheLineChosenOfARingListedTwice)
{
    struct Case {
        const char* what;
        int chosen;  // in the list's order: 05-1234, then the two lines of 05-8
        std::function<void(Encestar*)> act;
        std::vector<std::string> left;  // ring|socio of each stored line
    };
    const auto anular = [](Encestar* w) {
        ui::testing::answerMsgBox(ui::MsgResult::Yes);
        click(w->Command2);
    };
    const Case cases[] = {
        {"Anular the second", 3, anular, {"05-8|uno", "05-1234|tres"}},
        {"Anular the first", 2, anular, {"05-8|dos", "05-1234|tres"}},
        {"Modificar the second", 3,
         [](Encestar* w) {
             click(w->Command3);
             EXPECT_EQ(w->Text1->text(), "05-8");
             typeInto(w->Text1, "05-77");
             click(w->Command6);
         },
         {"05-8|uno", "05-77|1234", "05-1234|tres"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db->exec("delete from coldeta");
        result("7", "05-8", {{"socio", "uno"}});
        result("7", "05-8 ", {{"socio", "dos"}});
        result("7", "05-1234", {{"socio", "tres"}});
        common::trimStoredRings(*db);
        Encestar* w = open();
        ASSERT_EQ(column(w->ListView1), QStringList({"05-1234", "05-8", "05-8"}));
        w->ListView1->select(c.chosen);
        c.act(w);
        std::vector<std::string> left;
        QStringList listed;
        for (const auto& r : db->rows("select anilla, socio from coldeta order by rowid")) {
            left.push_back((r[0].toText() + u'|' + r[1].toText()).toStdString());
            listed << r[0].toText();
        }
        EXPECT_EQ(left, c.left);
        listed.sort();
        EXPECT_EQ(column(w->ListView1), listed);  // the list and the store agree
        w->unload();
        runPosted();
    }
}

// A ring typed is a pigeon of the register, in whatever state; one the register lacks is told by
// name and stored by no line, new or changed. A line stored with such a ring before keeps it when
// it is opened and accepted as it was.
TEST_F(BasketingWindow, ARingTheRegisterLacksIsToldAndNeverStored)
{
    result("7", "05-8");
    result("7", "99-1");
    Encestar* w = open();
    const QStringList lines = {"05-8", "99-1"};

    click(w->Command1);
    QTest::keyClicks(w->Text1, "26-9999");
    click(w->Command6);
    EXPECT_EQ(boxTexts(), QStringList({"La Anilla 26-9999 no está en el Registro"}));
    EXPECT_EQ(focused(w), "Text1");
    EXPECT_TRUE(w->entryOpen());
    EXPECT_EQ(column(w->ListView1), lines);
    // Mended with a dead pigeon's ring: stored, and the pigeon marked basketed.
    typeInto(w->Text1, "05-0077");
    click(w->Command6);
    EXPECT_EQ(column(w->ListView1), QStringList({"05-77", "05-8", "99-1"}));
    EXPECT_EQ(text("select pestado from Palomas where panilla = '05-77'"), "Encestada");

    // A change to a ring the register lacks: the line keeps its ring.
    ui::testing::clearRecord();
    w->ListView1->select(2);
    click(w->Command3);
    typeInto(w->Text1, "26-9999");
    click(w->Command6);
    EXPECT_EQ(boxTexts(), QStringList({"La Anilla 26-9999 no está en el Registro"}));
    EXPECT_EQ(number("select count(*) from coldeta where anilla = '05-8'"), 1);
    press(w, Qt::Key_Escape);

    // The line of a ring the register lacks, opened and accepted untouched.
    ui::testing::clearRecord();
    w->ListView1->select(3);
    click(w->Command3);
    click(w->Command6);
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_FALSE(w->entryOpen());
    EXPECT_EQ(column(w->ListView1), QStringList({"05-77", "05-8", "99-1"}));
}

// A line whose ring is longer than the box (an older loft's), opened and accepted untouched,
// keeps its ring whole.
TEST_F(BasketingWindow, ARingLongerThanTheBoxIsKeptWhenTheLineIsAcceptedAsItWas)
{
    result("7", "ESP-05-0008");
    Encestar* w = open();
    w->ListView1->select(1);
    click(w->Command3);
    EXPECT_EQ(w->Text1->text(), "ESP-05-000");
    click(w->Command6);
    EXPECT_FALSE(w->entryOpen());
    EXPECT_EQ(column(w->ListView1), QStringList({"ESP-05-0008"}));
    EXPECT_EQ(text("select anilla from coldeta"), "ESP-05-0008");
}

TEST_F(BasketingWindow, PickerOffersAvailablePigeonsAndFindSeeksARing)
{
    pigeon("05-20", "Disponible", {{"psexo", "Hembra"}});
    result("7", "05-8");
    Encestar* w = open();

    click(w->Command1);
    QStringList offered;
    whenUp("APalo1", [&](QWidget* picker) {
        auto* list = picker->findChild<ui::ListView*>("ListView1");
        offered = column(list);
        list->select(2);
        click(picker->findChild<QPushButton*>("Command1"));
    });
    press(w, Qt::Key_F1);
    runPosted();
    EXPECT_EQ(offered, QStringList({"05-1234", "05-20"}));
    EXPECT_EQ(w->Text1->text(), "05-20");
    EXPECT_FALSE(common::vars().wayuda);
    click(w->Command6);
    EXPECT_EQ(column(w->ListView1), QStringList({"05-20", "05-8"}));

    struct Case {
        const char* typed;
        int selected;
        const char* box;
    };
    const Case cases[] = {{"05-8", 2, ""}, {"05-0000020", 2, "Anilla no Encontrada"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui::testing::clearRecord();
        w->ListView1->select(2);
        whenUp("BuscaA", [&](QWidget* find) {
            auto* box = find->findChild<QLineEdit*>("Text1");
            box->setText(c.typed);
            click(find->findChild<QPushButton*>("Command1"));
        });
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        runPosted();
        EXPECT_EQ(w->ListView1->selectedIndex(), c.selected);
        EXPECT_EQ(boxTexts().join('|'), c.box);
        EXPECT_EQ(focused(w), "ListView1");
    }
}

}  // namespace
