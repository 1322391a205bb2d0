#pragma once
// The ring-find dialog: asks for a ring and hands the typed text (`wbusca`) and whether there
// is something to search (`wbusok`) back through vars(). Its mode without the ring rule asks
// for any text (a colour's name) with no default in the box.

#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace common {

enum class BuscaMode {
    Ring,  // "00-0000000" in the box, the plain ring rule when it is left, at most 10 characters
    Text   // an empty box, the text as typed
};

}  // namespace common

class BuscaA : public ui::Form {
    Q_OBJECT

public:
    // title and label replace "Buscar Anilla" and "Anilla :" when given (the Text mode's callers
    // name what they look for).
    explicit BuscaA(QWidget* parent = nullptr, common::BuscaMode mode = common::BuscaMode::Ring,
                    const QString& title = {}, const QString& label = {});

    common::BuscaMode mode() const { return m_mode; }

    QLabel* Label2 = nullptr;  // the title, bold and underlined
    QLabel* Label3 = nullptr;  // the format hint "aannnnnnnn"
    QLabel* Label1 = nullptr;  // "Anilla :"
    QLineEdit* Text1 = nullptr;  // the text to find
    QPushButton* Command1 = nullptr;  // "&Aceptar"
    QPushButton* Command2 = nullptr;  // "&Cancelar"

protected:
    void onLoad() override;
    void keyPress(int& ascii) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Takes the typed text as the search and closes; also what QDialog::accept() does here.
    void accept() override;
    common::BuscaMode m_mode;
};

namespace common {

// The caller's side (`pidebusca`): clears `wbusok`, shows the dialog modal over caller and
// returns `wbusok` once it has closed; `wbusca` then holds the text to search.
bool pidebusca(QWidget* caller, BuscaMode mode = BuscaMode::Ring, const QString& title = {},
               const QString& label = {});

}  // namespace common
