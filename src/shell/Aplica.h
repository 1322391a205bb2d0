#pragma once
// The about box: the program's name, its purpose, who made it and how.

#include "platform/ui/form.h"

class QLabel;
class QPushButton;

class Aplica : public ui::Form {
    Q_OBJECT

public:
    explicit Aplica(QWidget* parent = nullptr);

private:
    QLabel* Image1 = nullptr;         // the program's icon
    QLabel* Label1 = nullptr;         // "Programa : Quiromel"
    QLabel* Label2 = nullptr;         // "Gestión de un Palomar "
    QLabel* Label3 = nullptr;         // the author line
    QPushButton* Command1 = nullptr;  // "&Aceptar": closes the box
    QLabel* Label4 = nullptr;         // how the application was made
};
