#pragma once
// The flights of one season as a grid: a column per race of the chosen year, a row per pigeon
// basketed in at least one of them, the loft placing in each cell. No entry of the program opens
// it; it is registered under its name like every window.

#include "platform/ui/form.h"

class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
namespace ui { class ListView; }

class Lestp : public ui::Form {
    Q_OBJECT

public:
    explicit Lestp(QWidget* parent = nullptr);

    QLabel* Label2 = nullptr;               // "Año :"
    QComboBox* Combo1 = nullptr;            // the years of the races
    QFrame* Line1 = nullptr;
    QLabel* Label1 = nullptr;               // "Confecionando Informe", while the work table is rebuilt
    ui::ListView* ListView1 = nullptr;      // the grid
    QProgressBar* ProgressBar1 = nullptr;   // while the rows of the grid are built
    QPushButton* Command2 = nullptr;        // "&Imprimir": no action
    QPushButton* Command1 = nullptr;        // "&Salir"

protected:
    void onLoad() override;

private:
    void chooseYear();
};
