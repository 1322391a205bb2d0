/*
 * Tests drive the start-up password prompt (Clavef) and the password-change dialog (CACLAVE) with
 * real key presses and clicks, then check the shared common::vars() fields, the recorded message
 * boxes and the stored confclave value. Each fixture opens its form with showForm, sends events
 * through QTest and then calls runPosted, so queued work has run before anything is checked.
 * Clavef tests put the stored hash into wclaveprog before the prompt opens. CACLAVE tests write
 * confclave into the database of the opened program folder before the dialog opens. The last test
 * checks that the change dialog refuses to open without a database.
 */
#include "platform/db/recordset.h"
#include "shell/CACLAVE.h"
#include "shell/Clavef.h"
#include "shell/password.h"
#include "shell_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace shelltest;

namespace {

// The prompt shown on its own, as the start-up shows it, against a stored password.
class ClavefTest : public ShellTest {
protected:
    // Sets wclaveprog before showForm so the prompt is created against that stored value, and
    // keeps the form in prompt for type() and the checks.
    Clavef* open(const QString& stored)
    {
        common::vars().wclaveprog = stored;
        prompt = showForm<Clavef>();
        return prompt;
    }
    // Clears Text1 first so each attempt starts from an empty box and does not add to the text
    // left by an earlier attempt. runPosted then lets the verdict (message box or unload) finish
    // before the caller checks.
    void type(const QString& text)
    {
        auto* box = control<QLineEdit>(prompt, "Text1");
        box->clear();
        QTest::keyClicks(box, text);
        QTest::mouseClick(control<QPushButton>(prompt, "Command1"), Qt::LeftButton);
        runPosted();
    }
    // A QPointer becomes null once the form is deleted, so checks accept either a null prompt or
    // one that reports isUnloaded().
    QPointer<Clavef> prompt;
};

// wrongs runs 0, 1, 2. For 2, "zz" is typed twice and then "AbC", so three attempts are counted
// and two message boxes are recorded.
TEST_F(ClavefTest, AcceptsTheRightPasswordAtTheFirstSecondOrThirdAttempt)
{
    const QString stored = shell::hashPassword("abc");
    for (int wrongs = 0; wrongs < 3; ++wrongs) {
        // Resets the message-box record so each round counts only its own wrong attempts.
        ui::testing::clearRecord();
        open(stored);
        for (int i = 0; i < wrongs; ++i)
            type("zz");
        // Mixed case still passes against the hash of "abc"; wclavetec is then expected as "ABC".
        type("AbC");
        EXPECT_TRUE(!prompt || prompt->isUnloaded()) << wrongs;
        EXPECT_EQ(common::vars().wform, "Clavef");
        EXPECT_EQ(common::vars().wcontrol, "Command1");
        EXPECT_EQ(common::vars().wintentos, wrongs + 1);
        EXPECT_EQ(common::vars().wclavetec, "ABC");
        EXPECT_EQ(ui::testing::record().msgBoxes.size(), wrongs);
    }
}

// Three wrong attempts: an empty box, "ab" and "abd".
TEST_F(ClavefTest, ThreeWrongPasswordsCloseThePromptAfterThreeMessages)
{
    open(shell::hashPassword("abc"));
    type("");  // an empty box is a wrong password
    // After a wrong attempt the box is emptied and keeps focus, ready for the next try.
    EXPECT_EQ(control<QLineEdit>(prompt, "Text1")->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(prompt, "Text1"));
    type("ab");
    type("abd");
    EXPECT_TRUE(!prompt || prompt->isUnloaded());
    // Three typed attempts leave wintentos at 4, one more than were typed.
    EXPECT_EQ(common::vars().wintentos, 4);
    // ASSERT rather than EXPECT, so the loop below never reads a list of the wrong size.
    ASSERT_EQ(ui::testing::record().msgBoxes.size(), 3);
    for (const ui::MsgBoxCall& box : ui::testing::record().msgBoxes) {
        EXPECT_EQ(box.text, "Clave Incorrecta");
        EXPECT_EQ(box.icon, ui::MsgIcon::Information);
        EXPECT_EQ(box.title, "aviso");
    }
}

// way 0 clicks Command2, way 1 presses Escape in the box and way 2 closes the window. Each way
// must end as if Command2 had been clicked.
TEST_F(ClavefTest, EscapeAndTheCloseBoxLeaveAsCancelar)
{
    for (int way = 0; way < 3; ++way) {
        open(shell::hashPassword("abc"));
        // Clears wform and wcontrol so the checks below show the cancel path set them, not an
        // earlier round.
        common::vars().wform.clear();
        common::vars().wcontrol.clear();
        if (way == 0)
            QTest::mouseClick(control<QPushButton>(prompt, "Command2"), Qt::LeftButton);
        else if (way == 1)
            QTest::keyClick(control<QLineEdit>(prompt, "Text1"), Qt::Key_Escape);
        else
            prompt->close();
        runPosted();
        EXPECT_TRUE(!prompt || prompt->isUnloaded()) << way;
        EXPECT_EQ(common::vars().wform, "Clavef") << way;
        EXPECT_EQ(common::vars().wcontrol, "Command2") << way;
        // No password was tried, yet wintentos reads 1.
        EXPECT_EQ(common::vars().wintentos, 1) << way;
    }
}

// Enter only moves focus to Command1; it does not submit, so the prompt stays visible.
TEST_F(ClavefTest, EnterMovesOnAndTheBoxTakesThreeHiddenCharacters)
{
    open(shell::hashPassword("abc"));
    auto* box = control<QLineEdit>(prompt, "Text1");
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    QTest::keyClicks(box, "abcd");
    // The box takes at most three characters, so "abcd" becomes "abc".
    EXPECT_EQ(box->text(), "abc");
    QTest::keyClick(box, Qt::Key_Return);
    runPosted();
    EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(prompt, "Command1"));
    EXPECT_TRUE(prompt->isVisible());
}

