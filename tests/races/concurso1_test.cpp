#include "races/Concurso1.h"
#include "releasepoints/Ortoca.h"
#include "races/races.h"

#include "platform/ui/maskedbox.h"
#include "platform/ui/openers.h"
#include "races_fixture.h"
#include "register/window_helpers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QRadioButton>
#include <functional>

namespace {

using namespace registertest;

const QStringList kButtons = {"so3", "so5", "so7", "so9", "so12", "so14", "so16", "so18", "so19"};

class RacesWindow : public racestest::RacesTest {
protected:
    void SetUp() override
    {
        RacesTest::SetUp();
        point("Cáceres", {{"modalidad", "Fondo"}, {"distancia", 412345.0}});
        point("Mérida ");
        race("2", QDate(2026, 3, 1), {{"suelta", "Cáceres"}, {"enceste", "28/02/2026"}, {"hsuelta", "08:30"},
                                      {"palomar", 20}, {"club", 150}, {"feder", 3000}, {"dias", 2},
                                      {"tipo", "Social"}, {"tiempo", "Sol"}});
        race("10", QDate(2026, 2, 1), {{"suelta", "Mérida"}, {"palomar", 4}});
        race("1", QDate(2026, 4, 1), {{"suelta", "Nadie"}});
        race("7", QDate(2024, 5, 1), {{"suelta", "Cáceres"}});
        // Race 2: 12 rows, 9 clocked (one row imported as 00:00:00), 5 club and 2 federation placings.
        for (int i = 0; i < 12; ++i)
            result("2", QStringLiteral("05-%1").arg(i),
                   {{"comprobacion", i < 9 ? db::Value("10:00:00") : db::Value(i == 9 ? "00:00:00" : "")},
                    {"desig2", i < 5 ? "1" : "0"}, {"desig3", i < 2 ? "4" : ""}});
        result("10", "05-1");
    }

