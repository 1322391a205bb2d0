#include "common/pigeons.h"
#include "pairs/Parejas.h"
#include "pairs_fixture.h"
#include "platform/print/printer.h"
#include "register/APalo1.h"
#include "platform/ui/openers.h"
#include "support/found.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QGroupBox>
#include <QLabel>

using namespace registertest;

namespace {

class ParejasTest : public pairstest::PairsTest {
protected:
    void SetUp() override
    {
        PairsTest::SetUp();
        add({.ring = "05-1", .sex = "Macho", .type = "Reproductor", .country = "BEL", .name = "Rayo", .colour = "AZUL", .strain = "Janssen"});
        add({.ring = "05-2", .sex = "Hembra", .country = "ESP", .name = "Luna"});
        add({.ring = "05-3", .sex = "Macho"});
        add({.ring = "05-4", .sex = "Hembra"});
    }
    Parejas* open()
    {
        auto* w = ui::load<Parejas>(nullptr);
        w->show();
        EXPECT_TRUE(ui::testing::waitActive(w));
        runPosted();
        return w;
    }
    static QStringList legend(Parejas* w)
    {
        QStringList out;
        for (QLabel* l : w->legend)
            if (l->isEnabled())
                out << l->text().left(1);
        return out;
    }
    static QStringList counters(Parejas* w)
    {
        QStringList out;
        for (QLineEdit* b : w->counters)
            out << b->text();
        return out;
    }
    static QString shown(Parejas* w)
    {
        return w->Text19->text() + '|' + w->Text1->text() + ' ' + w->Text2->text() + '|' + w->Text7->text() + ' '
               + w->Text8->text();
    }
    static void ctrl(Parejas* w, Qt::Key digit) { press(w, digit, Qt::ControlModifier); }
};

TEST_F(ParejasTest, OpensByItsNameOnAnEmptyTable)
{
    EXPECT_TRUE(ui::hasWindowOpener("Parejas"));
    Parejas* w = open();
    EXPECT_EQ(w->windowTitle(), "Parejas");
    EXPECT_EQ(w->ListView1->count(), 0);
    EXPECT_EQ(enabledButtons(w->Toolbar1), (QStringList{"p1", "p6"}));
    EXPECT_EQ(legend(w), (QStringList{"1", "6"}));  // the legend follows the buttons
    EXPECT_EQ(counters(w), (QStringList{"0", "0", "0", "0", "0"}));
    // Commands that need a pair do nothing.
    for (Qt::Key k : {Qt::Key_2, Qt::Key_3, Qt::Key_7})
        ctrl(w, k);
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty());
    ctrl(w, Qt::Key_4);
    EXPECT_FALSE(w->Frame4->isVisible());
    EXPECT_TRUE(enabledButtons(w->Toolbar1).isEmpty());
}

TEST_F(ParejasTest, NewPairsByTypingGoOnWithTheNextNumber)
{
    Parejas* w = open();
    click(w->Toolbar1, "p1");
    EXPECT_EQ(focused(w), "Text19");
    EXPECT_EQ(w->Text19->text(), "1");
    QTest::keyClicks(w->Text19, "05");
    press(w, Qt::Key_Return);
    EXPECT_EQ(focused(w), "Text2");
    QTest::keyClicks(w->Text2, "05/0001");
    press(w, Qt::Key_Return);
    EXPECT_EQ(w->Text2->text(), "05-1");
    EXPECT_EQ(w->Text1->text(), "BEL");
    EXPECT_EQ(w->Text3->text(), "Rayo");
    EXPECT_EQ(focused(w), "Text8");
    QTest::keyClicks(w->Text8, "05-0002");
    press(w, Qt::Key_Return);
    EXPECT_EQ(focused(w), "Command1");
    click(w->Command1);

    ASSERT_EQ(pairs::pairCount(*db), 1);
    const auto stored = pairs::listPairs(*db, pairs::PairOrder::Numeric).first();
    EXPECT_EQ(stored.numero + stored.inicialp + stored.anillap + stored.inicialm + stored.anillam, "5BEL05-1ESP05-2");
    // The entry goes on with the next pair, the toolbar still locked.
    EXPECT_TRUE(w->Frame5->isVisible());
    EXPECT_EQ(focused(w), "Text19");
    EXPECT_EQ(w->Text19->text(), "2");
    EXPECT_EQ(w->Text2->text() + w->Text8->text(), "");
    EXPECT_TRUE(enabledButtons(w->Toolbar1).isEmpty());

    // A ring the register lacks is told and stays in its box to be mended; with a ring box
    // empty nothing is stored either.
    typeInto(w->Text2, "05-3");
    typeInto(w->Text8, "99-9");
    focus(w->Command1);
    EXPECT_EQ(boxTexts(), QStringList{"La Anilla 99-9 no está en el Registro"});
    EXPECT_EQ(w->Text8->text(), "99-9");
    EXPECT_EQ(focused(w), "Text8");
    typeInto(w->Text8, "");
    click(w->Command1);
    EXPECT_EQ(lastBox().text, "Faltan Datos");
    EXPECT_EQ(focused(w), "Text8");
    EXPECT_EQ(pairs::pairCount(*db), 1);
    EXPECT_EQ(w->Text19->text(), "2");

    click(w->Command2);
    EXPECT_FALSE(w->Frame5->isVisible());
    EXPECT_FALSE(w->Text19->isEnabled());
    EXPECT_EQ(shown(w), "5|BEL 05-1|ESP 05-2");
}

