#pragma once
// The loft's register book: its header from the configuration (editable for the printout only)
// and every pigeon of the register with its entry and leaving dates; shown and printed.

#include "platform/ui/form.h"

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class ListView; }

class Libro : public ui::Form {
    Q_OBJECT

public:
    explicit Libro(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;       // the book's title, printed
    QFrame* Frame1 = nullptr;       // the header, borderless
    QLabel* Label2 = nullptr;       // the subtitle
    QLabel* Label3 = nullptr;       // "Codigo de Explotación"
    QLineEdit* Text1 = nullptr;     // registro
    QLabel* Label4 = nullptr;       // regional licence caption
    QLineEdit* Text2 = nullptr;     // licreg
    QLabel* Label5 = nullptr;       // "Calle"
    QLineEdit* Text3 = nullptr;     // calle
    QLabel* Label6 = nullptr;       // "Población"
    QLineEdit* Text4 = nullptr;     // poblacion
    QLabel* Label7 = nullptr;       // holder caption
    QLineEdit* Text5 = nullptr;     // socio
    QLabel* Label8 = nullptr;       // "Calle"
    QLineEdit* Text6 = nullptr;     // calle
    QLabel* Label9 = nullptr;       // "Población"
    QLineEdit* Text7 = nullptr;     // poblacion
    QLabel* Label10 = nullptr;      // "RELACIÓN DE PALOMAS"
    ui::ListView* ListView1 = nullptr;  // the pigeons
    QLabel* Label11 = nullptr;      // "Palomas : " and the count
    QPushButton* Command2 = nullptr;  // "Imprimir", enabled while the list has rows
    QPushButton* Command3 = nullptr;  // "Salir"

    // Fills the list and the count and sets "Imprimir".
    void cargalibro();
    // Prints the book as the window shows it.
    void implibro();

protected:
    void onLoad() override;
};
