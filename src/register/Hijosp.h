#pragma once
// The children of one pigeon: the pigeons whose father (for a male) or mother (otherwise) is
// its ring, with the number of children, of males, of females and of those of no sex, and for the selected child
// its colour, strain, other parent and the kilometres of the races it was entered for.
// Read-only; opened modal by the register with the ring in wclave and the sex in wsexop.

#include "platform/db/recordset.h"
#include "platform/ui/form.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class ListView; }

class Hijosp : public ui::Form {
    Q_OBJECT

public:
    explicit Hijosp(QWidget* parent = nullptr);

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

    db::Recordset m_children;  // stays open: every detail finds its child in it
    int a = 0;                 // the list position whose detail is shown
    QString i;                 // that child's ring
};
