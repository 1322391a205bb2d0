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

    QLabel* Label1 = nullptr;              // status line: pending or up to date
    QPushButton* Command1 = nullptr;       // "Actualizar": runs the update
    QPushButton* Command3 = nullptr;       // "Salir de la Aplicacion": ends the program
    QFrame* Line1 = nullptr;               // separator
    QLabel* Label3 = nullptr;              // "Eliga una opcion"
    QGroupBox* Frame1 = nullptr;           // "Fase de Progreso", shown once the user agrees
    QProgressBar* ProgressBar1 = nullptr;  // moves with the migration
    QLabel* Label5 = nullptr;              // empty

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

    QLabel* Label1 = nullptr;         // the advice
    QPushButton* Command1 = nullptr;  // "Aceptar": closes the window

protected:
    void onLoad() override;
};
