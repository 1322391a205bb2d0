#pragma once
// The pigeon register: the card of one pigeon above the list of the loft's pigeons, a vertical
// toolbar with the register's commands, the filter panel on the right and the hidden panels
// for finding a ring, changing a ring and editing observations.
//
// The operations the toolbar starts beyond the card itself (printing the card, deleting, the
// ring change, the update pass, the observations editor, the flights and children viewers)
// live in their own sources as members of this class; see "Operations" below.

#include "common/shownrow.h"
#include "platform/db/recordset.h"
#include "platform/ui/form.h"

#include <QSize>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace registro { struct Card; }

namespace ui {
class ListView;
class MaskedBox;
class ProgressBar;
class ToolBar;
}  // namespace ui

class Palomas1 : public ui::Form {
    Q_OBJECT

public:
    explicit Palomas1(QWidget* parent = nullptr);

    // Opens the register from the main window: modeless (the menu) or modal (the toolbar).
    // A register already open is brought to the front.
    static Palomas1* open(QWidget* parent, bool modal);

    // --- The list and the card ----------------------------------------------------------
    // Refills the list from the list query of the filter in force, shows the selected pigeon
    // on the card, sets the caption and the count, and the toolbar state.
    void listp();
    // The pigeon the card shows: the list's selected item, whatever selected it. Each item is
    // keyed by its pigeon's Palomas row, since two rows may carry one ring, with its ring as the
    // list read it (common::ShownRow); every command acts on this pigeon. Its ring as listed (""
    // when the list is empty), and its row (none then).
    QString shownRing() const { return m_shownRing; }
    const common::ShownRow& shownRow() const { return m_shown; }
    // Shows the pigeon of this Palomas row on the card (empty when the row no longer holds it),
    // then the summary. Returns whether the pigeon was found.
    bool verficha(const common::ShownRow& row);
    // Empties every box of the card and rebuilds the summary for the empty ring.
    void emptyCard();
    // The card's boxes from a card's fields (the summary aside), and a card from the boxes.
    void showCard(const registro::Card& card);
    registro::Card boxesCard() const;
    // The summary of the pigeon on the card: of the row shown, from Combo3, Text8 and Text7.
    void resumen();

    // --- Toolbar states (the legend's labels follow the buttons) -------------------------
    void bloquea();     // locks: p1..p5, p7..p9, p11, p12 disabled
    void desbloquea();  // unlocks the same buttons
    void emptyListState();  // only adding and leaving: p2, p11
    // The flights and children viewers: the nine buttons p1..p5, p7..p9, p11 disabled before
    // the viewer opens, enabled again by the viewer when it closes, however it closes.
    void viewerState();
    void enableViewerButtons();
    // The observations panel: p1..p5, p7..p11 disabled while it is open;
    // its Grabar and Salir enable them again with endObservationsState().
    void observationsState();
    void endObservationsState();

    // The ring of the selected list item, trimmed ("" when none), and the item's position.
    QString selectedRing() const;
    int selectedIndex() const;
    // True while the card is being edited (adding or modifying).
    bool editing() const;

    // --- Commands (toolbar buttons and their Ctrl keys) --------------------------------
    // fromKey: the keyboard twin, which differs from the button for p1, p2 and p3.
    void runCommand(const QString& key, bool fromKey);

    // --- Operations (defined in their own sources) --------------------------------------
    // Called once at the end of construction: connects the ring change panel (Frame2), the
    // observations panel (Frame9) and whatever else the operations need.
    void setupOperations();
    void impficha();   // p1 / Ctrl+1: prints the card of the pigeon shown
    void anulabot();   // p3: deletes the pigeon shown (asks first when it has race results)
    void anulatec();   // Ctrl+3: deletes the pigeon shown (refuses one with race results)
    // p9 / Ctrl+8, after rsPalAlta is open, walta False and wclave the ring shown: opens the
    // ring change panel Frame2 for the pigeon shown (its row), its ring the old one, and locks
    // the toolbar.
    void cambani();
    void actualiza();  // p10 / Ctrl+A: the update pass, ending with listp
    // p7 / Ctrl+6 and p8 / Ctrl+7, after wclave (and wsexop) are set and viewerState():
    // show the flights or the children viewer modal, for the pigeon shown (its row).
    void vuelop();
    void hijosp();

    // --- Form-level state -----------------------------------------------------------------
    QString Filtro1;       // the state filter the list on screen was built with
    int pal = 0;           // the number of pigeons in the list
    int m_listed = 0;  // pigeons in the list as last filled
    db::Recordset rsPalAlta;   // the whole register, opened when adding or a ring change starts
    QString codant;            // the ring change: the current ring
    QString codnue;            // the ring change: the new ring after the ring rule

    // --- Controls ---------------------------------------------------------------------------
    ui::ToolBar* Toolbar1 = nullptr;  // the commands p1..p12 (p6 is a gap)
    ui::ListView* ListView1 = nullptr;  // the register's list
    QLabel* Label19 = nullptr;  // "Nº de Palomas  " and the count

