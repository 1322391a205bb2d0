#pragma once
// The release-point listing: every point with its province, distance in kilometres, plane
// coordinates, zone and category, by name or by distance, and its printout. Read only; opened
// modal by the listings window.

#include "platform/ui/form.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace ui { class ListView; }

class Lpsuelta : public ui::Form {
    Q_OBJECT

public:
    explicit Lpsuelta(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;          // the title
    QGroupBox* Frame2 = nullptr;       // "Ordenado por :"
    QRadioButton* Option1 = nullptr;   // "S&uelta": by name
    QRadioButton* Option2 = nullptr;   // "&Distancia": by distance, the points with one
    ui::ListView* ListView1 = nullptr; // the points
    QPushButton* Command2 = nullptr;   // "&Imprimir", enabled when the opening found points
    QPushButton* Command3 = nullptr;   // "&Salir"

    // Refills the list in the chosen order; a query without rows is told and keeps the list.
    void listsu();
    // Prints the list as shown.
    void impsuel();

protected:
    void onLoad() override;
    void keyPress(int& ascii) override;
};
