#pragma once
// The spouse listing: one pigeon, chosen by its ring, with every pigeon it has had children
// with, and the children of the selected spouse. The mode comes from wform when it opens.

#include "pairs/listparts.h"
#include "pairs/spouses.h"

class QGroupBox;
class QLabel;
class QLineEdit;
namespace ui {
class ListView;
}

class Lmachoh : public pairs::PrintExitForm {
    Q_OBJECT

public:
    explicit Lmachoh(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;       // the ring listed
    QLineEdit* Text2 = nullptr;       // its strain
    QLineEdit* Text3 = nullptr;       // its colour
    QGroupBox* Frame1 = nullptr;      // the spouses, with their count
    ui::ListView* ListView1 = nullptr;  // one row per spouse
    ui::ListView* ListView2 = nullptr;  // the children with the selected spouse

protected:
    void onLoad() override;
    // Asks, then prints the listing.
    void print() override;

private:
    pairs::SpouseMode mode() const;
    bool ringAccepted();
    void listRing();
    void clearListing();
    void setCount(int n);
    void listcony();
    void showChildren(int row);
    void imprimecony();
};
