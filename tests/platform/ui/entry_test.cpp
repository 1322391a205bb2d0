// An open entry keeps the rest of its window away until its own Aceptar or Cancelar ends it.

#include "platform/ui/bars.h"
#include "platform/ui/keys.h"
#include "platform/ui/listview.h"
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
        form->setEntryCancel(cancel);
        form->show();
        ASSERT_TRUE(ui::testing::waitActive(form));
        runPosted();
    }

    void TearDown() override { delete form.data(); }

    void openEntry()
    {
        bar->setEnabled("p2", false);
        form->openEntry(QString("24-2"), {form->Text1, form->Text2, form->Command1});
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
    const auto cancelEntry = [this] {
        form->closeEntry();
        form->Text1->hide();
        form->Text2->hide();
    };
    QObject::connect(cancel, &QAbstractButton::clicked, form, cancelEntry);
    form->down = [&](int& code, int) {
        if (code == ui::vk::Escape && form->entryOpen())
            cancelEntry();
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

}  // namespace
