// Focus handlers: posted, only for moves inside a window, and validation.

#include "platform/ui/msgbox.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/keys.h"
#include "platform/ui/testing.h"
#include "platform/ui/windows.h"
#include "testform.h"
#include "support/reset.h"

#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A shown window whose three boxes log their got-focus and lost-focus handlers.
struct FocusFixture : ::testing::Test {
    QStringList log;
    QPointer<TestForm> form;

    void SetUp() override
    {
        form = new TestForm(log);
        for (QLineEdit* box : {form->Text1, form->Text2, form->Text3}) {
            form->onGotFocus(box, [this, box] { log << "got " + box->objectName(); });
            form->onLostFocus(box, [this, box] { log << "lost " + box->objectName(); });
        }
        form->show();
        ASSERT_TRUE(ui::testing::waitActive(form));
        runPosted();
        log.clear();
    }

    void TearDown() override { delete form.data(); }

    QStringList focusLog() const { return log.filter(QRegularExpression("^(got|lost) ")); }
};

TEST_F(FocusFixture, TheWindowsFirstFocusRunsItsHandler)
{
    QStringList other;
    auto* second = new TestForm(other, "Segunda");
    second->onGotFocus(second->Text1, [&] { other << "got Text1"; });
    second->show();
    ASSERT_TRUE(ui::testing::waitActive(second));
    runPosted();
    EXPECT_EQ(other.filter("got"), QStringList{"got Text1"});
}

TEST_F(FocusFixture, HandlersRunPostedAfterTheWidgetAndTheMovingHandler)
{
    ASSERT_EQ(QApplication::focusWidget(), form->Text1);
    form->Text2->setText("05-1234");
    // Qt selects a box's text when Tab enters it; the handler runs after that and wins.
    form->onGotFocus(form->Text2, [this] {
        log << "got Text2";
        ui::caretToEnd(form->Text2);
    });
    QTest::keyClick(form->Text1, Qt::Key_Tab);
    EXPECT_TRUE(focusLog().isEmpty());
    runPosted();
    EXPECT_EQ(focusLog(), (QStringList{"lost Text1", "got Text2"}));
    EXPECT_FALSE(form->Text2->hasSelectedText());
    EXPECT_EQ(form->Text2->cursorPosition(), 7);

    // A move asked for by code happens after the handler that asked for it has returned.
    log.clear();
    QObject::connect(form->Command1, &QPushButton::clicked, form, [this] {
        ui::setFocus(form->Text3);
        log << "click end";
        EXPECT_EQ(QApplication::focusWidget(), form->Command1);
    });
    QTest::mousePress(form->Command1, Qt::LeftButton);
    runPosted();
    QTest::mouseRelease(form->Command1, Qt::LeftButton);
    runPosted();
    EXPECT_EQ(log, (QStringList{"lost Text2", "click end", "got Text3"}));
    EXPECT_EQ(QApplication::focusWidget(), form->Text3);
}

TEST_F(FocusFixture, AMoveFromCodeToAHiddenControlDoesNothing)
{
    form->Text3->hide();
    ui::setFocus(form->Text3);
    runPosted();
    EXPECT_EQ(QApplication::focusWidget(), form->Text1);
    EXPECT_TRUE(focusLog().isEmpty());
}

TEST_F(FocusFixture, AMoveFromCodeIntoAnotherWindowActivatesItAndCounts)
{
    // From a modeless window: the target window is activated and the handler runs.
    QStringList other;
    auto* second = new TestForm(other, "Segunda");
    second->show();
    ASSERT_TRUE(ui::testing::waitActive(second));
    ui::setFocus(form->Text3);
    ASSERT_TRUE(ui::testing::waitActive(form));
    runPosted();
    EXPECT_EQ(QApplication::focusWidget(), form->Text3);
    EXPECT_EQ(focusLog(), QStringList{"got Text3"});

    // From a modal window that gives the focus back to its opener's box before it closes:
    // the box has it, with its handler, once the opener is active again.
    log.clear();
    auto* modal = new TestForm(other, "Modal", form);
    QTimer::singleShot(0, modal, [&] {
        ASSERT_TRUE(ui::testing::waitActive(modal));
        ui::setFocus(form->Text2);
        runPosted();
        EXPECT_TRUE(focusLog().isEmpty());
        modal->unload();
    });
    ui::showModal(modal);
    ASSERT_TRUE(ui::testing::waitActive(form));
    runPosted();
    EXPECT_EQ(QApplication::focusWidget(), form->Text2);
    EXPECT_EQ(focusLog(), QStringList{"got Text2"});
}

