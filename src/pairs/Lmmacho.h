#pragma once
// The best-breeder ranking: every father (or mother) of the register ranked by the share of
// its children that race or are available, with the selected parent's children. The ranking
// is computed afresh each time the window opens, and kept in the work table informe.

#include "pairs/listparts.h"
#include "pairs/ranking.h"

class QFrame;
class QLabel;
class QLineEdit;
namespace ui {
class ListView;
}

class Lmmacho : public pairs::PrintExitForm {
    Q_OBJECT

public:
    explicit Lmmacho(QWidget* parent = nullptr);

    QFrame* Frame3 = nullptr;         // the selected parent, read only
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;       // ring
    QLineEdit* Text2 = nullptr;       // colour
    QLineEdit* Text3 = nullptr;       // strain
    ui::ListView* ListView1 = nullptr;  // the ranking
    ui::ListView* ListView2 = nullptr;  // the selected parent's children

protected:
    void onLoad() override;
    void onUnload() override;
    void print() override { imprimemejor(); }

private:
    pairs::BreederMode mode() const;
    // Lists the ranking (rows in ranking order) and selects its top parent, which the boxes show.
    void listinforme(const QList<pairs::RankRow>& rows);
    void showRow(int row);
    void hijosmejor();
    void imprimemejor();
    void storeInforme();

    QList<pairs::RankRow> m_informe;  // the ranking as informe holds it, in the order written
    bool m_stored = true;             // informe holds m_informe
};
