#pragma once
// The four-generation pedigree of one pigeon: the ring typed or picked (F1), the tree of fifteen
// boxes with the sex, strain and colour of the pigeon and its parents, its observations, and
// from there its flight history, the report preview, the printed history and the spreadsheet.

#include "pedigree/history.h"
#include "pedigree/tree.h"
#include "platform/ui/form.h"

#include <array>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace ui { class ListView; }

class Pedigri : public ui::Form {
    Q_OBJECT

public:
    explicit Pedigri(QWidget* parent = nullptr);

    QFrame* Frame1 = nullptr;                      // the tree
    QLineEdit* Text2 = nullptr;                    // the pigeon's ring
    QLabel* Label1 = nullptr;                      // the pigeon's sex
    QLabel* Label2 = nullptr;                      // its strain
    QLabel* Label3 = nullptr;                      // its colour
    std::array<QLineEdit*, 15> Text1{};  // the ancestors, 1..14 (14 is the father's mother)
    QLabel* Label4 = nullptr;                      // the father's strain
    QLabel* Label5 = nullptr;                      // the father's colour
    QLabel* Label11 = nullptr;                     // the mother's strain
    QLabel* Label12 = nullptr;                     // the mother's colour
    QLabel* Label13 = nullptr;                     // "Total Kms/metros"
    QLineEdit* Text3 = nullptr;                    // the history's kilometres
    QCheckBox* Historial = nullptr;                // shows or hides the flight history
    QGroupBox* Frame2 = nullptr;                   // the flight history
    ui::ListView* ListView1 = nullptr;
    QGroupBox* Frame4 = nullptr;                   // "Observaciones"
    QPlainTextEdit* Text4 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QRadioButton* Option1 = nullptr;               // "Herencia": Command1 previews the report
    QRadioButton* Option2 = nullptr;               // "Historial": Command1 prints the history
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;               // "Excel"
    QPushButton* Command3 = nullptr;               // "&Salir"

protected:
    void onLoad() override;
    void onUnload() override;
    void keyPress(int& ascii) override;

private:
    void ringGotFocus();
    void ringHelp();
    // The ring box's leave check: a ring the register lacks is refused, told.
    bool ringAccepted();
    void ringLeft();
    void showTree(const pedigree::Tree& tree);
    // Shows or hides the flight history of the pigeon shown, as the check box "Historial" does.
    void showHistory(bool shown);
    void listh();
    void vistaprev();
    void imphist();
    void excelp();
    // Whether the list holds the history of the pigeon shown.
    bool historyOfShown() const;

    // Every command acts on the pigeon of the tree shown; the list holds its history or nothing.
    pedigree::Tree m_tree;        // the tree shown
    pedigree::History m_history;  // the rows of the list
};
