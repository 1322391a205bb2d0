#pragma once
// The club race import window: the ".Pal" files of a drive, or of a folder on C:, listed; a
// double click or Enter on one imports it (exchange::importClubFile).

#include "platform/ui/form.h"

#include <QStringList>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ui {
class ProgressBar;
}

class Idatoswin : public ui::Form {
    Q_OBJECT

public:
    explicit Idatoswin(QWidget* parent = nullptr);

protected:
    void onLoad() override;

private:
    void eligeUnidad(const QString& drive);
    void buscar();
    void impclub();
    // Back to the state of a new search: progress and "Proceso Terminado" hidden, the decimal
    // point switch on again when the configuration asks for it.
    void preparaBusqueda();
    void setLabel();
    // The ".Pal" files of a folder, by name; nothing when the folder cannot be read.
    static std::optional<QStringList> ficheros(const QString& folder);
    QString carpeta() const;  // where the listed files are

    QComboBox* Combo1 = nullptr;         // the drive
    QLabel* Label1 = nullptr;            // "Ficheros en : " and the drive letter
    QListWidget* List1 = nullptr;        // the files found
    QGroupBox* Frame1 = nullptr;         // "Ruta en C:"
    QLineEdit* Text2 = nullptr;          // the folder on C:
    QPushButton* Command1 = nullptr;     // "Buscar"
    QCheckBox* Check1 = nullptr;         // "Sustituir Punto por Coma"
    ui::ProgressBar* ProgressBar1 = nullptr;
    QLineEdit* Text1 = nullptr;          // "Proceso Terminado"
    QPushButton* Command2 = nullptr;     // "&Salir"

    QString wfich;  // the file chosen in List1
};
