// A value from the store that a box cannot show whole (longer than the box, outside a date or
// time box's mask) goes back as stored unless the box is edited.

#include "platform/ui/kit.h"
#include "platform/ui/testing.h"
#include "testform.h"

#include <QComboBox>
#include <QLayout>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// An entry of a text box of 5 characters (Text1), a date and a time box and an editable combo
// box of 4; Text3, of 5 characters too, lies outside the entry.
struct StoredFixture : ::testing::Test {
    QStringList log;
    QPointer<TestForm> form;
    ui::MaskedBox* date = nullptr;
    ui::MaskedBox* time = nullptr;
    QComboBox* combo = nullptr;
    QStringList checked;  // the boxes the checks judged

    void SetUp() override
    {
        form = new TestForm(log);
        date = ui::maskedBox(form, "fecha", ui::MaskedBox::Date);
        time = ui::maskedBox(form, "hora", ui::MaskedBox::Time);
        combo = ui::make<QComboBox>(form, "Combo1");
        combo->setEditable(true);
        combo->lineEdit()->setMaxLength(4);
        for (QWidget* box : {static_cast<QWidget*>(date), static_cast<QWidget*>(time), static_cast<QWidget*>(combo)})
            form->layout()->addWidget(box);
        form->Text1->setMaxLength(5);
        form->Text3->setMaxLength(5);
        // Every box refuses what is not whole, as the windows' checks do.
        form->onValidate(form->Text1, [this] { return judged(form->Text1, form->Text1->text().size() == 5); });
        form->onValidate(date, [this] { return judged(date, !date->text().contains(u'_')); });
        form->show();
        ASSERT_TRUE(ui::testing::waitActive(form));
        runPosted();
    }

    void TearDown() override { delete form.data(); }

    bool judged(QWidget* box, bool ok)
    {
        checked << box->objectName();
        return ok;
    }

    void showRecord(const QString& text, const QString& day, const QString& hour, const QString& colour,
                    const QString& outside = {})
    {
        ui::showStored(form->Text1, text);
        ui::showStored(date, day);
        ui::showStored(time, hour);
        ui::showStored(combo, colour);
        ui::showStored(form->Text3, outside);
    }

    // A change of the record shown, as the windows open one.
    void openChange()
    {
        form->openEntry(QString("1"), {form->Text1, date, time, combo, form->Command1});
        form->entryLoaded();
    }

    QStringList shown() const
    {
        return {form->Text1->text(), date->text(), time->text(), combo->currentText(), form->Text3->text()};
    }

    QStringList stored() const
    {
        return {form->storedText(form->Text1), form->storedText(date), form->storedText(time),
                form->storedText(combo), form->storedText(form->Text3)};
    }

    void type(QWidget* box, const QString& keys)
    {
        QWidget* typed = box == combo ? combo->lineEdit() : box;
        QTest::mouseClick(typed, Qt::LeftButton);
        runPosted();
        auto* line = qobject_cast<QLineEdit*>(typed);
        ASSERT_NE(line, nullptr) << typed->objectName().toStdString();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        line->setCursorPosition(0);
        QTest::keyClicks(line, keys);
        runPosted();
    }
};

TEST_F(StoredFixture, AValueABoxCannotShowGoesBackWholeUntilTheUserEditsTheBox)
{
    showRecord("ABCDEFGH", "2026-12-09", "07:30:00", "AZUL PIZARRA", "1234567");
    openChange();
    EXPECT_EQ(shown(), QStringList({"ABCDE", "__/__/____", "__:__", "AZUL", "12345"}));
    EXPECT_EQ(stored(), QStringList({"ABCDEFGH", "2026-12-09", "07:30:00", "AZUL PIZARRA", "1234567"}));
    for (QWidget* box : {static_cast<QWidget*>(form->Text1), static_cast<QWidget*>(date)})
        EXPECT_TRUE(form->keepsStoredValue(box) && form->holdsStoredValue(box)) << box->objectName().toStdString();
    // A rule for typed values leaves a stored value alone.
    const auto capitals = [](const QString& text) { return text.toUpper(); };
    EXPECT_EQ(form->storedText(form->Text1, capitals), "ABCDEFGH");

    // Left unedited, no check judges them, on leaving or at acceptance.
    form->Text1->setFocus();
    runPosted();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    runPosted();
    EXPECT_TRUE(form->entryChecked());
    EXPECT_EQ(checked, QStringList());

    // Edited, a box gives what was typed, and its check judges it.
    type(form->Text1, "xy");
    type(date, "01032026");
    type(time, "0815");
    type(combo, "roja");
    EXPECT_EQ(stored(), QStringList({"xy", "01/03/2026", "08:15", "roja", "1234567"}));
    EXPECT_EQ(form->storedText(form->Text1, capitals), "XY");
    EXPECT_FALSE(form->entryChecked());
    EXPECT_EQ(checked.last(), "Text1");

    // Typed back to what it showed, a box holds what the user typed, which is judged.
    type(form->Text1, "ABCDE");
    checked.clear();
    type(date, "");
    EXPECT_EQ(form->storedText(form->Text1), "ABCDE");
    EXPECT_EQ(form->storedText(date), "__/__/____");
    EXPECT_FALSE(form->holdsStoredValue(date));
    EXPECT_FALSE(form->entryChecked());
    EXPECT_EQ(checked, QStringList({"Text1", "fecha"}));
}

