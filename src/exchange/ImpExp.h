#pragma once
// The import, export and utilities window: three pages of functions, each a window of its own,
// and the panel that restores a backup of the main database.

#include "platform/ui/form.h"

#include <array>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
namespace ui { class ProgressBar; }

class ImpExp : public ui::Form {
    Q_OBJECT

public:
    explicit ImpExp(QWidget* parent = nullptr);

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload() override;

private:
    void cambiaPagina(int index);
    void seleccion();
    void exporta();
    void quitaAsterisco();
    void eligeOrigen(const QString& choice);
    void completaUnidad();
    void restaura();

    QTabWidget* TabStrip1 = nullptr;
    std::array<QFrame*, 3> Frame1{};  // the pages
    QPushButton* Command9 = nullptr;  // "Importar Concursos del Club"
    QPushButton* Command1 = nullptr;  // "Restaurar Copia de Seguridad"
    QGroupBox* Frame3 = nullptr;      // the restore panel
    QComboBox* Combo1 = nullptr;      // where the backup is
    QGroupBox* Frame4 = nullptr;      // "Origen del Archivo en C:"
    QLineEdit* Text1 = nullptr;       // the folder that holds the backup
    QPushButton* Command4 = nullptr;  // "Aceptar"
    QPushButton* Command5 = nullptr;  // "Cancelar"
    QListWidget* List1 = nullptr;     // the exports
    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;         // the selected export
    QPushButton* Command11 = nullptr;
    QPushButton* Command12 = nullptr;
    QPushButton* Command16 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command22 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command14 = nullptr;
    QPushButton* Command3 = nullptr;  // "&Salir"
    ui::ProgressBar* ProgressBar1 = nullptr;  // progress of the "*" clean-up, hidden
};
