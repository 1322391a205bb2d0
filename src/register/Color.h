#pragma once
// The colour table: the list of plumage colours that the pigeon card offers. New, modify,
// delete and find; a colour is stored exactly as typed, once. Pigeons keep their colour as text, so
// renaming or deleting a colour changes no pigeon.

#include "platform/db/recordset.h"
#include "platform/ui/form.h"

class QFrame;
class QLineEdit;
class QPushButton;
namespace ui { class ListView; }

class Color : public ui::Form {
    Q_OBJECT

public:
    explicit Color(QWidget* parent = nullptr);

    ui::ListView* ListView1 = nullptr;  // the colours, by colour
    QFrame* Frame1 = nullptr;           // the entry panel, shown while a colour is entered
    QLineEdit* Text1 = nullptr;         // the colour being entered, at most 10 characters
    QPushButton* Command6 = nullptr;    // "Aceptar": stores the entry
    QPushButton* Command1 = nullptr;    // "&Nuevo"
    QPushButton* Command2 = nullptr;    // "&Anular"
    QPushButton* Command3 = nullptr;    // "&Modificar"
    QPushButton* Command5 = nullptr;    // "&Buscar"
    QPushButton* Command4 = nullptr;    // "&Salir"

protected:
    void onLoad() override;
    void keyPress(int& ascii) override;

private:
    void openColours();
    bool hasColours() const;
    void listc();
    void nuevo();
    void modific();
    void aceptar();
    void anular();
    void buscac();

    db::Recordset m_rsColor;  // the window's cursor over table color
    bool graba = false;       // a new colour is being entered
    bool modif = false;       // a colour is being (or was last) modified
    int p = 0;                // the list position of the colour being modified
    QString colorm;           // its text when the modification began
};
