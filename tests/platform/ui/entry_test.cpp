// An open entry keeps the rest of its window away until its own Aceptar or Cancelar ends it.

#include "platform/ui/bars.h"
#include "platform/ui/keys.h"
#include "platform/ui/listview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testing.h"
#include "testform.h"

#include <QApplication>
#include <QLayout>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// A window with a list and a toolbar beside an entry of two boxes (Text1, Text2) with its
// Aceptar (Command1) and Cancelar. Text3 and Salir (Command2) are outside the entry.
struct EntryFixture : ::testing::Test {
    QStringList log;
    QPointer<TestForm> form;
    ui::ListView* list = nullptr;
    ui::ToolBar* bar = nullptr;
    QPushButton* cancel = nullptr;
    std::function<void()> onCancel;  // what the window's Cancelar does besides dropping the entry

    void SetUp() override
    {
        form = new TestForm(log);
        bar = new ui::ToolBar(form);
        bar->addButton("p2", QIcon(), "Nuevo", "Nuevo");
        bar->addButton("p5", QIcon(), "Buscar", "Buscar");
        form->layout()->addWidget(bar);
        list = new ui::ListView(form);
        list->setObjectName("ListView1");
        list->setFixedHeight(120);
        list->setColumns({{"Anilla", {}, 12}});
        for (const char* ring : {"24-1", "24-2", "24-3"})
            list->addItem(ring, {}, ring);
        form->layout()->addWidget(list);
        cancel = new QPushButton("&Cancelar", form);
        cancel->setObjectName("Command4");
        form->layout()->addWidget(cancel);
        form->setKeyPreview(true);
        for (QWidget* control : {static_cast<QWidget*>(form->Text1), static_cast<QWidget*>(form->Text2),
                                 static_cast<QWidget*>(form->Text3), static_cast<QWidget*>(list)}) {
            form->onGotFocus(control, [this, control] { log << "got " + control->objectName(); });
            form->onLostFocus(control, [this, control] { log << "lost " + control->objectName(); });
            form->onKeyDown(control, [this, control](int& code, int) {
                log << QString("keys %1 %2").arg(control->objectName()).arg(code);
            });
        }
        for (QAbstractButton* button : {static_cast<QAbstractButton*>(form->Command1),
                                        static_cast<QAbstractButton*>(form->Command2),
                                        static_cast<QAbstractButton*>(cancel)})
            QObject::connect(button, &QAbstractButton::clicked, form,
                             [this, button] { log << "clicked " + button->objectName(); });
        QObject::connect(bar, &ui::ToolBar::buttonClicked, form, [this](const QString& key) { log << "bar " + key; });
        QObject::connect(list, &ui::ListView::userClicked, form, [this] { log << "list clicked"; });
        form->onEntryCancel(cancel, [this] {
            if (onCancel)
                onCancel();
        });
        form->show();
        ASSERT_TRUE(ui::testing::waitActive(form));
        runPosted();
    }

    void TearDown() override { delete form.data(); }

    void openEntry()
    {
        bar->setEnabled("p2", false);
        form->openEntry(QString("24-2"), {form->Text1, form->Text2, form->Command1, cancel});
        form->Text1->setFocus();
        runPosted();
        form->Text1->setText("25-9001");
        log.clear();
    }

    void mouseClick(QWidget* target, QPoint at = {})
    {
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        runPosted();
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
        runPosted();
    }

    QPoint itemCentre(int index) const { return list->visualItemRect(list->item(index)).center(); }
};

