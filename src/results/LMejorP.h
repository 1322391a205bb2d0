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

    QLabel* Label2 = nullptr;              // the category's title over the window
    QGroupBox* Frame2 = nullptr;           // "Tipo de Listado"
    QRadioButton* Option1 = nullptr;       // "Velocidad"
    QRadioButton* Option2 = nullptr;       // "Medio Fondo"
    QRadioButton* Option3 = nullptr;       // "Fondo"
    QRadioButton* Option4 = nullptr;       // "Gran Fondo"
    QRadioButton* Option5 = nullptr;       // "Absoluta"
    QGroupBox* Frame4 = nullptr;           // "Año"
    QComboBox* Combo1 = nullptr;           // the year, or "Todo"
    ui::ListView* ListView1 = nullptr;     // the listing
    QGroupBox* Frame3 = nullptr;           // progress panel, over the list while the listing is computed
    QProgressBar* ProgressBar1 = nullptr;
    QGroupBox* Frame1 = nullptr;           // find panel
    QLineEdit* Text1 = nullptr;            // the ring to find
    QPushButton* Command3 = nullptr;       // "Aceptar": finds
    QPushButton* Command4 = nullptr;       // "Cancelar": hides the find panel
    QPushButton* Command2 = nullptr;       // "Buscar": opens the find panel
    QPushButton* Command5 = nullptr;       // "Empezar": computes the listing
    QPushButton* Command1 = nullptr;       // "&Salir"

protected:
    void onLoad() override;
    void keyPress(int& ascii) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void mejorpal();
    void buscamejor();
    results::Category category() const;

    std::array<QRadioButton*, 5> m_options{};
};
