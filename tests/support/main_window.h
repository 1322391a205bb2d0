#pragma once
// A stand-in for the main window, for the windows that write into it by name: "MDIPalomas" with
// its status panel "texto" and its exit entry "m1salir" (disabled), in the registry for as long
// as it lives.

#include <QMainWindow>

class QAction;
class QLabel;

namespace testsupport {

class MainWindowStandIn : public QMainWindow {
public:
    MainWindowStandIn();
    ~MainWindowStandIn() override;

    // Makes it the owner of the windows opened by name, and shows it.
    void ownWindows();

    QLabel* texto = nullptr;     // the status panel
    QAction* m1salir = nullptr;  // the exit entry
};

}  // namespace testsupport