TEST_F(ParejasTest, ThePickerOffersOnlyFemalesForTheFemaleRing)
{
    Parejas* w = open();
    click(w->Toolbar1, "p1");
    focus(w->Text8);
    QStringList listed;
    whenUp("APalo1", [&](QWidget* p) {
        auto* picker = dynamic_cast<APalo1*>(p);
        ASSERT_NE(picker, nullptr);
        listed = column(picker->ListView1);
        picker->ListView1->select(2);
        click(picker->Command1);
    });
    press(w, Qt::Key_F1);
    EXPECT_EQ(listed, (QStringList{"05-2", "05-4"}));
    EXPECT_EQ(w->Text8->text(), "05-4");
    EXPECT_EQ(vars().wform + '/' + vars().wcontrol + '/' + vars().wsexob, "Parejas/Text8/Hembra");
}

// A parent's box takes a pigeon of the register of its sex. Any other is told by its ring and
// why, however Aceptar is reached (its access key with the focus still in the box), and the user
// may go on to mend it without the message again; a pair stored before with a parent the
// register now holds otherwise is still changed in its other ring.
TEST_F(ParejasTest, AParentOfTheWrongSexIsRefusedNamingItsRingAndWhy)
{
    add({.ring = "05-5", .sex = "Sin Sexo"});
    add({.ring = "05-6", .sex = "Hembra"});
    Parejas* w = open();
    const struct {
        const char* box;
        const char* ring;
        const char* message;
    } cases[] = {
        {"Text8", "05-3", "La Anilla 05-3 está en el Registro como Macho, y aquí va una Hembra"},
        {"Text2", "05-2", "La Anilla 05-2 está en el Registro como Hembra, y aquí va un Macho"},
        {"Text8", "05-5", "La Anilla 05-5 está en el Registro como Sin Sexo, y aquí va una Hembra"},
        {"Text2", "05-5", "La Anilla 05-5 está en el Registro como Sin Sexo, y aquí va un Macho"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ring);
        click(w->Toolbar1, "p1");
        typeInto(w->Text2, "05-1");
        typeInto(w->Text8, "05-2");
        auto* box = control<QLineEdit>(w, c.box);
        typeInto(box, c.ring);
        ui::testing::clearRecord();
        press(w, Qt::Key_A, Qt::AltModifier);
        QTest::qWait(150);  // the access key clicks Aceptar after a moment
        runPosted();
        EXPECT_EQ(boxTexts(), QStringList{c.message});
        EXPECT_EQ(focused(w), c.box);
        EXPECT_EQ(box->text(), c.ring);
        EXPECT_EQ(pairs::pairCount(*db), 0);
        // Told once: the user moves on to another box, then mends this one.
        tab();
        EXPECT_EQ(boxTexts(), QStringList{c.message});
        typeInto(box, QString::fromLatin1(c.box) == "Text2" ? "05-3" : "05-4");
        click(w->Command1);
        EXPECT_EQ(boxTexts(), QStringList{c.message});
        EXPECT_EQ(pairs::pairCount(*db), 1);
        click(w->Command2);
        db->exec("delete from Parejas");
    }

    pair("1", "05-2", "05-4");  // stored when 05-2 was held a male
    w->unload();
    w = open();
    ctrl(w, Qt::Key_3);
    typeInto(w->Text8, "05-6");
    ui::testing::clearRecord();
    click(w->Command1);
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty()) << boxTexts().join('\n').toStdString();
    EXPECT_EQ(pairs::listPairs(*db, pairs::PairOrder::Numeric).first().anillam, "05-6");
}

