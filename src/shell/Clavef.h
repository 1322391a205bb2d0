#pragma once
// The password prompt of the start-up. It tells the start-up how it closed through the shared
// markers: wform "Clavef", wcontrol the button ("Command1" Aceptar, "Command2" Cancelar, also
// for Escape and the close box) and wintentos the attempt count (4 after a third wrong one).

#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class Clavef : public ui::Form {
    Q_OBJECT

public:
    explicit Clavef(QWidget* parent = nullptr);

protected:
    void onLoad() override;
    void onUnload() override;
    void keyPress(int& ascii) override;

private:
    void aceptar();
    void cancelar();

    QLabel* Label1 = nullptr;         // "Clave"
    QLineEdit* Text1 = nullptr;       // the typed password, shown as "*"
    QPushButton* Command1 = nullptr;  // "&Aceptar": checks the password
    QPushButton* Command2 = nullptr;  // "&Cancelar": ends the program
    bool m_markersSet = false;
};