TEST_F(FocusFixture, AnotherWindowTakingAndGivingBackTheFocusRunsNoHandler)
{
    QStringList other;
    auto* second = new TestForm(other, "Segunda");
    second->show();
    ASSERT_TRUE(ui::testing::waitActive(second));
    runPosted();
    form->activateWindow();
    ASSERT_TRUE(ui::testing::waitActive(form));
    runPosted();
    EXPECT_TRUE(focusLog().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), form->Text1);

    // A move inside the window still counts afterwards.
    QTest::keyClick(form->Text1, Qt::Key_Tab);
    runPosted();
    EXPECT_EQ(focusLog(), (QStringList{"lost Text1", "got Text2"}));
}

TEST_F(FocusFixture, AMessageBoxOrAPopupRunsNoHandler)
{
    ui::resetSeams();  // a real box, closed by the timer
    bool seen = false;
    QTimer::singleShot(0, testsupport::testScope(), [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(ui::testing::waitActive(box));
        seen = true;
        box->buttons().first()->click();
    });
    EXPECT_EQ(ui::msgBox("Anilla Inexistente", ui::MsgButtons::Ok, ui::MsgIcon::Information,
                         "Aviso"),
              ui::MsgResult::Ok);
    ASSERT_TRUE(seen);
    ASSERT_TRUE(ui::testing::waitActive(form));
    runPosted();
    EXPECT_EQ(QApplication::focusWidget(), form->Text1);
    EXPECT_TRUE(focusLog().isEmpty());
    EXPECT_TRUE(log.filter("activate").isEmpty());

    // Opening and closing a combo's list is not leaving the combo.
    auto* combo = new QComboBox(form);
    combo->setObjectName("Combo1");
    combo->addItems({"Macho", "Hembra"});
    form->layout()->addWidget(combo);
    form->onGotFocus(combo, [this] { log << "got Combo1"; });
    form->onLostFocus(combo, [this] { log << "lost Combo1"; });
    QTest::mouseClick(combo, Qt::LeftButton);
    runPosted();
    log.clear();
    combo->showPopup();
    runPosted();
    combo->hidePopup();
    runPosted();
    EXPECT_TRUE(focusLog().isEmpty());
}

TEST_F(FocusFixture, ARefusingValidatorKeepsTheFocusAndSelectsTheText)
{
    form->onValidate(form->Text1, [this] {
        log << "validate " + form->Text1->text();
        return !form->Text1->text().startsWith("mal");
    });
    form->Text1->setText("mal");
    QTest::keyClick(form->Text1, Qt::Key_Tab);
    runPosted();
    EXPECT_EQ(QApplication::focusWidget(), form->Text1);
    EXPECT_EQ(form->Text1->selectedText(), "mal");
    EXPECT_EQ(log, QStringList{"validate mal"});

    // A button pressed to take the focus is released without clicking.
    QSignalSpy clicks(form->Command1, &QPushButton::clicked);
    log.clear();
    form->Text1->setText("malo");
    QTest::mousePress(form->Command1, Qt::LeftButton);
    runPosted();
    QTest::mouseRelease(form->Command1, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), form->Text1);
    EXPECT_EQ(log, QStringList{"validate malo"});

    // Told once: left again with nothing changed, the box lets the user go, and says nothing.
    log.clear();
    QTest::keyClick(form->Text1, Qt::Key_Tab);
    runPosted();
    EXPECT_EQ(log, QStringList{"got Text2"});
    EXPECT_EQ(QApplication::focusWidget(), form->Text2);
    form->Text1->setFocus();
    runPosted();

    // An accepted validation is followed by the lost-focus and got-focus handlers.
    log.clear();
    form->Text1->setText("05-12");
    QTest::keyClick(form->Text1, Qt::Key_Tab);
    runPosted();
    EXPECT_EQ(log, (QStringList{"validate 05-12", "lost Text1", "got Text2"}));
    EXPECT_EQ(QApplication::focusWidget(), form->Text2);
}