// A ring of the register is found as every window finds it: an older loft's trailing blank (as
// the start stores it) and a sex stored in capitals are no other pigeon; the stored pair shows
// both parents.
TEST_F(ParejasTest, AParentIsFoundWithoutTheBlanksAndLettersItIsStoredWith)
{
    add({.ring = "05-7 ", .sex = "MACHO", .name = "Viejo"});
    add({.ring = "05-8", .sex = "hembra", .name = "Vieja"});
    common::trimStoredRings(*db);
    Parejas* w = open();
    click(w->Toolbar1, "p1");
    typeInto(w->Text2, "05-7");
    typeInto(w->Text8, "05-8");
    EXPECT_EQ(w->Text3->text(), "Viejo");
    click(w->Command1);
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty()) << boxTexts().join('\n').toStdString();
    const auto stored = pairs::listPairs(*db, pairs::PairOrder::Numeric);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().anillap + '|' + stored.first().anillam, "05-7|05-8");
    click(w->Command2);
    EXPECT_EQ(shown(w), "1|ESP 05-7|ESP 05-8");
    EXPECT_EQ(w->Text3->text() + '|' + w->Text9->text(), "Viejo|Vieja");
}

TEST_F(ParejasTest, ARowShowsItsPairAndTheChildrenCounts)
{
    pair("1", "05-1", "05-2");
    pair("2", "05-3", "05-4", "ESP", "esp");
    add({.ring = "06-1", .sex = "Macho", .state = "Disponible", .type = "Viajera", .father = "05-3", .mother = "05-4"});
    add({.ring = "06-2", .sex = "Macho", .state = "Disponible", .type = "Pichon", .father = "05-3", .mother = "05-4"});
    add({.ring = "06-3", .sex = "Hembra", .state = "Muerta", .type = "Pichon", .father = "05-3", .mother = "05-4"});
    Parejas* w = open();
    EXPECT_EQ(enabledButtons(w->Toolbar1).size(), 7);
    EXPECT_EQ(column(w->ListView1, 3), (QStringList{"ESP", "ESP"}));
    EXPECT_EQ(shown(w), "1|ESP 05-1|ESP 05-2");  // the countries as the pair stores them
    EXPECT_EQ(w->Text3->text(), "Rayo");
    EXPECT_EQ(counters(w), (QStringList{"0", "0", "0", "0", "0"}));

    press(w, Qt::Key_Down);
    EXPECT_EQ(shown(w), "2|ESP 05-3|ESP 05-4");
    EXPECT_EQ(column(w->ListView2), (QStringList{"ESP 06-1", "ESP 06-2", "ESP 06-3"}));
    EXPECT_EQ(column(w->ListView2, 3), (QStringList{"S", "N", "N"}));
    EXPECT_EQ(counters(w), (QStringList{"3", "2", "1", "1", "2"}));
    press(w, Qt::Key_Down);  // the last row loads itself again
    EXPECT_EQ(w->Text19->text(), "2");
    clickItem(w->ListView1, 1);
    EXPECT_EQ(w->Text19->text(), "1");
}

TEST_F(ParejasTest, DeleteActsOnTheSelectedPairOnly)
{
    pair("3", "05-1", "05-2");
    pair("3", "05-3", "05-4");  // the same number twice
    pair("10", "05-3", "05-2");
    Parejas* w = open();
    clickItem(w->ListView1, 2);
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    ctrl(w, Qt::Key_2);
    // The question names the pair it deletes.
    EXPECT_EQ(lastBox().text, "Deseas Borrar la Pareja \nPareja 3: 05-3 y 05-4");
    EXPECT_EQ(lastBox().title, "Aviso");
    QStringList left;
    for (const pairs::Pair& p : pairs::listPairs(*db, pairs::PairOrder::Numeric))
        left << p.numero + ':' + p.anillap;
    EXPECT_EQ(left, (QStringList{"3:05-1", "10:05-3"}));
    EXPECT_EQ(column(w->ListView1), (QStringList{"3", "10"}));
    EXPECT_EQ(shown(w), "10|ESP 05-3|ESP 05-2");

    // No keeps everything; the next refill lists the numbers as text.
    ui::testing::answerMsgBox(ui::MsgResult::No);
    ctrl(w, Qt::Key_2);
    EXPECT_EQ(pairs::pairCount(*db), 2);
    click(w->Toolbar1, "p1");
    typeInto(w->Text19, "2");
    typeInto(w->Text2, "05-1");
    typeInto(w->Text8, "05-4");
    click(w->Command1);
    EXPECT_EQ(column(w->ListView1), (QStringList{"10", "2", "3"}));
}

