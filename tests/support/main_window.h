#pragma once
// A stand-in for the main window, for the windows that write its status line or enable its
// entries: "MDIPalomas" with its status panel "texto" and its exit entry "m1salir" (disabled),
// in the registry and installed as the main window's port for as long as it lives.

#include "common/status.h"

#include <QMainWindow>

class QAction;
class QLabel;

namespace testsupport {

class MainWindowStandIn : public QMainWindow, public common::MainWindowPort {
public:
    MainWindowStandIn();
    ~MainWindowStandIn() override;

    // Makes it the owner of the windows opened by name, and shows it.
    void ownWindows();

    void setStatusText(const QString& text) override;
    void enableEntry(const QString& name) override;

    QLabel* texto = nullptr;     // the status panel
    QAction* m1salir = nullptr;  // the exit entry
};

}  // namespace testsupport