class CaclaveTest : public ShellTest {
protected:
    // Opens the program folder so palomar() has a database for the config row.
    void SetUp() override { folder.open(); }
    void storePassword(const db::Value& stored)
    {
        // Adds a config row. Tests that call this more than once delete the table first, so
        // stored() reads one row.
        palomar()->exec("insert into config (confclave) values (?)", {stored});
    }
    QString stored() { return palomar()->scalar("select confclave from config").toText(); }
    CACLAVE* open()
    {
        dialog = showForm<CACLAVE>();
        return dialog;
    }
    QLineEdit* box(const char* name) { return control<QLineEdit>(dialog, name); }
    QPushButton* button(const char* name) { return control<QPushButton>(dialog, name); }
    void click(const char* name)
    {
        QTest::mouseClick(button(name), Qt::LeftButton);
        runPosted();
    }
    void typeIn(const char* name, const QString& text)
    {
        QTest::keyClicks(box(name), text);
    }
    // Sends Tab to whatever has focus, which makes the box lose focus and runs the old-password
    // check.
    void tab()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        runPosted();
    }
    QPointer<CACLAVE> dialog;
};

TEST_F(CaclaveTest, WithoutAPasswordTheNewOneIsTypedAndStoredHashed)
{
    // Runs once with a null confclave and once with an empty string; both must count as no
    // password.
    for (const db::Value& none : {db::Value(), db::Value(QString())}) {
        palomar()->exec("delete from config");
        storePassword(none);
        open();
        EXPECT_EQ(QApplication::focusWidget(), button("Modificar"));
        EXPECT_FALSE(button("Aceptar")->isEnabled());
        click("Modificar");
        // With no password there is nothing to confirm, so Text2 stays hidden and the new password
        // can be typed at once.
        EXPECT_FALSE(box("Text2")->isVisible());
        EXPECT_FALSE(button("Modificar")->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), box("Text1"));
        EXPECT_TRUE(button("Aceptar")->isEnabled());
        typeIn("Text1", "xYz");
        click("Aceptar");
        // The new password is stored hashed, and it matches its upper-cased form "XYZ".
        EXPECT_TRUE(shell::isHashedPassword(stored()));
        EXPECT_TRUE(shell::passwordMatches("XYZ", stored()));
        // Back to waiting, ready for another change.
        EXPECT_TRUE(button("Modificar")->isEnabled());
        EXPECT_FALSE(button("Aceptar")->isEnabled());
        EXPECT_EQ(box("Text1")->text(), "");
        // Unloads the dialog and runs posted work before the next round opens a fresh dialog.
        dialog->unload();
        runPosted();
    }
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty());
}

