/*
 * Forwards status text and entry enabling to the one installed main-window port, and does nothing
 * while no port is installed.
 */
#include "common/status.h"

namespace common {

namespace {

MainWindowPort* g_mainWindow = nullptr;

}  // namespace

void installMainWindow(MainWindowPort* port)
{
    g_mainWindow = port;
}

void removeMainWindow(MainWindowPort* port)
{
    // Removing a stale port leaves a newer one installed.
    if (g_mainWindow == port)
        g_mainWindow = nullptr;
}

void writeStatus(const QString& text)
{
    if (g_mainWindow)
        g_mainWindow->setStatusText(text);
}

void enableMainEntry(const QString& name)
{
    if (g_mainWindow)
        g_mainWindow->enableEntry(name);
}

}  // namespace common
