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

    QLabel* Label1;       // the book's title, printed
    QFrame* Frame1;       // the header, borderless
    QLabel* Label2;       // the subtitle
    QLabel* Label3;       // "Codigo de Explotación"
    QLineEdit* Text1;     // registro
    QLabel* Label4;       // regional licence caption
    QLineEdit* Text2;     // licreg
    QLabel* Label5;       // "Calle"
    QLineEdit* Text3;     // calle
    QLabel* Label6;       // "Población"
    QLineEdit* Text4;     // poblacion
    QLabel* Label7;       // holder caption
    QLineEdit* Text5;     // socio
    QLabel* Label8;       // "Calle"
    QLineEdit* Text6;     // calle
    QLabel* Label9;       // "Población"
    QLineEdit* Text7;     // poblacion
    QLabel* Label10;      // "RELACIÓN DE PALOMAS"
    ui::ListView* ListView1;  // the pigeons
    QLabel* Label11;      // "Palomas : " and the count
    QPushButton* Command2;  // "Imprimir", enabled while the list has rows
    QPushButton* Command3;  // "Salir"

    // Fills the list and the count and sets "Imprimir".
    void cargalibro();
    // Prints the book as the window shows it.
    void implibro();

protected:
    void onLoad() override;
};
