// The window base: one unload path, load, showing, default buttons, activation, registry and
// modal showing.

#include "platform/db/database.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/testing.h"
#include "testform.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct CloseCase {
    const char* name;
    bool modal;
    ui::UnloadMode mode;
    std::function<void(TestForm*)> close;
};

TEST(Form, UnloadRunsOnceHoweverTheWindowCloses)
{
    const auto escapeRule = [](TestForm* f) {
        f->setKeyPreview(true);
        f->press = [f](int& ascii) {
            if (ascii == 27) f->unload();
        };
        QTest::keyClick(f->Text2, Qt::Key_Escape);
    };
    const CloseCase cases[] = {
        {"close box", false, ui::UnloadMode::CloseBox, [](TestForm* f) { f->close(); }},
        {"closing Escape", false, ui::UnloadMode::Code, escapeRule},
        {"unload from code", false, ui::UnloadMode::Code, [](TestForm* f) { f->unload(); }},
        {"modal close box", true, ui::UnloadMode::CloseBox, [](TestForm* f) { f->close(); }},
        {"modal closing Escape", true, ui::UnloadMode::Code, escapeRule},
        {"modal unload", true, ui::UnloadMode::Code, [](TestForm* f) { f->unload(); }},
        {"modal reject", true, ui::UnloadMode::Code, [](TestForm* f) { f->reject(); }},
        {"modal accept", true, ui::UnloadMode::Code, [](TestForm* f) { f->accept(); }},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList log;
        QPointer<TestForm> form = new TestForm(log);
        ui::UnloadMode seen = ui::UnloadMode::OwnerClosing;
        form->query = [&] {
            seen = form->unloadMode();
            return true;
        };
        bool closed = false;
        auto act = [&] {
            ASSERT_TRUE(ui::testing::waitActive(form));
            c.close(form);
            closed = true;
        };
        if (c.modal) {
            QTimer::singleShot(0, form, act);
            ui::showModal(form);
        } else {
            form->show();
            act();
        }
        ASSERT_TRUE(closed);
        ASSERT_TRUE(form);
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(form->isUnloaded());
        EXPECT_EQ(seen, c.mode);
        // Closing again in any way runs nothing.
        EXPECT_TRUE(form->unload());
        form->close();
        EXPECT_EQ(log.count("Prueba unload"), 1);
        EXPECT_EQ(log.count("Prueba query"), 1);
        EXPECT_EQ(ui::findForm("Prueba"), nullptr);
        flushDeletes();
        EXPECT_TRUE(form.isNull());
    }
}

TEST(Form, ExecReturnsTheResultOfAcceptOrDone)
{
    QStringList log;
    auto* form = new TestForm(log);
    QTimer::singleShot(0, form, [form] { form->done(7); });
    EXPECT_EQ(form->exec(), 7);
}

TEST(Form, QueryUnloadRefusalKeepsTheWindowOpen)
{
    QStringList log;
    auto* form = new TestForm(log);
    bool allow = false;
    form->query = [&] { return allow; };
    form->show();
    ASSERT_TRUE(ui::testing::waitActive(form));
    form->close();
    EXPECT_FALSE(form->unload());
    form->reject();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isUnloaded());
    EXPECT_EQ(log.count("Prueba unload"), 0);
    EXPECT_EQ(ui::findForm("Prueba"), form);
    allow = true;
    EXPECT_TRUE(form->unload());
    EXPECT_EQ(log.count("Prueba unload"), 1);
}

TEST(Form, LoadRunsOnceAndLoadGivesTheLoadedWindow)
{
    QStringList log;
    TestForm* form = ui::load<TestForm>(log);
    EXPECT_EQ(log, QStringList{"Prueba load"});
    EXPECT_EQ(ui::load<TestForm>(log), form);
    form->show();
    ASSERT_TRUE(ui::testing::waitActive(form));
    EXPECT_EQ(log.count("Prueba load"), 1);

    // A window shown without load() loads on showing, before it is visible.
    QStringList other;
    auto* plain = new TestForm(other, "Otra");
    EXPECT_TRUE(other.isEmpty());
    plain->show();
    EXPECT_EQ(other.first(), "Otra load");

    plain->unload();
    form->unload();
    TestForm* fresh = ui::load<TestForm>(log);
    EXPECT_NE(fresh, form);
    EXPECT_EQ(log.count("Prueba load"), 2);
}

