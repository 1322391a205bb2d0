#pragma once
// The settings window: the single configuration record, shown in consult mode; Modificar
// unlocks the fields, Aceptar stores them and locks them again, Salir leaves without storing.

#include "platform/db/recordset.h"
#include "platform/ui/form.h"

#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Configuracion : public ui::Form {
    Q_OBJECT

public:
    explicit Configuracion(QWidget* parent = nullptr);

protected:
    void onLoad() override;
    void onActivate() override;
    void keyPress(int& ascii) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Box;
    // The text boxes and their fields, in the window's tab order.
    static const std::vector<Box>& boxes();
    void muestraconf();
    void modificar();
    void aceptar();
    void salir();
    // A click on a clock make.
    void eligeReloj();
    // Checks what cannot be stored; false after telling the user.
    bool valid();
    void store();

    QLabel* conf = nullptr;            // the title "Configuración"
    QGroupBox* Frame1 = nullptr;       // every field but Check3; off in consult mode
    QGroupBox* Frame2 = nullptr;       // "Coordenada del Palomar"
    QGroupBox* Frame3 = nullptr;       // "Relojes Electronicos"
    QGroupBox* Frame4 = nullptr;       // "Licencias Nac / Reg / Tipes"
    QGroupBox* Frame5 = nullptr;       // "Impresora"
    // The fields of the record (Frame1 holds them; the coordinates in Frame2, the licences in
    // Frame4, the printer in Frame5).
    QLineEdit* Text1 = nullptr;   // licencia
    QLineEdit* Text2 = nullptr;   // socio
    QLineEdit* Text3 = nullptr;   // calle
    QLineEdit* Text4 = nullptr;   // poblacion
    QLineEdit* Text5 = nullptr;   // codpostal
    QLineEdit* Text6 = nullptr;   // provincia
    QLineEdit* Text7 = nullptr;   // nclub
    QLineEdit* Text8 = nullptr;   // cclub
    QLineEdit* Text9 = nullptr;   // telefono
    QLineEdit* Text10 = nullptr;  // dni
    QLineEdit* Text11 = nullptr;  // ordenada, the loft's Y
    QLineEdit* Text12 = nullptr;  // abcisa, the loft's X
    QLineEdit* Text13 = nullptr;  // huso
    QLineEdit* Text14 = nullptr;  // licencia2
    QLineEdit* Text15 = nullptr;  // socio2
    QLineEdit* Text16 = nullptr;  // dni2
    QLineEdit* Text17 = nullptr;  // licreloj, the clock's licence
    QLineEdit* Text18 = nullptr;  // correo
    QLineEdit* Text19 = nullptr;  // salto, lines per printed page
    QLineEdit* Text20 = nullptr;  // papel
    QLineEdit* Text21 = nullptr;  // licreg
    QLineEdit* Text22 = nullptr;  // registro
    QLineEdit* Text23 = nullptr;  // licreg2
    QLineEdit* Text24 = nullptr;  // licnac1
    QLineEdit* Text25 = nullptr;  // licnac2
    QCheckBox* Check3 = nullptr;       // "Cambiar el Punto por Coma"; usable in consult mode
    QWidget* m_check3Place = nullptr;  // the room kept for Check3 over Frame1
    QRadioButton* Option1 = nullptr;   // the clock makes: "Tipes"
    QRadioButton* Option2 = nullptr;   // "Benzing"
    QRadioButton* Option3 = nullptr;   // "Unikon"
    QRadioButton* Option4 = nullptr;   // "Bricon"
    QButtonGroup* m_makes = nullptr;
    QCheckBox* Copia = nullptr;        // "Pedir Copia de Seg al Salir"
    QLabel* Opciones = nullptr;        // "&Opciones"
    QPushButton* confModificar = nullptr;
    QPushButton* ConfAceptar = nullptr;
    QPushButton* confSalir = nullptr;
    db::Recordset m_config;            // the configuration record, reopened at each opening
};
