#pragma once
// The sun table viewer: the sunrise and sunset of every day of every month, one row per day,
// read from the sun database. Opened modal by the races window from its sunrise or sunset box
// (common::showSunTable); Salir tells it which of the two boxes, by wcontrol, takes the focus
// back.

#include "platform/ui/form.h"

class QLabel;
class QPushButton;
namespace ui { class ListView; }

class Ortoca : public ui::Form {
    Q_OBJECT

public:
    explicit Ortoca(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;           // the place the table belongs to
    ui::ListView* ListView1 = nullptr;  // day and twelve months, "sunrise    sunset" per cell
    QPushButton* Command1 = nullptr;    // "Salir"

protected:
    void onLoad() override;

private:
    void lisorto();
    void salir();
};
