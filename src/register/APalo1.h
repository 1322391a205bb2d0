#pragma once
// The pigeon picker: a modal list of the pigeons a ring box may take. The caller opens it with
// common::pickPigeon, which sets the markers of vars(); the picker chooses its list from them
// and hands the chosen ring and country back through common::pigeonPicked.

#include "platform/db/recordset.h"
#include "platform/ui/form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ListView;
}

class APalo1 : public ui::Form {
    Q_OBJECT

public:
    explicit APalo1(QWidget* parent = nullptr);


    QLabel* Label1 = nullptr;        // the title
    ui::ListView* ListView1 = nullptr;  // the pigeons offered
    QPushButton* Command1 = nullptr;  // "&Aceptar": choose
    QPushButton* Command2 = nullptr;  // "&Buscar": opens the find panel
    QPushButton* Command3 = nullptr;  // "&Salir"
    QGroupBox* Frame1 = nullptr;      // "Buscar Anilla"
    QLabel* Label2 = nullptr;         // "Anilla"
    QLineEdit* Text1 = nullptr;       // the ring to find
    QPushButton* Command4 = nullptr;  // "Aceptar": buscap
    QPushButton* Command5 = nullptr;  // "Cancelar"

protected:
    void onLoad() override;
    void keyPress(int& ascii) override;

private:
    void listp();
    // Hands the selected pigeon to the caller and closes; with no selected pigeon nothing is
    // handed over and the picker stays open.
    void choose();
    void leave();  // closes without a choice
    void buscap();

    bool m_handsBack = false;  // the markers name a caller that takes the choice
};
