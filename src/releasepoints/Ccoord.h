#pragma once
// The coordinate conversion: one release point in plane and in geographic coordinates,
// converted either way, and its plane coordinates, zone and side stored back into the point.
// Opened modal by the release-points window for the point it shows, handed over in wabcisa,
// wordenada, whuso and weo and by the point's row.

#include "common/coordinates.h"
#include "common/shownrow.h"
#include "platform/ui/form.h"

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
namespace ui { class ToolBar; }

class Ccoord : public ui::Form {
    Q_OBJECT

public:
    // pointRow: the row of the release point the window stores into.
    explicit Ccoord(const common::ShownRow& pointRow, QWidget* parent = nullptr);

    ui::ToolBar* Toolbar1 = nullptr;  // "c3" starts modifying, "c5" closes, "c4" does nothing
    QGroupBox* Frame2 = nullptr;      // "UTM"
    QLineEdit* Text1 = nullptr;       // X
    QLineEdit* Text2 = nullptr;       // Y
    QLineEdit* Text3 = nullptr;       // zone
    QGroupBox* Frame4 = nullptr;      // "Geograficas"
    QLineEdit* Text4 = nullptr;       // longitude degrees
    QLineEdit* Text5 = nullptr;       // longitude minutes
    QLineEdit* Text6 = nullptr;       // longitude seconds
    QLineEdit* Text7 = nullptr;       // latitude degrees
    QLineEdit* Text8 = nullptr;       // latitude minutes
    QLineEdit* Text9 = nullptr;       // latitude seconds
    QGroupBox* Frame1 = nullptr;      // the side of the longitude
    QRadioButton* Option1 = nullptr;  // "Oeste (&W)"
    QRadioButton* Option2 = nullptr;  // "Este   (&E)"
    QCheckBox* Chuso = nullptr;       // allows the zone to be stepped with vhuso
    QLabel* Label1 = nullptr;         // "Cambio de Huso"
    QScrollBar* vhuso = nullptr;      // the zone, 28 to 31: a step carries the point into it
    QPushButton* Command1 = nullptr;  // "&UTM -> GEO"
    QPushButton* Command2 = nullptr;  // "&GEO -> UTM"
    QGroupBox* Frame5 = nullptr;      // Aceptar and Salir, while modifying
    QPushButton* Command3 = nullptr;  // "&Aceptar": stores the point
    QPushButton* Command4 = nullptr;  // "&Salir": ends modifying

    // Plane to geographic from the boxes. A box without a number is told (unless quiet) and no
    // box changes; false then.
    bool utmgeo(bool quiet = false);
    // Geographic to plane from the boxes, the same way.
    bool geoutm();
    // "Cambio de Huso": the shown X and Y carried from the zone box's zone into the given one
    // (the same place on that zone's grid, two decimals) and the zone box set to it. A box
    // without a usable value is told and no box changes; false then.
    bool changeZone(int zone);

protected:
    void onLoad() override;
    void keyDown(int& code, int shift) override;

private:
    void toolbar(const QString& key);
    void modifying(bool on);
    void geoUtmClicked();
    void aceptar();
    // Puts the scroll bar at the zone box's zone, without changing a box.
    void zoneOnBar();
    // The place the X, Y and zone boxes hold; nothing, told unless quiet, when a box holds no
    // number or one no place can have.
    std::optional<common::GridPlace> planeBoxes(bool quiet);

    common::ShownRow m_row;
};