// The window's Salir leaves whatever a box holds, however it is pressed; a button that is not
// a way out, pressed after a refusal, hears it again.
TEST(Focus, SalirRunsNoLeaveCheck)
{
    struct Way {
        const char* name;
        std::function<void(TestForm*)> press;
    };
    const Way ways[] = {
        {"a click", [](TestForm* f) { QTest::mouseClick(f->Command2, Qt::LeftButton); }},
        {"its access key", [](TestForm* f) {
             QTest::keyClick(f->Text1, Qt::Key_S, Qt::AltModifier);
             QTest::qWait(150);  // a shortcut clicks its button after a moment
         }},
        {"its Ctrl command", [](TestForm* f) { QTest::keyClick(f->Text1, Qt::Key_9, Qt::ControlModifier); }},
    };
    for (const Way& way : ways) {
        QStringList log;
        QPointer<TestForm> form = new TestForm(log);
        form->setKeyPreview(true);
        form->onValidate(form->Text1, [&log] {
            log << "validate";
            return false;
        });
        form->onLostFocus(form->Text1, [&log] { log << "lost Text1"; });
        QObject::connect(form->Command2, &QPushButton::clicked, form, [&form] { form->unload(); });
        form->down = [&form](int& code, int shift) {
            if (code == '9' && shift == ui::CtrlMask)
                form->unload();
        };
        form->exitsBy(form->Command2);
        form->exitsBy(ui::vk::Digit0 + 9);
        form->show();
        ASSERT_TRUE(ui::testing::waitActive(form));
        form->Text1->setText("mal");
        // Moving on is judged, Tab onto Salir too; a button pressed after the refusal as well.
        QTest::keyClick(form->Text1, Qt::Key_Backtab);
        runPosted();
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        runPosted();
        EXPECT_EQ(log.filter("validate").size(), 2) << way.name;
        EXPECT_EQ(QApplication::focusWidget(), form->Text1) << way.name;

        log.clear();
        way.press(form);
        runPosted();
        EXPECT_TRUE(!form || form->isUnloaded()) << way.name;
        EXPECT_EQ(log.filter(QRegularExpression("validate|lost")), QStringList()) << way.name;
        delete form.data();
    }
}

// A box the code moves the focus to shows its text selected, as Tab leaves it, so that typing
// replaces what it kept.
TEST_F(FocusFixture, ABoxTheFocusComesToByCodeOrClickShowsItsTextSelected)
{
    form->Text2->setText("B9");
    ui::setFocus(form->Text2);
    runPosted();
    QTest::keyClicks(form->Text2, "c4");
    EXPECT_EQ(form->Text2->text(), "c4");

    auto* combo = new QComboBox(form);
    combo->setEditable(true);
    combo->addItems({"Entrenamiento", "Social"});
    combo->setEditText("Entrenamiento");
    form->layout()->addWidget(combo);
    combo->show();
    ui::setFocus(combo);
    runPosted();
    QTest::keyClicks(combo->lineEdit(), "Social");
    EXPECT_EQ(combo->currentText(), "Social");

    // A got-focus rule that selects the box's text holds for a click too, whose press would
    // otherwise place the caret after it.
    form->Text3->setText("Entrenamiento");
    form->onGotFocus(form->Text3, [this] { ui::selectAllText(form->Text3); });
    QTest::mousePress(form->Text3, Qt::LeftButton);
    runPosted();
    QTest::mouseRelease(form->Text3, Qt::LeftButton);
    runPosted();
    QTest::keyClicks(form->Text3, "Pichon");
    EXPECT_EQ(form->Text3->text(), "Pichon");
}

