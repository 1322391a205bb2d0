#include "results/DatosConcur.h"

#include "common/pigeons.h"
#include "register/APalo1.h"

#include "results_fixture.h"
#include "platform/print/printer.h"
#include "platform/ui/bars.h"
#include "platform/ui/listview.h"
#include "support/windows.h"
#include "platform/ui/openers.h"
#include "support/found.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace testsupport;

// Today is 15/06/2026 in every test.
class Desk : public resultstest::ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        pigeon("24-1", "Macho", "Disponible", "BEL");
        pigeon("24-2", "Hembra");
        pigeon("24-3", "Sin Sexo", "Disponible", "");
        insert("Psuelta", {{"suelta", "Cáceres"}, {"distancia", 300000.5}});
        insert("Psuelta", {{"suelta", "Lejos"}, {"distancia", 600000}});
        race("1", "Cáceres", QDate(2025, 5, 10), "1", "07:00", "20:00");
        race("2", "Lejos", QDate(2026, 6, 15), "2", "07:00", "20:00");
        race("3", "Cáceres", QDate(2026, 6, 16), "1", "__:__", db::Value());
        race("4", "Borrado", QDate(2024, 4, 1), "1", "", "");
        insert("config", {{"socio", "Juan Pérez"}});
    }
    void race(const QString& code, const QString& point, const QDate& date, const QString& days,
              const db::Value& sunrise, const db::Value& sunset)
    {
        insert("concurso", {{"codigo", code}, {"suelta", point}, {"fsuelta", date}, {"hsuelta", "07:30"},
                            {"dias", days}, {"amanecer", sunrise}, {"atardecer", sunset}, {"palomar", 12},
                            {"club", 140}, {"feder", 2500}, {"tipo", code == "1" ? "Entrenamiento" : "Social"}});
    }

    DatosConcur* open()
    {
        EXPECT_TRUE(ui::openWindow(QStringLiteral("DatosConcur"), ui::ShowMode::Modeless));
        auto* w = dynamic_cast<DatosConcur*>(ui::findForm(QStringLiteral("DatosConcur")));
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(ui::testing::waitActive(w));
        runPosted();
        return w;
    }
    // The desk on one race: its year chosen, then the race clicked.
    DatosConcur* openOn(const QString& year, int raceIndex = 1)
    {
        DatosConcur* w = open();
        choose(w->Combo1, year);
        if (raceIndex != 1)
            clickItem(w->ListView2, raceIndex);
        return w;
    }
    static QStringList enabledLegend(DatosConcur* w)
    {
        QStringList out;
        for (QLabel* l : w->Frame4->findChildren<QLabel*>())
            if (l->isEnabled() && !l->text().isEmpty())
                out << l->text().left(1);
        return out;
    }
    static void ctrl(DatosConcur* w, char digit, Qt::KeyboardModifiers more = Qt::NoModifier)
    {
        press(w, Qt::Key(digit), Qt::ControlModifier | more);
    }
    // Types into a box and presses Enter, then lets the handlers it starts run to their end.
    static void typeEnter(QLineEdit* box, const QString& text)
    {
        typeInto(box, text);
        press(box->window(), Qt::Key_Return);
        runPosted();
        runPosted();
    }
    // A new line typed as far as its day: Ctrl+1, then ring, clock time and day, each with Enter.
    static void clockIn(DatosConcur* w, const QString& ring, const QString& clock, const QString& day)
    {
        ctrl(w, '1');
        typeEnter(w->Text21, ring);
        typeEnter(w->Text22, clock);
        typeEnter(w->Text23, day);
    }
};

TEST_F(Desk, OpensOnTheCurrentYearWithNothingListed)
{
    DatosConcur* w = open();
    EXPECT_EQ(w->windowTitle(), "Datos de Concursos");
    EXPECT_EQ(w->Combo1->currentText(), "2026");
    QStringList years;
    for (int i = 0; i < w->Combo1->count(); ++i)
        years << w->Combo1->itemText(i);
    EXPECT_EQ(years, QStringList({"2024", "2025", "2026"}));
    EXPECT_EQ(w->ListView1->count(), 0);
    EXPECT_EQ(w->ListView2->count(), 0);
    EXPECT_EQ(enabledButtons(w->Toolbar1), QStringList({"col13", "col17"}));
    EXPECT_EQ(enabledLegend(w), QStringList({"6", "9"}));  // the legend follows the buttons
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty());
    EXPECT_EQ(focused(w), "Combo1");
}

TEST_F(Desk, ChoosingAYearShowsItsFirstRaceAndTheModeFollowsTheDate)
{
    result("2", "24-1", {{"comprobacion", "08:15:30"}, {"dia", "2"}, {"tireal", 885.5}, {"velocidad", 677.58}});
    DatosConcur* w = openOn("2026");
    EXPECT_EQ(column(w->ListView2), QStringList({"2", "3"}));
    EXPECT_EQ(column(w->ListView2, 2), QStringList({"15/06/26", "16/06/26"}));
    EXPECT_EQ(QStringList({w->Text1->text(), w->Text2->text(), w->Text3->text(), w->Text4->text(), w->Text5->text(),
                           w->Text6->text(), w->Text15->text(), w->Text16->text(), w->Text18->text()}),
              QStringList({"2", "Lejos", "15/06/2026", "07:30", "600000", "2", "07:00", "20:00", "Social"}));
    EXPECT_TRUE(w->Option4->isChecked());  // released today: clocking
    EXPECT_TRUE(w->Text22->isEnabled());
    EXPECT_EQ(column(w->ListView1), QStringList({"24-1"}));
    EXPECT_TRUE(w->Frame5->isVisible());
    EXPECT_EQ(focused(w), "ListView2");
    EXPECT_TRUE(w->Toolbar1->isEnabled("col11"));

    clickItem(w->ListView2, 2);  // tomorrow: basketing, sun times missing shown as 00:00
    EXPECT_TRUE(w->Option3->isChecked());
    for (QLineEdit* b : {w->Text22, w->Text23, w->Text11, w->Text12, w->Text27, w->Text17})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(w->Text15->text(), "00:00");
    EXPECT_EQ(w->Text16->text(), "00:00");
    EXPECT_EQ(w->ListView1->count(), 0);
    EXPECT_FALSE(w->Toolbar1->isEnabled("col11"));

    w->ListView2->setFocus();
    press(w, Qt::Key_Up);  // back to race 2 by the arrow key: clocking again
    EXPECT_EQ(w->Text1->text(), "2");
    EXPECT_TRUE(w->Text22->isEnabled());

    // Entering the year box empties the lists and the race boxes; the type stays.
    focus(w->Combo1);
    EXPECT_EQ(w->ListView1->count() + w->ListView2->count(), 0);
    EXPECT_EQ(w->Text1->text() + w->Text5->text() + w->Text15->text(), "");
    EXPECT_EQ(w->Text18->text(), "Social");

    // A release point that no longer exists shows the distance 0; an empty sun time stays empty.
    choose(w->Combo1, "2024");
    EXPECT_EQ(w->Text5->text(), "0");
    EXPECT_EQ(w->Text15->text(), "");
}

