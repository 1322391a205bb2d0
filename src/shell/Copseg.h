#pragma once
// The backup window: copies the main database and the sun table to the program's Copia
// folder, a typed folder or a drive letter's folder, through SQLite's online backup so the open
// databases are copied whole.

#include "platform/ui/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ElidedLabel;
class ProgressBar;
}

class Copseg : public ui::Form {
    Q_OBJECT

public:
    explicit Copseg(QWidget* parent = nullptr);

protected:
    void onLoad() override;
    void onUnload() override;

private:
    void eligeDestino(const QString& choice);
    void empezar();
    // Copies one database when its source is in Datos: false when nothing was there to copy.
    // A failure is told, of the drive with that letter or of the folder (drive null).
    bool copia(const QString& sourceName, const QString& folder, const QString& targetName, QChar drive, bool* ok);
    bool typingFolder() const;

    QLabel* Label1 = nullptr;            // "COPIA DE SEGURIDAD"
    QComboBox* Combo1 = nullptr;         // the destination, chosen or typed
    QGroupBox* Frame2 = nullptr;         // "&Ruta de la Carpeta Destino"
    QLineEdit* Text1 = nullptr;          // the destination folder
    QGroupBox* Frame3 = nullptr;         // "Pasando Archivos al Directorio Destino"
    ui::ProgressBar* ProgressBar1 = nullptr;
    ui::ElidedLabel* Label4 = nullptr;   // the progress text; a long destination shows elided
    QPushButton* Command1 = nullptr;     // "&Empezar"
    QPushButton* Command2 = nullptr;     // "&Salir"
};