TEST_F(EntryFixture, TheUsersClicksOutsideTheEntryDoNothing)
{
    openEntry();
    EXPECT_TRUE(form->entryOpen());
    EXPECT_EQ(form->entryKey().toString(), "24-2");
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"list click", [&] { mouseClick(list->viewport(), itemCentre(3)); }},
        {"list double click",
         [&] { QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, itemCentre(3)); runPosted(); }},
        {"list wheel",
         [&] {
             QWheelEvent wheel(QPointF(5, 5), list->viewport()->mapToGlobal(QPointF(5, 5)), {}, {0, -120},
                               Qt::NoButton, {}, Qt::NoScrollPhase, false);
             QSpontaneKeyEvent::setSpontaneous(&wheel);
             QApplication::sendEvent(list->viewport(), &wheel);
             runPosted();
         }},
        {"toolbar button", [&] { mouseClick(bar->buttonWidget("p5")); }},
        {"button outside", [&] { mouseClick(form->Command2); }},
        {"box outside", [&] { mouseClick(form->Text3); }},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(log, QStringList()) << c.name;
        EXPECT_EQ(QApplication::focusWidget(), form->Text1) << c.name;
        EXPECT_EQ(list->selectedIndex(), 1) << c.name;
        EXPECT_EQ(form->Text1->text(), "25-9001") << c.name;
        log.clear();
    }

    // The entry's own controls work, and so does the rest once it is closed.
    mouseClick(form->Command1);
    EXPECT_EQ(log, (QStringList{"lost Text1", "clicked Command1"}));
    form->closeEntry();
    EXPECT_FALSE(form->entryOpen());
    EXPECT_FALSE(form->entryKey().isValid());
    log.clear();
    mouseClick(list->viewport(), itemCentre(3));
    EXPECT_EQ(log, (QStringList{"got ListView1", "list clicked"}));
    EXPECT_EQ(list->selectedIndex(), 3);
}

TEST_F(EntryFixture, CtrlCommandsDoNothingButThoseThatOnlyLook)
{
    form->allowDuringEntry(ui::vk::Digit0 + 5);
    form->allowDuringEntry(bar->buttonWidget("p5"));
    openEntry();
    const auto windowKeys = [&] { return only(log, "form down").filter(QRegularExpression(" (?!17 )\\d+ \\d$")); };
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList reached;  // the window's keyDown
    };
    const Case cases[] = {
        {Qt::Key_3, Qt::ControlModifier, {}},
        {Qt::Key_A, Qt::ControlModifier, {}},
        {Qt::Key_5, Qt::ControlModifier, {"form down 53 2"}},
        {Qt::Key_Escape, Qt::NoModifier, {"form down 27 0"}},
        {Qt::Key_F1, Qt::NoModifier, {"form down 112 0"}},
    };
    for (const Case& c : cases) {
        QTest::keyClick(form->Text1, c.key, c.modifiers);
        runPosted();
        EXPECT_EQ(windowKeys(), c.reached) << c.key;
        log.clear();
    }
    // The box still gets its own Ctrl keys.
    form->Text1->selectAll();
    QTest::keyClick(form->Text1, Qt::Key_C, Qt::ControlModifier);
    form->Text2->setFocus();
    QTest::keyClick(form->Text2, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->Text2->text(), "25-9001");
    // A control allowed during the entry takes the user's click.
    mouseClick(bar->buttonWidget("p5"));
    EXPECT_EQ(only(log, "bar"), QStringList{"bar p5"});

    form->closeEntry();
    log.clear();
    QTest::keyClick(form->Text2, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(windowKeys(), QStringList{"form down 51 2"});
}

TEST_F(EntryFixture, AControlOutsideTheEntryRunsNoHandlerAndTakesNoKey)
{
    openEntry();
    // Tab goes on from the entry into the list: its focus rule and its arrow keys do nothing.
    list->setFocus(Qt::TabFocusReason);
    runPosted();
    QTest::keyClick(list, Qt::Key_Down);
    runPosted();
    form->Text3->setFocus(Qt::TabFocusReason);
    runPosted();
    QTest::keyClicks(form->Text3, "x");
    runPosted();
    // Nor does a button outside it take Enter or the space bar.
    form->Command2->setFocus(Qt::TabFocusReason);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space})
        QTest::keyClick(form->Command2, key);
    runPosted();
    EXPECT_EQ(log.filter(QRegularExpression("^(got|lost|keys|form down|form press|clicked)")),
              QStringList({"lost Text1", "form down 40 0", "form down 88 0", "form press 120", "form down 32 0",
                           "form press 32"}));
    EXPECT_EQ(list->selectedIndex(), 1);
    EXPECT_EQ(form->Text3->text(), "");
}