// A race without a release date (an older loft's, carried by the update) is in no year: the
// year list offers the races without one after the years, and the desk shows such a race with
// its lines, clocked as a race flown.
TEST_F(Desk, RacesWithoutADateAreListedUnderTheirOwnEntry)
{
    insert("concurso", {{"codigo", "0103"}, {"suelta", "Lejos"}, {"hsuelta", "07:30"}, {"dias", "1"}});
    result("0103", "24-2", {{"comprobacion", "10:00:00"}, {"dia", "1"}, {"velocidad", 4000}});
    DatosConcur* w = open();
    QStringList years;
    for (int i = 0; i < w->Combo1->count(); ++i)
        years << w->Combo1->itemText(i);
    EXPECT_EQ(years, QStringList({"2024", "2025", "2026", "Sin fecha"}));

    choose(w->Combo1, "Sin fecha");
    EXPECT_EQ(column(w->ListView2), QStringList({"0103"}));
    EXPECT_EQ(column(w->ListView2, 2), QStringList({""}));
    EXPECT_EQ(w->Text1->text() + "|" + w->Text3->text() + "|" + w->Text5->text(), "0103||600000");
    EXPECT_TRUE(w->Option4->isChecked());
    EXPECT_EQ(column(w->ListView1), QStringList({"24-2"}));
}

TEST_F(Desk, AYearWhoseRacesWentAwayShowsTheNotice)
{
    DatosConcur* w = open();
    db->exec("delete from concurso where codigo = ?", {"4"});
    choose(w->Combo1, "2024");
    EXPECT_TRUE(w->Frame2->isVisible());
    EXPECT_EQ(focused(w), "Command1");
    click(w->Command1);
    EXPECT_FALSE(w->Frame2->isVisible());
    EXPECT_EQ(w->Combo1->currentText(), "2026");
    EXPECT_EQ(focused(w), "Combo1");
}

TEST_F(Desk, BasketingSavesEachKnownRingAtOnce)
{
    DatosConcur* w = openOn("2026", 2);
    ctrl(w, '1');
    EXPECT_TRUE(w->Anadir->isVisible());
    EXPECT_TRUE(w->cancelar->isVisible());
    EXPECT_EQ(enabledButtons(w->Toolbar1), QStringList({"col13", "col17"}));
    EXPECT_EQ(focused(w), "Text21");

    typeEnter(w->Text21, "24001");  // year and number with leading zeros
    EXPECT_TRUE(stored("3", "24-1", "comprobacion").isNull());  // a basket: no clock time at all
    EXPECT_EQ(stored("3", "24-1", "velocidad").toNumber(), 0);
    EXPECT_EQ(stored("3", "24-1", "desig3").toText(), "0");
    EXPECT_EQ(state("24-1"), "Encestada");
    EXPECT_EQ(column(w->ListView1), QStringList({"24-1"}));
    EXPECT_EQ(focused(w), "Text21");
    EXPECT_EQ(w->Text21->text(), "");

    typeEnter(w->Text21, "24/2");
    EXPECT_EQ(column(w->ListView1), QStringList({"24-1", "24-2"}));

    typeEnter(w->Text21, "24-99");
    typeEnter(w->Text21, "24-1");
    EXPECT_EQ(boxTexts(), QStringList({"La Anilla 24-99 no está en el Registro", "Anilla existente "}));
    EXPECT_EQ(lastBox().title, "Aviso");
    EXPECT_EQ(lastBox().icon, ui::MsgIcon::None);
    EXPECT_EQ(w->ListView1->count(), 2);
    EXPECT_EQ(focused(w), "Text21");

    press(w, Qt::Key_Escape);  // abandons the entry
    EXPECT_FALSE(w->Anadir->isVisible());
    EXPECT_FALSE(w->cancelar->isVisible());
    EXPECT_EQ(focused(w), "ListView1");
    EXPECT_TRUE(w->Toolbar1->isEnabled("col1"));
}

TEST_F(Desk, TheRaceStaysPutWhileAnEntryIsOpenAndALineNeedsARace)
{
    DatosConcur* w = openOn("2026", 2);  // basketing: Enter runs from the ring box into the lists
    ctrl(w, '1');
    EXPECT_TRUE(w->entryOpen());
    typeEnter(w->Text21, "24-1");
    for (int i = 0; i < 6; ++i)  // Enter after Enter walks through the year box and the race list
        press(w, Qt::Key_Return);
    click(w->Combo1);
    clickItem(w->ListView2, 1);
    EXPECT_EQ(w->Text1->text(), "3");
    EXPECT_EQ(w->ListView2->count(), 2);

    // Should the race shown have no code all the same, the line is refused and nothing is written.
    common::Race nameless;
    nameless.fsuelta = QDate(2026, 6, 16);
    w->datconcur(nameless);
    typeEnter(w->Text21, "24-2");
    EXPECT_EQ(lastBox().text, "No hay ningún concurso elegido: la paloma no se ha grabado.");
    EXPECT_EQ(db->scalar("select count(*) from coldeta where codigo = ''").toNumber(), 0);
    EXPECT_EQ(state("24-2"), "Disponible");

    click(w->cancelar);
    EXPECT_FALSE(w->entryOpen());

    // A modification closes the same way once saved.
    w->datconcur(foundRace(*db, "3"));
    w->ListView1->select(1);
    ctrl(w, '3');
    EXPECT_TRUE(w->entryOpen());
    focus(w->Text21);
    press(w, Qt::Key_Return);
    EXPECT_FALSE(w->Anadir->isVisible());
    EXPECT_FALSE(w->entryOpen());
}

