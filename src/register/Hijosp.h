#pragma once
// The children of one pigeon: the pigeons whose father (for a male) or mother (otherwise) is
// its ring, with the number of children, of males, of females and of those of no sex, and for the selected child
// its colour, strain, other parent and the kilometres of the races it was entered for.
// Read-only; opened modal by the register for the pigeon of a Palomas row (its ring is in wclave
// too), with the sex its card shows in wsexop.

#include "common/shownrow.h"
#include "platform/ui/form.h"
#include "register/viewers.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class ListView; }

class Hijosp : public ui::Form {
    Q_OBJECT

public:
    // The children of the pigeon of the row: those naming the ring whose links it owns
    // (common::RegisterPigeon::linkRing). No row: those of the ring in wclave.
    explicit Hijosp(QWidget* parent = nullptr, const common::ShownRow& row = {});

    ui::ListView* ListView1 = nullptr;       // the children
    QGroupBox* Frame1 = nullptr;             // the detail and the counts, disabled
    QLabel* Label1 = nullptr;                // "Color ... Estirpe ... Kms" over Text1(0), (1), (5)
    QLabel* Label3 = nullptr;                // "Padre" or "Madre": the other parent, over Text1(6)
    QGroupBox* Frame2 = nullptr;             // "Resumen"
    QLabel* Label2 = nullptr;                // "Nº de Hijos  Machos  Hembras  Sin Sexo" over Text1(2)..(4), SinSexo
    std::array<QLineEdit*, 7> Text1{};  // colour, strain, children, males, females, km, other parent
    QLineEdit* SinSexo = nullptr;            // the children of no sex
    QPushButton* Command2 = nullptr;         // "&Imprimir": always disabled
    QPushButton* Command1 = nullptr;         // "&Salir"

protected:
    void onLoad() override;
    void onUnload() override;

private:
    void listhijos();
    void datoshijo();
    bool fatherView() const;

    common::ShownRow m_row;          // the parent's Palomas row
    registro::ViewedPigeon m_pigeon;  // the parent
    int a = 0;                 // the list position whose detail is shown
    QString i;                 // that child's ring
    common::ShownRow m_child;  // that child's Palomas row: each item is keyed by its row
};
