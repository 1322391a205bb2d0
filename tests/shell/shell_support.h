#pragma once
// What the shell's window tests share: a program folder with fresh databases, the main window
// started on it, the messages shown, and the posted work let run.

#include "common/variables.h"
#include "platform/db/database.h"
#include "platform/ui/form.h"
#include "platform/ui/testing.h"
#include "platform/ui/windows.h"
#include "shell/MDIPalomas.h"
#include "support/program_folder.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace shelltest {

// Lets the posted focus and activation work run.
inline void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The texts of the message boxes shown so far.
inline QStringList messages()
{
    QStringList texts;
    for (const ui::MsgBoxCall& call : ui::testing::record().msgBoxes)
        texts << call.text;
    return texts;
}

// Types text into a widget key by key; letters outside ASCII too.
inline void typeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

template <class T>
T* child(const QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// A shell test: its own program folder, the program not ending when a window closes.
class ShellTest : public ::testing::Test {
protected:
    explicit ShellTest(testsupport::ProgramFolder::Databases databases = testsupport::ProgramFolder::Both)
        : folder(databases)
    {
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // The main database: the program's connection once it runs, before that one of the test's
    // own (closed when the program starts, so the program has the file to itself).
    std::shared_ptr<db::Database> palomar()
    {
        if (common::vars().dbPalomar)
            return common::vars().dbPalomar;
        if (!m_palomar)
            m_palomar = db::Database::open(folder.datos() + QStringLiteral("/Palomar.mdb"));
        return m_palomar;
    }

    // The main window after its start-up; the outcome of the start-up in `started`.
    MDIPalomas* startMain()
    {
        m_palomar.reset();
        main = new MDIPalomas;
        started = main->arranque();
        return main;
    }

    // The main window shown and active, as the program runs it.
    MDIPalomas* runMain()
    {
        startMain();
        EXPECT_TRUE(started);
        main->show();
        EXPECT_TRUE(ui::testing::waitActive(main));
        settle();
        return main;
    }

    void TearDown() override { delete main.data(); }

    // A window of the program loaded, shown and active (nullptr when it refused to open).
    template <class T>
    T* showForm()
    {
        T* form = ui::load<T>();
        if (form->isUnloaded())
            return nullptr;
        form->show();
        EXPECT_TRUE(ui::testing::waitActive(form));
        settle();
        return form;
    }

    testsupport::ProgramFolder folder;
    QPointer<MDIPalomas> main;
    bool started = false;

private:
    std::shared_ptr<db::Database> m_palomar;
};

// A program folder without any database.
class NoDatabaseTest : public ShellTest {
protected:
    NoDatabaseTest() : ShellTest(testsupport::ProgramFolder::None) {}

    // The window refuses to open, telling the user why.
    template <class T>
    void expectRefusal()
    {
        QPointer<T> window = ui::load<T>();
        settle();
        EXPECT_TRUE(!window || window->isUnloaded());
        ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1);
        EXPECT_EQ(ui::testing::record().msgBoxes[0].text, "La Base de Datos Palomar se ha Borrado,retaurala ");
        EXPECT_EQ(ui::testing::record().msgBoxes[0].icon, ui::MsgIcon::Information);
        EXPECT_EQ(ui::testing::record().msgBoxes[0].title, "Aviso");
    }
};

}  // namespace shelltest