    Concurso1* open()
    {
        auto* w = ui::load<Concurso1>(nullptr);
        w->show();
        EXPECT_TRUE(ui::testing::waitActive(w));
        runPosted();
        return w;
    }
    // The shown entry boxes that a panel over the window hides from a click.
    static QStringList covered(Concurso1* w)
    {
        QStringList out;
        for (QWidget* box : std::initializer_list<QWidget*>{w->Combo2, w->Enceste, w->fsuelta, w->Hsuelta, w->Text2,
                                                            w->Combo3, w->Amanecer, w->Atardecer, w->Text13, w->Text7,
                                                            w->Text8, w->Text9, w->Command1, w->Command2}) {
            const QWidget* hit = w->childAt(box->mapTo(w, box->rect().center()));
            if (box->isVisible() && hit != box && !box->isAncestorOf(hit))
                out << box->objectName();
        }
        return out;
    }
    static QString summary(Concurso1* w)
    {
        return QStringList{w->Text5->text(), w->Text6->text(), w->Text10->text(), w->Text11->text(),
                           w->Text12->text(), w->Text14->text(), w->Text15->text()}
            .join('|');
    }
};

TEST_F(RacesWindow, OpensOnTheCurrentYearInBothOrdersWithTheSummary)
{
    Concurso1* w = open();
    QStringList years;
    for (int i = 0; i < w->Combo1->count(); ++i)
        years << w->Combo1->itemText(i);
    EXPECT_EQ(years, QStringList({"2024", "2026"}));
    EXPECT_EQ(w->Combo1->currentText(), "2026");
    EXPECT_EQ(w->windowTitle().toStdString(), "Mantenimiento de Concursos ;  Año :");
    EXPECT_EQ(column(w->ListView1), QStringList({"1", "10", "2"}));
    EXPECT_EQ(column(w->ListView1, 8), QStringList({"0", "1", "12"}));
    EXPECT_EQ(w->ListView1->subItem(3, 2), "28/02/26");
    EXPECT_EQ(w->Label18->text(), "CONSULTA");
    EXPECT_EQ(enabledButtons(w->Toolbar1), kButtons);

    // The list has the focus on its first race: its release point is unknown.
    EXPECT_EQ(focused(w), "ListView1");
    EXPECT_EQ(w->Text1->text(), "1");
    EXPECT_EQ(w->Text3->text(), "");
    EXPECT_EQ(w->Text4->text(), "0");

    press(w, Qt::Key_Down);
    press(w, Qt::Key_Down);
    EXPECT_EQ(w->Text1->text(), "2");
    EXPECT_EQ(summary(w), "20|9|45,00|3|8|5|2");
    EXPECT_EQ(w->Text3->text(), "Fondo");
    EXPECT_EQ(w->Text4->text(), "412345");
    EXPECT_EQ(w->Enceste->text(), "28/02/2026");
    EXPECT_EQ(w->Combo3->currentText(), "Social");
    press(w, Qt::Key_Down);  // the last row shows itself again
    EXPECT_EQ(w->Text1->text(), "2");

    click(w->Option2);
    EXPECT_EQ(column(w->ListView1), QStringList({"10", "2", "1"}));
    EXPECT_EQ(focused(w), "ListView1");
    clickItem(w->ListView1, 1);
    EXPECT_EQ(w->Text1->text(), "10");
    EXPECT_EQ(summary(w), "4|0|0,00|1|3|0|0");

    choose(w->Combo1, "2024");
    EXPECT_EQ(column(w->ListView1), QStringList({"7"}));
    EXPECT_EQ(w->windowTitle().toStdString(), "Mantenimiento de Concursos ;  Año : 2024");

    // A typed text that is not a year is refused as the box is left, and reloads nothing; a
    // year without races, typed and left, shows the notice.
    typeInto(w->Combo1, "20x6");
    click(w->Option1);
    EXPECT_EQ(lastBox().text, "El Año tiene que ser un año de cuatro cifras (se ha escrito 20x6)");
    EXPECT_EQ(focused(w), "Combo1");
    EXPECT_FALSE(w->Frame8->isVisible());
    typeInto(w->Combo1, "2019");
    click(w->Option1);
    EXPECT_TRUE(w->Frame8->isVisible());
    EXPECT_EQ(column(w->ListView1), QStringList({"7"}));
    EXPECT_EQ(enabledButtons(w->Toolbar1), QStringList({"so3", "so18"}));
}

TEST_F(RacesWindow, AYearWithoutRacesOrNotAYearShowsTheNotice)
{
    db->exec("delete from concurso");
    Concurso1* w = open();
    EXPECT_EQ(w->Combo1->count(), 0);
    EXPECT_TRUE(w->Frame8->isVisible());
    EXPECT_EQ(enabledButtons(w->Toolbar1), QStringList({"so3", "so18"}));
    EXPECT_FALSE(w->Frame3->isEnabled());
    EXPECT_EQ(w->ListView1->count(), 0);

    click(w->Command3);
    EXPECT_FALSE(w->Frame8->isVisible());
}

TEST_F(RacesWindow, TheYearListHoldsTheCurrentYearOnce)
{
    const auto yearsListed = [this] {
        Concurso1* w = open();
        QStringList years;
        for (int i = 0; i < w->Combo1->count(); ++i)
            years << w->Combo1->itemText(i);
        w->unload();
        return years;
    };
    // The fixture has races in 2024 and 2026, the current year.
    race("y", QDate(2027, 5, 1));
    EXPECT_EQ(yearsListed(), QStringList({"2024", "2026", "2027"}));
    // The current year without a race of its own, between two years with races.
    db->exec("delete from concurso where fsuelta between '2026-01-01' and '2026-12-31'");
    EXPECT_EQ(yearsListed(), QStringList({"2024", "2026", "2027"}));
}

TEST_F(RacesWindow, TheNoticeGoesWhenTheFirstRaceIsEntered)
{
    db->exec("delete from concurso");
    Concurso1* w = open();
    ASSERT_TRUE(w->Frame8->isVisible());
    EXPECT_NE(covered(w), QStringList());
    click(w->Toolbar1, "so3");
    EXPECT_FALSE(w->Frame8->isVisible());
    QTest::keyClicks(w->Text1, "1");
    tab();
    ASSERT_TRUE(w->Frame1->isEnabled());
    EXPECT_EQ(covered(w), QStringList());
    // The entry goes on to its end without the notice coming back.
    typeInto(w->Combo2, "Zafra");
    typeInto(w->fsuelta, "07032026");
    click(w->Command1);
    EXPECT_EQ(number("select count(*) from concurso where codigo = '1'"), 1);
    EXPECT_FALSE(w->Frame8->isVisible());
}

TEST_F(RacesWindow, TheCodeChangeLeavesEveryEntryBoxInSight)
{
    Concurso1* w = open();
    click(w->Toolbar1, "so14");
    ASSERT_TRUE(w->Frame9->isVisible());
    EXPECT_EQ(covered(w), QStringList());
    for (QWidget* own : std::initializer_list<QWidget*>{w->Text16, w->Text17, w->Command4, w->Command5}) {
        EXPECT_EQ(w->childAt(own->mapTo(w, own->rect().center())), own) << own->objectName().toStdString();
        EXPECT_TRUE(w->rect().contains(QRect(own->mapTo(w, QPoint()), own->size()))) << own->objectName().toStdString();
    }
    click(w->Command5);
    EXPECT_FALSE(w->Frame9->isVisible());
}

TEST_F(RacesWindow, ANewRaceTakesTheSunTimesAndAddsItsReleasePoint)
{
    sunDays({{"7", {"07:41", "19:02"}}});
    Concurso1* w = open();
    press(w, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(w->Label18->text(), "GRABAR UN CONCURSO");
    EXPECT_EQ(focused(w), "Text1");
    EXPECT_EQ(w->Text2->text(), "2");
    QTest::keyClicks(w->Text1, "n1");
        tab();
    EXPECT_TRUE(w->Frame1->isEnabled());
    EXPECT_TRUE(w->Frame6->isVisible());
    EXPECT_EQ(focused(w), "Combo2");
    typeInto(w->Combo2, "Zafra");
    typeInto(w->fsuelta, "07032026");
    focus(w->Amanecer);
    EXPECT_EQ(w->Enceste->text(), "07/03/2026");
    EXPECT_EQ(w->Amanecer->text(), "07:41");
    EXPECT_TRUE(w->Command6->isEnabled());
    EXPECT_EQ(common::vars().wcontrol, "Amanecer");
    focus(w->Atardecer);
    EXPECT_EQ(w->Atardecer->text(), "19:02");
    EXPECT_EQ(common::vars().wcontrol, "Atardecer");
    EXPECT_EQ(common::vars().wform, "Concurso1");

    // Training: leaving the loft count zeroes the others and moves past them.
    typeInto(w->Combo3, "Entrenamiento");
    focus(w->Text7);
    QTest::keyClicks(w->Text7, "9");
    tab();
    EXPECT_EQ(w->Text8->text() + w->Text9->text(), "00");
    EXPECT_EQ(focused(w), "Text13");

    click(w->Command1);
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty()) << boxTexts().join('\n').toStdString();
    EXPECT_EQ(number("select count(*) from concurso where codigo = 'n1' and amanecer = '07:41' and "
                     "atardecer = '19:02' and palomar = 9 and club = 0 and enceste = '07/03/2026'"),
              1);
    EXPECT_EQ(number("select count(*) from Psuelta where suelta = 'Zafra' and huso = '30'"), 1);
    EXPECT_EQ(column(w->ListView1), QStringList({"1", "10", "2", "N1"}));
    EXPECT_FALSE(w->Frame6->isVisible());
    EXPECT_EQ(w->Label18->text(), "GRABAR UN CONCURSO");
}

// Aceptar clicked straight from the loft count of a training race: the count's rule fills the
// club and federation counts, the focus stays on the button while it is held, and Aceptar saves
// what was typed: a new race, then a change.
TEST_F(RacesWindow, AceptarFromTheLoftCountSavesWhatWasTyped)
{
    Concurso1* w = open();
    const auto typeTheCounts = [&](const QString& type, const QString& loft) {
        typeInto(w->Combo3, type);
        focus(w->Text7);
        QTest::keyClicks(w->Text7, loft);
    };
    const auto clickAceptar = [&] {
        QTest::mousePress(w->Command1, Qt::LeftButton);
        runPosted();
        QTest::qWait(150);
        runPosted();
        EXPECT_EQ(focused(w), "Command1");
        QTest::mouseRelease(w->Command1, Qt::LeftButton);
        runPosted();
    };

    press(w, Qt::Key_1, Qt::ControlModifier);
    QTest::keyClicks(w->Text1, "n5");
    press(w, Qt::Key_Return);
    typeInto(w->Combo2, "Cáceres");
    typeInto(w->fsuelta, "01052026");
    clickItem(w->ListView1, 3);  // a click on a race shows nothing over the entry
    EXPECT_EQ(w->Text1->text() + "|" + w->fsuelta->text(), "n5|01/05/2026");
    typeTheCounts("Entrenamiento", "5");
    clickAceptar();
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty()) << boxTexts().join('\n').toStdString();
    EXPECT_EQ(text("select suelta || '|' || palomar || '|' || club || '|' || feder || '|' || tipo from concurso "
                   "where codigo = 'n5'"),
              "Cáceres|5|0|0|Entrenamiento");
    EXPECT_FALSE(w->Frame6->isVisible());
    EXPECT_EQ(column(w->ListView1), QStringList({"1", "10", "2", "N5"}));

