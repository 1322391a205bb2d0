#pragma once
// What the exchange window tests share: a program folder of their own, a stand-in for the main
// window (its status panel and exit entry), and stand-ins for the windows opened by name.

#include "common/variables.h"
#include "exchange/Censos.h"
#include "exchange/Idatoswin.h"
#include "exchange/Libro.h"
#include "platform/ui/form.h"
#include "platform/ui/openers.h"
#include "platform/ui/testing.h"
#include "support/main_window.h"
#include "support/program_folder.h"
#include "support/windows.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

namespace exchangetest {

using namespace testsupport;

class ExchangeWindowTest : public ::testing::Test {
protected:
    explicit ExchangeWindowTest(ProgramFolder::Databases databases = ProgramFolder::Both) : folder(databases)
    {
        QApplication::setQuitOnLastWindowClosed(false);
        common::vars().wruta = folder.path();
        common::vars().wrutab = folder.path() + u'/';
        main.ownWindows();
    }
    ~ExchangeWindowTest() override
    {
        // The stand-ins refer to this test: the next test of the program gets the real windows
        // of this folder back, and no stand-in for the others.
        for (const QString& name : m_stubbed)
            ui::unregisterWindowOpener(name);
        const std::pair<QString, ui::WindowOpener> own[] = {{QStringLiteral("Censos"), ui::formOpener<Censos>()},
                                                            {QStringLiteral("Idatoswin"), ui::formOpener<Idatoswin>()},
                                                            {QStringLiteral("Libro"), ui::formOpener<Libro>()}};
        for (const auto& [name, opener] : own)
            if (m_stubbed.contains(name))
                ui::registerWindowOpener(name, opener);
    }

    // The windows named are replaced by stand-ins that note their name and the markers they
    // would read: "name|wform|wsexob".
    void stubWindows(const QStringList& names)
    {
        m_stubbed << names;
        for (const QString& name : names)
            ui::registerWindowOpener(name, [this, name](ui::ShowMode, QWidget*) {
                opened << name + u'|' + common::vars().wform + u'|' + common::vars().wsexob;
            });
    }

    // A window shown through its opener, the test going on once it is up.
    template <class T>
    T* show(const QString& name)
    {
        ui::openWindow(name, ui::ShowMode::Modeless);
        auto* window = qobject_cast<T*>(ui::findForm(name));
        if (window) {
            EXPECT_TRUE(ui::testing::waitActive(window));
            runPosted();
        }
        return window;
    }

    ProgramFolder folder;
    MainWindowStandIn main;
    QStringList opened;

private:
    QStringList m_stubbed;
};

}  // namespace exchangetest