TEST_F(ParejasTest, APairGoneFromTheStoreIsToldAndNothingIsWritten)
{
    const long long first = pair("1", "05-1", "05-2");
    pair("2", "05-3", "05-4");
    Parejas* w = open();
    ctrl(w, Qt::Key_3);
    const common::ShownRow listed = testsupport::found(pairs::pairAt(*db, first), "pair 1").listed();
    pairs::deletePair(*db, listed);  // behind the window's back
    typeInto(w->Text8, "05-4");
    click(w->Command1);
    EXPECT_EQ(lastBox().text, common::changedSinceShown(listed));
    EXPECT_FALSE(w->entryOpen());
    EXPECT_EQ(pairs::pairCount(*db), 1);
    EXPECT_EQ(pairs::listPairs(*db, pairs::PairOrder::Numeric).first().anillam, "05-4");
    EXPECT_EQ(column(w->ListView1), (QStringList{"2"}));
}

TEST_F(ParejasTest, DeletingTheOnlyPairEmptiesTheWindow)
{
    pair("1", "05-1", "05-2");
    Parejas* w = open();
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    click(w->Toolbar1, "p2");
    EXPECT_EQ(pairs::pairCount(*db), 0);
    EXPECT_EQ(shown(w), "| | ");
    EXPECT_EQ(w->Text3->text(), "");
    EXPECT_EQ(enabledButtons(w->Toolbar1), (QStringList{"p1", "p6"}));
    EXPECT_EQ(legend(w), (QStringList{"1", "6"}));
}

TEST_F(ParejasTest, ChangeOfRingsAndOfNumber)
{
    pair("3", "05-1", "05-2");
    pair("3", "05-3", "05-4");
    pair("4", "05-1", "05-4");
    Parejas* w = open();
    clickItem(w->ListView1, 2);
    ctrl(w, Qt::Key_3);
    EXPECT_EQ(focused(w), "Text1");
    EXPECT_EQ(w->Text1->text(), "ESP");  // a change keeps the shown country
    typeInto(w->Text8, "05-2");
    click(w->Command1);
    QStringList rows;
    for (const pairs::Pair& p : pairs::listPairs(*db, pairs::PairOrder::Numeric))
        rows << p.numero + ':' + p.anillap + '+' + p.anillam;
    EXPECT_EQ(rows, (QStringList{"3:05-1+05-2", "3:05-3+05-2", "4:05-1+05-4"}));
    EXPECT_EQ(w->ListView1->selectedIndex(), 2);
    EXPECT_EQ(shown(w), "3|ESP 05-3|ESP 05-2");
    EXPECT_FALSE(w->Frame5->isVisible());

    // Another pair's number is refused and the entry stays; a free one is stored.
    click(w->Toolbar1, "p5");
    EXPECT_EQ(focused(w), "Text19");
    QTest::keyClicks(w->Text19, "4");
    click(w->Command1);
    EXPECT_EQ(lastBox().text, "El Nº de Pareja 4 ya lo tiene otra Pareja");
    EXPECT_TRUE(w->Frame5->isVisible());
    typeInto(w->Text19, "07");
    click(w->Command1);
    EXPECT_EQ(column(w->ListView1), (QStringList{"3", "4", "7"}));
    EXPECT_EQ(w->ListView1->selectedIndex(), 3);
    EXPECT_EQ(shown(w), "7|ESP 05-3|ESP 05-2");
    EXPECT_EQ(enabledButtons(w->Toolbar1).size(), 7);
}