    // A change of race 2: its type and loft count are stored, nothing else of it moves.
    clickItem(w->ListView1, 3);
    press(w, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(w->Label18->text(), "Modificar");
    typeTheCounts("Entrenamiento", "7");
    clickAceptar();
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty()) << boxTexts().join('\n').toStdString();
    EXPECT_EQ(text("select codigo || '|' || suelta || '|' || palomar || '|' || club || '|' || feder || '|' || tipo "
                   "|| '|' || tiempo from concurso where rowid = (select rowid from concurso where codigo = '2')"),
              "2|Cáceres|7|0|0|Entrenamiento|Sol");
    EXPECT_EQ(number("select count(*) from concurso"), 5);
    EXPECT_FALSE(w->Frame6->isVisible());
}

TEST_F(RacesWindow, TheSunTableHandsTheFocusBackAndKeepsWhatWasTyped)
{
    ui::registerWindowOpener(QStringLiteral("Ortoca"), ui::formOpener<Ortoca>());
    sunDays({{"7", {"07:41", "19:02"}}});
    Concurso1* w = open();
    const auto readTheTable = [&](QWidget* box) {
        if (box)
            focus(box);
        QTest::mousePress(w->Command6, Qt::LeftButton);
        runPosted();
        whenUp("Ortoca", [](QWidget* table) { click(table->findChild<QPushButton*>("Command1")); });
        QTest::mouseRelease(w->Command6, Qt::LeftButton);
        runPosted();
        EXPECT_EQ(ui::findForm("Ortoca"), nullptr);
    };

    // A new race.
    press(w, Qt::Key_1, Qt::ControlModifier);
    QTest::keyClicks(w->Text1, "n1");
    tab();
    typeInto(w->Combo2, "Zafra");
    typeInto(w->fsuelta, "07032026");
    readTheTable(w->Amanecer);
    EXPECT_EQ(focused(w), "Amanecer");
    EXPECT_EQ(QStringList({w->Text1->text(), w->Combo2->currentText(), w->fsuelta->text(), w->Amanecer->text(),
                           w->Label18->text()}),
              QStringList({"n1", "Zafra", "07/03/2026", "07:41", "GRABAR UN CONCURSO"}));
    EXPECT_TRUE(w->Frame6->isVisible());
    click(w->Command2);

    // Outside an entry the boxes cannot take the focus: the list takes it, as after any window
    // the races window opened.
    readTheTable(nullptr);
    EXPECT_EQ(focused(w), "ListView1");

    // A change.
    press(w, Qt::Key_Down);
    press(w, Qt::Key_Down);
    click(w->Toolbar1, "so7");
    typeInto(w->Text13, "Lluvia");
    readTheTable(w->Amanecer);
    EXPECT_EQ(focused(w), "Amanecer");
    EXPECT_EQ(w->Text1->text() + "|" + w->Text13->text() + "|" + w->Label18->text(), "2|Lluvia|Modificar");
    click(w->Command1);
    EXPECT_EQ(text("select tiempo from concurso where codigo = '2'"), "Lluvia");
}

