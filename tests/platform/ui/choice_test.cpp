// A box whose text chooses what its window shows: a text typed counts once the box is left,
// however it is left, as an entry picked from its list does; leaving it untouched chooses nothing.

#include "platform/ui/choice.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testing.h"
#include "platform/ui/windows.h"
#include "testform.h"

#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A window with a year box before its three boxes: choosing a year logs it and, as the
// windows' listings do, moves the focus to a box; Command1 and Ctrl+1 log a command that
// reads the box.
struct ChoiceFixture : ::testing::Test {
    QStringList log;
    QPointer<TestForm> form;
    QComboBox* years = nullptr;

    void SetUp() override
    {
        form = new TestForm(log);
        years = new QComboBox(form);
        years->setObjectName("Combo1");
        years->setEditable(true);
        years->setInsertPolicy(QComboBox::NoInsert);
        years->addItems({"2024", "2025", "Todo"});
        years->setEditText("2025");
        static_cast<QVBoxLayout*>(form->layout())->insertWidget(0, years);
        QWidget::setTabOrder(years, form->Text1);
        form->setKeyPreview(true);
        ui::choiceBox(
            form, years,
            [this] {
                log << "choose " + years->currentText();
                ui::setFocus(form->Text3);
            },
            [this] {
                if (years->currentText() != "abc")
                    return true;
                ui::msgBox("No es un año");
                return false;
            });
        QObject::connect(form->Command1, &QPushButton::clicked, form,
                         [this] { log << "command " + years->currentText(); });
        form->down = [this](int& code, int shift) {
            if (code == '1' && shift == ui::CtrlMask)
                log << "command " + years->currentText();
        };
        form->show();
        ASSERT_TRUE(ui::testing::waitActive(form));
        ui::setFocus(years);
        runPosted();
        log.clear();
        ui::testing::clearRecord();
    }

    void TearDown() override { delete form.data(); }

    void type(const QString& text)
    {
        years->lineEdit()->selectAll();
        QTest::keyClicks(years->lineEdit(), text);
    }
    QStringList choicesAndCommands() const { return log.filter(QRegularExpression("^(choose|command) ")); }
};

TEST_F(ChoiceFixture, ATypedTextIsChosenOnceHoweverTheBoxIsLeft)
{
    struct Way {
        const char* name;
        std::function<void(ChoiceFixture&)> leave;
        QStringList expected;
    };
    const Way ways[] = {
        {"Tab", [](ChoiceFixture& f) { QTest::keyClick(f.years, Qt::Key_Tab); }, {"choose 2023"}},
        // The click survives the focus the choice moves: the command reads the year listed.
        {"a click on a button",
         [](ChoiceFixture& f) { QTest::mouseClick(f.form->Command1, Qt::LeftButton); },
         {"choose 2023", "command 2023"}},
        {"a Ctrl command", [](ChoiceFixture& f) { QTest::keyClick(f.years, Qt::Key_1, Qt::ControlModifier); },
         {"choose 2023", "command 2023"}},
    };
    for (const Way& way : ways) {
        years->setEditText("2025");
        ui::setFocus(years);
        runPosted();
        log.clear();
        type("2023");
        way.leave(*this);
        runPosted();
        EXPECT_EQ(choicesAndCommands(), way.expected) << way.name;
    }

    // An entry typed is chosen once: Qt's own report of a matching text as the box loses the
    // focus is no second choice.
    ui::setFocus(years);
    runPosted();
    log.clear();
    type("Todo");
    QTest::keyClick(years, Qt::Key_Tab);
    runPosted();
    EXPECT_EQ(choicesAndCommands(), QStringList{"choose Todo"});
}

TEST_F(ChoiceFixture, LeavingWhatWasFoundOrPickedChoosesNothing)
{
    QTest::keyClick(years, Qt::Key_Tab);
    runPosted();
    EXPECT_EQ(choicesAndCommands(), QStringList());

    // A year picked from the list is chosen as it is picked, not again as the box is left.
    ui::setFocus(years);
    runPosted();
    QTest::keyClick(years, Qt::Key_Up);
    runPosted();
    EXPECT_EQ(choicesAndCommands(), QStringList{"choose 2024"});
    ui::setFocus(years);
    runPosted();
    QTest::keyClick(years, Qt::Key_Tab);
    runPosted();
    EXPECT_EQ(choicesAndCommands(), QStringList{"choose 2024"});
}

TEST_F(ChoiceFixture, ARefusedTextIsToldAndNoCommandActsOnIt)
{
    type("abc");
    QTest::keyClick(years, Qt::Key_1, Qt::ControlModifier);
    runPosted();
    EXPECT_EQ(ui::testing::record().msgBoxes.size(), 1);
    EXPECT_EQ(choicesAndCommands(), QStringList());
    EXPECT_EQ(ui::focusedControlName(form), "Combo1");

    // Pressed again with nothing changed, a command is refused again.
    QTest::mouseClick(form->Command1, Qt::LeftButton);
    runPosted();
    EXPECT_EQ(ui::testing::record().msgBoxes.size(), 2);
    EXPECT_EQ(choicesAndCommands(), QStringList());
}

}  // namespace
