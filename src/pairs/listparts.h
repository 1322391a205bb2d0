#pragma once
// Parts the breeding windows share: the frame of the two listings with their print-and-exit
// toolbar and key legend.

#include "platform/ui/form.h"

class QFrame;
class QSize;
namespace ui {
class ToolBar;
}

namespace pairs {

// A breeding listing (Lmachoh, Lmmacho): a fixed window in the middle of the screen (not of the
// window that opens it, which may stand anywhere), the print-and-exit toolbar down its left edge
// and the legend of its Ctrl keys, Enter moving on as Tab. mb4 and Ctrl+I print while mb4 is
// enabled; mb5 and Ctrl+S close.
class PrintExitForm : public ui::Form {
    Q_OBJECT

public:
    ui::ToolBar* Toolbar1 = nullptr;  // mb4 prints, mb5 closes
    QFrame* Frame2 = nullptr;         // key legend "I Imprimir" / "S Salir", hidden

protected:
    PrintExitForm(const QString& name, const QSize& size, QWidget* parent);

    // What mb4 and Ctrl+I do.
    virtual void print() = 0;

    void keyDown(int& code, int shift) override;
    void keyPress(int& ascii) override;

private:
    void runCommand(const QString& key);
};

}  // namespace pairs
