#pragma once
// The flight plan: the races of one year with their release points, listed and printed.

#include "platform/ui/form.h"
#include "races/printouts.h"

#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui { class ListView; }

class Lisconc : public ui::Form {
    Q_OBJECT

public:
    explicit Lisconc(QWidget* parent = nullptr);

    void listplan();  // lists the year box's year in the chosen order
    void imprplan();  // prints the listed rows

    QLabel* Label1 = nullptr;         // "Año :"
    QComboBox* Combo1 = nullptr;      // the year
    QGroupBox* Frame1 = nullptr;      // "Ordenado por "
    QRadioButton* Option1 = nullptr;  // "Codigo"
    QRadioButton* Option2 = nullptr;  // "Fecha"
    ui::ListView* ListView1 = nullptr;  // the year's races
    QPushButton* Command2 = nullptr;  // "&Imprimir"
    QPushButton* Command3 = nullptr;  // "&Salir"

protected:
    void onLoad() override;
    void keyPress(int& ascii) override;

private:
    std::vector<races::PlanRow> m_rows;  // the listed rows, in the list's order
    QString m_year;                      // the year box's text they were listed for
};