// A value a box refuses is told as the box is left, a missing release date as the race is
// saved; either keeps every typed box and puts the focus on the box to mend, and going back into
// the code box empties nothing either.
TEST_F(RacesWindow, SaveRefusesMissingOrWrongData)
{
    Concurso1* w = open();
    struct Case {
        QLineEdit* box;  // typed last, the race's other boxes good
        const char* typed;
        const char* message;
        const char* mend;
    };
    const Case cases[] = {
        {w->fsuelta, "", "Faltan Datos", "Text1"},
        {w->fsuelta, "30022026", "La fecha de suelta no es correcta", "fsuelta"},
        {w->Text2, "x", "El número de Dias no es correcto", "Text2"},
        {w->Text1, "10", "Ya existe un concurso con el codigo 10", "Text1"},
    };
    const auto typed = [w] {
        return QStringList{w->Text1->text(), w->Combo2->currentText(), w->fsuelta->text(), w->Text2->text(),
                           w->Text13->text()};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        press(w, Qt::Key_1, Qt::ControlModifier);
        QTest::keyClicks(w->Text1, "n2");
        tab();
        typeInto(w->Combo2, "Cáceres");
        typeInto(w->fsuelta, "01032026");
        typeInto(w->Text2, "2");
        typeInto(w->Text13, "Sol");
        typeInto(c.box, c.typed);
        const QStringList before = typed();
        ui::testing::clearRecord();
        click(w->Command1);
        ASSERT_EQ(boxTexts(), QStringList({c.message}));
        EXPECT_EQ(lastBox().title, "Aviso");
        EXPECT_EQ(number("select count(*) from concurso"), 4);
        EXPECT_TRUE(w->Frame6->isVisible());
        EXPECT_EQ(focused(w), c.mend);
        EXPECT_EQ(typed(), before);
        click(w->Text1);
        EXPECT_EQ(typed(), before);
        if (&c != &std::end(cases)[-1])
            click(w->Command2);
    }
    // Mended, the race is stored as typed.
    typeInto(w->Text1, "11");
    click(w->Command1);
    EXPECT_EQ(text("select suelta || '|' || dias || '|' || tiempo from concurso where codigo = '11'"), "Cáceres|2|Sol");
}

// A change judges what is typed, never what the race held stored and the user left as it was:
// a release time the box would refuse stays stored as a note is changed.
TEST_F(RacesWindow, AStoredValueLeftAsItWasNeverBlocksAChange)
{
    db->exec("update concurso set hsuelta = '25:00' where codigo = '2'");
    Concurso1* w = open();
    clickItem(w->ListView1, 3);
    click(w->Toolbar1, "so7");
    typeInto(w->Text13, "Niebla");
    focus(w->Hsuelta);
    click(w->Command1);
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(text("select hsuelta || '|' || tiempo from concurso where codigo = '2'"), "25:00|Niebla");

    // Typed, the same time is refused.
    click(w->Toolbar1, "so7");
    typeInto(w->Hsuelta, "2600");
    click(w->Command1);
    EXPECT_EQ(boxTexts(), QStringList({"La H. Suelta tiene que ser una hora entre 00:00 y 23:59"}));
    EXPECT_EQ(focused(w), "Hsuelta");
    EXPECT_EQ(text("select hsuelta from concurso where codigo = '2'"), "25:00");
    click(w->Command2);

    // A race an older loft stores without its release point takes a change of its weather;
    // emptied by the user, the point is asked for.
    db->exec("update concurso set suelta = null where codigo = '10'");
    clickItem(w->ListView1, w->ListView1->findItem("10"));
    click(w->Toolbar1, "so7");
    typeInto(w->Text13, "Sol");
    ui::testing::clearRecord();
    click(w->Command1);
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(text("select coalesce(suelta, '') || '|' || tiempo from concurso where codigo = '10'"), "|Sol");
    clickItem(w->ListView1, w->ListView1->findItem("2"));
    click(w->Toolbar1, "so7");
    typeInto(w->Combo2, "");
    click(w->Command1);
    EXPECT_EQ(boxTexts(), QStringList({"Faltan Datos"}));
}

