#pragma once
// The races window: the races of one year in a list, the shown race with its result summary,
// the entry of a new or changed race, the code change, the deletion and emptying of a race,
// and the way to basketing and to the sun table.

#include "platform/ui/form.h"
#include "races/races.h"

#include <QString>
#include <QStringList>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class ListView;
class MaskedBox;
class ToolBar;
}  // namespace ui

class Concurso1 : public ui::Form {
    Q_OBJECT

public:
    explicit Concurso1(QWidget* parent = nullptr);

    // Reloads the list for the year box's text in the chosen order and selects, and so shows,
    // the race at windcon when wclave holds a key, else the first.
    void listcon();
    // Shows the race of this row in the boxes and its result summary; nothing while a new race
    // or a change is open. False, the boxes emptied, when the row no longer holds the race.
    bool vercon(const common::ShownRow& row);
    void habilita();     // every command (Vaciar only when the year has races)
    void deshabilita();  // Alta alone (Salir as it was)
    void limpiacon();    // the reset when the list has become empty
    void anulacon();     // deletes the selected race after a confirmation
    void vaciacon();     // deletes the selected race's result rows after a confirmation
    // The race of the list item at index, as a question before deleting names it.
    QString listedRace(int index) const;
    // The stored row of the race of the list item at index (the item's key: an older loft may
    // hold one code on two races), and its code as listed; none and "" for no item.
    common::ShownRow rowAt(int index) const;
    // The race the user chose in the list, also one the list shown again lost (common::chosenAt).
    common::ShownRow chosenRace() const;
    QString codeAt(int index) const;
    // The toolbar's commands by key; fromKey is the Ctrl+digit twin (Modificar differs).
    void runCommand(const QString& key, bool fromKey);

    // Procedures no control reaches: the list search (by code or by date, as the order
    // option says), the two list fillers and the printout of the shown race.
    void buscacon();
    void colistc();
    void colistn();
    void imprimecon();

    // --- Controls ---------------------------------------------------------------------------
    ui::ToolBar* Toolbar1 = nullptr;  // so3 .. so19
    QLabel* Label7 = nullptr;         // "Año :"
    QComboBox* Combo1 = nullptr;      // the year
    QLabel* Label1 = nullptr;         // "Codigo"
    QLineEdit* Text1 = nullptr;       // the race code
    QPushButton* Command6 = nullptr;  // "Orto / Ocaso"
    QLabel* Label18 = nullptr;        // the mode
    QGroupBox* Frame2 = nullptr;      // the Ctrl legend
    QLabel* Label3 = nullptr;         // "1 Alta"
    QLabel* Label4 = nullptr;         // "2 Borrar"
    QLabel* Label5 = nullptr;         // "3 Modificar"
    QLabel* Label6 = nullptr;         // "4 Buscar"
    QLabel* Label8 = nullptr;         // "5 Encestar"
    QLabel* Label9 = nullptr;         // "6 Camb Codigo"
    QLabel* Label11 = nullptr;        // "7 Imprimir Concurso"
    QLabel* Label10 = nullptr;        // "8 Salir"
    QLabel* Label2 = nullptr;         // "9 Vaciar Concurso"
    QGroupBox* Frame1 = nullptr;      // the race panel
    QComboBox* Combo2 = nullptr;      // release point
    ui::MaskedBox* Enceste = nullptr;
    ui::MaskedBox* fsuelta = nullptr;
    ui::MaskedBox* Hsuelta = nullptr;
    QLineEdit* Text2 = nullptr;       // days
    ui::MaskedBox* Amanecer = nullptr;
    ui::MaskedBox* Atardecer = nullptr;
    QComboBox* Combo3 = nullptr;      // race type
    QGroupBox* Frame4 = nullptr;      // category and distance, display only
    QLineEdit* Text3 = nullptr;       // category
    QLineEdit* Text4 = nullptr;       // distance
    QGroupBox* Frame5 = nullptr;      // "Palomas Enviadas"
    QLineEdit* Text7 = nullptr;       // sent by the loft
    QLineEdit* Text8 = nullptr;       // by the club
    QLineEdit* Text9 = nullptr;       // by the federation
    QLineEdit* Text13 = nullptr;      // "Tiempo"
    QGroupBox* Frame6 = nullptr;      // the entry's buttons
    QPushButton* Command1 = nullptr;  // "&Aceptar"
    QPushButton* Command2 = nullptr;  // "&Cancelar"
    QGroupBox* Frame7 = nullptr;      // never shown
    ui::MaskedBox* Tcesta = nullptr;
    ui::MaskedBox* Relojm = nullptr;
    // The result summary.
    QLineEdit* Text5 = nullptr;       // sent
    QLineEdit* Text6 = nullptr;       // arrived
    QLineEdit* Text10 = nullptr;      // %
    QLineEdit* Text11 = nullptr;      // not clocked
    QLineEdit* Text12 = nullptr;      // lost
    QLineEdit* Text14 = nullptr;      // classified by the club
    QLineEdit* Text15 = nullptr;      // by the federation
    QGroupBox* Frame9 = nullptr;      // "Cambio de Codigo"
    QLineEdit* Text16 = nullptr;      // current code
    QLineEdit* Text17 = nullptr;      // new code
    QPushButton* Command4 = nullptr;  // its Aceptar
    QPushButton* Command5 = nullptr;  // its Cancelar
    QGroupBox* Frame8 = nullptr;      // "Aviso"
    QLabel* Label23 = nullptr;        // "No Hay Concursos"
    QPushButton* Command3 = nullptr;  // the notice's Aceptar
    ui::ListView* ListView1 = nullptr;  // the year's races
    QGroupBox* Frame3 = nullptr;      // "&Ordenar por"
    QRadioButton* Option1 = nullptr;  // "Co&digo"
    QRadioButton* Option2 = nullptr;  // "&Fecha"