// Text1 stays locked until Text2 has been checked against the stored hash.
TEST_F(CaclaveTest, TheNewPasswordStaysLockedUntilTheOldOneIsTypedRight)
{
    storePassword(shell::hashPassword("abc"));
    open();
    // Typed before Modificar is clicked, so the text is refused and the box stays empty.
    typeIn("Text1", "zz");  // locked before Modificar
    EXPECT_EQ(box("Text1")->text(), "");
    click("Modificar");
    EXPECT_TRUE(control<QLabel>(dialog, "Label2")->isVisible());
    EXPECT_TRUE(box("Text2")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box("Text2"));

    typeIn("Text2", "abd");
    tab();
    // Wrong: emptied and back, no message, the new password still locked.
    EXPECT_EQ(box("Text2")->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), box("Text2"));
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty());
    EXPECT_FALSE(button("Aceptar")->isEnabled());

    typeIn("Text2", "ABC");  // letter case does not count
    tab();
    EXPECT_FALSE(box("Text2")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box("Text1"));
    EXPECT_TRUE(button("Aceptar")->isEnabled());
    typeIn("Text1", "new");
    EXPECT_EQ(box("Text1")->text(), "new");
    click("Aceptar");
    EXPECT_TRUE(shell::passwordMatches("NEW", stored()));
}

// A password stored in clear is checked in the same way. Accepting an empty new password stores an
// empty string, not null.
TEST_F(CaclaveTest, AnOldClearPasswordIsCheckedAndAnEmptyNewOneRemovesThePassword)
{
    storePassword(QString("abc"));
    open();
    click("Modificar");
    typeIn("Text2", "aBc");
    tab();
    EXPECT_EQ(QApplication::focusWidget(), box("Text1"));
    click("Aceptar");
    EXPECT_EQ(stored(), "");
    EXPECT_FALSE(palomar()->scalar("select confclave from config").isNull());
}

// Cancelar leaves with the wrong old password still typed; the stored hash is unchanged and no
// message appears.
TEST_F(CaclaveTest, CancelarLeavesWithAWrongOldPasswordTypedAndStoresNothing)
{
    const QString hashed = shell::hashPassword("abc");
    storePassword(hashed);
    open();
    click("Modificar");
    typeIn("Text2", "zzz");
    click("Cancelar");
    EXPECT_TRUE(!dialog || dialog->isUnloaded());
    EXPECT_EQ(stored(), hashed);
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty());
}

// Escape does not close this dialog, and Enter in Text1 moves focus to Aceptar.
TEST_F(CaclaveTest, EscapeDoesNothingAndEnterMovesOn)
{
    storePassword(QString());
    open();
    QTest::keyClick(button("Modificar"), Qt::Key_Escape);
    runPosted();
    EXPECT_TRUE(dialog->isVisible());
    click("Modificar");
    QTest::keyClick(box("Text1"), Qt::Key_Return);
    runPosted();
    EXPECT_EQ(QApplication::focusWidget(), button("Aceptar"));
}

// Without a database the change dialog must refuse to open.
TEST_F(NoDatabaseTest, PasswordChangeRefusesToOpen)
{
    expectRefusal<CACLAVE>();
}

}  // namespace
