#pragma once
// Basketing: the pigeons basketed for one race (its code in wclave), added by typing a ring or
// picking an available pigeon, changed, deleted and found.

#include "platform/ui/form.h"

#include <QString>

class QLabel;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui { class ListView; }

class Encestar : public ui::Form {
    Q_OBJECT

public:
    explicit Encestar(QWidget* parent = nullptr);

    // Refills the list from the race's rows; keep: the line selected stays selected where it is
    // still listed (the store shown again).
    void listenc(bool keep = false);
    void modienc();   // opens the entry panel on the selected row
    void buscaenc();  // finds a ring through the find dialog

    QLabel* Label1 = nullptr;          // the count
    ui::ListView* ListView1 = nullptr;  // the race's rings
    QGroupBox* Frame1 = nullptr;       // the entry panel
    QLineEdit* Text1 = nullptr;        // the ring
    QLineEdit* Text2 = nullptr;        // country, display only
    QLineEdit* Text3 = nullptr;        // sex, display only
    QPushButton* Command1 = nullptr;   // "&Nuevo"
    QPushButton* Command2 = nullptr;   // "&Anular"
    QPushButton* Command3 = nullptr;   // "&Modificar"
    QPushButton* Command5 = nullptr;   // "&Buscar"
    QPushButton* Command4 = nullptr;   // "&Salir"
    QPushButton* Command6 = nullptr;   // "Aceptar"

    bool modif = false;  // the panel changes an existing row
    bool graba = false;  // from Nuevo until Escape in the ring box
    int p = 0;           // the position of the row being changed
    int pal = 0;         // rows listed
    QString anillav;     // the ring of the row being changed (the entry's key is the row's line)

protected:
    void onLoad() override;
    void keyPress(int& ascii) override;

private:
    QString code() const;
    bool raceHasRows() const;
    void setButtons(bool nuevo, bool anular, bool modificar, bool buscar, bool salir, bool aceptar);
    // The ring box's check: a pigeon of the register that the race does not list yet (a change
    // may keep its own ring); shows the refusal. The box's text is normalised first.
    bool ringAccepted();
    void nuevo();
    void aceptar();
    void anular();
    void ringKeyDown(int& code, int shift);
    void ringEscape();
    void endEntry();  // hides the panel and gives the buttons back, Aceptar off
};
