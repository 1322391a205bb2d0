#pragma once
// The flights of one pigeon: one row per race it was entered for, with the race, its date,
// distance and type, the three placings and whether it was clocked, and six counts under the
// list. Read-only; opened modal by the register with the ring in wclave.

#include "platform/ui/form.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class ListView; }

class Vuelop : public ui::Form {
    Q_OBJECT

public:
    explicit Vuelop(QWidget* parent = nullptr);

    ui::ListView* ListView1 = nullptr;       // the flights
    QGroupBox* Frame1 = nullptr;             // "Resumen", disabled: nothing in it takes the focus
    QLabel* Label1 = nullptr;                // the words over the six counts
    std::array<QLineEdit*, 6> Text1{};  // flights, training, social, federation, club and federation placings
    QPushButton* Command2 = nullptr;         // "&Imprimir": enabled with rows, no action
    QPushButton* Command1 = nullptr;         // "&Salir"

protected:
    void onLoad() override;
    void onUnload() override;

private:
    void listv();
};
