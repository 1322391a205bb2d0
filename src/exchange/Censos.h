#pragma once
// The census window: the pigeons of a year's census by state and type, their count, and the
// two ways out: the club's census file (the destination panel) and the federation's forms.

#include "exchange/census.h"
#include "exchange/censussheet.h"
#include "platform/ui/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class ListView;
class ProgressBar;
}

class Censos : public ui::Form {
    Q_OBJECT

public:
    explicit Censos(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;            // "Condiciones": the filters and the count
    QLabel* Label3 = nullptr;               // "Año"
    QComboBox* Combo3 = nullptr;            // census year
    QLabel* Label1 = nullptr;               // "Estado"
    QComboBox* Combo1 = nullptr;            // state filter
    QLabel* Label2 = nullptr;               // "Tipo"
    QComboBox* Combo2 = nullptr;            // type filter
    QLabel* Label4 = nullptr;               // "Palomas Selecionadas"
    QLineEdit* Text2 = nullptr;             // number of pigeons read
    ui::ListView* ListView1 = nullptr;      // the census
    ui::ProgressBar* ProgressBar1 = nullptr;  // progress of the census file and the spreadsheet, hidden
    QPushButton* Command1 = nullptr;        // "Disket Para Club": shows the destination panel
    QPushButton* Command2 = nullptr;        // "Imprimir", never enabled
    QPushButton* Command4 = nullptr;        // the federation's form with national licences
    QPushButton* Command7 = nullptr;        // the federation's form with regional licences
    QPushButton* Command3 = nullptr;        // "Salir"
    QGroupBox* Frame2 = nullptr;            // "Ruta de Destino", hidden
    QComboBox* Combo4 = nullptr;            // destination drive or folder
    QPushButton* Command5 = nullptr;        // "Aceptar": writes the census file
    QPushButton* Command6 = nullptr;        // "Cancelar": hides the panel

    // Rebuilds the list, the count and the buttons from the three filters.
    void cargacenso();
    // The census file for the club, into the destination's folder.
    void discoclub();
    // The federation's form with national or regional licences.
    void excelnac() { excelCenso(exchange::CensusLicences::National); }
    void excelreg() { excelCenso(exchange::CensusLicences::Regional); }

protected:
    void onLoad() override;

private:
    void excelCenso(exchange::CensusLicences variant);
    // The census as the list shows it, item by item.
    std::vector<exchange::CensusItem> listed() const;
    void hideDestination();
};