TEST_F(EntryFixture, CancelarRunsNoLeaveCheck)
{
    bool refuse = true;
    form->onValidate(form->Text1, [&] {
        log << "validate";
        return !refuse;
    });
    // Cancelar, and Escape by the window's key rule, close the entry and hide its boxes, which
    // moves the focus on.
    onCancel = [this] {
        form->Text1->hide();
        form->Text2->hide();
    };
    form->down = [&](int& code, int) {
        if (code == ui::vk::Escape && form->entryOpen())
            form->cancelEntry(onCancel);
    };
    struct Case {
        const char* name;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"mouse", [&] { mouseClick(cancel); }},
        {"access key", [&] { QTest::keyClick(form->Text1, Qt::Key_C, Qt::AltModifier); QTest::qWait(150); runPosted(); }},
        {"tab and space",
         [&] {
             cancel->setFocus(Qt::TabFocusReason);
             runPosted();
             QTest::keyClick(cancel, Qt::Key_Space);
             runPosted();
         }},
        {"Escape", [&] { QTest::keyClick(form->Text1, Qt::Key_Escape); runPosted(); }},
    };
    for (const Case& c : cases) {
        form->Text1->show();
        form->Text2->show();
        openEntry();
        c.press();
        const QStringList clicked = c.name == std::string("Escape") ? QStringList() : QStringList{"clicked Command4"};
        EXPECT_EQ(log.filter(QRegularExpression("^(validate|lost|clicked)")), clicked) << c.name;
        EXPECT_FALSE(form->entryOpen()) << c.name;
        log.clear();
    }

    // Aceptar still judges the box the focus leaves.
    form->Text1->show();
    form->Text2->show();
    openEntry();
    mouseClick(form->Command1);
    EXPECT_EQ(log, QStringList{"validate"});
    EXPECT_EQ(QApplication::focusWidget(), form->Text1);
}

TEST_F(EntryFixture, WhatTheWindowLockedStaysLockedUntilTheEntryCloses)
{
    openEntry();
    form->Command2->setEnabled(false);
    // A window that was shown meanwhile gives the buttons back in its code.
    bar->setEnabled("p2", true);
    bar->setEnabled("p5", true);
    form->Command2->setEnabled(true);
    EXPECT_FALSE(bar->isEnabled("p2"));
    EXPECT_FALSE(bar->buttonWidget("p2")->isEnabled());
    EXPECT_TRUE(bar->isEnabled("p5"));
    EXPECT_FALSE(form->Command2->isEnabled());
    // The entry's own buttons are the window's to switch.
    form->Command1->setEnabled(false);
    form->Command1->setEnabled(true);
    EXPECT_TRUE(form->Command1->isEnabled());

    form->closeEntry();
    bar->setEnabled("p2", true);
    form->Command2->setEnabled(true);
    EXPECT_TRUE(bar->buttonWidget("p2")->isEnabled());
    EXPECT_TRUE(form->Command2->isEnabled());
}

// Text1 takes no "mal"; Text2 takes no "07" while Text1 holds "1" (a check across two boxes).
struct AcceptFixture : EntryFixture {
    int saved = 0;

    void SetUp() override
    {
        EntryFixture::SetUp();
        form->onValidate(form->Text1, [this] {
            log << "check Text1";
            if (form->Text1->text() != "mal")
                return true;
            ui::msgBox("Text1 mal", ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "Aviso");
            return false;
        });
        form->onValidate(form->Text2, [this] {
            log << "check Text2";
            if (form->Text2->text() != "07" || form->Text1->text() != "1")
                return true;
            ui::msgBox("Text2 antes", ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "Aviso");
            return false;
        });
        form->onEntryAccept(form->Command1, [this] { ++saved; });
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const auto& box : ui::testing::record().msgBoxes)
            texts << box.text;
        return texts;
    }
};

