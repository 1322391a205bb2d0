#pragma once
// The best-breeder ranking: every father (or mother) of the register ranked by the share of
// its children that race or are available, with the selected parent's children. The ranking
// is computed afresh each time the window opens.

#include "pairs/ranking.h"
#include "platform/ui/form.h"

class QFrame;
class QLabel;
class QLineEdit;
namespace ui {
class ListView;
class ToolBar;
}

class Lmmacho : public ui::Form {
    Q_OBJECT

public:
    explicit Lmmacho(QWidget* parent = nullptr);

    ui::ToolBar* Toolbar1;  // mb4 prints, mb5 closes
    QFrame* Frame2;         // key legend
    QFrame* Frame3;         // the selected parent, read only
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Text1;       // ring
    QLineEdit* Text2;       // colour
    QLineEdit* Text3;       // strain
    ui::ListView* ListView1;  // the ranking
    ui::ListView* ListView2;  // the selected parent's children

    double textWidthTwips(const QString& text) const;

protected:
    void onLoad() override;
    void keyDown(int& code, int shift) override;
    void keyPress(int& ascii) override;
    void keyUp(int& code, int shift) override;

private:
    pairs::BreederMode mode() const;
    // Lists the ranking (rows in ranking order) and shows its top parent in the boxes.
    void listinforme(const QList<pairs::RankRow>& rows);
    void showRow(int row);
    void hijosmejor();
    void imprimemejor();

    bool m_ranked = false;  // informe has rows
};
