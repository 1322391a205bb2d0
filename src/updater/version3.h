#pragma once
// The installer's only visible window: it tells whether the installed database already has
// the current layout and, on "Actualizar", runs the update. Closing it ends the program.

#include "platform/ui/form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

class version3 : public ui::Form {
    Q_OBJECT

public:
    explicit version3(QWidget* parent = nullptr);

    QLabel* Label1;              // status line: pending or up to date
    QPushButton* Command1;       // "Actualizar": runs the update
    QPushButton* Command3;       // "Salir de la Aplicacion": ends the program
    QFrame* Line1;               // separator
    QLabel* Label3;              // "Eliga una opcion"
    QGroupBox* Frame1;           // "Fase de Progreso", shown once the user agrees
    QProgressBar* ProgressBar1;  // moves with the migration
    QLabel* Label5;              // empty

protected:
    void onLoad() override;

private:
    void instalar();
    void showUpToDate();
};

// A window of the program that nothing shows: a welcome with the update's advice.
class Mensajen : public ui::Form {
    Q_OBJECT

public:
    explicit Mensajen(QWidget* parent = nullptr);

    QLabel* Label1;         // the advice
    QPushButton* Command1;  // "Aceptar": closes the window

protected:
    void onLoad() override;
};