// A country the pair stores longer than its box, or in small letters, goes back byte for byte
// from a change of the rings that leaves it alone; a ring changed stores its pigeon's country,
// also when that is the very text the box showed.
TEST_F(ParejasTest, AChangeKeepsTheCountriesAsStoredUnlessARingBringsItsPigeonsCountry)
{
    add({.ring = "05-5", .sex = "Hembra", .country = "FRA"});
    const struct {
        QString country;  // both countries, as stored
        QString female;   // the female ring typed; none leaves the entry as it opened
        QString shown;    // the countries as the boxes show them
        QString stored;   // the countries after Aceptar
    } cases[] = {
        {"ESPANA", "", "ESP|ESP", "ESPANA|ESPANA"},
        {"espana", "", "esp|ESP", "espana|espana"},
        {"ESPANA", "05-4", "ESP|ESP", "ESPANA|ESP"},
        {"espana", "05-4", "esp|ESP", "espana|ESP"},
        {"espana", "05-5", "esp|ESP", "espana|FRA"},
    };
    QList<long long> rows;
    for (const auto& c : cases)
        rows << pair(QString::number(rows.size() + 1), "05-1", "05-2", c.country, c.country);
    Parejas* w = open();
    for (int i = 0; i < rows.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE((c.country + ' ' + c.female).toStdString());
        clickItem(w->ListView1, i + 1);
        EXPECT_EQ(w->Text1->text() + '|' + w->Text7->text(), c.shown);
        ctrl(w, Qt::Key_3);
        if (!c.female.isEmpty())
            typeInto(w->Text8, c.female);
        click(w->Command1);
        EXPECT_EQ(boxTexts(), QStringList());
        const std::optional<pairs::Pair> stored = pairs::pairAt(*db, rows[i]);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->inicialp + '|' + stored->inicialm, c.stored);
    }
}

// A parent the register lacks shows empty boxes, as the register holds nothing of it; a change of
// the other parent's ring keeps its ring and country as the pair stores them.
TEST_F(ParejasTest, AParentTheRegisterLacksKeepsItsRingAndCountry)
{
    const long long row = pair("3", "09-9", "05-2", "BEL", "ESP");
    add({.ring = "05-7", .sex = "Hembra", .country = "FRA"});
    Parejas* w = open();
    clickItem(w->ListView1, 1);
    EXPECT_EQ(w->Text1->text() + '|' + w->Text2->text(), "|");
    ctrl(w, Qt::Key_3);
    typeInto(w->Text8, "05-7");
    click(w->Command1);
    EXPECT_EQ(boxTexts(), QStringList());
    const std::optional<pairs::Pair> stored = pairs::pairAt(*db, row);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->inicialp + '|' + stored->anillap + '|' + stored->inicialm + '|' + stored->anillam,
              "BEL|09-9|FRA|05-7");
}

// A pair stored without its female ring takes a change of the male: the ring left empty as
// stored is not asked for.
TEST_F(ParejasTest, ARingStoredEmptyNeverBlocksAChangeOfTheOther)
{
    pair("4", "05-1", "");
    Parejas* w = open();
    ctrl(w, Qt::Key_3);
    typeInto(w->Text2, "05-3");
    click(w->Command1);
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(db->scalar("select anillap || '+' || anillam from Parejas").toText(), "05-3+");
}

TEST_F(ParejasTest, FindByNumber)
{
    pair("17", "05-1", "05-2");
    pair("70", "05-3", "05-4");
    Parejas* w = open();
    ctrl(w, Qt::Key_4);
    EXPECT_TRUE(w->Frame4->isVisible());
    EXPECT_EQ(w->Text13->text(), "17");
    typeInto(w->Text13, "7");
    click(w->Command3);
    EXPECT_EQ(lastBox().text, "Anilla no Encontrada");
    EXPECT_EQ(w->ListView1->selectedIndex(), 1);
    EXPECT_FALSE(w->Frame4->isVisible());
    ctrl(w, Qt::Key_4);
    typeInto(w->Text13, "70");
    click(w->Command3);
    EXPECT_EQ(w->ListView1->selectedIndex(), 2);
    EXPECT_EQ(shown(w), "70|ESP 05-3|ESP 05-4");
    EXPECT_EQ(enabledButtons(w->Toolbar1).size(), 7);
}

