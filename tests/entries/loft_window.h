#pragma once
// A window of the tables opened as the user opens it, over a loft of its own.

#include "platform/db/database.h"
#include "platform/ui/form.h"
#include "platform/ui/openers.h"
#include "platform/ui/testing.h"
#include "support/program_folder.h"
#include "support/windows.h"

#include <functional>
#include <memory>

namespace entriestest {

class LoftWindow {
public:
    // Every window left gone, a fresh loft with loft's rows, then the window opened by name.
    ui::Form* open(const QString& window, const std::function<void(db::Database&)>& loft)
    {
        for (QWidget* left : ui::loadedForms())
            delete left;
        m_db.reset();
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        m_db = m_folder->open();
        loft(*m_db);
        EXPECT_TRUE(ui::openWindow(window, ui::ShowMode::Modeless));
        auto* w = qobject_cast<ui::Form*>(ui::findForm(window));
        EXPECT_NE(w, nullptr) << window.toStdString();
        if (w) {
            EXPECT_TRUE(ui::testing::waitActive(w));
            testsupport::runPosted();
        }
        return w;
    }
    db::Database& db() { return *m_db; }

private:
    std::unique_ptr<testsupport::ProgramFolder> m_folder;
    std::shared_ptr<db::Database> m_db;
};

}  // namespace entriestest