TEST_F(AcceptFixture, EveryWayToAcceptJudgesEveryBoxOfTheEntryAgain)
{
    struct Way {
        const char* name;
        std::function<void()> accept;
    };
    const Way ways[] = {
        {"mouse", [&] { mouseClick(form->Command1); }},
        {"access key", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier); QTest::qWait(150); runPosted(); }},
        {"Enter on Aceptar",
         [&] {
             form->Command1->setFocus(Qt::TabFocusReason);
             runPosted();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             runPosted();
         }},
        {"a command", [&] { form->Command1->click(); runPosted(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // The box holding the refused value has the focus, or was left before its check was in
        // place (a value put there by a picker, say).
        for (QLineEdit* focus : {form->Text1, form->Text2}) {
            openEntry();
            form->Text1->setText("mal");
            form->Text2->setText("x");
            focus->setFocus();
            runPosted();
            ui::testing::clearRecord();
            way.accept();
            EXPECT_EQ(saved, 0);
            EXPECT_EQ(messages(), QStringList{"Text1 mal"});
            EXPECT_EQ(QApplication::focusWidget(), form->Text1);
            EXPECT_TRUE(form->entryOpen());
        }
        // The check across boxes, at acceptance too.
        form->Text1->setText("1");
        form->Text2->setText("07");
        ui::testing::clearRecord();
        way.accept();
        EXPECT_EQ(saved, 0);
        EXPECT_EQ(messages(), QStringList{"Text2 antes"});
        EXPECT_EQ(QApplication::focusWidget(), form->Text2);

        form->Text2->setText("08");
        ui::testing::clearRecord();
        way.accept();
        EXPECT_EQ(saved, 1);
        EXPECT_TRUE(messages().isEmpty());
        saved = 0;
        form->closeEntry();
    }
}

TEST_F(AcceptFixture, ARefusedBoxLetsTheUserGoToAnotherBoxToMendIt)
{
    openEntry();
    form->Text1->setText("1");
    form->Text2->setFocus();
    runPosted();
    QTest::keyClicks(form->Text2, "07");
    ui::testing::clearRecord();
    QTest::keyClick(form->Text2, Qt::Key_Tab);
    runPosted();
    EXPECT_EQ(messages(), QStringList{"Text2 antes"});
    EXPECT_EQ(QApplication::focusWidget(), form->Text2);

    // Back to the box that makes the other wrong, and to and fro, without a word.
    ui::testing::clearRecord();
    QTest::keyClick(form->Text2, Qt::Key_Backtab);
    runPosted();
    EXPECT_EQ(QApplication::focusWidget(), form->Text1);
    mouseClick(form->Text2);
    mouseClick(form->Text1);
    EXPECT_EQ(QApplication::focusWidget(), form->Text1);
    EXPECT_TRUE(messages().isEmpty());

    // Mended there, the refused box is judged again when left, and Aceptar stores.
    form->Text1->selectAll();
    QTest::keyClicks(form->Text1, "2");
    mouseClick(form->Text2);
    log.clear();
    QTest::keyClick(form->Text2, Qt::Key_Tab);
    runPosted();
    EXPECT_EQ(log.filter("check"), QStringList{"check Text2"});
    mouseClick(form->Command1);
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(AcceptFixture, OutsideAnEntryARefusalIsToldOnceToo)
{
    form->Text1->setFocus();
    runPosted();
    QTest::keyClicks(form->Text1, "mal");
    ui::testing::clearRecord();
    QTest::keyClick(form->Text1, Qt::Key_Tab);
    runPosted();
    EXPECT_EQ(QApplication::focusWidget(), form->Text1);
    QTest::keyClick(form->Text1, Qt::Key_Tab);
    runPosted();
    EXPECT_EQ(QApplication::focusWidget(), form->Text2);
    EXPECT_EQ(messages(), QStringList{"Text1 mal"});
    // Once anything changed, the box is judged again as it is left.
    QTest::keyClicks(form->Text3, "z");
    mouseClick(form->Text1);
    QTest::keyClick(form->Text1, Qt::Key_Tab);
    runPosted();
    EXPECT_EQ(messages(), QStringList({"Text1 mal", "Text1 mal"}));
}

TEST_F(AcceptFixture, AStoredValueLeftAsLoadedIsNeverJudged)
{
    openEntry();
    form->Text1->setText("mal");  // as an older version stored it
    form->entryLoaded();
    form->Text1->setFocus();
    runPosted();
    log.clear();
    ui::testing::clearRecord();
    QTest::keyClick(form->Text1, Qt::Key_Tab);
    runPosted();
    QTest::keyClicks(form->Text2, "nota");
    mouseClick(form->Command1);
    EXPECT_FALSE(log.contains("check Text1"));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(saved, 1);

    // Typed, it is judged.
    openEntry();
    form->Text1->setText("bien");
    form->entryLoaded();
    form->Text1->setText("mal");
    mouseClick(form->Command1);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(messages(), QStringList{"Text1 mal"});
}

// A check that fills another box from its own (a ring, its pigeon's country): judged again with
// its box unchanged, as the box is left again or at acceptance, it keeps what the user typed
// into the other box since; a new value fills that box again.
TEST_F(EntryFixture, ACheckJudgedAgainKeepsWhatWasTypedSinceIntoTheBoxItFills)
{
    int checks = 0;
    int saved = 0;
    form->onValidate(form->Text1, [&] {
        ++checks;
        form->Text2->setText("de " + form->Text1->text());
        return true;
    });
    form->onEntryAccept(form->Command1, [&] { ++saved; });
    openEntry();
    QTest::keyClick(form->Text1, Qt::Key_Tab);
    runPosted();
    EXPECT_EQ(form->Text2->text(), "de 25-9001");
    form->Text2->selectAll();
    QTest::keyClicks(form->Text2, "FRA");
    mouseClick(form->Text1);
    mouseClick(form->Text2);
    mouseClick(form->Command1);
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(form->Text2->text(), "FRA");

    mouseClick(form->Text1);
    form->Text1->selectAll();
    QTest::keyClicks(form->Text1, "7");
    mouseClick(form->Command1);
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(form->Text2->text(), "de 7");
}

TEST_F(EntryFixture, TheButtonsComeBackAsTheyWereWhenTheEntryOpened)
{
    bar->setEnabled("p5", false);
    form->Command2->setEnabled(true);
    form->openEntry(QVariant(), {form->Text1, form->Text2, form->Command1});
    // The window locks what it wants locked during the entry.
    bar->setEnabled("p2", false);
    form->Command2->setEnabled(false);
    form->closeEntry();
    EXPECT_TRUE(bar->isEnabled("p2"));
    EXPECT_FALSE(bar->isEnabled("p5"));
    EXPECT_TRUE(form->Command2->isEnabled());

    // What a save enabled while the entry was open (a first row listed) is enabled after it.
    form->openEntry(QVariant(), {form->Text1, form->Text2, form->Command1});
    bar->setEnabled("p2", false);
    bar->setEnabled("p5", true);
    EXPECT_FALSE(bar->isEnabled("p5"));
    form->closeEntry();
    EXPECT_TRUE(bar->isEnabled("p2"));
    EXPECT_TRUE(bar->isEnabled("p5"));
}

TEST_F(EntryFixture, TheRecordShownFollowsTheSelectedItemWhateverMovedIt)
{
    QStringList shown;
    form->followList(list, [&](int index) { shown << list->tag(index); });
    list->setFocus();
    runPosted();
    QTest::keyClick(list, Qt::Key_End);
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Down);
    mouseClick(list->viewport(), itemCentre(3));
    list->select(1);
    list->setItems({{{"25-1"}, "25-1"}, {{"25-2"}, "25-2"}}, 2);
    EXPECT_EQ(shown, QStringList({"24-3", "24-1", "24-2", "24-3", "24-1", "25-2"}));

    // Under an entry the entry is on screen; the list's record follows once it closes.
    shown.clear();
    openEntry();
    list->select(1);
    list->select(2);
    EXPECT_TRUE(shown.isEmpty());
    form->closeEntry();
    EXPECT_EQ(shown, QStringList{"25-2"});
}

TEST_F(EntryFixture, CancelarShowsTheFollowedRecordAgainFromItsKey)
{
    int shows = 0;
    form->followList(list, [&](int index) {
        ++shows;
        form->Text1->setText(list->tag(index));
    });
    list->select(2);
    // The typed ring goes: the box shows the selected record again, read once.
    openEntry();
    shows = 0;
    mouseClick(cancel);
    EXPECT_FALSE(form->entryOpen());
    EXPECT_EQ(form->Text1->text(), "24-2");
    EXPECT_EQ(shows, 1);

    // A cancel that refills the list itself shows the record once.
    onCancel = [&] { list->setItems({{{"24-1"}, "24-1"}, {{"24-2"}, "24-2"}}, 2); };
    openEntry();
    shows = 0;
    mouseClick(cancel);
    EXPECT_EQ(form->Text1->text(), "24-2");
    EXPECT_EQ(shows, 1);

    // An Escape rule drops the entry the same way.
    onCancel = nullptr;
    openEntry();
    form->cancelEntry();
    EXPECT_EQ(form->Text1->text(), "24-2");
}

TEST_F(EntryFixture, TabThroughTheEntryPassesTheButtonsOutsideIt)
{
    // Salir, allowed during the entry, stands between the last box and Aceptar.
    form->allowDuringEntry(form->Command2);
    QWidget::setTabOrder(form->Text2, form->Command2);
    QWidget::setTabOrder(form->Command2, form->Command1);
    openEntry();
    form->Text2->setFocus();
    runPosted();
    QTest::keyClick(form->Text2, Qt::Key_Tab);
    runPosted();
    EXPECT_EQ(QApplication::focusWidget(), form->Command1);
    QTest::keyClick(form->Command1, Qt::Key_Backtab);
    runPosted();
    EXPECT_EQ(QApplication::focusWidget(), form->Text2);
    QTest::keyClick(form->Text2, Qt::Key_Tab);
    QTest::keyClick(form->Command1, Qt::Key_Return);
    runPosted();
    EXPECT_EQ(only(log, "clicked"), QStringList{"clicked Command1"});

    // Without an entry Tab goes on to Salir.
    form->closeEntry();
    form->Text2->setFocus();
    runPosted();
    QTest::keyClick(form->Text2, Qt::Key_Tab);
    runPosted();
    EXPECT_EQ(QApplication::focusWidget(), form->Command2);
}

// A box with a check and a rule as it is left, typed in and not left.
struct CommandFixture : EntryFixture {
    bool refuse = false;

    void SetUp() override
    {
        EntryFixture::SetUp();
        form->onValidate(form->Text1, [this] {
            log << "validate " + form->Text1->text();
            return !refuse;
        });
        form->down = [this](int& code, int shift) {
            if (shift == ui::CtrlMask && code == ui::vk::Digit0 + 5)
                log << "command";
        };
        form->Text1->setFocus();
        runPosted();
    }

    void typeInto(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
        runPosted();
        log.clear();
    }

    QStringList seen() const
    {
        return log.filter(QRegularExpression("^(validate|lost Text1|clicked|bar|command)"));
    }
};

TEST_F(CommandFixture, ACommandReadsTheTypedBoxAsItWouldBeLeft)
{
    struct Case {
        const char* name;
        std::function<void()> command;
        QString acted;
        bool toldAgain;  // a command is refused again; a button takes the focus as a click does
    };
    const Case cases[] = {
        {"toolbar button", [&] { mouseClick(bar->buttonWidget("p5")); }, "bar p5", true},
        {"Ctrl command", [&] { QTest::keyClick(form->Text1, Qt::Key_5, Qt::ControlModifier); runPosted(); }, "command",
         true},
        {"access key", [&] { QTest::keyClick(form->Text1, Qt::Key_A, Qt::AltModifier); runPosted(); },
         "clicked Command1", false},
    };
    for (const Case& c : cases) {
        refuse = false;
        form->Text1->setFocus();
        runPosted();
        const QString ring = QString("24-%1").arg(c.name);
        typeInto(form->Text1, ring);
        c.command();
        EXPECT_EQ(seen(), QStringList({"validate " + ring, "lost Text1", c.acted})) << c.name;

        // A refusal drops the command, the focus staying in the box.
        refuse = true;
        form->Text1->setFocus();
        runPosted();
        typeInto(form->Text1, QString("99-%1").arg(c.name));
        c.command();
        EXPECT_EQ(seen(), QStringList{QString("validate 99-%1").arg(c.name)}) << c.name;
        EXPECT_EQ(QApplication::focusWidget(), form->Text1) << c.name;
        log.clear();
        if (c.toldAgain) {
            c.command();
            EXPECT_EQ(seen(), QStringList{QString("validate 99-%1").arg(c.name)}) << c.name;
        }
        log.clear();
    }
}

TEST_F(CommandFixture, ABoxNothingWasTypedInIsNotLeftByACommand)
{
    // As found when the focus came into it, or as its leave passed at the last command.
    refuse = true;
    mouseClick(bar->buttonWidget("p5"));
    QTest::keyClick(form->Text1, Qt::Key_5, Qt::ControlModifier);
    runPosted();
    EXPECT_EQ(seen(), QStringList({"bar p5", "command"}));

    refuse = false;
    typeInto(form->Text1, "24-7");
    mouseClick(bar->buttonWidget("p5"));
    mouseClick(bar->buttonWidget("p5"));
    EXPECT_EQ(seen(), QStringList({"validate 24-7", "lost Text1", "bar p5", "bar p5"}));

    // The box's own editing keys are no command.
    refuse = true;
    typeInto(form->Text1, "99-9");
    form->Text1->selectAll();
    for (Qt::Key key : {Qt::Key_C, Qt::Key_A, Qt::Key_Z})
        QTest::keyClick(form->Text1, key, Qt::ControlModifier);
    runPosted();
    EXPECT_EQ(seen(), QStringList());
}

}  // namespace