// A basketing date stored in a form its box cannot show (an older loft's) is no empty date: a
// release date typed in a change does not take its place, and the change stores it as it was.
// An empty one still takes the release date.
TEST_F(RacesWindow, ABasketingDateItsBoxCannotShowIsKeptThroughAChange)
{
    Concurso1* w = open();
    const struct {
        db::Value stored;
        const char* shown;
        const char* saved;
    } cases[] = {
        {"2026-12-09", "__/__/____", "2026-12-09"},
        {"10/03/2005 19:00", "__/__/____", "10/03/2005 19:00"},
        {db::Value(), "__/__/____", "02/03/2026"},
        {"28/02/2026", "28/02/2026", "28/02/2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        db->exec("update concurso set enceste = ? where codigo = '2'", {c.stored});
        clickItem(w->ListView1, w->ListView1->findItem("2"));
        click(w->Toolbar1, "so7");
        EXPECT_EQ(w->Enceste->text(), c.shown);
        typeInto(w->fsuelta, "02032026");
        tab();
        click(w->Command1);
        EXPECT_FALSE(w->entryOpen());
        EXPECT_EQ(text("select enceste || '|' || fsuelta from concurso where codigo = '2'"),
                  QString(c.saved) + "|2026-03-02");
    }
}

// A release, sunrise or sunset time is a time of the day, or left blank; the box that holds
// another is named, takes the focus, and the race is not saved.
TEST_F(RacesWindow, SaveRefusesATimeThatIsNoTimeOfDay)
{
    Concurso1* w = open();
    const auto newRace = [&](ui::MaskedBox* box, const QString& typed) {
        ui::testing::clearRecord();
        press(w, Qt::Key_1, Qt::ControlModifier);
        QTest::keyClicks(w->Text1, "n2");
        tab();
        typeInto(w->Combo2, "Cáceres");
        typeInto(w->fsuelta, "01032026");
        typeInto(box, typed);
        click(w->Command1);
    };
    const struct {
        ui::MaskedBox* box;
        const char* name;
    } boxes[] = {{w->Hsuelta, "La H. Suelta"}, {w->Amanecer, "El Amanecer"}, {w->Atardecer, "El Atardecer"}};
    for (const auto& b : boxes) {
        for (const char* typed : {"9999", "2500", "2400", "1260", "12"}) {
            SCOPED_TRACE(std::string(b.name) + " " + typed);
            newRace(b.box, typed);
            EXPECT_EQ(boxTexts(), QStringList({QString(b.name) + " tiene que ser una hora entre 00:00 y 23:59"}));
            EXPECT_EQ(focused(w), b.box->objectName());
            EXPECT_EQ(number("select count(*) from concurso"), 4);
            click(w->Command2);
        }
    }
    const struct {
        ui::MaskedBox* box;
        const char* field;
        const char* typed;
        const char* stored;
    } accepted[] = {{w->Hsuelta, "hsuelta", "0000", "00:00"},
                    {w->Amanecer, "amanecer", "2359", "23:59"},
                    {w->Atardecer, "atardecer", "", "__:__"}};
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.field);
        newRace(c.box, c.typed);
        EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty()) << boxTexts().join('\n').toStdString();
        EXPECT_EQ(text(QStringLiteral("select %1 from concurso where codigo = 'n2'").arg(c.field)), c.stored);
        db->exec("delete from concurso where codigo = 'n2'");
        focus(w->ListView1);
    }
}

