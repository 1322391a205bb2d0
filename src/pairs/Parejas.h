#pragma once
// The pair register: the breeding pairs in a list, the shown pair's two parents and children
// with their counts; new pair, change of rings, deletion, find, change of number and print.

#include "pairs/pairs.h"
#include "platform/ui/form.h"

#include <QList>
#include <array>

class QGroupBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class ListView;
class ToolBar;
}

class Parejas : public ui::Form {
    Q_OBJECT

public:
    explicit Parejas(QWidget* parent = nullptr);

    ui::ToolBar* Toolbar1 = nullptr;  // p1..p7: the seven commands
    QLabel* Label19 = nullptr;
    QLineEdit* Text19 = nullptr;      // the pair number
    QGroupBox* Frame1 = nullptr;      // "Macho"
    QLineEdit* Text1 = nullptr;       // male's country
    QLineEdit* Text2 = nullptr;       // male's ring
    QLineEdit* Text3 = nullptr;       // male's name, colour, strain, type (shown only)
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text6 = nullptr;
    QGroupBox* Frame2 = nullptr;      // "Hembra"
    QLineEdit* Text7 = nullptr;       // female's country
    QLineEdit* Text8 = nullptr;       // female's ring
    QLineEdit* Text9 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLineEdit* Text11 = nullptr;
    QLineEdit* Text12 = nullptr;
    ui::ListView* ListView1 = nullptr;  // the pairs
    QGroupBox* Frame6 = nullptr;        // "Hijos de la Pareja", never enabled
    ui::ListView* ListView2 = nullptr;  // the shown pair's children
    std::array<QLabel*, 6> Label16{};      // the counts' captions, each over its box
    std::array<QLineEdit*, 5> counters{};  // Text14..Text18: Criada, Machos, Hembras, Vijadas, Disponible
    QLineEdit* SinSexo = nullptr;          // the children of no sex, shown after Hembras
    QFrame* Frame5 = nullptr;           // Aceptar / Cancelar of an entry
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QGroupBox* Frame4 = nullptr;        // "Buscar Pareja"
    QLineEdit* Text13 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QFrame* Frame3 = nullptr;           // key legend
    QList<QLabel*> legend;    // Label1..Label5, Label18, Label17: entry k belongs to pk

protected:
    void onLoad() override;
    void onActivate() override;
    void keyDown(int& code, int shift) override;
    void keyPress(int& ascii) override;

private:
    enum class Mode { Browsing, NewPair, Rings, Number };

    void buildControls();
    void connectHandlers();
    void runCommand(int k);
    void habilita();
    void deshabilita();
    void setCommand(int k, bool enabled);
    void enableByTable();
    void endEntry();
    // kKeepShown: the store shown again, the pair chosen kept chosen wherever it is still
    // listed, or none (ui::ListView::showAgain).
    static constexpr long long kKeepShown = -1;
    void listpar(long long selectRowId = 0);
    void showPair(int index);
    void showParent(bool male, const pairs::Pair& pair);
    void hijospar();
    void borrar();
    void aceptar();
    void cancelar();
    bool ringLeft(bool male);  // false refuses a ring the register lacks, or not of the box's sex
    QList<QWidget*> entryScope() const;
    void newPair();  // the number, both parents, Aceptar and Cancelar
    // What is wrong with the number typed for a new pair or a change of number; "" when nothing.
    QString numberFault() const;
    bool numberAccepted();  // the number box's check as the focus leaves it
    void imprimepar();
    // The pair of the list's selected item, as listed; none for none.
    common::ShownRow selectedPair() const;
    // The pair listed at position, as a question before deleting names it.
    QString pairNamed(int position) const;

    QList<pairs::Pair> m_pairs;  // the listed pairs, in list order
    pairs::PairOrder m_order = pairs::PairOrder::Numeric;
    Mode m_mode = Mode::Browsing;
};
