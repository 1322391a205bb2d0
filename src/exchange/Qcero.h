#pragma once
// The zero clean-up window: asks, then takes the leading zeros off the rings of the register,
// the race results and the pairs, with a progress bar for each table.

#include "platform/ui/form.h"

class QGroupBox;
class QLabel;
class QPushButton;
namespace ui { class ProgressBar; }

class Qcero : public ui::Form {
    Q_OBJECT

public:
    explicit Qcero(QWidget* parent = nullptr);

protected:
    void onLoad() override;

private:
    void comenzar();
    void pasoTerminado();

    QGroupBox* Frame1 = nullptr;  // "Aviso", holds the question
    QLabel* Label1 = nullptr;     // the question
    QPushButton* Command1 = nullptr;  // "Si"
    QPushButton* Command2 = nullptr;  // "No"
    QLabel* Label2 = nullptr;     // the table being worked
    ui::ProgressBar* ProgressBar1 = nullptr;
};