TEST_F(Desk, ClockingComputesTheFlightAndSavesOnLeavingTheNote)
{
    DatosConcur* w = openOn("2026");
    ctrl(w, '1');
    EXPECT_EQ(QStringList({w->Text23->text(), w->Text24->text(), w->Text12->text(), w->Text27->text()}),
              QStringList({"1", "1", "0", "0"}));
    typeEnter(w->Text21, "24-1");
    typeEnter(w->Text22, "081530");
    EXPECT_EQ(w->Text22->text(), "08:15:30");
    typeEnter(w->Text23, "2");
    EXPECT_EQ(w->Text24->text(), "885,50");
    EXPECT_EQ(w->Text10->text(), "677,58");
    EXPECT_EQ(focused(w), "Text11");
    typeEnter(w->Text11, "");
    typeEnter(w->Text12, "3");
    typeEnter(w->Text27, "");
    typeEnter(w->Text17, "buena");
    EXPECT_EQ(stored("2", "24-1", "comprobacion").toText(), "08:15:30");
    EXPECT_EQ(stored("2", "24-1", "tireal").toNumber(), 885.5);
    EXPECT_EQ(stored("2", "24-1", "velocidad").toNumber(), 677.58);
    EXPECT_EQ(stored("2", "24-1", "distancia").toNumber(), 600000);  // the distance of the velocity
    EXPECT_EQ(stored("2", "24-1", "desig1").toNumber(), 0);  // an empty box stores 0
    EXPECT_EQ(stored("2", "24-1", "desig2").toText(), "3");
    EXPECT_EQ(stored("2", "24-1", "nota").toText(), "buena");
    EXPECT_EQ(state("24-1"), "Disponible");
    EXPECT_EQ(focused(w), "Text21");
    EXPECT_EQ(w->Text23->text(), "1");  // a fresh entry again: the add marker is still set

    // Six zeros: not clocked.
    typeEnter(w->Text21, "24-2");
    typeEnter(w->Text22, "000000");
    EXPECT_EQ(w->Text22->text(), "");
    typeEnter(w->Text23, "1");
    EXPECT_EQ(w->Text10->text(), "0,00");
    for (int i = 0; i < 4; ++i)
        press(w, Qt::Key_Return);
    EXPECT_EQ(state("24-2"), "Extraviada");
    // By arrival; not clocked last, shown as the clock box takes it: empty.
    EXPECT_EQ(column(w->ListView1, 2), QStringList({"08:15:30", ""}));

    // Opened for a change, the line not clocked keeps an empty clock box.
    click(w->cancelar);
    w->ListView1->select(2);
    ctrl(w, '3');
    EXPECT_EQ(w->Text21->text() + "|" + w->Text22->text(), "24-2|");
}

// The flight figures shown follow the day box; a clock time changed after it, the focus then
// clicked straight into the note box, is saved with its own flight time and velocity.
TEST_F(Desk, AClockTimeChangedAfterTheDayIsSavedWithItsOwnFigures)
{
    DatosConcur* w = openOn("2026");
    clockIn(w, "24-1", "081530", "2");
    EXPECT_EQ(w->Text24->text() + "|" + w->Text10->text(), "885,50|677,58");

    click(w->Text22);
    QTest::keyClick(w->Text22, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->Text22, "091530");
    click(w->Text17);
    EXPECT_EQ(w->Text22->text(), "09:15:30");
    EXPECT_EQ(w->Text24->text(), "885,50");  // still the figures of 08:15:30
    QTest::keyClicks(w->Text17, "tarde");
    press(w, Qt::Key_Return);
    runPosted();

    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty()) << boxTexts().join('\n').toStdString();
    EXPECT_EQ(stored("2", "24-1", "comprobacion").toText(), "09:15:30");
    EXPECT_EQ(stored("2", "24-1", "tireal").toNumber(), 945.5);
    EXPECT_EQ(stored("2", "24-1", "velocidad").toNumber(), 634.58);
    EXPECT_EQ(stored("2", "24-1", "nota").toText(), "tarde");
    EXPECT_EQ(column(w->ListView1, 4), QStringList({"945,50"}));
}

// The races window moves the release an hour later while the desk is open: the next line and
// the update pass compute from the time as stored then, and the H. Suelta box shows it and
// takes no typing.
TEST_F(Desk, AReleaseTimeChangedWhileTheDeskIsOpenIsTheOneUsed)
{
    result("2", "24-2", {{"comprobacion", "11:00:00"}, {"dia", "1"}, {"tireal", 1}});
    DatosConcur* w = openOn("2026");
    EXPECT_EQ(w->Text4->text(), "07:30");
    db->exec("update concurso set hsuelta = '08:30' where codigo = '2'");

    clockIn(w, "24-1", "081530", "2");
    EXPECT_EQ(w->Text24->text() + "|" + w->Text10->text(), "825,50|726,83");
    for (QLineEdit* box : {w->Text11, w->Text12, w->Text27, w->Text17})
        typeEnter(box, "");
    EXPECT_EQ(stored("2", "24-1", "tireal").toNumber(), 825.5);
    EXPECT_EQ(stored("2", "24-1", "velocidad").toNumber(), 726.83);
    EXPECT_EQ(w->Text4->text(), "08:30");
    click(w->cancelar);

    click(w->Option1);  // by velocity
    ctrl(w, '5');
    EXPECT_EQ(column(w->ListView1), QStringList({"24-2", "24-1"}));
    EXPECT_EQ(stored("2", "24-2", "velocidad").toNumber(), 4000);
    EXPECT_EQ(stored("2", "24-2", "desig1").toNumber(), 1);

    typeInto(w->Text4, "06:00");
    EXPECT_EQ(w->Text4->text(), "08:30");
}

TEST_F(Desk, AVelocityTooLargeIsRefusedAndNeverStored)
{
    db->exec(QStringLiteral("update Psuelta set distancia = ? where suelta = ?"), {1e308, QStringLiteral("Lejos")});
    DatosConcur* w = openOn("2026");
    clockIn(w, "24-1", "073030", "1");  // half a minute after the release
    EXPECT_EQ(boxTexts(), QStringList({"No se ha podido completar la operación: Desbordamiento"}));
    EXPECT_EQ(QStringList({w->Text24->text(), w->Text10->text()}), QStringList({"", ""}));
    // The save computes the same figures: it is refused too, and the line stays typed.
    for (int i = 0; i < 4; ++i)
        press(w, Qt::Key_Return);
    EXPECT_EQ(boxTexts(), QStringList({"No se ha podido completar la operación: Desbordamiento",
                                       "No se ha podido completar la operación: Desbordamiento"}));
    EXPECT_EQ(db->scalar("select count(*) from coldeta where anilla = ?", {"24-1"}).toNumber(), 0);
    EXPECT_EQ(w->Text21->text() + "|" + w->Text22->text(), "24-1|07:30:30");
    EXPECT_TRUE(w->Anadir->isVisible());
}

TEST_F(Desk, F1InTheRingBoxPicksAnAvailablePigeon)
{
    // A test program links only the objects it uses: the picker's own registration is not among them.
    ui::registerWindowOpener(QStringLiteral("APalo1"), ui::formOpener<APalo1>());
    db->exec("update palomas set pestado = 'Encestada' where panilla = ?", {"24-1"});
    DatosConcur* w = openOn("2026", 2);
    ctrl(w, '1');
    QStringList listed;
    whenUp("APalo1", [&](QWidget* picker) {
        auto* list = picker->findChild<ui::ListView*>("ListView1");
        listed = column(list);
        list->select(2);
        click(picker->findChild<QPushButton*>("Command1"));
    });
    press(w, Qt::Key_F1);
    EXPECT_EQ(listed, QStringList({"24-2", "24-3"}));
    EXPECT_EQ(w->Text21->text(), "24-3");
    EXPECT_FALSE(common::vars().wayuda);
    EXPECT_EQ(common::vars().wform, "DatosConcur");
    press(w, Qt::Key_Return);  // basketing: saved on leaving the box
    EXPECT_EQ(state("24-3"), "Encestada");
    EXPECT_EQ(column(w->ListView1), QStringList({"24-3"}));
}

