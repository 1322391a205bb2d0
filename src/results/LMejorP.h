#pragma once
// The best-pigeon listing: for a distance category and a year (or all years), every pigeon
// with at least one flight of that category, its flights, metres and club classifications,
// the most classified first. Shown on screen only; nothing is written.

#include "platform/ui/form.h"
#include "results/bestpigeon.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
namespace ui { class ListView; }

class LMejorP : public ui::Form {
    Q_OBJECT

public:
    explicit LMejorP(QWidget* parent = nullptr);

    QLabel* Label2;                // the category's title over the window
    QGroupBox* Frame2;             // "Tipo de Listado"
    QRadioButton* Option1;         // "Velocidad"
    QRadioButton* Option2;         // "Medio Fondo"
    QRadioButton* Option3;         // "Fondo"
    QRadioButton* Option4;         // "Gran Fondo"
    QRadioButton* Option5;         // "Absoluta"
    QGroupBox* Frame4;             // "Año"
    QComboBox* Combo1;             // the year, or "Todo"
    ui::ListView* ListView1;       // the listing
    QGroupBox* Frame3;             // progress panel, over the list while the listing is computed
    QProgressBar* ProgressBar1;
    QGroupBox* Frame1;             // find panel
    QLineEdit* Text1;              // the ring to find
    QPushButton* Command3;         // "Aceptar": finds
    QPushButton* Command4;         // "Cancelar": hides the find panel
    QPushButton* Command2;         // "Buscar": opens the find panel
    QPushButton* Command5;         // "Empezar": computes the listing
    QPushButton* Command1;         // "&Salir"

protected:
    void onLoad() override;
    void keyPress(int& ascii) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void mejorpal();
    void buscamejor();
    results::Category category() const;

    std::array<QRadioButton*, 5> m_options;
};