// The user's actions can arrive in one batch, with nothing run between them: the focus work of
// one has run before the next acts.
TEST_F(FocusFixture, FocusWorkRunsBeforeTheUsersNextKeyOrClick)
{
    form->onValidate(form->Text1, [this] {
        log << "validate " + form->Text1->text();
        return form->Text1->text() != "mal";
    });
    QObject::connect(form->Command1, &QPushButton::clicked, form, [this] { log << "click"; });

    // A click, press and release at once: the validator and the handlers come before the click.
    form->Text1->setText("bien");
    QTest::mouseClick(form->Command1, Qt::LeftButton);
    EXPECT_EQ(log, (QStringList{"validate bien", "lost Text1", "click"}));

    // Refused, the click does not happen and the focus stays.
    log.clear();
    ui::setFocus(form->Text1);
    runPosted();
    form->Text1->setText("mal");
    QTest::mouseClick(form->Command1, Qt::LeftButton);
    runPosted();
    EXPECT_EQ(log.filter(QRegularExpression("^(validate|click|lost)")), QStringList{"validate mal"});
    EXPECT_EQ(QApplication::focusWidget(), form->Text1);

    // Tab and a key typed at once: the key reaches the next box after its got-focus handler.
    log.clear();
    form->Text1->setText("bien");
    form->onGotFocus(form->Text2, [this] {
        log << "got Text2";
        form->Text2->clear();
    });
    QTest::keyClick(form->Text1, Qt::Key_Tab);
    QTest::keyClick(form->Text2, Qt::Key_X);
    EXPECT_EQ(log, (QStringList{"validate bien", "lost Text1", "got Text2"}));
    EXPECT_EQ(form->Text2->text(), "x");
}

TEST_F(FocusFixture, HandlersQueuedBehindAHandlerWaitForTheModalWindowItShows)
{
    // The lost-focus handler opens a picker, whose own handlers run while it is up; the
    // got-focus handler of the next box waits until the lost-focus handler has returned.
    form->onLostFocus(form->Text1, [this] {
        auto* picker = new TestForm(log, "Picker", form);
        picker->onGotFocus(picker->Text1, [this, picker] {
            log << "picker got Text1";
            picker->unload();
        });
        ui::showModal(picker);
        log << "lost Text1";
    });
    QTest::keyClick(form->Text1, Qt::Key_Tab);
    runPosted();
    EXPECT_EQ(log.filter(QRegularExpression("got|lost")),
              (QStringList{"picker got Text1", "lost Text1", "got Text2"}));
}

}  // namespace

// A failing handler of any kind is told once and goes no further; the window keeps working.
TEST_F(FocusFixture, FailingHandlersAreToldAndTheWindowGoesOn)
{
    form->onLostFocus(form->Text1, [] { throw std::runtime_error("al salir"); });
    form->onValidate(form->Text2, []() -> bool { throw db::Error("disk I/O error"); });
    form->onKeyPress(form->Text3, [](int&) { throw std::runtime_error("tecla"); });
    int clicks = 0;
    ui::connectGuarded(form->Command1, &QPushButton::clicked, form, [&](bool) {
        ++clicks;
        throw std::runtime_error("al pulsar");
    });

    ui::setFocus(form->Text1);
    runPosted();
    QTest::keyClick(form->Text1, Qt::Key_Tab);
    runPosted();
    EXPECT_EQ(QApplication::focusWidget(), form->Text2);
    // A validator that fails lets the focus go rather than trap it in the box.
    QTest::keyClick(form->Text2, Qt::Key_Tab);
    runPosted();
    EXPECT_EQ(QApplication::focusWidget(), form->Text3);
    QTest::keyClick(form->Text3, Qt::Key_A);
    form->Command1->click();
    EXPECT_EQ(clicks, 1);

    QStringList texts;
    for (const auto& box : ui::testing::record().msgBoxes)
        texts << box.text;
    const QString failed = QStringLiteral("No se ha podido completar la operación: ");
    // The data layer's English text is for the log; the user reads what failed in Spanish.
    EXPECT_EQ(texts, (QStringList{failed + "al salir", failed + "no se han podido leer o grabar los datos.",
                                  failed + "tecla", failed + "al pulsar"}));
}