TEST_F(Desk, TrainingRaceSkipsTheClubAndFederationPlacings)
{
    DatosConcur* w = openOn("2025");
    clockIn(w, "24-3", "11:42:15", "1");
    EXPECT_EQ(w->Text24->text(), "252,25");
    EXPECT_EQ(w->Text10->text(), "1189,30");
    typeEnter(w->Text11, "5");
    EXPECT_EQ(w->Text12->text(), "0");
    EXPECT_EQ(w->Text27->text(), "0");
    EXPECT_EQ(focused(w), "Text17");


    // OP left by a click on the clock box: the placings are still filled, and the focus stays
    // where the click put it, so a corrected clock time goes into the clock box.
    typeEnter(w->Text17, "");
    clockIn(w, "24-2", "11:50:00", "1");
    EXPECT_EQ(focused(w), "Text11");
    QTest::keyClicks(w->Text11, "6");
    click(w->Text22);
    EXPECT_EQ(focused(w), "Text22");
    EXPECT_EQ(w->Text12->text() + "|" + w->Text27->text(), "0|0");
    QTest::keyClick(w->Text22, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->Text22, "114300");
    EXPECT_EQ(focused(w), "Text22");
    EXPECT_EQ(w->Text11->text(), "6");
}

TEST_F(Desk, UpdatePassNumbersThePlacingsAndRefills)
{
    result("2", "24-1", {{"comprobacion", "12:00:00"}, {"dia", "1"}, {"tireal", 1}});
    result("2", "24-2", {{"comprobacion", "11:00:00"}, {"dia", "1"}, {"tireal", 1}});
    result("2", "24-3", {{"comprobacion", ""}, {"dia", "1"}, {"tireal", 1}});
    DatosConcur* w = openOn("2026");
    click(w->Option1);  // by velocity
    ctrl(w, '5');
    EXPECT_EQ(column(w->ListView1), QStringList({"24-2", "24-1", "24-3"}));
    EXPECT_EQ(column(w->ListView1, 6), QStringList({"1", "2", "0"}));
    EXPECT_EQ(column(w->ListView1, 5), QStringList({"2857,14", "2222,22", "0,00"}));
    EXPECT_EQ(stored("2", "24-1", "distancia").toNumber(), 600000);
    EXPECT_EQ(focused(w), "ListView1");
}

TEST_F(Desk, LegendShowsWhileCtrlIsHeldAndKeysRunTheirCommands)
{
    result("2", "24-1");
    DatosConcur* w = openOn("2026");
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Control, Qt::ControlModifier);
    runPosted();
    EXPECT_TRUE(w->Frame4->isVisible());
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
    runPosted();
    EXPECT_FALSE(w->Frame4->isVisible());

    ctrl(w, '7');
    ctrl(w, '9');
    ctrl(w, '1', Qt::ShiftModifier);
    EXPECT_FALSE(w->Anadir->isVisible());
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty());

    // The print button asks; Ctrl+8 prints at once.
    ui::testing::answerMsgBox(ui::MsgResult::No);
    click(w->Toolbar1, "col16");
    EXPECT_EQ(lastBox().text, "¿Deseas Imprimir el Concurso?");
    EXPECT_EQ(print::recording()->documents(), 0);
    ctrl(w, '8');
    EXPECT_EQ(print::recording()->documents(), 1);
    EXPECT_EQ(ui::testing::record().msgBoxes.size(), 1);

    ctrl(w, '6');
    EXPECT_EQ(ui::findForm("DatosConcur"), nullptr);
}

TEST_F(Desk, DeletionsAskFirstAndLeaveThePigeonsAlone)
{
    for (const char* ring : {"24-1", "24-2", "24-3"})
        result("2", ring, {{"comprobacion", "10:00:00"}});
    result("1", "24-1");
    DatosConcur* w = openOn("2026");
    w->ListView1->select(2);

    ui::testing::answerMsgBox(ui::MsgResult::No);
    ctrl(w, '2');
    EXPECT_EQ(lastBox().text, "¿Deseas Borrar la Paloma?\nAnilla 24-2 del Concurso 2");
    EXPECT_EQ(w->ListView1->count(), 3);

    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    ctrl(w, '2');
    EXPECT_EQ(column(w->ListView1), QStringList({"24-1", "24-3"}));
    EXPECT_EQ(w->ListView1->selectedIndex(), 2);
    EXPECT_TRUE(stored("2", "24-2", "anilla").isNull());
    EXPECT_EQ(state("24-2"), "Disponible");
    EXPECT_EQ(focused(w), "ListView1");

    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    click(w->Toolbar1, "col17");
    EXPECT_EQ(lastBox().text, "¿Deseas Borrar todas las Palomas del Concurso?\nConcurso 2");
    EXPECT_EQ(w->ListView1->count(), 0);
    EXPECT_EQ(db->scalar("select count(*) from coldeta").toNumber(), 1);  // the other race's row stays
    EXPECT_EQ(db->scalar("select count(*) from concurso").toNumber(), 4);
}

// An older loft's race code stored with blanks ("5 ", its line "5"), once the start stores it
// trimmed, is one code at the desk: its lines are listed, a line typed there is stored and listed
// under it, Ctrl+5 numbers them all, and "Borrar todas las Palomas" takes them all.
TEST_F(Desk, ARaceCodeStoredWithBlanksIsOneCodeAtTheDesk)
{
    race("5 ", "Cáceres", QDate(2026, 6, 1), "1", "07:00", "20:00");
    result("5", "24-1", {{"comprobacion", "10:00:00"}, {"dia", "1"}, {"tireal", 1}});
    common::trimStoredRings(*db);
    DatosConcur* w = openOn("2026");
    ASSERT_EQ(w->Text1->text(), "5");
    EXPECT_EQ(column(w->ListView1), QStringList({"24-1"}));
    clockIn(w, "24-2", "093000", "1");
    for (int i = 0; i < 4; ++i)
        press(w, Qt::Key_Return);
    EXPECT_EQ(column(w->ListView1), QStringList({"24-2", "24-1"}));
    EXPECT_EQ(db->scalar("select group_concat(codigo, ' ') from coldeta").toText(), "5 5");
    click(w->cancelar);
    ctrl(w, '5');
    EXPECT_EQ(column(w->ListView1, 6), QStringList({"1", "2"}));
    ui::testing::answerMsgBox(ui::MsgResult::Yes);
    click(w->Toolbar1, "col17");
    EXPECT_EQ(w->ListView1->count(), 0);
    EXPECT_EQ(db->scalar("select count(*) from coldeta").toNumber(), 0);
}

