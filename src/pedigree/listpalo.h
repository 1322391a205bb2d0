#pragma once
// The register listed by year of birth, sex, state and type, and printed as listed.

#include "pedigree/listing.h"
#include "platform/ui/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
namespace ui { class ListView; }

class listpalo : public ui::Form {
    Q_OBJECT

public:
    explicit listpalo(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;           // the title, which heads every further printed page
    ui::ListView* ListView1 = nullptr;  // the pigeons; Escape closes the window
    QGroupBox* Frame1 = nullptr;        // "Filtro de Palomas"
    QLabel* Label2 = nullptr;
    QComboBox* Combo1 = nullptr;        // year of birth
    QLabel* Label3 = nullptr;
    QComboBox* Combo2 = nullptr;        // sex
    QLabel* Label4 = nullptr;
    QComboBox* Combo3 = nullptr;        // state
    QLabel* Label5 = nullptr;
    QComboBox* Combo4 = nullptr;        // type
    QPushButton* Command1 = nullptr;    // "&Buscar"
    QPushButton* Command2 = nullptr;    // "&Salir"
    QPushButton* Command3 = nullptr;    // "&Imprimir"

protected:
    void onLoad() override;

private:
    pedigree::PigeonFilter filter() const;
    void filtrar();
    void fill(std::vector<ui::ListItem> rows);
    void buscal();
    void implist();
};
