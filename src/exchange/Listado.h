#pragma once
// The listings window: the names of the listings on four pages (pairs, pigeons, races, release
// points); choosing one opens the window that makes it, after setting the markers it reads.

#include "platform/ui/form.h"

#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

class Listado : public ui::Form {
    Q_OBJECT

public:
    explicit Listado(QWidget* parent = nullptr);

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload() override;

private:
    void cambiaPagina(int index);
    void seleccion(QListWidget* list);
    void elige(QListWidget* list);
    bool despacha();  // false when the entry has no listing
    void listsueltas();

    QTabWidget* TabStrip1 = nullptr;
    std::array<QFrame*, 4> Frame1{};  // the pages
    QListWidget* List1 = nullptr;     // pair listings
    QListWidget* List2 = nullptr;     // pigeon listings
    QListWidget* List3 = nullptr;     // race listings
    QListWidget* List4 = nullptr;     // release-point listings
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Command7 = nullptr;  // "&Salir"
    QString wfich;                    // the entry last chosen
};
