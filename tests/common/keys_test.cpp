/*
 * Drives a small window through the key rules intro, tecla, pasatab and pasaficha with real key
 * events, checking where focus goes, whether Enter and Escape reach the boxes, and which control
 * name is recorded in the shared variables. Each case builds a RuleForm through shown, which shows
 * it, waits until it is active and puts focus on Text1. settle then lets the queued events run,
 * and each form is unloaded before the next case so windows do not pile up.
 */
#include "common/keys.h"
#include "common/variables.h"
#include "platform/ui/form.h"
#include "platform/ui/testing.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A window with two boxes and an observations box, whose key rule the test chooses.
class RuleForm : public ui::Form {
public:
    // The rule gets the form and the key code by reference, so it can change the code before the
    // box sees it.
    explicit RuleForm(std::function<void(ui::Form*, int&)> rule)
        : ui::Form(QStringLiteral("Reglas")), m_rule(std::move(rule))
    {
        auto* layout = new QVBoxLayout(this);
        Text1 = new QLineEdit(this);
        // These object names are the values expected in wcontrol.
        Text1->setObjectName(QStringLiteral("Text1"));
        Text2 = new QLineEdit(this);
        Text2->setObjectName(QStringLiteral("Text2"));
        Text14 = new QPlainTextEdit(this);
        Text14->setObjectName(QStringLiteral("Text14"));
        layout->addWidget(Text1);
        layout->addWidget(Text2);
        layout->addWidget(Text14);
        // Key preview lets keyPress, and so the chosen rule, see keys before the focused box.
        setKeyPreview(true);
    }
    QLineEdit* Text1;
    QLineEdit* Text2;
    QPlainTextEdit* Text14;

protected:
    void keyPress(int& ascii) override { m_rule(this, ascii); }

private:
    std::function<void(ui::Form*, int&)> m_rule;
};

// Three passes of the event loop let focus changes and events posted while a key was handled
// finish before anything is checked.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

RuleForm* shown(std::function<void(ui::Form*, int&)> rule)
{
    auto* form = new RuleForm(std::move(rule));
    form->show();
    // Without an active window the key clicks would not reach a focused box.
    EXPECT_TRUE(ui::testing::waitActive(form));
    form->Text1->setFocus();
    settle();
    return form;
}

TEST(KeyRules, EnterMovesToTheNextFieldAndNeverReachesTheBox)
{
    for (auto rule : {common::intro, common::tecla, common::pasatab, common::pasaficha}) {
        RuleForm* form = shown(rule);
        // A count of zero shows the rule took Enter before the line edit could emit returnPressed.
        QSignalSpy returns(form->Text1, &QLineEdit::returnPressed);
        QTest::keyClick(form->Text1, Qt::Key_Return);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), form->Text2);
        EXPECT_EQ(returns.count(), 0);
        form->unload();
        settle();
    }
}

TEST(KeyRules, EscapeClosesOnlyWithTecla)
{
    RuleForm* withIntro = shown(common::intro);
    QTest::keyClick(withIntro->Text1, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(withIntro->isUnloaded());
    withIntro->unload();
    settle();

    RuleForm* withTecla = shown(common::tecla);
    // tecla may destroy the form on Escape; the QPointer then turns null instead of dangling.
    QPointer<RuleForm> guard(withTecla);
    QTest::keyClick(withTecla->Text2, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(guard.isNull() || guard->isUnloaded());
}

TEST(KeyRules, PasatabRecordsTheFocusedControlAtEveryKey)
{
    for (auto rule : {common::pasatab, common::pasaficha}) {
        RuleForm* form = shown(rule);
        QTest::keyClick(form->Text1, Qt::Key_A);
        // Checked without settling, so the control is recorded while the key is being handled.
        EXPECT_EQ(common::vars().wcontrol, QStringLiteral("Text1"));
        form->Text2->setFocus();
        settle();
        QTest::keyClick(form->Text2, Qt::Key_5);
        EXPECT_EQ(common::vars().wcontrol, QStringLiteral("Text2"));
        form->unload();
        settle();
    }
}

TEST(KeyRules, PasafichaLeavesEnterToTheObservationsBox)
{
    RuleForm* form = shown(common::pasaficha);
    form->Text14->setFocus();
    settle();
    QTest::keyClicks(form->Text14, QStringLiteral("uno"));
    QTest::keyClick(form->Text14, Qt::Key_Return);
    QTest::keyClicks(form->Text14, QStringLiteral("dos"));
    settle();
    EXPECT_EQ(QApplication::focusWidget(), form->Text14);
    // Under pasaficha, Enter in the observations box inserts a line break and focus stays there.
    EXPECT_EQ(form->Text14->toPlainText(), QStringLiteral("uno\ndos"));
    EXPECT_EQ(common::vars().wcontrol, QStringLiteral("Text14"));
    form->unload();
}

}  // namespace