    QGroupBox* Frame7 = nullptr;  // the card
    QComboBox* Combo1 = nullptr;  // country
    QLineEdit* Text3 = nullptr;   // ring
    QLineEdit* Text4 = nullptr;   // name
    QComboBox* Combo2 = nullptr;  // colour
    QLineEdit* Text5 = nullptr;   // strain
    ui::MaskedBox* alta = nullptr;  // birth date
    QComboBox* Combo3 = nullptr;  // sex
    QComboBox* Combo4 = nullptr;  // state
    QComboBox* Combo5 = nullptr;  // type
    QLineEdit* Text13 = nullptr;  // leaving date
    QPlainTextEdit* Text6 = nullptr;  // observations
    QComboBox* Combo7 = nullptr;  // father's country
    QLineEdit* Text8 = nullptr;   // father's ring
    QComboBox* Combo6 = nullptr;  // mother's country
    QLineEdit* Text7 = nullptr;   // mother's ring
    QLabel* Label24 = nullptr;    // father's strain
    QLabel* Label25 = nullptr;    // father's colour
    QLabel* Label26 = nullptr;    // mother's strain
    QLabel* Label27 = nullptr;    // mother's colour
    std::array<QLineEdit*, 7> Text11{};  // flights, kilometres and the five distance classes
    QLineEdit* Text12 = nullptr;  // children
    QGroupBox* Frame8 = nullptr;  // the ancestors, display only
    std::array<QLineEdit*, 12> Text10{};  // grandparents 0..3, great-grandparents 4..11

    QGroupBox* Frame5 = nullptr;  // right-hand panel "Filtro"
    QGroupBox* Frame6 = nullptr;  // the list's filters
    QComboBox* Filtro = nullptr;  // state filter
    QCheckBox* Viajada = nullptr; // only the racing pigeons
    QGroupBox* Frame3 = nullptr;  // "Opciones" of adding and modifying
    QPushButton* Command3 = nullptr;  // "&Aceptar": save
    QPushButton* Command4 = nullptr;  // "&Cancelar"

    QGroupBox* Frame4 = nullptr;  // "Buscar Anilla"
    QLineEdit* Text9 = nullptr;   // the ring to find
    QPushButton* Command5 = nullptr;  // "&Aceptar": buscapal
    QPushButton* Command6 = nullptr;  // "&Cancelar"

    QGroupBox* Frame2 = nullptr;  // "Cambio de Anilla"
    QLineEdit* Text1 = nullptr;   // the current ring
    QLineEdit* Text2 = nullptr;   // the new ring
    QPushButton* Command1 = nullptr;  // "&Aceptar"
    QPushButton* Command2 = nullptr;  // "&Cancelar"

    QGroupBox* Frame9 = nullptr;  // "Observaciones  Ver / Modificar"
    QPlainTextEdit* Text14 = nullptr;  // the observations edited; keeps Enter for new lines
    QPushButton* Command7 = nullptr;  // "Grabar"
    QPushButton* Command8 = nullptr;  // "Salir"

    QGroupBox* Frame1 = nullptr;  // the Ctrl legend, up while Ctrl is held
    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr, *Label7 = nullptr, *Label43 = nullptr, *Label8 = nullptr,
           *Label32 = nullptr, *Label9 = nullptr, *Label33 = nullptr;

    ui::ProgressBar* ProgressBar1 = nullptr;  // the update pass

protected:
    void onLoad() override;
    void onActivate() override;
    void keyDown(int& code, int shift) override;
    void keyPress(int& ascii) override;

private:
    bool hasRows() const;  // the list cursor holds at least one row
    void updateFilterPanel();
    static void setComboText(QComboBox* combo, const QString& text);

    void buildCard();
    void buildPanels();
    void connectHandlers();
    void fillColours();
    QStringList colourEntries();  // the colour table's colours as the colour box lists them

    // Toolbar buttons enabled or disabled by key (the legend follows them).
    void setButtons(const QStringList& keys, bool enabled);

    // The modes of the card.
    // Opens the card's entry for ring (null for a new pigeon) under the card's caption.
    void beginEditing(const QString& caption, const QVariant& ring);
    void startAdding(bool fromKey);
    void startModifying();
    void graba();    // Aceptar: save
    void cancela();  // Cancelar
    void endEditing();
    // listp, selecting the item at position when the refilled list reaches it (the place of a
    // pigeon just modified), else the item listp selects; kKeep: the store shown again, the
    // pigeon chosen kept chosen wherever it is still listed, or none (ui::ListView::showAgain).
    static constexpr int kKeep = -1;
    void refill(int position);

    // The card's handlers.
    bool ringLeft();              // Text3: false refuses the ring and keeps the focus
    bool parentRing(bool father); // Text8, Text7 checked: the ring rule and the parent's sex; false refuses the box
    void parentLeft(bool father); // Text8, Text7 left: the parent's side of the ancestors
    void parentHelp(bool father); // F1 in Text8, Text7
    bool ringTaken(const QString& ring) const;

    // The card shows the pigeon of the list's item at index (none: the empty card).
    void showListed(int index);
    // The row whose race history the printed card adds: none for a pigeon being added.
    common::ShownRow printedRow() const;
    void buscapal();

    void filtroClicked();
    void viajadaClicked();

    void selectDesign(QComboBox* combo, const QString& text);

    // The operations' own steps (in the operations' source).
    bool newRingLeft();        // Text2 left: false refuses a ring that a pigeon has
    void cambiaAnilla();       // the ring change's "&Aceptar"
    void endRingChange();      // the ring change's panel closed, nothing changed
    void anula(bool fromKey);  // the deletion, by the key or by the button
    void openObservations();            // p12: the panel, with the selected pigeon's text
    void closeObservations(bool save);  // the observations' "Grabar" and "Salir"

    bool m_adding = false;
    int m_editPosition = 0;   // the list position of the pigeon being modified
    common::ShownRow m_edited;  // its row as listed, none when it could not be read
    QString m_editRing;          // its ring as stored when modifying began
    common::ShownRow m_shown;    // the row of the list item the card shows, none when none
    QString m_shownRing;          // the ring of that item
    bool m_p10ByEmptyCancel = false;  // p10 disabled by a cancel on an empty list
    bool m_compact = false;  // the arrangement for a screen with no room for the whole window
    static constexpr QSize kFullSize{1000, 760};
};
