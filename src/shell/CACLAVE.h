#pragma once
// The password change. Modificar starts a change: with a password stored, the old one is asked
// first and the new-password box stays locked until it is typed right; Aceptar stores the new
// password hashed (an empty one removes the password).

#include "platform/ui/form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CACLAVE : public ui::Form {
    Q_OBJECT

public:
    explicit CACLAVE(QWidget* parent = nullptr);

protected:
    void onLoad() override;
    void keyPress(int& ascii) override;

private:
    void modificar();
    void aceptar();
    void oldPasswordLeft();
    void unlockNewPassword();
    void setLocked(bool locked);
    void paintBox(QLineEdit* box, bool focused);

    QLabel* Cabecera = nullptr;      // the heading
    QLabel* Label2 = nullptr;        // "Clave Antigua"
    QLineEdit* Text2 = nullptr;      // the old password, asked when one is stored
    QLabel* Label1 = nullptr;        // "Clave :"
    QLineEdit* Text1 = nullptr;      // the new password
    QPushButton* Modificar = nullptr;  // starts a change
    QFrame* Line1 = nullptr;         // separates the boxes from the options
    QGroupBox* Frame1 = nullptr;     // "Opciones"
    QPushButton* Aceptar = nullptr;  // stores the new password
    QPushButton* Cancelar = nullptr; // closes without storing
    bool m_unlocked = false;  // the new password may be typed
};
