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

    QLabel* Label1;           // the title, which heads every further printed page
    ui::ListView* ListView1;  // the pigeons; Escape closes the window
    QGroupBox* Frame1;        // "Filtro de Palomas"
    QLabel* Label2;
    QComboBox* Combo1;        // year of birth
    QLabel* Label3;
    QComboBox* Combo2;        // sex
    QLabel* Label4;
    QComboBox* Combo3;        // state
    QLabel* Label5;
    QComboBox* Combo4;        // type
    QPushButton* Command1;    // "&Buscar"
    QPushButton* Command2;    // "&Salir"
    QPushButton* Command3;    // "&Imprimir"

protected:
    void onLoad() override;

private:
    pedigree::PigeonFilter filter() const;
    void filtrar();
    void fill(std::vector<ui::ListItem> rows);
    void buscal();
    void implist();
};