// Two windows, A shown and active, B loaded.
struct TwoForms : ::testing::Test {
    QStringList log;
    TestForm* a = nullptr;
    TestForm* b = nullptr;

    void SetUp() override
    {
        a = new TestForm(log, "A");
        b = new TestForm(log, "B");
        a->show();
        ASSERT_TRUE(ui::testing::waitActive(a));
        runPosted();
    }
};

TEST_F(TwoForms, ShowingAWindowAlreadyOpenBringsItToTheFront)
{
    b->show();
    ASSERT_TRUE(ui::testing::waitActive(b));
    a->show();
    ASSERT_TRUE(ui::testing::waitActive(a));
    // Modal showing of a window open modeless only brings it forward too.
    b->exec();
    ASSERT_TRUE(ui::testing::waitActive(b));
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(log.count("A load"), 1);
}

TEST(Form, NoDefaultButtonAndNoEscapeOrEnterActionUnlessAsked)
{
    QStringList log;
    auto* form = new TestForm(log);
    QSignalSpy clicks1(form->Command1, &QPushButton::clicked);
    QSignalSpy clicks2(form->Command2, &QPushButton::clicked);
    form->show();
    ASSERT_TRUE(ui::testing::waitActive(form));
    EXPECT_FALSE(form->Command1->autoDefault());
    EXPECT_FALSE(form->Command1->isDefault());

    form->Text1->setFocus();
    QTest::keyClick(form->Text1, Qt::Key_Escape);
    QTest::keyClick(form->Text1, Qt::Key_Return);
    QTest::keyClick(form->Text1, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(clicks1.count() + clicks2.count(), 0);

    // Enter on a focused push button clicks it.
    form->Command1->setFocus();
    QTest::keyClick(form->Command1, Qt::Key_Return);
    EXPECT_EQ(clicks1.count(), 1);

    // A button the window makes the default takes Enter from the boxes.
    form->Command2->setDefault(true);
    form->Text1->setFocus();
    QTest::keyClick(form->Text1, Qt::Key_Return);
    EXPECT_EQ(clicks2.count(), 1);
    EXPECT_EQ(clicks1.count(), 1);
}

TEST_F(TwoForms, ActivateRunsOnFirstShowAndOnReturnFromAnotherWindow)
{
    EXPECT_EQ(only(log, "A activate").size(), 1);

    b->show();
    ASSERT_TRUE(ui::testing::waitActive(b));
    a->activateWindow();
    ASSERT_TRUE(ui::testing::waitActive(a));
    runPosted();
    EXPECT_EQ(only(log, "A activate").size(), 2);
    EXPECT_EQ(only(log, "B activate").size(), 1);

    // A window that stays the program's active one (another program or a message box came
    // between) is not activated again.
    a->activateWindow();
    runPosted();
    EXPECT_EQ(only(log, "A activate").size(), 2);

    // Activate follows load.
    EXPECT_LT(log.indexOf("B load"), log.indexOf("B activate"));
}

// A window shows the store again when the user comes back to it after another window wrote it:
// not while an entry is open (once it closes), and not for what a window it opened wrote, which
// is its own command's.
TEST_F(TwoForms, TheStoreIsShownAgainOnReturnAfterAnotherWindowWroteIt)
{
    QTemporaryDir dir;
    auto database = db::Database::open(dir.filePath("loft.db"), true);
    database->exec("create table t (x)");
    a->refreshesFromStore([this] { log << "A refresh"; });
    const auto refreshes = [this] { return int(only(log, "A refresh").size()); };
    const auto away = [&](const std::function<void()>& meanwhile) {
        b->show();
        b->activateWindow();
        ASSERT_TRUE(ui::testing::waitActive(b));
        runPosted();
        meanwhile();
        a->activateWindow();
        ASSERT_TRUE(ui::testing::waitActive(a));
        runPosted();
    };

    away([&] { database->exec("insert into t values (1)"); });
    EXPECT_EQ(refreshes(), 1);
    away([] {});
    EXPECT_EQ(refreshes(), 1);
    // A write that was undone moved the store too: shown again rather than missed.
    away([&] {
        db::Transaction undone(*database);
        database->exec("insert into t values (2)");
    });
    EXPECT_EQ(refreshes(), 2);

    a->openEntry(QVariant(), {a->Text1});
    away([&] { database->exec("insert into t values (3)"); });
    EXPECT_EQ(refreshes(), 2);
    a->closeEntry();
    runPosted();
    EXPECT_EQ(refreshes(), 3);

    // What a window opened from this one writes is that command's own.
    auto* c = new TestForm(log, "C");
    QTimer::singleShot(0, c, [&] {
        database->exec("insert into t values (4)");
        c->unload();
    });
    ui::showModal(c);
    ASSERT_TRUE(ui::testing::waitActive(a));
    runPosted();
    EXPECT_EQ(refreshes(), 3);

    // A command that finds its record changed shows it again at once.
    a->showStoreAgain();
    EXPECT_EQ(refreshes(), 4);
}

TEST(Form, RegistryFindsWindowsAndClosesThemNewestFirst)
{
    QStringList log;
    auto* a = new TestForm(log, "A");
    auto* b = new TestForm(log, "B");
    auto* c = new TestForm(log, "C");
    EXPECT_EQ(ui::loadedForms(), (QList<QWidget*>{a, b, c}));
    EXPECT_EQ(ui::findForm("B"), b);
    EXPECT_EQ(ui::findForm("b"), nullptr);
    EXPECT_EQ(ui::findForm<TestForm>(), a);

    // Every other window, newest first; one that refuses stays.
    b->query = [] { return false; };
    EXPECT_FALSE(ui::closeAllForms(a));
    EXPECT_EQ(log.filter("unload"), QStringList{"C unload"});
    EXPECT_EQ(ui::loadedForms(), (QList<QWidget*>{a, b}));
    EXPECT_EQ(b->unloadMode(), ui::UnloadMode::OwnerClosing);

    // A window deleted without unloading leaves the registry too.
    auto* d = new TestForm(log, "D");
    delete d;
    EXPECT_EQ(ui::findForm("D"), nullptr);

    b->query = {};
    EXPECT_TRUE(ui::closeAllForms());
    EXPECT_EQ(log.filter("unload"), (QStringList{"C unload", "B unload", "A unload"}));
    EXPECT_TRUE(ui::loadedForms().isEmpty());
}

TEST(Form, ModalShowingGivesTheOpenerItsActivationAndFocusBack)
{
    QStringList log;
    auto* opener = new TestForm(log, "A");
    int gotFocus = 0;
    opener->onGotFocus(opener->Text2, [&] { ++gotFocus; });
    opener->show();
    ASSERT_TRUE(ui::testing::waitActive(opener));
    QTest::mouseClick(opener->Text2, Qt::LeftButton);
    runPosted();
    ASSERT_EQ(gotFocus, 1);
    ASSERT_EQ(QApplication::focusWidget(), opener->Text2);

    auto* modal = new TestForm(log, "B", opener);
    bool ran = false;
    QTimer::singleShot(0, modal, [&] {
        ASSERT_TRUE(ui::testing::waitActive(modal));
        EXPECT_EQ(QApplication::focusWidget(), modal->Text1);
        QTest::keyClick(modal->Text1, Qt::Key_Tab);
        modal->unload();
        ran = true;
    });
    ui::showModal(modal);
    ASSERT_TRUE(ran);
    ASSERT_TRUE(ui::testing::waitActive(opener));
    runPosted();
    EXPECT_EQ(QApplication::focusWidget(), opener->Text2);
    EXPECT_EQ(gotFocus, 1);  // the focus given back runs no handler
    EXPECT_EQ(log.filter("activate"), (QStringList{"A activate", "B activate", "A activate"}));
}

}  // namespace
