#pragma once
// The results desk: the races of a year, the release data of the race shown, the pigeons of
// that race with their clock times, flight times, velocities and placings, the entry line in
// which one pigeon is basketed or clocked, and a vertical toolbar with the desk's commands.

#include "common/race.h"
#include "platform/ui/form.h"
#include "results/deskrace.h"
#include "results/racelist.h"

#include <QSize>
#include <QString>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class ListView;
class ToolBar;
}  // namespace ui

class DatosConcur : public ui::Form {
    Q_OBJECT

public:
    explicit DatosConcur(QWidget* parent = nullptr);

    // Refills the pigeon list for the race selected in the race list, in the chosen order;
    // rows without a flight time are recomputed first. The clock import calls it too.
    void palsoc();

    // --- Race panel -------------------------------------------------------------------
    void listconcur();  // the races of the chosen year into ListView2, the first one shown
    void datconcur(const common::Race& race);  // the race into the race boxes, and the mode
    // The race shown, read again as stored at this moment (another window may have changed its
    // release data since), with the inputs of the flight-time rule and the mode: the race the
    // clock import saves into. Without a code while no race is shown or once it is gone.
    const results::DeskRace& shownRace();

    // --- Enabling sets ----------------------------------------------------------------
    void desbotones();
    void habbotones();

    // --- Commands (toolbar keys; fromKey for the Ctrl+digit twin) ----------------------
    void runCommand(const QString& key, bool fromKey);
    void actconcurso();  // the update pass, the placings and the refill
    void imprconcur();   // the printed race listing
    void buscanilla();
    void borrapalomas();

    // --- Entry --------------------------------------------------------------------------
    void cargamodif();
    void grabapal();

    // --- Form-level state -------------------------------------------------------------
    int wmodif = 0;    // -1 while a listed row is being modified
    QString wtipo;     // the race type, read when the ring box is left
    QString ani;       // the ring of the row being modified, as listed
    int p = 0;         // its position in the list

    // --- Controls -----------------------------------------------------------------------
    ui::ToolBar* Toolbar1 = nullptr;  // col1..col17
    QGroupBox* Frame4 = nullptr;      // key legend, shown while Ctrl is held
    std::array<QLabel*, 9> Label18{};  // legend entries
    QLabel* Label8 = nullptr;          // "9 Borrar las Palomas"

    QGroupBox* dconcurso = nullptr;  // "Año y &Concursos"
    QComboBox* Combo1 = nullptr;     // year list
    QLineEdit* Text1 = nullptr;      // race code (display only)
    QLineEdit* Text2 = nullptr;      // release point
    QLineEdit* Text3 = nullptr;      // release date
    QLineEdit* Text4 = nullptr;      // release time
    QLineEdit* Text5 = nullptr;      // distance in metres
    QLineEdit* Text6 = nullptr;      // days of the race
    QLineEdit* Text15 = nullptr;     // sunrise
    QLineEdit* Text16 = nullptr;     // sunset
    QLineEdit* Text18 = nullptr;     // race type
    QGroupBox* Frame1 = nullptr;     // pigeons sent
    QLineEdit* Text7 = nullptr;      // by the loft
    QLineEdit* Text8 = nullptr;      // by the club
    QLineEdit* Text9 = nullptr;      // by the federation
    ui::ListView* ListView2 = nullptr;  // the races of the year
    QGroupBox* Frame2 = nullptr;     // "No Hay Concurso" notice
    QLabel* Label12 = nullptr;
    QPushButton* Command1 = nullptr;

    QGroupBox* dPaloma = nullptr;       // "&Palomas "
    ui::ListView* ListView1 = nullptr;  // the pigeons of the race
    QGroupBox* Anadir = nullptr;        // entry line "Añadir/Modificar"
    QLineEdit* Text21 = nullptr;        // ring
    QLineEdit* Text22 = nullptr;        // clock time
    QLineEdit* Text23 = nullptr;        // day
    QLineEdit* Text24 = nullptr;        // flight time (locked)
    QLineEdit* Text10 = nullptr;        // velocity
    QLineEdit* Text11 = nullptr;        // loft placing
    QLineEdit* Text12 = nullptr;        // club placing
    QLineEdit* Text27 = nullptr;        // federation placing
    QLineEdit* Text17 = nullptr;        // note
    QGroupBox* Frame3 = nullptr;        // "Buscar Anilla"
    QLineEdit* Text19 = nullptr;
    QPushButton* Command2 = nullptr;    // "Aceptar"
    QPushButton* Command3 = nullptr;    // "Cancelar"

    QGroupBox* Dopciones = nullptr;  // "Opciones"
    QGroupBox* Frame6 = nullptr;     // "Que Hacer": the mode, never enabled
    QRadioButton* Option3 = nullptr;  // "Encestar"
    QRadioButton* Option4 = nullptr;  // "Comprobar"
    QGroupBox* Frame5 = nullptr;     // "Ordenar por:"
    QRadioButton* Option1 = nullptr;  // by velocity
    QRadioButton* Option2 = nullptr;  // by arrival
    QPushButton* cancelar = nullptr;

protected:
    void onLoad() override;
    void keyDown(int& code, int shift) override;
    void keyPress(int& ascii) override;

private:
    void build();
    void connectHandlers();
    void chooseYear();
    void showNotice();
    void showListedRace(int index);  // the race of the list's item index, and its pigeons
    // The desk showing no race: the race chosen (lost, or no longer held by its row) stays the
    // one its commands are given on, so they say so.
    void showNoRace(const common::ShownRow& race);
    void fillPigeonList(const std::vector<results::ListRow>& rows);
    // The line the user chose in the pigeon list, also one the list shown again lost.
    common::ShownRow chosenLine() const;
    void newEntry();
    void deleteSelected();
    void modifySelected();
    void findRing();
    bool ringAccepted();  // the ring box's check as the focus leaves it
    void ringLeft();
    bool clockLeft();
    void dayLeft();
    void placingLeft();
    results::Arrival typedLine() const;  // the line as the entry's boxes hold it
    // The check of a box of a clocked line as the focus leaves it: false, after a message naming
    // the box, when its value cannot be stored.
    bool lineBoxAccepted(results::LineBox box);
    void endEntry();
    void freshLine();
    void showRace();  // the race boxes and the mode from m_race
    void setEntryBoxes(const QStringList& values);
    void warnDistance(const results::Flight& flight);
    // A command that needs a race when none is shown: says so and what was not done.
    void warnNoRace(const QString& consequence);
    QString raceCode() const;  // the shown race's code, trimmed
    // The races listed become the race of the row; false when the row no longer holds it.
    bool oneRace(const common::ShownRow& row);
    // The store shown again: the year's races, the race shown and its line selected kept where
    // they are still listed.
    void showStored();
    // A command on the race shown, before it acts: false, told and the store shown again, when
    // another window deleted it or stored another race in its row.
    bool raceStillShown();
    // A command that writes the shown race's lines, refused with a message when another race of
    // its code, stored first, owns them.
    bool linesRefused();

    std::vector<common::Race> m_races;  // the races of the chosen year, or the one race chosen
    results::DeskRace m_race;           // the race shown
    common::ShownRow m_shownRace;       // and its row as the race list keyed it
    bool m_ownsLines = true;            // the lines of its code are its own (common::RaceOfRow)

    static constexpr QSize kFullSize{1040, 640};
};
