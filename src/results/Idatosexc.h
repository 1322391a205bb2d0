#pragma once
// The clock import: lists the workbooks of a drive (or one chosen in the open dialog), reads
// the arrivals of the chosen workbook into a list and saves them into the race the results
// desk shows, adding the pigeons the register lacks.

#include "platform/ui/form.h"
#include "results/clockimport.h"

#include <QString>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace ui {
class ListView;
class ProgressBar;
}  // namespace ui

class Idatosexc : public ui::Form {
    Q_OBJECT

public:
    explicit Idatosexc(QWidget* parent = nullptr);

    // The open dialog: a chosen file sets dficher and the shared warchivo; a cancel keeps both.
    void ArchivoAbrir();
    void leehoja();    // reads the accepted workbook into ListView1, its progress on the bar
    void grabahoja();  // saves the listed rows into the desk's race and tells what it added

    QComboBox* Combo1 = nullptr;           // drive list
    QLabel* Label1 = nullptr;              // "Ficheros en " and the drive
    QListWidget* List1 = nullptr;          // workbooks of the drive
    QPushButton* Command1 = nullptr;       // "Aceptar": reads the accepted workbook
    QLineEdit* Text1 = nullptr;            // "Proceso Terminado" after a read
    QFrame* Frame1 = nullptr;
    ui::ListView* ListView1 = nullptr;     // the arrivals read
    ui::ProgressBar* ProgressBar1 = nullptr;  // how far a read has come, shown while it runs
    QPushButton* Command3 = nullptr;       // "&Grabar"
    QPushButton* Command2 = nullptr;       // "&Salir"

    QString wfich;    // the file accepted in List1
    QString dficher;  // the full path chosen in the open dialog

protected:
    void onLoad() override;

private:
    void listDrive(const QString& drive);
    void chooseDrive();
    void acceptFile();
    std::vector<results::ClockRow> m_rows;
};
