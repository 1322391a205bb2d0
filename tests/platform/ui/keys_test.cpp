// Key codes, key preview, Enter as Tab, Ctrl+digit and the focused control's name.

#include "platform/ui/bars.h"
#include "platform/ui/keys.h"
#include "platform/ui/listview.h"
#include "platform/ui/windows.h"
#include "platform/ui/testing.h"
#include "testform.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

TEST(Keys, CodesShiftStatesAndCharactersComeFromKeyAndModifiers)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int code, shift, ascii;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier,
                                ctrl = Qt::ControlModifier, alt = Qt::AltModifier,
                                pad = Qt::KeypadModifier;
    const Case cases[] = {
        {Qt::Key_A, none, 65, 0, 'a'},
        {Qt::Key_A, shift, 65, 1, 'A'},
        {Qt::Key_A, ctrl, 65, 2, 1},
        {Qt::Key_A, alt, 65, 4, 0},
        {Qt::Key_1, none, 49, 0, '1'},
        {Qt::Key_1, ctrl, 49, 2, 0},
        {Qt::Key_1, pad, 97, 0, '1'},
        {Qt::Key_1, ctrl | pad, 97, 2, 0},
        {Qt::Key_Ntilde, none, 192, 0, 0xf1},
        {Qt::Key_Minus, none, 189, 0, '-'},
        {Qt::Key_Slash, shift, 0, 1, '/'},
        {Qt::Key_Space, none, 32, 0, ' '},
        {Qt::Key_Return, none, 13, 0, 13},
        {Qt::Key_Enter, pad, 13, 0, 13},
        {Qt::Key_Escape, none, 27, 0, 27},
        {Qt::Key_Backspace, none, 8, 0, 8},
        {Qt::Key_Tab, none, 9, 0, 0},
        {Qt::Key_F1, none, 112, 0, 0},
        {Qt::Key_F12, shift, 123, 1, 0},
        {Qt::Key_Left, none, 37, 0, 0},
        {Qt::Key_Down, none, 40, 0, 0},
        {Qt::Key_Delete, none, 46, 0, 0},
        {Qt::Key_Control, none, 17, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.mods.toInt()).toString().toStdString());
        EXPECT_EQ(ui::keyCode(c.key, c.mods), c.code);
        EXPECT_EQ(ui::shiftState(c.key, c.mods), c.shift);
        EXPECT_EQ(ui::keyAscii(c.key, c.mods), c.ascii);
    }
    // Releasing a modifier key no longer reports it.
    EXPECT_EQ(ui::shiftState(Qt::Key_Control, Qt::ControlModifier, false), 0);
}

// A shown window that previews keys, with key handlers on Text1, logging everything.
struct PreviewFixture : ::testing::Test {
    QStringList log;
    TestForm* form = nullptr;

    void SetUp() override
    {
        form = new TestForm(log);
        form->setKeyPreview(true);
        form->onKeyDown(form->Text1, [this](int& code, int shift) {
            log << QString("box down %1 %2").arg(code).arg(shift);
        });
        form->onKeyPress(form->Text1, [this](int& ascii) { log << QString("box press %1").arg(ascii); });
        form->onKeyUp(form->Text1, [this](int& code, int shift) {
            log << QString("box up %1 %2").arg(code).arg(shift);
        });
        QObject::connect(form->Text1, &QLineEdit::textEdited, form,
                         [this](const QString& text) { log << "edited " + text; });
        form->show();
        ASSERT_TRUE(ui::testing::waitActive(form));
        ASSERT_EQ(QApplication::focusWidget(), form->Text1);
        log.clear();
    }
};