// Code that writes a box replaces the value it kept, even with the very text it shows (a ring's
// look-up putting its pigeon's "ESP" where "ESPANA" was kept), whichever way it writes; showing
// a stored value, again or not, and the entry's loading write nothing.
TEST_F(StoredFixture, ABoxWrittenByCodeWithTheTextItShowsHoldsWhatWasWritten)
{
    const QStringList kept{"ABCDEFGH", "2026-12-09", "07:30:00", "AZUL PIZARRA", "1234567"};
    showRecord(kept[0], kept[1], kept[2], kept[3], kept[4]);
    showRecord(kept[0], kept[1], kept[2], kept[3], kept[4]);
    openChange();
    EXPECT_EQ(stored(), kept);
    const QStringList looks = shown();

    const std::pair<int, std::function<void()>> writes[] = {
        {0, [this] { form->Text1->setText(form->Text1->text()); }},
        {1, [this] { date->setText(QString()); }},
        {2, [this] { time->clear(); }},
        {3, [this] { combo->setEditText(combo->currentText()); }},
        {4, [this] { form->Text3->setText(form->Text3->text()); }},
    };
    QStringList expected = kept;
    for (const auto& [box, write] : writes) {
        write();
        expected[box] = looks[box];
        EXPECT_EQ(shown(), looks);
        EXPECT_EQ(stored(), expected) << "after writing box " << box;
    }
    for (QWidget* box : {static_cast<QWidget*>(form->Text1), static_cast<QWidget*>(date)})
        EXPECT_FALSE(form->keepsStoredValue(box) || form->holdsStoredValue(box)) << box->objectName().toStdString();
    // What code wrote is judged as a typed value is: the emptied date is refused.
    EXPECT_FALSE(form->entryChecked());
    EXPECT_EQ(checked, QStringList({"Text1", "fecha"}));

    // Shown again, the boxes keep the record's values once more.
    showRecord(kept[0], kept[1], kept[2], kept[3], kept[4]);
    EXPECT_EQ(stored(), kept);
}

TEST_F(StoredFixture, AValueShownWholeIsTheBoxsTextUnderTheTypedRules)
{
    showRecord("abc", "12/05/2005", "07:30", "ROJA");
    openChange();
    EXPECT_EQ(shown(), QStringList({"abc", "12/05/2005", "07:30", "ROJA", ""}));
    EXPECT_EQ(stored(), shown());
    EXPECT_FALSE(form->keepsStoredValue(form->Text1));
    EXPECT_EQ(form->storedText(form->Text1, [](const QString& text) { return text.toUpper(); }), "ABC");
}

TEST_F(StoredFixture, NothingOfARecordStaysWithTheNext)
{
    // A date box that showed a date shows none for a value it cannot show, never the last one.
    showRecord("ABCDEFGH", "12/05/2005", "07:30", "AZUL PIZARRA", "1234567");
    showRecord("XY", "10/03/2005 19:00", "7:30", "ROJA", "");
    openChange();
    EXPECT_EQ(shown(), QStringList({"XY", "__/__/____", "__:__", "ROJA", ""}));
    EXPECT_EQ(stored(), QStringList({"XY", "10/03/2005 19:00", "7:30", "ROJA", ""}));
    form->closeEntry();

    // Emptied by code for a new record, even when the box already looked empty, a box holds
    // nothing of the record it showed; a new entry reads what its boxes show.
    showRecord("ABCDEFGH", "2026-12-09", "07:30:00", "AZUL PIZARRA", "1234567");
    for (QLineEdit* box : {form->Text1, static_cast<QLineEdit*>(date), form->Text3})
        box->clear();
    date->setText(QString());
    form->openEntry(QVariant(), {form->Text1, date, time, combo, form->Command1});
    EXPECT_EQ(stored(), QStringList({"", "__/__/____", "__:__", "AZUL", ""}));
    form->closeEntry();
    openChange();
    EXPECT_EQ(stored(), QStringList({"", "__/__/____", "07:30:00", "AZUL PIZARRA", ""}));
}

}  // namespace
