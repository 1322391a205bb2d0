#include "support/main_window.h"

#include "platform/ui/bars.h"
#include "platform/ui/openers.h"
#include "platform/ui/windows.h"

#include <QAction>
#include <QLabel>

namespace testsupport {

MainWindowStandIn::MainWindowStandIn()
{
    setObjectName(QStringLiteral("MDIPalomas"));
    auto* bar = new ui::StatusBar(this);
    texto = bar->addPanel(QStringLiteral("texto"));
    setStatusBar(bar);
    m1salir = new QAction(QStringLiteral("&Salir"), this);
    m1salir->setObjectName(QStringLiteral("m1salir"));
    m1salir->setEnabled(false);
    ui::registerWindow(this);
    common::installMainWindow(this);
}

MainWindowStandIn::~MainWindowStandIn()
{
    common::removeMainWindow(this);
    // Cleared only while it is still the owner, so a later main window stays in place.
    if (ui::mainWindow() == this)
        ui::setMainWindow(nullptr);
}

void MainWindowStandIn::setStatusText(const QString& text)
{
    texto->setText(text);
}

void MainWindowStandIn::enableEntry(const QString& name)
{
    // Its entries are m1salir and any a test adds, each named as in the main window.
    if (auto* entry = findChild<QAction*>(name))
        entry->setEnabled(true);
}

void MainWindowStandIn::ownWindows()
{
    ui::setMainWindow(this);
    show();
}

}  // namespace testsupport