// An older loft's race may hold one ring on two lines: "24-1" and "24-1 ", which the start
// trims into two lines of one ring. Each is a line of its own: a deletion takes the line chosen
// and leaves the other (the list and the store agree), and a change is stored on the line chosen,
// whose pigeon takes the state that line gives.
class DeskTwinLines : public Desk {
protected:
    void SetUp() override
    {
        Desk::SetUp();
        twinLines();
    }
    void twinLines()
    {
        db->exec("delete from coldeta");
        result("2", "24-1", {{"comprobacion", "10:00:00"}, {"dia", "1"}, {"nota", "primera"}});
        result("2", "24-1 ", {{"comprobacion", "11:00:00"}, {"dia", "1"}, {"nota", "segunda"}});
        result("2", "24-2", {{"comprobacion", "12:00:00"}, {"dia", "1"}, {"nota", "tercera"}});
        common::trimStoredRings(*db);
    }
    std::vector<std::string> storedLines()
    {
        return resultstest::table(*db, "select anilla, comprobacion, nota from coldeta order by rowid");
    }
};

TEST_F(DeskTwinLines, ADeletionTakesTheLineChosen)
{
    struct Case {
        int chosen;  // in the order of arrival
        const char* arrival;  // which the question names, to tell the two lines of 24-1 apart
        std::vector<std::string> left;
    };
    const Case cases[] = {{2, "11:00:00", {"24-1|10:00:00|primera", "24-2|12:00:00|tercera"}},
                          {1, "10:00:00", {"24-1|11:00:00|segunda", "24-2|12:00:00|tercera"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        twinLines();
        DatosConcur* w = openOn("2026");
        ASSERT_EQ(column(w->ListView1), QStringList({"24-1", "24-1", "24-2"}));
        w->ListView1->select(c.chosen);
        ui::testing::answerMsgBox(ui::MsgResult::Yes);
        ctrl(w, '2');
        EXPECT_EQ(lastBox().text,
                  QStringLiteral("¿Deseas Borrar la Paloma?\nAnilla 24-1 del Concurso 2, llegada ") + c.arrival);
        EXPECT_EQ(storedLines(), c.left);
        QStringList left;
        for (const std::string& line : c.left)
            left << QString::fromStdString(line).section(u'|', 2);
        EXPECT_EQ(column(w->ListView1, 9), left);
        EXPECT_EQ(w->ListView1->selectedIndex(), c.chosen);
        w->unload();
        runPosted();
    }
}

TEST_F(DeskTwinLines, AChangeIsStoredOnTheLineChosen)
{
    DatosConcur* w = openOn("2026");
    w->ListView1->select(2);
    ctrl(w, '3');
    EXPECT_EQ(QStringList({w->Text21->text(), w->Text22->text(), w->Text17->text()}),
              QStringList({"24-1", "11:00:00", "segunda"}));
    // Its own ring, which the other line holds too, is no other line's.
    typeEnter(w->Text21, "24-1");
    EXPECT_EQ(boxTexts(), QStringList());
    typeEnter(w->Text22, "");  // not clocked after all
    focus(w->Text17);
    typeInto(w->Text17, "cambio");
    press(w, Qt::Key_Return);
    EXPECT_FALSE(w->Anadir->isVisible());
    EXPECT_EQ(storedLines(), (std::vector<std::string>{"24-1|10:00:00|primera", "24-1||cambio", "24-2|12:00:00|tercera"}));
    EXPECT_EQ(state("24-1"), "Disponible");  // clocked on its other line: it has arrived
    EXPECT_EQ(column(w->ListView1, 9), QStringList({"primera", "tercera", "cambio"}));
}

// An older loft holds race 2 twice. The desk shows the race of the item chosen; the lines of the
// code are the first race's, which the second lists none of and writes none into.
TEST_F(Desk, TheRaceChosenAmongTwoOfOneCodeIsTheOneShown)
{
    result("2", "24-1", {{"comprobacion", "10:00:00"}, {"dia", "1"}});
    result("2", "24-2", {{"comprobacion", "11:00:00"}, {"dia", "1"}});
    race("2", "Cáceres", QDate(2026, 6, 20), "1", "07:00", "20:00");
    DatosConcur* w = openOn("2026");
    ASSERT_EQ(column(w->ListView2), QStringList({"2", "3", "2"}));
    EXPECT_EQ(QStringList({w->Text2->text(), w->Text3->text()}), QStringList({"Lejos", "15/06/2026"}));
    EXPECT_EQ(column(w->ListView1), QStringList({"24-1", "24-2"}));

    clickItem(w->ListView2, 3);
    EXPECT_EQ(QStringList({w->Text2->text(), w->Text3->text()}), QStringList({"Cáceres", "20/06/2026"}));
    EXPECT_EQ(w->ListView1->count(), 0);
    const QString told = "Otro Concurso, grabado antes, lleva también el código 2, y las Palomas de ese código son "
                         "suyas. Cambie el código de este Concurso (Camb Codigo, en la ventana de Concursos) antes de "
                         "grabar sus Palomas.";
    // A new line (Ctrl+1), the recompute (Ctrl+5) and the clock sheet (its button) write nothing.
    ctrl(w, '1');
    EXPECT_EQ(lastBox().text, told);
    EXPECT_FALSE(w->Anadir->isVisible());
    ctrl(w, '5');
    click(w->Toolbar1, "col15");
    EXPECT_EQ(boxTexts(), QStringList({told, told, told}));
    EXPECT_EQ(ui::findForm(QStringLiteral("Idatosexc")), nullptr);
    EXPECT_EQ(resultstest::table(*db, "select anilla, desig1 from coldeta order by rowid"),
              (std::vector<std::string>{"24-1|·", "24-2|·"}));

    // The first race of the code is whole at the desk.
    clickItem(w->ListView2, 1);
    EXPECT_EQ(column(w->ListView1), QStringList({"24-1", "24-2"}));
}

TEST_F(Desk, FindSelectsTheRingOrSaysItIsNotThere)
{
    for (const char* ring : {"24-1", "24-2", "24-3"})
        result("2", ring);
    DatosConcur* w = openOn("2026");
    w->ListView1->select(1);
    ctrl(w, '4');
    EXPECT_TRUE(w->Frame3->isVisible());
    EXPECT_EQ(w->Text19->text(), "24-1");
    typeInto(w->Text19, "24-3");
    click(w->Command2);
    EXPECT_EQ(w->ListView1->selectedIndex(), 3);
    EXPECT_FALSE(w->Frame3->isVisible());
    EXPECT_EQ(focused(w), "ListView1");

    ctrl(w, '4');
    typeInto(w->Text19, "24-002");  // kept as typed: no row shows it so
    click(w->Command2);
    EXPECT_EQ(lastBox().text, "Anilla no Encontrada");
    EXPECT_EQ(lastBox().icon, ui::MsgIcon::Information);
    EXPECT_EQ(lastBox().title, "Tarvelin");
    EXPECT_EQ(w->ListView1->selectedIndex(), 3);
}

TEST_F(Desk, ModifyingARowSavesItAndClosesTheEntry)
{
    result("2", "24-1", {{"comprobacion", "12:00:00"}, {"dia", "1"}, {"tireal", 270}, {"velocidad", 2222.22}});
    result("2", "24-2", {{"comprobacion", "11:00:00"}, {"dia", "1"}, {"tireal", 210}, {"velocidad", 2857.14}});
    DatosConcur* w = openOn("2026");
    w->ListView1->select(1);  // by arrival: 24-2 first
    ctrl(w, '3');
    EXPECT_EQ(w->Anadir->title(), "Modificar");
    EXPECT_FALSE(w->Toolbar1->isEnabled("col13"));
    EXPECT_EQ(QStringList({w->Text21->text(), w->Text22->text(), w->Text24->text(), w->Text10->text()}),
              QStringList({"24-2", "11:00:00", "210,00", "2857,14"}));

    typeEnter(w->Text21, "24-1");  // another line's ring
    EXPECT_EQ(lastBox().text, "Anilla existente ");
    typeInto(w->Text21, "24-2");
    focus(w->Text17);
    typeInto(w->Text17, "cambio");
    press(w, Qt::Key_Return);
    EXPECT_EQ(stored("2", "24-2", "nota").toText(), "cambio");
    EXPECT_EQ(stored("2", "24-2", "tireal").toNumber(), 210);
    EXPECT_FALSE(w->Anadir->isVisible());
    EXPECT_TRUE(w->Toolbar1->isEnabled("col13"));
    EXPECT_EQ(w->ListView1->selectedIndex(), 1);

    db->exec("delete from coldeta where anilla = ?", {"24-1"});
    w->ListView1->select(2);
    ctrl(w, '3');  // the row went away meanwhile: nothing happens
    EXPECT_FALSE(w->Anadir->isVisible());
}

TEST_F(Desk, ListingPrintsTheRaceAndItsPigeons)
{
    result("2", "24-1", {{"comprobacion", "08:15:30"}, {"dia", "2"}, {"tireal", 885.5}, {"velocidad", 677.58},
                         {"desig1", 1}, {"desig2", "12"}, {"desig3", "1234"}, {"nota", "una nota muy larga de verdad"}});
    result("2", "24-3", {{"comprobacion", ""}, {"dia", "1"}, {"tireal", 1}, {"velocidad", 0}, {"desig1", 0}});
    result("2", "24-1234567890");  // not in the register, no values
    DatosConcur* w = openOn("2026");
    w->ListView1->select(2);
    ctrl(w, '8');
    EXPECT_EQ(w->ListView1->selectedIndex(), 3);
    const QStringList once = print::recording()->lines();
    ctrl(w, '8');
    const QString path = QStringLiteral(TEST_SOURCE_DIR "/golden/race_listing.txt");
    QFile golden(path);
    if (qEnvironmentVariableIsSet("UPDATE_GOLDEN")) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
        golden.write((once.join(u'\n') + u'\n').toUtf8());
        return;
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(once, QString::fromUtf8(golden.readAll()).chopped(1).split(u'\n'));
    EXPECT_EQ(print::recording()->documents(), 2);
    EXPECT_EQ(print::recording()->lines().mid(once.size() + 1), once);  // printing twice gives the same
    EXPECT_EQ(print::recording()->documentNames(), QStringList({"Concurso 2", "Concurso 2"}));  // the PDF's name
}

TEST_F(Desk, PrintingWithNoRaceShownSaysSoAndPrintsNothing)
{
    DatosConcur* w = open();
    ASSERT_EQ(w->Text1->text(), "");
    ctrl(w, '8');
    EXPECT_EQ(lastBox().text, "No hay ningún concurso elegido: el concurso no se ha impreso.");
    EXPECT_EQ(lastBox().title, "Aviso");
    EXPECT_EQ(print::recording()->documents(), 0);
}

// A year typed over the year shown counts once the box is left, also by the command itself:
// the desk then shows that year's race and prints it, never the race of the year before.
TEST_F(Desk, AYearTypedIsTheYearTheDeskShowsAndPrints)
{
    DatosConcur* w = openOn("2025");
    ASSERT_EQ(w->Text1->text(), "1");
    typeInto(w->Combo1, "2026");
    ctrl(w, '8');
    EXPECT_EQ(w->Text1->text(), "2");
    EXPECT_EQ(print::recording()->documentNames(), QStringList{"Concurso 2"});
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty());
}

TEST_F(Desk, EmptyRaceListingPrintsTheHeadingsOnly)
{
    DatosConcur* w = openOn("2026", 2);
    ctrl(w, '8');
    const QStringList lines = print::recording()->lines();
    EXPECT_EQ(print::recording()->ended(), 1);
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[13], "        Anilla     Sexo  Hora   Dia   TReal    Velocid   OP     Cl     Fed    Nota  ");
}

}  // namespace