TEST_F(ParejasTest, PrintsTheShownPairAndLegendFollowsCtrl)
{
    pair("1", "05-1", "05-2", "BEL");
    db->exec("delete from config");
    db->exec("insert into config (socio, salto) values ('Ana', '66')");
    Parejas* w = open();
    QTest::keyPress(w->ListView1, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(w->Frame3->isVisible());
    QTest::keyRelease(w->ListView1, Qt::Key_Control);
    EXPECT_FALSE(w->Frame3->isVisible());

    // The question gets the key release, so the command hides the legend itself.
    QTest::keyPress(w->ListView1, Qt::Key_Control, Qt::ControlModifier);
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    QTest::keyPress(w->ListView1, Qt::Key_7, Qt::ControlModifier);
    runPosted();
    EXPECT_FALSE(w->Frame3->isVisible());
    EXPECT_EQ(lastBox().text, "Deseas Imprimir la Pareja ");
    const QStringList lines = print::recording()->lines();
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[0].trimmed(), "PALOMAR DE Ana");
    EXPECT_EQ(lines[3].trimmed(), "PAREJA nº : 1");
    EXPECT_EQ(lines[6], "               BEL 05-1                                         ESP 05-2      ");
    EXPECT_EQ(lines[7].trimmed(), "RAYO                                              LUNA");

    press(w, Qt::Key_Escape);
    EXPECT_EQ(ui::findForm("Parejas"), nullptr);
}

}  // namespace

namespace {

// The number box holds a whole number from 0 to 99999 in the digits 0 to 9, blanks around it
// aside, that no other pair has, for a new pair and for a change of number alike: nothing else
// is read as a number. A refused number is named, keeps the focus and stores nothing.
TEST_F(ParejasTest, APairNumberIsAWholeNumberNoOtherPairHas)
{
    pair("0", "05-1", "05-2");
    pair("5", "05-3", "05-4");
    pair("9", "05-1", "05-4");
    Parejas* w = open();
    const auto typeNumber = [&](const QString& typed) {
        ui::testing::clearRecord();
        focus(w->Text19);
        w->Text19->selectAll();
        QTest::keyClick(w->Text19, Qt::Key_Delete);
        typeText(w->Text19, typed);
        press(w, Qt::Key_Return);
    };
    const QString range = "El Nº de Pareja tiene que ser un número entero entre 0 y 99999";
    const struct {
        QString typed;
        QString message;
    } refused[] = {
        {"1e308", range},
        {QString(300, u'9'), range},
        {"1e309", range},
        {"&HFFFF", range},
        {"-1", range},
        {"12.5", range},
        {"100000", range},
        // Numerals the reading of the box does not see: never taken for 0.
        {QString::fromUtf16(u"１２"), range},
        {QString::fromUtf16(u"٣٠"), range},
        {QString::fromUtf16(u"\U0001F426"), range},
        {"-0", range},
        {"", range},
        {"abc", range},
        {"05x", range},
        {"0", "El Nº de Pareja 0 ya lo tiene otra Pareja"},
        {" 05 ", "El Nº de Pareja 5 ya lo tiene otra Pareja"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed.left(10).toStdString());
        click(w->Toolbar1, "p1");
        typeNumber(c.typed);
        EXPECT_EQ(boxTexts(), QStringList({c.message}));
        EXPECT_EQ(focused(w), "Text19");
        EXPECT_EQ(w->Text19->text(), c.typed);
        click(w->Command2);

        // The same number as a change of pair 9's number.
        clickItem(w->ListView1, 3);
        ctrl(w, Qt::Key_5);
        typeNumber(c.typed);
        click(w->Command1);
        EXPECT_EQ(boxTexts(), QStringList({c.message, c.message}));
        EXPECT_EQ(focused(w), "Text19");
        click(w->Command2);
        EXPECT_EQ(storedNumbers(), (QStringList{"0", "5", "9"}));
    }

    const struct {
        const char* typed;
        const char* stored;
    } accepted[] = {{" 12 ", "12"}, {"99999", "99999"}, {"007", "7"}};
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.typed);
        click(w->Toolbar1, "p1");
        typeNumber(c.typed);
        QTest::keyClicks(w->Text2, "05-1");
        press(w, Qt::Key_Return);
        QTest::keyClicks(w->Text8, "05-2");
        press(w, Qt::Key_Return);
        click(w->Command1);
        EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty()) << boxTexts().join('\n').toStdString();
        EXPECT_TRUE(storedNumbers().contains(c.stored));
        click(w->Command2);
    }
    // A pair keeps its own number through a change of number.
    clickItem(w->ListView1, 2);
    ctrl(w, Qt::Key_5);
    EXPECT_EQ(w->Text19->text(), "5");
    click(w->Command1);
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty()) << boxTexts().join('\n').toStdString();
    EXPECT_EQ(storedNumbers(), (QStringList{"0", "5", "7", "9", "12", "99999"}));
}

}  // namespace
