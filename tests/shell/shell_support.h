#pragma once
// What the shell's window tests share: a program folder with fresh databases and the main
// window started on it.

#include "common/BuscaA.h"
#include "common/shownrow.h"
#include "common/variables.h"
#include "platform/db/database.h"
#include "platform/ui/form.h"
#include "platform/ui/openers.h"
#include "platform/ui/testing.h"
#include "platform/ui/windows.h"
#include "register/Hijosp.h"
#include "register/Vuelop.h"
#include "releasepoints/Ccoord.h"
#include "shell/Clavef.h"
#include "shell/MDIPalomas.h"
#include "support/program_folder.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace shelltest {

using namespace testsupport;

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
        runPosted();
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
        runPosted();
        return form;
    }

    testsupport::ProgramFolder folder;
    QPointer<MDIPalomas> main;
    bool started = false;

private:
    std::shared_ptr<db::Database> m_palomar;
};

// Opens every window the program opens by name, one at a time, with the markers its opener
// leaves for it (`race` is the race the basketing opens on), runs check on it (nullptr when it
// refused to open) and closes it.
inline void forEveryWindow(const QString& race, const std::function<void(const QString&, QWidget*)>& check)
{
    common::Variables& v = common::vars();
    const QHash<QString, std::function<void()>> before = {
        {"Lmachoh", [&] { v.wform = QStringLiteral("Macho con Hembras"), v.wsexob = QStringLiteral("Macho"); }},
        {"Lmmacho", [&] { v.wform = QStringLiteral("Mejor Macho"); }},
        {"Encestar", [&] { v.wclave = race; }},
        {"APalo1", [&] {
             v.wform = QStringLiteral("Palomas1"), v.wcontrol = QStringLiteral("Text8"), v.wsexob = QStringLiteral("Macho");
         }},
    };
    for (const QString& name : ui::testing::registeredWindows()) {
        v.wform = QString();
        v.wclave = QString();
        if (before.contains(name))
            before[name]();
        ui::openWindow(name, ui::ShowMode::Modeless);
        runPosted();
        QWidget* window = ui::findForm(name);
        check(name, window);
        if (auto* form = qobject_cast<ui::Form*>(window))
            form->unload();
        runPosted();
    }
}

// A shell test over a small loft: a cock and a hen with their son and their pair, a colour, a
// release point and a race "01" from it with one pigeon clocked.
class SmallLoftTest : public ShellTest {
protected:
    void SetUp() override
    {
        db::Database& d = *palomar();
        using testsupport::insertRow;
        insertRow(d, "config", {{"socio", "Fulano de Tal"}, {"licencia", "123"}, {"salto", "66"}});
        insertRow(d, "color", {{"color", "Azul"}});
        insertRow(d, "Palomas", {{"panilla", "24-1001"}, {"pais", "ESP"}, {"psexo", "Macho"}, {"pestado", "Disponible"},
                                 {"ptipo", "Viajera"}, {"paño", "2024"}});
        insertRow(d, "Palomas", {{"panilla", "24-1002"}, {"pais", "ESP"}, {"psexo", "Hembra"}, {"pestado", "Disponible"},
                                 {"ptipo", "Viajera"}, {"paño", "2024"}});
        insertRow(d, "Palomas", {{"panilla", "25-2001"}, {"pais", "ESP"}, {"psexo", "Macho"}, {"pestado", "Disponible"},
                                 {"ptipo", "Pichon"}, {"paño", "2025"}, {"ppadre", "24-1001"}, {"pmadre", "24-1002"}});
        insertRow(d, "Parejas", {{"numero", "1"}, {"anillap", "24-1001"}, {"anillam", "24-1002"}});
        insertRow(d, "Psuelta", {{"suelta", "Valdemoro"}, {"coordx", 440000.0}, {"coordy", 4450000.0}, {"huso", "30"},
                                 {"distancia", 120000.0}});
        insertRow(d, "concurso", {{"codigo", "01"}, {"suelta", "Valdemoro"}, {"fsuelta", QDate(2026, 5, 2)},
                                  {"hsuelta", "08:00"}, {"dias", "1"}, {"amanecer", "06:30"}, {"atardecer", "21:30"}});
        insertRow(d, "coldeta", {{"codigo", "01"}, {"anilla", "24-1001"}, {"comprobacion", "10:00:00"}, {"dia", "1"}});
    }

    // The windows other windows build themselves (not opened by a name), each shown over the
    // loft's cock or release point, checked and closed.
    void forEveryBuiltWindow(const std::function<void(const QString&, QWidget*)>& check)
    {
        common::Variables& v = common::vars();
        v.wclave = QStringLiteral("24-1001");
        v.wsexop = QStringLiteral("Macho");
        const common::ShownRow point = common::shownNow(
            *palomar(), common::Listed::Point, static_cast<long long>(palomar()->scalar("select rowid from Psuelta").toNumber()));
        const std::vector<std::pair<QString, std::function<ui::Form*()>>> built = {
            {"Vuelop", [&] { return new Vuelop(main); }},
            {"Hijosp", [&] { return new Hijosp(main); }},
            {"BuscaA", [&] { return new BuscaA(main); }},
            {"Ccoord", [&] { return new Ccoord(point, main); }},
            {"Clavef", [&] { return new Clavef(main); }},
        };
        for (const auto& [name, make] : built) {
            ui::Form* form = make();
            form->show();
            runPosted();
            check(name, form);
            form->unload();
            runPosted();
        }
    }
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
        runPosted();
        EXPECT_TRUE(!window || window->isUnloaded());
        ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1);
        EXPECT_EQ(ui::testing::record().msgBoxes[0].text, "La Base de Datos Palomar se ha Borrado,retaurala ");
        EXPECT_EQ(ui::testing::record().msgBoxes[0].icon, ui::MsgIcon::Information);
        EXPECT_EQ(ui::testing::record().msgBoxes[0].title, "Aviso");
    }
};

}  // namespace shelltest