// What a box of the line cannot hold is refused as the focus leaves it, with a message naming
// the box; the focus stays in it, and nothing is stored however the user goes on.
class DeskKinds : public Desk {
protected:
    // Types text key by key (full-width digits and emoji too) over what the box held, then Enter.
    static void typeOver(QLineEdit* box, const QString& text)
    {
        focus(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        typeText(box, text);
        press(box->window(), Qt::Key_Return);
        runPosted();
    }
    // A new line for 24-1 in race 2 (released today at 07:30), typed as far as the box before
    // `box`; then text into it, and Enter.
    void typeLine(DatosConcur* w, QLineEdit* box, const QString& text, const QString& clock = "08:00:00",
                  const QString& day = "1")
    {
        ui::testing::clearRecord();
        ctrl(w, '1');
        typeEnter(w->Text21, "24-1");
        for (auto [b, value] : {std::pair{w->Text22, clock}, {w->Text23, day}, {w->Text11, QString()}, {w->Text12, QString()}}) {
            if (b == box)
                break;
            typeOver(b, value);
        }
        typeOver(box, text);
    }
    // A refused value: its message, the focus kept. The user may go on to the other boxes
    // without being told again, but leaving the note, which stores the line, judges the box
    // again: the same message, the focus back on the box, and no line stored.
    void expectRefused(DatosConcur* w, QLineEdit* box, const QString& message)
    {
        EXPECT_EQ(boxTexts().join('\n').toStdString(), message.toStdString());
        EXPECT_EQ(focused(w), box->objectName());
        ui::testing::clearRecord();
        for (int i = 0; i < 12 && boxTexts().isEmpty(); ++i)
            press(w, Qt::Key_Return);
        EXPECT_EQ(boxTexts().join('\n').toStdString(), message.toStdString());
        EXPECT_EQ(focused(w), box->objectName());
        EXPECT_EQ(db->scalar("select count(*) from coldeta").toNumber(), 0);
        click(w->cancelar);
        EXPECT_FALSE(w->Anadir->isVisible());
    }
    // An accepted value: Enter on to the note, which saves the line.
    void finishLine(DatosConcur* w)
    {
        while (w->Anadir->isVisible() && focused(w) != "Text21")
            press(w, Qt::Key_Return);
        EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty()) << boxTexts().join('\n').toStdString();
    }
    void clearLines() { db->exec("delete from coldeta"); }
};

