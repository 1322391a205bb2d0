#pragma once
// The flights of one pigeon: one row per race it was entered for, with the race, its date,
// distance and type, the three placings and whether it was clocked, and six counts under the
// list. Read-only; opened modal by the register for the pigeon of a Palomas row (its ring is in
// wclave too).

#include "common/shownrow.h"
#include "platform/ui/form.h"
#include "register/viewers.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class ListView; }

class Vuelop : public ui::Form {
    Q_OBJECT

public:
    // The flights of the pigeon of the row: the race lines of the ring whose links it owns
    // (common::RegisterPigeon::linkRing). No row: those of the ring in wclave.
    explicit Vuelop(QWidget* parent = nullptr, const common::ShownRow& row = {});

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

    common::ShownRow m_row;
    registro::ViewedPigeon m_pigeon;
};