// With preview on, each handler runs on the window before the box: X gives down code 88 and press
// 120 ('x'). The text is edited after both presses, and the ups come last.
TEST_F(PreviewFixture, TheWindowSeesEachKeyBeforeTheControl)
{
    QTest::keyClick(form->Text1, Qt::Key_X);
    // The line edit's textEdited fires between the presses and the ups, so a press handler can
    // still change or cancel the character before the box types it.
    EXPECT_EQ(log, (QStringList{"form down 88 0", "box down 88 0", "form press 120",
                                "box press 120", "edited x", "form up 88 0", "box up 88 0"}));

    // A key with no character has no key press; a modifier key has its own down and up.
    log.clear();
    // A Shift+F1 click logs eight entries. Shift goes down as code 16 with shift 1, then F1 goes
    // down and up as 112 with shift 1. No press follows, since F1 has no character. Shift's own up
    // reports shift 0 because the modifier is released by then.
    QTest::keyClick(form->Text1, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(log, (QStringList{"form down 16 1", "box down 16 1", "form down 112 1",
                                "box down 112 1", "form up 112 1", "box up 112 1",
                                "form up 16 0", "box up 16 0"}));

    // Without preview only the control's handlers run.
    log.clear();
    // Turning preview off drops every "form" entry, while the box's handlers still run in the same
    // order.
    form->setKeyPreview(false);
    QTest::keyClick(form->Text1, Qt::Key_Y);
    EXPECT_EQ(log, (QStringList{"box down 89 0", "box press 121", "edited xy", "box up 89 0"}));
}

// The table checks each place where a handler zeroes its value. Zeroing the window's down code
// stops the box's down, both presses and the typing, but not the ups. Zeroing either press stops
// only the box's press and the character.
TEST_F(PreviewFixture, SettingTheCodeToZeroCancelsTheKey)
{
    struct Case {
        const char* name;
        std::function<void()> setUp;
        QStringList expected;
    };
    const Case cases[] = {
        {"form key down", [this] { form->down = [](int& c, int) { c = 0; }; },
         {"form down 88 0", "form up 88 0", "box up 88 0"}},
        {"form key press", [this] { form->press = [](int& a) { a = 0; }; },
         {"form down 88 0", "box down 88 0", "form press 120", "form up 88 0", "box up 88 0"}},
        {"box key press", [this] { form->onKeyPress(form->Text1, [](int& a) { a = 0; }); },
         {"form down 88 0", "box down 88 0", "form press 120", "form up 88 0", "box up 88 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The form's hooks are set on the form, but the box's case replaces the fixture's logging
        // press handler on Text1. That is why no "box press" entry appears in that case.
        c.setUp();
        log.clear();
        QTest::keyClick(form->Text1, Qt::Key_X);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(form->Text1->text(), "");
        // Clearing the window's hooks after each case keeps one case's cancel from leaking into
        // the next. The box handler from the last case is left in place because no case follows
        // it.
        form->down = {};
        form->press = {};
    }
}

TEST_F(PreviewFixture, AChangedCharacterIsTypedInstead)
{
    // The press value is written back through the reference, so 'a' (97) becomes 'A' (65) and is
    // typed as such. Digits fall outside the range, so '1' stays.
    form->press = [](int& ascii) {
        if (ascii >= 'a' && ascii <= 'z') ascii -= 32;
    };
    QTest::keyClicks(form->Text1, "ab1");
    EXPECT_EQ(form->Text1->text(), "AB1");
}

// Alt and a letter or digit is an access key: one that no shown control takes reaches the
// window's preview and the box's handler, as any key, but types nothing (a box would take the
// letter otherwise); one a button shows presses it.
TEST_F(PreviewFixture, AnAccessKeyNoControlTakesTypesNothing)
{
    // Clicks on Command2 are logged as "Salir", so the Alt+S below can be seen to reach that
    // button.
    QObject::connect(form->Command2, &QPushButton::clicked, form, [this] { log << "Salir"; });
    // None of Alt+X, Alt+N or Alt+7 belongs to a button, so each is a plain key to the handlers,
    // yet the box stays empty.
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_N, Qt::Key_7})
        QTest::keyClick(form->Text1, key, Qt::AltModifier);
    EXPECT_EQ(form->Text1->text(), "");
    // Code 88 is X's code, as in the earlier test, so the access key still reached the window's
    // handler and the box's handler.
    EXPECT_FALSE(log.filter("form down 88").isEmpty());
    EXPECT_FALSE(log.filter("box down 88").isEmpty());
    QTest::keyClick(form->Text1, Qt::Key_S, Qt::AltModifier);
    QTest::qWait(150);  // a shortcut clicks its button after a moment
    EXPECT_TRUE(log.contains("Salir"));
    EXPECT_EQ(form->Text1->text(), "");
}

TEST_F(PreviewFixture, TheKeyLegendShowsOverTheControlsWhileCtrlIsDown)
{
    // A legend made before the boxes it lies over, put in its place as it shows.
    auto* legend = new QLabel("1 Aceptar", form);
    legend->hide();
    // Raising Text2 puts it above the legend, so onTop only holds if showing the legend raises it
    // over the boxes again.
    form->Text2->raise();
    // The callback runs as the legend shows and places it over Text2's geometry, so childAt at
    // Text2's centre finds the legend only when it is both placed and on top.
    form->setKeyLegend(legend, [&] { legend->setGeometry(form->Text2->geometry()); });
    const auto onTop = [&] { return form->childAt(form->Text2->geometry().center()) == legend; };

    QTest::keyPress(form->Text1, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(legend->isVisible());
    EXPECT_TRUE(onTop());
    EXPECT_EQ(log.first(), "form down 17 2");  // the window's keys still run

    // Any key released hides it; a command may hide it before that.
    QTest::keyPress(form->Text1, Qt::Key_1, Qt::ControlModifier);
    // Pressing a second key while Ctrl is down leaves the legend up. Only a release hides it.
    EXPECT_TRUE(legend->isVisible());
    QTest::keyRelease(form->Text1, Qt::Key_1, Qt::ControlModifier);
    EXPECT_FALSE(legend->isVisible());
    // The down hook hides the legend when code is '2', so it disappears on the key's press rather
    // than waiting for its release.
    form->down = [&](int& code, int) {
        if (code == '2')
            form->hideKeyLegend();
    };
    QTest::keyPress(form->Text1, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyPress(form->Text1, Qt::Key_2, Qt::ControlModifier);
    EXPECT_FALSE(legend->isVisible());
    QTest::keyRelease(form->Text1, Qt::Key_2, Qt::ControlModifier);
    // Releasing Ctrl afterwards must not show the legend again.
    QTest::keyRelease(form->Text1, Qt::Key_Control, Qt::NoModifier);
    EXPECT_FALSE(legend->isVisible());
}

// Each entry of the legend shows its command enabled exactly when the command's button is,
// whatever enables or disables the button (its action, the panel around it, an entry).
TEST_F(PreviewFixture, ALegendEntryFollowsItsButton)
{
    auto* legend = new QWidget(form);
    auto* accept = new QLabel("1 Aceptar", legend);
    auto* find = new QLabel("4 Buscar", legend);
    auto* bar = new ui::ToolBar(form);
    bar->addButton("p4", QIcon(), "Buscar");
    form->layout()->addWidget(bar);
    legend->hide();
    // No placing callback is given here, and the legend only needs to show and hide.
    form->setKeyLegend(legend);
    form->legendEntry(accept, form->Command1);
    // The second entry follows a toolbar button looked up by its key "p4", not a form control.
    form->legendEntry(find, bar->buttonWidget("p4"));
    const auto shown = [&] { return QList<bool>{accept->isEnabled(), find->isEnabled()}; };
    EXPECT_EQ(shown(), (QList<bool>{true, true}));

    form->Command1->setEnabled(false);
    // Disabling each button disables its entry: Command1 directly and the toolbar button by its
    // key.
    bar->setEnabled("p4", false);
    EXPECT_EQ(shown(), (QList<bool>{false, false}));
    bar->setEnabled("p4", true);
    // The button p4 is enabled again, but disabling the whole bar still greys its entry, so
    // entries follow the button's effective state.
    bar->setEnabled(false);
    EXPECT_EQ(shown(), (QList<bool>{false, false}));
    bar->setEnabled(true);
    form->Command1->setEnabled(true);
    // Showing the legend after everything is re-enabled must leave both entries enabled.
    QTest::keyPress(form->Text1, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(legend->isVisible());
    EXPECT_EQ(shown(), (QList<bool>{true, true}));
    QTest::keyRelease(form->Text1, Qt::Key_Control, Qt::NoModifier);
}

TEST(Keys, EnterAsTabMovesTheFocusAndNeverReachesTheBox)
{
    QStringList log;
    auto* form = new TestForm(log);
    form->setKeyPreview(true);
    // The press hook turns Enter (ascii 13) into a Tab. Zeroing the character cancels it for the
    // box, and sendTab moves the focus.
    form->press = [form](int& ascii) {
        if (ascii == 13) {
            ascii = 0;
            ui::sendTab(form);
        }
    };
    auto* notes = new QPlainTextEdit(form);
    notes->setObjectName("Text6");
    form->layout()->addWidget(notes);
    // The spies show that Enter never reaches the line edit as returnPressed and that Command1 is
    // clicked once.
    QSignalSpy returns(form->Text1, &QLineEdit::returnPressed);
    QSignalSpy clicks(form->Command1, &QPushButton::clicked);
    form->show();
    ASSERT_TRUE(ui::testing::waitActive(form));

    QTest::keyClick(form->Text1, Qt::Key_Return);
    // The focus still sits on Text1 right after the key, because the Tab is delivered through the
    // event queue.
    EXPECT_EQ(QApplication::focusWidget(), form->Text1);  // the Tab is posted
    runPosted();
    EXPECT_EQ(QApplication::focusWidget(), form->Text2);
    // Keypad Enter also gives ascii 13, so it moves the focus in the same way.
    QTest::keyClick(form->Text2, Qt::Key_Enter, Qt::KeypadModifier);
    runPosted();
    EXPECT_EQ(QApplication::focusWidget(), form->Text3);
    EXPECT_EQ(returns.count(), 0);

    // A multi-line box is left as well, without a new line or a tab in it.
    notes->setFocus();
    // A QPlainTextEdit would take Return as a new line, so the empty text shows the key was
    // cancelled before the box saw it.
    QTest::keyClick(notes, Qt::Key_Return);
    runPosted();
    EXPECT_NE(QApplication::focusWidget(), notes);
    EXPECT_EQ(notes->toPlainText(), "");

    // A push button keeps Enter: it clicks, and the window's rule does not see it.
    log.clear();
    form->Command1->setFocus();
    // Return on a push button clicks it without any form press entry, and the focus stays on the
    // button.
    QTest::keyClick(form->Command1, Qt::Key_Return);
    runPosted();
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), form->Command1);
    EXPECT_TRUE(log.filter("form press").isEmpty());
}

// Only the main-row digit with Ctrl alone counts. Keypad 3, Ctrl+Shift+3, Ctrl+Alt+3 and a plain 3
// are all rejected, so only 3 and then 0 are collected.
TEST(Keys, CtrlDigitIsAMainRowDigitWithCtrlAlone)
{
    QStringList log;
    auto* form = new TestForm(log);
    form->setKeyPreview(true);
    QList<int> commands;
    form->down = [&](int& code, int shift) {
        int digit = 0;
        // isCtrlDigit reports the digit through its out-parameter, so zero comes through as a real
        // command (Ctrl+0 gives 0).
        if (ui::isCtrlDigit(code, shift, &digit)) commands << digit;
    };
    form->show();
    ASSERT_TRUE(ui::testing::waitActive(form));
    QTest::keyClick(form->Text1, Qt::Key_3, Qt::ControlModifier);
    QTest::keyClick(form->Text1, Qt::Key_3, Qt::ControlModifier | Qt::KeypadModifier);
    QTest::keyClick(form->Text1, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(form->Text1, Qt::Key_3, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(form->Text1, Qt::Key_3);
    QTest::keyClick(form->Text1, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(commands, (QList<int>{3, 0}));
}

TEST(Keys, TheFocusedControlIsTheNearestNamedAncestor)
{
    QStringList log;
    auto* form = new TestForm(log);
    auto* combo = new QComboBox(form);
    combo->setObjectName("Combo1");
    combo->setEditable(true);
    auto* frame = new QGroupBox(form);
    frame->setObjectName("Frame1");
    auto* unnamed = new QLineEdit(frame);
    auto* list = new ui::ListView(form);
    list->setObjectName("ListView1");
    // The casts give the initializer list one element type so the loop can add the three widgets
    // to the layout.
    for (QWidget* w : {static_cast<QWidget*>(combo), static_cast<QWidget*>(frame),
                       static_cast<QWidget*>(list)})
        form->layout()->addWidget(w);
    form->show();
    ASSERT_TRUE(ui::testing::waitActive(form));

    // Each widget that takes focus maps to the name reported. A named box gives its own name. The
    // combo's inner line edit gives "Combo1", and the unnamed edit inside the group box gives
    // "Frame1".
    const std::pair<QWidget*, QString> cases[] = {
        {form->Text2, "Text2"},
        {combo->lineEdit(), "Combo1"},
        {unnamed, "Frame1"},
        {list, "ListView1"},
    };
    for (const auto& [widget, name] : cases) {
        widget->setFocus();
        EXPECT_EQ(ui::focusedControlName(form), name);
    }
}

}  // namespace