    // --- Form-level state -----------------------------------------------------------------
    QString cl;    // the year last read from the year box
    QString tipo;  // the race type when its box was last left

protected:
    void onLoad() override;
    void onActivate() override;
    void keyDown(int& code, int shift) override;
    void keyPress(int& ascii) override;

private:
    void buildControls();
    void connectHandlers();
    // The year's races into the list (the count of races is kept for the commands' tests).
    int loadYear();
    // Fills the list and selects (and so shows) the race at position, or the first.
    // kKeepShown: the store shown again, the race chosen kept chosen wherever it is still
    // listed, or none (ui::ListView::showAgain).
    static constexpr int kKeepShown = -1;
    void fillList(int position);
    // The race of the list's item in the boxes, or none when the choice was lost; false as vercon.
    bool showListRow(int index);
    void yearChosen();
    void sortChosen(QRadioButton* option);
    void noticeAccepted();
    void resetEntry();
    void sunLookup(ui::MaskedBox* box, bool sunrise);
    // The race as the boxes hold it (a change keeps the row it was opened for).
    common::Race boxesRace() const;
    // A box's rule on its field of the race: false, told, when it refuses the box's value.
    bool fieldAccepted(db::Value common::Race::*field);
    bool newCodeAccepted();  // the code change's new code
    void graba();
    QStringList pointEntries();  // the release points, as Combo2 lists them
    QStringList yearEntries();   // the years of the races, the current one, the undated entry (Combo1)
    // Both lists offered again as the loft holds them, the boxes' texts kept.
    void offerStoredLists();
    void cancela();
    void changeCode();
    void fillForModify(bool fromKey);
    // The race's stored fields into the boxes that take typing (all but the type, the category
    // and the distance, which their callers fill).
    void showStoredRace(const common::Race& race);
    void emptyBoxes();
    void openNewRace();  // the boxes of a new race, and its entry

    std::vector<races::RaceRow> m_rows;  // the year's races at the last load (rsConAno)
    int m_yearRaces = 0;                 // their count
    common::ShownRow m_shownRow;         // the race the boxes show, by its row
    // The entry's point is one of the loft's, not a new one: the user chose it in Combo2's list,
    // or it is the race's own stored point, and has not typed over it since.
    bool m_pointChosen = false;
};