const QString kClockRange = "La Comprobación tiene que ser una hora entre 00:00:00 y 23:59:59, o quedar vacía si "
                            "la paloma no ha llegado";
const QString kDayRange = "El Dia tiene que ser un número entero entre 1 y 99 (1 es el día de la suelta)";

TEST_F(DeskKinds, TheClockBoxTakesATimeOfDayOrNothing)
{
    DatosConcur* w = openOn("2026");
    for (const char16_t* typed : {u"99:99:99", u"25:00", u"1e308", u"-0", u"１２:００:００", u"240000", u"12:00", u"9:05"}) {
        SCOPED_TRACE(QString::fromUtf16(typed).toStdString());
        typeLine(w, w->Text22, QString::fromUtf16(typed));
        expectRefused(w, w->Text22, kClockRange);
    }
    const struct {
        const char* typed;
        const char* stored;
    } accepted[] = {{"081530", "08:15:30"}, {"23:59:59", "23:59:59"}, {"000000", ""}, {"", ""}};
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.typed);
        typeLine(w, w->Text22, c.typed);
        finishLine(w);
        EXPECT_EQ(stored("2", "24-1", "comprobacion").toText(), c.stored);
        click(w->cancelar);
        clearLines();
    }
}

TEST_F(DeskKinds, TheDayBoxTakesADayFromOneAndNoArrivalBeforeTheRelease)
{
    DatosConcur* w = openOn("2026");
    const struct {
        const char16_t* clock;
        const char16_t* day;
        QString message;
    } refused[] = {
        {u"08:00:00", u"-0", kDayRange},
        {u"08:00:00", u"0", kDayRange},
        {u"08:00:00", u"-1", kDayRange},
        {u"08:00:00", u"１２", kDayRange},
        {u"08:00:00", u"٣", kDayRange},
        {u"08:00:00", u"\U0001F426", kDayRange},
        {u"08:00:00", u"", kDayRange},  // a pigeon clocked has a day
        {u"07:00:00", u"1", "La Comprobación 07:00:00 del Dia 1 es anterior a la hora de suelta 07:30"},
        {u"07:29:59", u"01", "La Comprobación 07:29:59 del Dia 1 es anterior a la hora de suelta 07:30"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(QString::fromUtf16(c.day).toStdString() + " at " + QString::fromUtf16(c.clock).toStdString());
        typeLine(w, w->Text23, QString::fromUtf16(c.day), QString::fromUtf16(c.clock));
        expectRefused(w, w->Text23, c.message);
    }
    // The release minute itself, an early hour of a later day, a day past the race's two, and no
    // day for a pigeon not clocked.
    const struct {
        const char* clock;
        const char* day;
        double flight;
    } accepted[] = {{"07:30:00", "1", 0}, {"07:00:00", "2", 810}, {"08:00:00", "3", 1710}, {"", "", 0}};
    for (const auto& c : accepted) {
        SCOPED_TRACE(std::string(c.day) + " at " + c.clock);
        typeLine(w, w->Text23, c.day, c.clock);
        finishLine(w);
        EXPECT_EQ(stored("2", "24-1", "dia").toText(), c.day);
        EXPECT_NEAR(stored("2", "24-1", "tireal").toNumber(), c.flight, 1e-9);
        click(w->cancelar);
        clearLines();
    }
}

TEST_F(DeskKinds, ThePlacingBoxesTakeAWholeNumberWithinTheirField)
{
    DatosConcur* w = openOn("2026");
    const QString range = " tiene que ser un número entero entre 0 y 9999, o quedar vacío";
    const struct {
        QLineEdit* box;
        QString name;
    } boxes[] = {{w->Text11, "El puesto OP"}, {w->Text12, "El puesto de Club"}, {w->Text27, "El puesto de Fed"}};
    for (const auto& b : boxes) {
        for (const QString& typed : {QString("1e308"), QString("-0"), QString("12,5,3"), QString::fromUtf16(u"１２"),
                                     QString::fromUtf16(u"\U0001F426"), QString("10000"), QString(300, u'9')}) {
            SCOPED_TRACE(b.name.toStdString() + " " + typed.left(10).toStdString());
            typeLine(w, b.box, typed);
            expectRefused(w, b.box, b.name + range);
        }
    }
    const struct {
        QLineEdit* box;
        const char* field;
        const char* typed;
        const char* stored;
    } accepted[] = {{w->Text11, "desig1", "9999", "9999"}, {w->Text11, "desig1", "007", "7"},
                    {w->Text11, "desig1", "", "0"},       {w->Text12, "desig2", "12", "12"},
                    {w->Text27, "desig3", "0", "0"},      {w->Text27, "desig3", "", "0"}};
    for (const auto& c : accepted) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        typeLine(w, c.box, c.typed);
        finishLine(w);
        EXPECT_EQ(stored("2", "24-1", c.field).toText(), c.stored);
        click(w->cancelar);
        clearLines();
    }
}

// A value stored before these checks (the club file's day 0) or a line not clocked never blocks
// a change of another field: the line opens as stored, with an empty clock time when it was not
// clocked, and what the user did not touch is stored again as it was. Typed over another day,
// day 0 is refused.
TEST_F(DeskKinds, AStoredValueTheUserDidNotTouchNeverBlocksAChangeOfAnother)
{
    result("2", "24-1", {{"comprobacion", "12:00:00"}, {"dia", "0"}, {"tireal", -1170}, {"velocidad", 0}});
    result("2", "24-2", {{"comprobacion", ""}, {"dia", ""}});
    result("2", "24-3", {{"dia", "1"}});
    DatosConcur* w = openOn("2026");
    for (const char* ring : {"24-1", "24-2", "24-3"}) {
        SCOPED_TRACE(ring);
        w->ListView1->select(w->ListView1->findItem(ring));
        ctrl(w, '3');
        if (QString(ring) != "24-1") {
            EXPECT_EQ(w->Text22->text(), "");
        }
        ui::testing::clearRecord();
        // Through every box to the note, as the user tabs.
        while (focused(w) != "Text17")
            press(w, Qt::Key_Return);
        typeText(w->Text17, "x");
        press(w, Qt::Key_Return);
        EXPECT_EQ(boxTexts(), QStringList());
        EXPECT_FALSE(w->Anadir->isVisible());
        EXPECT_EQ(stored("2", ring, "nota").toText(), "x");
    }
    EXPECT_EQ(stored("2", "24-1", "dia").toText(), "0");
    EXPECT_EQ(stored("2", "24-1", "comprobacion").toText(), "12:00:00");
    EXPECT_EQ(stored("2", "24-2", "comprobacion").toText(), "");
    EXPECT_EQ(stored("2", "24-3", "comprobacion").toText(), "");

    w->ListView1->select(w->ListView1->findItem("24-3"));
    ctrl(w, '3');
    ui::testing::clearRecord();
    typeOver(w->Text23, "0");
    EXPECT_EQ(boxTexts(), QStringList({kDayRange}));
    EXPECT_EQ(focused(w), "Text23");
}