TEST_F(RacesWindow, ModifyByButtonOrKeyAndCancel)
{
    db->exec("update concurso set modalidad = 'Propia', distancia = 5 where codigo = '2'");
    Concurso1* w = open();
    press(w, Qt::Key_Down);
    press(w, Qt::Key_Down);
    click(w->Toolbar1, "so7");
    EXPECT_EQ(w->Label18->text(), "Modificar");
    EXPECT_EQ(focused(w), "Combo2");
    EXPECT_EQ(w->Text3->text() + "|" + w->Text4->text(), "Fondo|412345");
    typeInto(w->Text13, "Lluvia");
    click(w->Command1);
    EXPECT_EQ(text("select tiempo from concurso where codigo = '2'"), "Lluvia");
    EXPECT_EQ(text("select modalidad from concurso where codigo = '2'"), "Fondo");

    focus(w->ListView1);
    w->ListView1->select(1);
    press(w, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(w->Enceste->text(), "__/__/____");
    click(w->Command2);
    EXPECT_FALSE(w->Text1->isEnabled());
    EXPECT_EQ(focused(w), "ListView1");
}

TEST_F(RacesWindow, CodeChangeMovesTheResultsOrRollsBack)
{
    Concurso1* w = open();
    press(w, Qt::Key_Down);
    press(w, Qt::Key_Down);
    click(w->Toolbar1, "so14");
    EXPECT_TRUE(w->Frame9->isVisible());
    EXPECT_EQ(w->Text16->text(), "2");
    EXPECT_EQ(enabledButtons(w->Toolbar1), QStringList({"so3", "so18"}));
    EXPECT_EQ(focused(w), "Text17");

    click(w->Command4);
    EXPECT_EQ(lastBox().text, "Codigo Incorrecto");
    EXPECT_EQ(lastBox().title, "aviso");
    typeInto(w->Text17, "10");
    click(w->Command4);
    EXPECT_EQ(lastBox().text, "Ya existe un concurso con el codigo 10");

    // A failing write leaves both tables as they were.
    db->exec("create trigger refuse before update of codigo on concurso begin select raise(abort, 'no'); end");
    typeInto(w->Text17, "z2");
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    click(w->Command4);
    EXPECT_EQ(boxTexts().mid(boxTexts().size() - 2).first(), "¿Deseas Cambiar de Codigo el Concurso ?");
    EXPECT_TRUE(lastBox().text.startsWith("No se ha podido cambiar el codigo"));
    EXPECT_EQ(races::resultRowCount(*db, "2"), 12);
    EXPECT_EQ(number("select count(*) from concurso where codigo = '2'"), 1);
    EXPECT_FALSE(w->Frame9->isVisible());

    db->exec("drop trigger refuse");
    press(w, Qt::Key_6, Qt::ControlModifier);
    typeInto(w->Text17, "z2");
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    click(w->Command4);
    EXPECT_EQ(number("select count(*) from coldeta where codigo = 'Z2' collate binary"), 12);
    EXPECT_EQ(number("select count(*) from concurso where codigo = 'Z2' collate binary"), 1);
    EXPECT_EQ(column(w->ListView1), QStringList({"1", "10", "Z2"}));
    EXPECT_EQ(w->ListView1->selectedIndex(), 3);
}

TEST_F(RacesWindow, EmptyAndDeleteWithTheirQuestions)
{
    pigeon("05-1", "Encestada");
    Concurso1* w = open();
    // Race 1 has no rows.
    press(w, Qt::Key_9, Qt::ControlModifier);
    EXPECT_EQ(lastBox().text, "No hay Palomas Grabadas");
    EXPECT_EQ(lastBox().title, "Aviso");

    press(w, Qt::Key_Down);
    ui::testing::answerMsgBox(ui::MsgResult::No);
    click(w->Toolbar1, "so19");
    EXPECT_EQ(lastBox().text, "Concurso con Datos,Confirma la Baja \nConcurso 10: MÉRIDA, 01/02/26");
    EXPECT_EQ(races::resultRowCount(*db, "10"), 1);
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    click(w->Toolbar1, "so19");
    EXPECT_EQ(races::resultRowCount(*db, "10"), 0);
    EXPECT_EQ(number("select palomar from concurso where codigo = '10'"), 4);
    EXPECT_EQ(text("select pestado from Palomas"), "Encestada");

    // Deleting race 2 with its rows; a refused deletion keeps the entry.
    press(w, Qt::Key_Down);
    db->exec("create trigger refuse before delete on concurso begin select raise(abort, 'no'); end");
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    click(w->Toolbar1, "so5");
    EXPECT_TRUE(lastBox().text.startsWith("No se ha podido borrar el concurso"));
    EXPECT_EQ(races::resultRowCount(*db, "2"), 12);
    EXPECT_EQ(column(w->ListView1), QStringList({"1", "10", "2"}));
    db->exec("drop trigger refuse");

    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    click(w->Toolbar1, "so5");
    EXPECT_EQ(ui::testing::record().msgBoxes.at(ui::testing::record().msgBoxes.size() - 1).text,
              "Concurso con Datos,Confirma la Baja \nConcurso 2: CÁCERES, 01/03/26");
    EXPECT_EQ(races::resultRowCount(*db, "2"), 0);
    EXPECT_EQ(column(w->ListView1), QStringList({"1", "10"}));
    EXPECT_EQ(w->Text1->text(), w->ListView1->text(w->ListView1->selectedIndex()));

    // A race without rows asks the plain question; No keeps it.
    w->ListView1->select(1);
    ui::testing::answerMsgBox(ui::MsgResult::No);
    press(w, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(lastBox().text, "¿Desea Borrar el Concurso?\nConcurso 1: NADIE, 01/04/26");
    EXPECT_EQ(lastBox().title, "Atención");
    EXPECT_EQ(w->ListView1->count(), 2);

    for (int i = 0; i < 2; ++i) {
        ui::testing::answerMsgBox(ui::MsgResult::Yes);
        press(w, Qt::Key_2, Qt::ControlModifier);
    }
    EXPECT_EQ(w->ListView1->count(), 0);
    EXPECT_EQ(enabledButtons(w->Toolbar1), QStringList({"so3", "so18"}));
    EXPECT_EQ(w->Text1->text(), "");
}

// A year typed counts once the box is left, whatever leaves it: a command acts on the window
// as it then shows that year, and the question before a deletion names the race it deletes.
TEST_F(RacesWindow, AYearTypedIsTheYearTheCommandsActOn)
{
    Concurso1* w = open();
    ASSERT_EQ(column(w->ListView1), QStringList({"1", "10", "2"}));
    typeInto(w->Combo1, "2024");
    ui::testing::answerMsgBox(ui::MsgResult::No);
    press(w, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(column(w->ListView1), QStringList{"7"});
    EXPECT_EQ(boxTexts(), QStringList{"¿Desea Borrar el Concurso?\nConcurso 7: CÁCERES, 01/05/24"});
    EXPECT_EQ(number("select count(*) from concurso"), 4);

    // A text that is no year is refused as the box is left, and no command acts on it.
    ui::testing::clearRecord();
    typeInto(w->Combo1, "20x4");
    press(w, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(boxTexts(), QStringList{"El Año tiene que ser un año de cuatro cifras (se ha escrito 20x4)"});
    EXPECT_EQ(focused(w), "Combo1");
    EXPECT_EQ(column(w->ListView1), QStringList{"7"});
}

// A box that shows what it kept selects it as it takes the focus: typing replaces it.
TEST_F(RacesWindow, AKeptCodeOrTypeIsReplacedByTyping)
{
    Concurso1* w = open();
    press(w, Qt::Key_6, Qt::ControlModifier);
    typeInto(w->Text17, "z5");
    click(w->Command5);
    press(w, Qt::Key_6, Qt::ControlModifier);
    ASSERT_EQ(focused(w), "Text17");
    EXPECT_EQ(w->Text17->text(), "z5");  // the code typed last stays, as the window keeps it
    typeText(w->Text17, "b9");
    EXPECT_EQ(w->Text17->text(), "b9");
    click(w->Command5);

    // A new race's type keeps the type shown; reached by Tab or by a click, typing replaces it.
    press(w, Qt::Key_End);  // race 2, of type Social
    click(w->Toolbar1, "so3");
    typeInto(w->Text1, "n5");
    tab();
    ASSERT_EQ(w->Combo3->currentText(), "Social");
    for (int i = 0; i < 12 && focused(w) != "Combo3"; ++i)
        tab();
    ASSERT_EQ(focused(w), "Combo3");
    typeText(w->Combo3->lineEdit(), "Entrenamiento");
    EXPECT_EQ(w->Combo3->currentText(), "Entrenamiento");
    tab();
    click(w->Combo3->lineEdit());
    typeText(w->Combo3->lineEdit(), "Pichon");
    EXPECT_EQ(w->Combo3->currentText(), "Pichon");
}

TEST_F(RacesWindow, KeysLegendAndClosing)
{
    Concurso1* w = open();
    EXPECT_LE(w->frameGeometry().width(), 800);
    EXPECT_LE(w->frameGeometry().height(), 600);
    const QRect list = w->ListView1->geometry();
    QTest::keyPress(w->ListView1, Qt::Key_Control, Qt::ControlModifier);
    runPosted();
    EXPECT_TRUE(w->Frame2->isVisible());
    EXPECT_EQ(w->ListView1->geometry(), list);  // the legend lies over the window
    QTest::keyRelease(w->ListView1, Qt::Key_Control);
    runPosted();
    EXPECT_FALSE(w->Frame2->isVisible());

    for (auto modifiers : {Qt::ControlModifier | Qt::ShiftModifier, Qt::ControlModifier | Qt::AltModifier,
                           Qt::ControlModifier | Qt::KeypadModifier}) {
        press(w, Qt::Key_1, modifiers);
        EXPECT_EQ(w->Label18->text(), "CONSULTA");
    }
    // A command hides the legend at once: a window it opens would get the key release.
    QTest::keyPress(w->ListView1, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyPress(w->ListView1, Qt::Key_1, Qt::ControlModifier);
    runPosted();
    EXPECT_NE(w->Label18->text(), "CONSULTA");
    EXPECT_FALSE(w->Frame2->isVisible());
    QPointer<Concurso1> alive(w);
    press(w, Qt::Key_8, Qt::ControlModifier);
    EXPECT_TRUE(alive.isNull() || alive->isUnloaded());
}

// An older loft's race that the update carried without a release date is in no year: the year
// list offers the races without one after the years. One is opened there and given its date,
// which takes it to its year; meanwhile its code is told taken, and where.
TEST_F(RacesWindow, ARaceWithoutADateIsListedUnderItsOwnEntryAndGivenOne)
{
    db->exec("insert into concurso (codigo, suelta, palomar) values ('0103', 'Cáceres', 5)");
    result("0103", "05-1");
    Concurso1* w = open();
    QStringList years;
    for (int i = 0; i < w->Combo1->count(); ++i)
        years << w->Combo1->itemText(i);
    EXPECT_EQ(years, QStringList({"2024", "2026", "Sin fecha"}));

    press(w, Qt::Key_1, Qt::ControlModifier);
    QTest::keyClicks(w->Text1, "0103");
    tab();
    EXPECT_EQ(boxTexts(), QStringList{"Ya existe un concurso con el codigo 0103, sin fecha: está en «Sin fecha» de la "
                                      "lista de años"});
    typeInto(w->Text1, "0104");
    tab();
    click(w->Command2);

    choose(w->Combo1, "Sin fecha");
    EXPECT_EQ(w->windowTitle().toStdString(), "Mantenimiento de Concursos ;  Año : Sin fecha");
    EXPECT_EQ(column(w->ListView1), QStringList({"0103"}));
    EXPECT_EQ(column(w->ListView1, 3), QStringList({""}));
    EXPECT_EQ(column(w->ListView1, 8), QStringList({"1"}));
    EXPECT_EQ(w->Text1->text(), "0103");
    EXPECT_EQ(w->fsuelta->text(), "__/__/____");
    // The list search finds it there.
    w->Text1->setText("0103");
    w->buscacon();
    runPosted();
    EXPECT_EQ(w->ListView1->text(w->ListView1->selectedIndex()), "0103");

    focus(w->ListView1);
    press(w, Qt::Key_3, Qt::ControlModifier);
    typeInto(w->fsuelta, "12032005");
    click(w->Command1);
    EXPECT_EQ(db->scalar("select fsuelta from concurso where codigo = '0103'"), db::Value(QDate(2005, 3, 12)));
    EXPECT_TRUE(w->Frame8->isVisible());  // none is left without a date
    typeInto(w->Combo1, "2005");
    click(w->Option2);
    EXPECT_EQ(column(w->ListView1), QStringList({"0103"}));
    EXPECT_EQ(column(w->ListView1, 3), QStringList({"12/03/05"}));
}

TEST_F(RacesWindow, ProceduresNoControlReaches)
{
    Concurso1* w = open();
    w->Text1->setText("2");
    w->buscacon();
    runPosted();
    EXPECT_EQ(w->ListView1->text(w->ListView1->selectedIndex()), "2");
    w->Text1->setText("99");
    w->buscacon();
    runPosted();
    EXPECT_EQ(lastBox().text, "No se ha encontrado");
    EXPECT_EQ(w->ListView1->text(w->ListView1->selectedIndex()), "2");

    db->exec("update concurso set codigo = ' 1 ' where codigo = '1'");
    common::vars().wclave = QString();
    w->colistn();
    runPosted();
    EXPECT_EQ(w->ListView1->text(1), " 1 ");
    EXPECT_EQ(w->ListView1->selectedIndex(), 1);
    w->colistc();
    runPosted();
    EXPECT_EQ(w->ListView1->text(1), "1");
}

// An older loft holds race 2 twice: the first stored, of Sol, with its 12 results, and a second of
// Otro. Each command acts on the race of the item chosen; the results of the code are the first
// race's, and no command on one race deletes, moves or shows the other's.
TEST_F(RacesWindow, EveryCommandActsOnTheRaceOfTheItemChosenAmongTwoOfOneCode)
{
    race("2", QDate(2026, 3, 15), {{"suelta", "Mérida"}, {"tiempo", "Otro"}});
    const int first = number("select min(rowid) from concurso where codigo = '2'");
    const int second = number("select max(rowid) from concurso where codigo = '2'");
    const auto races = [&] {
        return text("select group_concat(codigo || ':' || coalesce(tiempo, ''), ' ') from (select * from concurso "
                    "where rowid in (?, ?) order by rowid)",
                    {first, second});
    };
    const struct Case {
        const char* name;
        bool chooseSecond;
        std::function<void(Concurso1*)> command;
        const char* races;   // the two races after the command
        int results;         // the results of code 2 after it
        const char* told;    // the last message, or "" for none
    } cases[] = {
        {"shown, first", false, [](Concurso1*) {}, "2:Sol 2:Otro", 12, ""},
        {"shown, second", true, [](Concurso1*) {}, "2:Sol 2:Otro", 12, ""},
        {"change of the second", true,
         [](Concurso1* w) {
             press(w, Qt::Key_3, Qt::ControlModifier);
             typeInto(w->Text13, "Lluvia");
             press(w, Qt::Key_A, Qt::AltModifier);
         },
         "2:Sol 2:Lluvia", 12, ""},
        {"deletion of the second", true, [](Concurso1* w) { click(w->Toolbar1, "so5"); }, "2:Sol", 12,
         "¿Desea Borrar el Concurso?\nConcurso 2: MÉRIDA, 15/03/26"},
        // Its results are its own: they go with it, and the other race keeps none.
        {"deletion of the first", false, [](Concurso1* w) { click(w->Toolbar1, "so5"); }, "2:Otro", 0,
         "Concurso con Datos,Confirma la Baja \nConcurso 2: CÁCERES, 01/03/26"},
        {"code change of the second", true,
         [](Concurso1* w) {
             click(w->Toolbar1, "so14");
             typeInto(w->Text17, "z2");
             click(w->Command4);
         },
         "2:Sol Z2:Otro", 12,
         "Otro Concurso lleva también el código 2: las Palomas grabadas con ese código se quedan con él.\n"
         "¿Deseas Cambiar de Codigo el Concurso ?"},
        {"code change of the first", false,
         [](Concurso1* w) {
             click(w->Toolbar1, "so14");
             typeInto(w->Text17, "z2");
             click(w->Command4);
         },
         "Z2:Sol 2:Otro", 12,
         "Otro Concurso lleva también el código 2: las Palomas grabadas con ese código se quedan con él.\n"
         "¿Deseas Cambiar de Codigo el Concurso ?"},
        {"emptying the second", true, [](Concurso1* w) { click(w->Toolbar1, "so19"); }, "2:Sol 2:Otro", 12,
         "No hay Palomas Grabadas"},
        {"emptying the first", false, [](Concurso1* w) { click(w->Toolbar1, "so19"); }, "2:Sol 2:Otro", 0,
         "Concurso con Datos,Confirma la Baja \nConcurso 2: CÁCERES, 01/03/26"},
        {"basketing for the second", true, [](Concurso1* w) { click(w->Toolbar1, "so12"); }, "2:Sol 2:Otro", 12,
         "Otro Concurso, grabado antes, lleva también el código 2, y las Palomas de ese código son suyas. Cambie el "
         "código de este Concurso (Camb Codigo, en la ventana de Concursos) antes de grabar sus Palomas."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db->exec("delete from concurso where rowid > ?", {second});
        Concurso1* w = open();
        const int chosen = c.chooseSecond ? second : first;
        for (int i = 1; i <= w->ListView1->count(); ++i)
            if (common::shownAt(common::Listed::Race, w->ListView1, i).row == chosen)
                clickItem(w->ListView1, i);
        runPosted();
        EXPECT_EQ(w->Text13->text().toStdString(), c.chooseSecond ? "Otro" : "Sol");
        EXPECT_EQ(w->Text6->text().toStdString(), c.chooseSecond ? "0" : "9");  // the results' arrivals
        ui::testing::clearRecord();
        ui::testing::answerMsgBox(ui::MsgResult::Yes);
        c.command(w);
        runPosted();
        EXPECT_EQ(races().toStdString(), c.races);
        EXPECT_EQ(number("select count(*) from coldeta where codigo = '2'"), c.results);
        EXPECT_EQ((ui::testing::record().msgBoxes.isEmpty() ? QString() : boxTexts().first()).toStdString(), c.told);
        EXPECT_EQ(ui::findForm("Encestar"), nullptr);
        ui::closeAllForms();
        // Put back what the command changed.
        db->exec("delete from concurso where codigo in ('2', 'Z2')");
        db->exec("delete from coldeta where codigo = '2'");
        db->exec("insert into concurso (rowid, codigo, fsuelta, suelta, tiempo, palomar) values (?, '2', ?, 'Cáceres', "
                 "'Sol', 20), (?, '2', ?, 'Mérida', 'Otro', null)",
                 {first, QDate(2026, 3, 1), second, QDate(2026, 3, 15)});
        for (int i = 0; i < 12; ++i)
            result("2", QStringLiteral("05-%1").arg(i), {{"comprobacion", i < 9 ? "10:00:00" : ""}});
    }
}

}  // namespace
