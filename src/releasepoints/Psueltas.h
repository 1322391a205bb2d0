#pragma once
// The release points: the list of every point, the shown point in an entry panel, and six
// commands (new, delete, modify, find, coordinate conversion, close) on a vertical toolbar and
// on Ctrl with their digit. A point is shown, changed, deleted and handed to the conversion by
// the row it was read from.

#include "platform/db/recordset.h"
#include "releasepoints/points.h"
#include "platform/ui/form.h"

#include <QList>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class ListView;
class ToolBar;
}  // namespace ui

class Psueltas : public ui::Form {
    Q_OBJECT

public:
    explicit Psueltas(QWidget* parent = nullptr);

    ui::ToolBar* Toolbar1 = nullptr;   // ps1..ps6
    QLabel* Label1 = nullptr;          // the mode
    QGroupBox* Frame2 = nullptr;       // "Grabar/Modificar": the point's boxes
    QLineEdit* Text2 = nullptr;        // name
    QLineEdit* Text3 = nullptr;        // province
    QLineEdit* Text4 = nullptr;        // X
    QLineEdit* Text5 = nullptr;        // Y
    QLineEdit* Text6 = nullptr;        // zone
    QComboBox* Combo1 = nullptr;       // category, any text
    QLineEdit* Text1 = nullptr;        // distance in metres
    QLineEdit* Text8 = nullptr;        // observations
    QGroupBox* Frame1 = nullptr;       // the entry's buttons
    QPushButton* Command1 = nullptr;   // "&Aceptar": saves
    QPushButton* Command2 = nullptr;   // "&Cancelar"
    ui::ListView* ListView1 = nullptr; // every point
    QGroupBox* Frame3 = nullptr;       // "Buscar Suelta"
    QLabel* Label4 = nullptr;          // "Suelta"
    QLineEdit* Text7 = nullptr;        // the beginning of the name to find
    QPushButton* Command3 = nullptr;   // "Aceptar": buscasuelta
    QPushButton* Command4 = nullptr;   // "Cancelar"
    QGroupBox* Frame5 = nullptr;       // the Ctrl legend
    QLabel *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr,
           *Label15 = nullptr;

    bool graba = false;  // a new point is being entered
    int modif = 0;       // -1 while a point is modified

    // Refills the list from every point in name order and selects, and so shows, the point at
    // position (the first when there is none there).
    void lissuelta(int position = 1);
    // Runs the command of that number (1 to 6), as its button and its Ctrl key do.
    void command(int number);

protected:
    void onLoad() override;
    void onUnload() override;
    void keyDown(int& code, int shift) override;
    void keyPress(int& ascii) override;

private:
    void buildEntry();
    void connectHandlers();

    // The cursor of the window: the point the list's selection showed last.
    void openRow(const common::ShownRow& row);
    bool hasRows() const;
    // Makes the row current among the cursor's rows; false when it is not one of them.
    bool positionOn(const common::ShownRow& row);
    // The row of the list item at a position (1-based), as listed; none for none.
    common::ShownRow itemRow(int index) const;
    // The point the user chose in the list, also one the list shown again lost (common::chosenAt).
    common::ShownRow chosenPoint() const;
    // The boxes as they show no point.
    void showNoPoint();

    // Shows the cursor's current point; coordinates formatted "0.00" or as stored.
    void showPoint(bool formatted);

    // Toolbar buttons ps<n> by command number (the legend's labels follow them).
    void setButtons(const QList<int>& numbers, bool enabled);

    // Shows the point of the list item at index.
    void showListed(int index);

    // Entry, save, delete.
    void startEntry();  // the boxes of a new point, or of the point modified, and the focus
    void aceptar();
    void cancelar();
    void anusuelta();
    // A number box's check (X, Y, the zone, the distance); false, told, when it refuses.
    bool numberAccepted(QLineEdit* box, releasepoints::Box kind);
    // A box refused on saving: its message, and the focus goes to it.
    void tellRefused(int status, int badBox);

    void buscasuelta();
    void conversion();

    db::Recordset rsPsuelta;          // the window's cursor over Psuelta
    // kKeepShown: the store shown again, the point chosen kept chosen wherever it is still
    // listed, or none (ui::ListView::showAgain).
    static constexpr int kKeepShown = -1;
    common::ShownRow m_shownRow;           // the row of the point the boxes show
};