// A day below 1, as a club race file may store it, reads as the release day: such a line flies
// from the release day, never a negative flight, whether Ctrl+5 recomputes the race or a change of its note stores it
// again. Race 2: released 07:30, 600 km; 12:00:00 on the release day is 270 minutes.
TEST_F(DeskKinds, ADayZeroLineFliesFromTheReleaseDay)
{
    result("2", "24-1", {{"comprobacion", "12:00:00"}, {"dia", "0"}, {"tireal", -1170}, {"velocidad", -512.82}});
    result("2", "24-2", {{"comprobacion", "07:10:00"}, {"dia", "0"}});  // before the release: no flight
    DatosConcur* w = openOn("2026");
    ctrl(w, '5');
    EXPECT_EQ(stored("2", "24-1", "tireal").toNumber(), 270);
    EXPECT_DOUBLE_EQ(stored("2", "24-1", "velocidad").toNumber(), 600000.0 / 270);
    EXPECT_EQ(stored("2", "24-2", "tireal").toNumber(), 0);
    EXPECT_EQ(stored("2", "24-2", "velocidad").toNumber(), 0);

    db->exec("update coldeta set tireal = -1170, velocidad = -512.82 where anilla = '24-1'");
    w->ListView1->select(w->ListView1->findItem("24-1"));
    ctrl(w, '3');
    while (focused(w) != "Text17")
        press(w, Qt::Key_Return);
    typeText(w->Text17, "x");
    press(w, Qt::Key_Return);
    EXPECT_EQ(stored("2", "24-1", "nota").toText(), "x");
    EXPECT_EQ(stored("2", "24-1", "dia").toText(), "0");
    EXPECT_EQ(stored("2", "24-1", "tireal").toNumber(), 270);
    EXPECT_EQ(stored("2", "24-1", "velocidad").toNumber(), 2222.22);
}

namespace {

// An arrival before the release is told once, in the day box; the user goes back to the clock
// time (by the mouse or Shift+Tab), to the ring and back, without being told again, and the
// mended line is stored.
TEST_F(DeskKinds, AnArrivalBeforeTheReleaseIsToldOnceAndMendedWhereTheUserLikes)
{
    DatosConcur* w = openOn("2026");
    const QString before = "La Comprobación 07:00:00 del Dia 1 es anterior a la hora de suelta 07:30";
    for (const auto& back : std::vector<std::function<void()>>{
             [&] { click(w->Text22); }, [&] { press(w->Text23, Qt::Key_Backtab); runPosted(); }}) {
        ui::testing::clearRecord();
        ctrl(w, '1');
        typeEnter(w->Text21, "24-1");
        typeEnter(w->Text22, "070000");
        typeEnter(w->Text23, "1");
        EXPECT_EQ(boxTexts(), QStringList{before});
        EXPECT_EQ(focused(w), "Text23");
        back();
        click(w->Text21);
        click(w->Text22);
        click(w->Text23);
        click(w->Text22);
        EXPECT_EQ(boxTexts(), QStringList{before});
        EXPECT_EQ(focused(w), "Text22");
        ui::testing::clearRecord();
        typeOver(w->Text22, "130000");
        finishLine(w);
        EXPECT_EQ(stored("2", "24-1", "comprobacion").toText(), "13:00:00");
        click(w->cancelar);
        clearLines();
    }
}

// The buttons come back as they were before a line was changed or cancelled.
TEST_F(Desk, TheButtonsComeBackAfterEveryEndOfALine)
{
    result("2", "24-1", {{"comprobacion", "08:15:30"}, {"dia", "1"}});
    DatosConcur* w = openOn("2026");
    const QStringList before = enabledButtons(w->Toolbar1);
    ASSERT_TRUE(before.contains("col11"));
    const std::vector<std::pair<const char*, std::function<void()>>> ends = {
        {"a change saved", [&] {
             ctrl(w, '3');
             focus(w->Text17);
             typeText(w->Text17, "x");
             press(w, Qt::Key_Return);
             runPosted();
         }},
        {"a change cancelled", [&] { ctrl(w, '3'); click(w->cancelar); }},
        {"a new line cancelled", [&] { ctrl(w, '1'); click(w->cancelar); }},
        {"a new line left by Escape", [&] { ctrl(w, '1'); press(w->Text21, Qt::Key_Escape); runPosted(); }},
    };
    for (const auto& [name, end] : ends) {
        end();
        EXPECT_FALSE(w->entryOpen()) << name;
        EXPECT_EQ(enabledButtons(w->Toolbar1), before) << name;
    }
}

// A race chosen in the race list by any key shows its boxes and its pigeons, and a change of a
// line acts on that race alone.
TEST_F(Desk, EveryWayToChooseARaceShowsItAndItsLinesAlone)
{
    race("5", "Lejos", QDate(2026, 6, 1), "2", "07:00", "20:00");
    result("2", "24-1", {{"comprobacion", "12:00:00"}, {"dia", "1"}});
    result("5", "24-1", {{"comprobacion", "13:00:00"}, {"dia", "1"}});
    DatosConcur* w = openOn("2026");
    ASSERT_EQ(column(w->ListView2), QStringList({"5", "2", "3"}));
    w->ListView2->setFocus();
    for (const auto& [key, code] : std::vector<std::pair<Qt::Key, QString>>{{Qt::Key_End, "3"},
                                                                            {Qt::Key_Home, "5"},
                                                                            {Qt::Key_PageDown, "3"},
                                                                            {Qt::Key_PageUp, "5"},
                                                                            {Qt::Key_Down, "2"},
                                                                            {Qt::Key_Up, "5"}}) {
        QTest::keyClick(w->ListView2, key);
        runPosted();
        EXPECT_EQ(w->Text1->text(), code) << code.toStdString();
        EXPECT_EQ(common::shownAt(common::Listed::Race, w->ListView2, w->ListView2->selectedIndex()).mark, code);
    }
    ctrl(w, '5');
    EXPECT_EQ(column(w->ListView1), QStringList({"24-1"}));
    EXPECT_EQ(w->ListView1->subItem(1, 2), "13:00:00");
    ctrl(w, '3');
    focus(w->Text17);
    typeText(w->Text17, "EDIT");
    press(w, Qt::Key_Return);
    runPosted();
    EXPECT_EQ(stored("5", "24-1", "comprobacion").toText(), "13:00:00");
    EXPECT_EQ(stored("5", "24-1", "nota").toText(), "EDIT");
    EXPECT_EQ(stored("2", "24-1", "comprobacion").toText(), "12:00:00");
    EXPECT_EQ(stored("2", "24-1", "nota").toText(), "");
}

}  // namespace
