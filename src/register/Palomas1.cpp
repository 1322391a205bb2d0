/*
 * Runs the pigeon register window: a vertical toolbar of commands p1 to p12, a card showing the
 * list's selected pigeon with its ancestors and race record, the filtered list, and a right-hand
 * column of panels (filter, ring find, ring change, observations, key legend, progress). refill
 * builds the list from registro::listQuery, and each change of the selection runs showListed, then
 * verficha, which fills the card through showCard and resumen. Toolbar clicks and Ctrl+key presses
 * both go through runCommand. Adding and modifying open an entry on the card and lock the toolbar;
 * graba checks and stores the card through registro, then endEditing closes the entry and refill
 * lists again, while cancela puts things back. m_adding, m_edited and m_editPosition carry an
 * entry from its start to its end, and common::vars() (wclave, walta, wsexop, windice) hands the
 * pigeon to the viewer windows.
 */
#include "register/Palomas1.h"

#include "common/columns.h"
#include "common/keys.h"
#include "common/pigeons.h"
#include "common/ring.h"
#include "common/variables.h"
#include "platform/db/database.h"
#include "platform/vb/vb.h"
#include "platform/sys/sys.h"
#include "platform/ui/application.h"
#include "platform/ui/kit.h"
#include "platform/ui/bars.h"
#include "platform/ui/controlarray.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keys.h"
#include "platform/ui/listview.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windows.h"
#include "common/picker.h"
#include "common/buscalista.h"
#include "common/status.h"
#include "register/card.h"
#include "register/cardrules.h"
#include "register/resumen.h"
#include "register/ringchange.h"
#include "platform/ui/openers.h"
#include "platform/ui/screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using common::writeStatus;

namespace {

const ui::WindowRegistration registration(QStringLiteral("Palomas1"), ui::formOpener<Palomas1>());

// The two captions differ only in spacing: the first is shown when the window is built, the second
// each time an entry ends (endEditing).
const QString kConsultaOpen = QStringLiteral("Ficha de la Paloma          Consulta");
const QString kConsultaAfter = QStringLiteral("Ficha de la Paloma            Consulta");
// What the colour list offers when the colour table holds none.
const QString kNoColour = QStringLiteral("SIN COLOR");
// The colour box's own entry, which it offers before kNoColour while the colour table is empty.
const QString kNoColourEntry = QStringLiteral("Sin Color");

// Offered by the pigeon's country box and the father's country box; the mother's country box gets
// the same list without BEL. Any other text can still be typed.
const QStringList kCountries = {
    QStringLiteral("BEL"), QStringLiteral("BG"),  QStringLiteral("BR"),  QStringLiteral("CAT"),
    QStringLiteral("COL"), QStringLiteral("CRO"), QStringLiteral("DAN"), QStringLiteral("ESP"),
    QStringLiteral("FAS"), QStringLiteral("FCB"), QStringLiteral("FRA"), QStringLiteral("GAL"),
    QStringLiteral("GB"),  QStringLiteral("ITA"), QStringLiteral("JPN"), QStringLiteral("LUX"),
    QStringLiteral("MEX"), QStringLiteral("POR")};

// The buttons the lock and the unlock change, and the nine a viewer disables.
const QStringList kLocked = {QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3"),
                             QStringLiteral("p4"), QStringLiteral("p5"), QStringLiteral("p7"),
                             QStringLiteral("p8"), QStringLiteral("p9"), QStringLiteral("p11"),
                             QStringLiteral("p12")};
// The same as kLocked without p12, so observations stay reachable while a viewer runs.
const QStringList kViewer = {QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3"),
                             QStringLiteral("p4"), QStringLiteral("p5"), QStringLiteral("p7"),
                             QStringLiteral("p8"), QStringLiteral("p9"), QStringLiteral("p11")};
// kLocked with p10 added and p12 left out: observations stay open and the update is off.
const QStringList kObservations = {QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3"),
                                   QStringLiteral("p4"), QStringLiteral("p5"), QStringLiteral("p7"),
                                   QStringLiteral("p8"), QStringLiteral("p9"), QStringLiteral("p10"),
                                   QStringLiteral("p11")};
// Disabled when the list is empty. emptyListState then turns p2 (add) and p11 (exit) on, since
// those two are all an empty register needs.
const QStringList kEmptyOff = {QStringLiteral("p1"), QStringLiteral("p3"), QStringLiteral("p4"),
                               QStringLiteral("p5"), QStringLiteral("p7"), QStringLiteral("p8"),
                               QStringLiteral("p9")};

// A combo box that offers these items and takes any text, with none chosen.
QComboBox* offering(QComboBox* combo, const QStringList& items)
{
    combo->setEditable(true);
    // NoInsert keeps typed text out of the offered items, and index -1 starts the box with an
    // empty edit text instead of the first item.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    return combo;
}

}  // namespace

Palomas1::Palomas1(QWidget* parent) : ui::Form(QStringLiteral("Palomas1"), parent)
{
    setWindowTitle(QStringLiteral("Mantenimiento General de Palomas"));
    ui::setFixedDialog(this);
    setKeyPreview(true);
    // A screen with no room for the whole window (800 x 600) gets the compact arrangement:
    // pictures only on the toolbar (their tips name them), a narrower card and right column.
    m_compact = ui::windowRoom().width() < kFullSize.width();

    Toolbar1 = ui::make<ui::ToolBar>(this, QStringLiteral("Toolbar1"));
    Toolbar1->setOrientation(Qt::Vertical);
    // In the compact arrangement the toolbar shows icons only; the tooltips set below still name
    // each command.
    Toolbar1->setToolButtonStyle(m_compact ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    Toolbar1->setIconSize(QSize(24, 24));
    Toolbar1->addButton(QStringLiteral("p1"), ui::standardIcon(QStyle::SP_FileIcon), QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
    Toolbar1->addButton(QStringLiteral("p2"), ui::standardIcon(QStyle::SP_FileDialogNewFolder), QStringLiteral("Grabar"), QStringLiteral("Grabar"));
    Toolbar1->addButton(QStringLiteral("p3"), ui::standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Anular"), QStringLiteral("Anular"));
    Toolbar1->addButton(QStringLiteral("p4"), ui::standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Modificar"), QStringLiteral("Modificar"));
    Toolbar1->addButton(QStringLiteral("p5"), ui::standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("Buscar anilla"), QStringLiteral("Buscar"));
    // Because p6 has no button, the keys 6 to 9 are mapped to p7, p8, p9 and p11 in keyDown's
    // shortcut table.
    Toolbar1->addSeparator();  // p6: no command
    Toolbar1->addButton(QStringLiteral("p7"), ui::standardIcon(QStyle::SP_ArrowUp), QStringLiteral("Vuelos Realizados"), QStringLiteral("Vuelos"));
    Toolbar1->addButton(QStringLiteral("p8"), ui::standardIcon(QStyle::SP_DirIcon), QStringLiteral("Hijos"), QStringLiteral("Hijos"));
    Toolbar1->addButton(QStringLiteral("p9"), ui::standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Cambio de Anilla"), QStringLiteral("Anilla"));
    Toolbar1->addButton(QStringLiteral("p10"), ui::standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Actualizar"), QStringLiteral("Actualizar"));
    Toolbar1->addButton(QStringLiteral("p11"), ui::standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Salir"), QStringLiteral("Salir"));
    Toolbar1->addButton(QStringLiteral("p12"), ui::standardIcon(QStyle::SP_FileDialogInfoView), QStringLiteral("Obsrev"), QStringLiteral("Observ."));

    buildCard();

    ListView1 = ui::make<ui::ListView>(this, QStringLiteral("ListView1"));
    ListView1->setColumns({{QStringLiteral("Anilla"), {common::widest::kRing}},
                           {QStringLiteral("Pais"), {common::widest::kCountry}},
                           {QStringLiteral("Nombre"), {}, 24},
                           {QStringLiteral("Sexo"), common::widest::kSexes},
                           {QStringLiteral("Padre"), {common::widest::kRing}},
                           {QStringLiteral("Madre"), {common::widest::kRing}}});
    Label19 = ui::make<QLabel>(this, QStringLiteral("Label19"));

    // The panels come after the toolbar because the key legend binds each label to a toolbar
    // button that must already exist.
    buildPanels();

    auto* centre = new QVBoxLayout;
    centre->addWidget(Frame7);
    centre->addWidget(ListView1, 1);
    centre->addWidget(Label19);

    auto* right = new QVBoxLayout;
    right->addWidget(Frame5);
    right->addWidget(Frame4);
    right->addWidget(Frame2);
    right->addWidget(Frame9);
    right->addStretch(1);
    right->addWidget(Frame1);
    right->addWidget(ProgressBar1);

    // The toolbar sits on the left, the card and list in the middle take the spare width, and the
    // panel column is on the right.
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(4, 4, 6, 6);
    root->addWidget(Toolbar1);
    root->addLayout(centre, 1);
    root->addLayout(right);

    // Tab order of the card, then the editing panel.
    ui::setTabOrder({Combo1, Text3, Text4, Combo2, Text5, alta, Combo3, Combo4, Combo5, Text13, Text6, Combo7,
                     Text8, Combo6, Text7, Command3, Command4, ListView1});

    // A fixed window: tall enough for a long list and for any panel of the right column, or on a
    // low screen as tall as the screen allows, the list giving up rows.
    ListView1->setMinimumHeight(90);
    ui::fixSizeWithin(this, kFullSize);

    // The handlers are connected only once every box, panel and button they touch has been
    // created.
    connectHandlers();
    setupOperations();
}

void Palomas1::buildCard()
{
    Frame7 = ui::make<QGroupBox>(this, QStringLiteral("Frame7"), kConsultaOpen);
    ui::keepTextReadable(Frame7);

    // The pigeon's country. The box is kept narrow but wide enough for the widest country code.
    Combo1 = offering(ui::make<QComboBox>(Frame7, QStringLiteral("Combo1")), kCountries);
    Combo1->setMaximumWidth(70);
    ui::fitWidthTo(Combo1, {common::widest::kCountry});
    Text3 = ui::make<QLineEdit>(Frame7, QStringLiteral("Text3"));
    Text4 = ui::make<QLineEdit>(Frame7, QStringLiteral("Text4"));
    Combo2 = offering(ui::make<QComboBox>(Frame7, QStringLiteral("Combo2")), {kNoColourEntry});
    Text5 = ui::make<QLineEdit>(Frame7, QStringLiteral("Text5"));
    // A date box. On leaving it, a short year is completed by registro::completaAno.
    alta = ui::maskedBox(Frame7, QStringLiteral("alta"), ui::MaskedBox::Date);
    Combo3 = offering(ui::make<QComboBox>(Frame7, QStringLiteral("Combo3")),
                      {QStringLiteral("Hembra"), QStringLiteral("Macho"), QStringLiteral("Sin Sexo")});
    Combo4 = offering(ui::make<QComboBox>(Frame7, QStringLiteral("Combo4")),
                      {QStringLiteral("Disponible"), QStringLiteral("Extraviada"), QStringLiteral("Encestada"),
                       QStringLiteral("Muerta"), QStringLiteral("Cedida")});
    Combo5 = offering(ui::make<QComboBox>(Frame7, QStringLiteral("Combo5")),
                      {QStringLiteral("Viajera"), QStringLiteral("Reproductor"), QStringLiteral("Pichon"),
                       QStringLiteral("Otros")});
    Text13 = ui::make<QLineEdit>(Frame7, QStringLiteral("Text13"));
    Text6 = ui::make<QPlainTextEdit>(Frame7, QStringLiteral("Text6"));
    Text6->setTabChangesFocus(true);
    Text6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The observations box is three text lines high plus 10 pixels of frame, with a scroll bar
    // always shown for longer text.
    Text6->setFixedHeight(Text6->fontMetrics().lineSpacing() * 3 + 10);
    Combo7 = offering(ui::make<QComboBox>(Frame7, QStringLiteral("Combo7")), kCountries);
    Combo7->setMaximumWidth(70);
    ui::fitWidthTo(Combo7, {common::widest::kCountry});
    Text8 = ui::make<QLineEdit>(Frame7, QStringLiteral("Text8"));
    QStringList mothers = kCountries;
    // Only the mother's country list leaves BEL out; the father's list keeps every entry of
    // kCountries.
    mothers.removeAll(QStringLiteral("BEL"));
    Combo6 = offering(ui::make<QComboBox>(Frame7, QStringLiteral("Combo6")), mothers);
    Combo6->setMaximumWidth(70);
    ui::fitWidthTo(Combo6, {common::widest::kCountry});
    Text7 = ui::make<QLineEdit>(Frame7, QStringLiteral("Text7"));

    Label24 = ui::make<QLabel>(Frame7, QStringLiteral("Label24"));
    Label25 = ui::make<QLabel>(Frame7, QStringLiteral("Label25"));
    Label26 = ui::make<QLabel>(Frame7, QStringLiteral("Label26"));
    Label27 = ui::make<QLabel>(Frame7, QStringLiteral("Label27"));
    // The parents' strain and colour read in red, enabled or not.
    for (QLabel* l : {Label24, Label25, Label26, Label27}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        p.setColor(QPalette::Disabled, QPalette::WindowText, Qt::red);
        l->setPalette(p);
    }

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(4);
    // Builds a row of two widgets where the second takes the spare width. The spacing is 4 by
    // default and 18 for a parent's colour and strain.
    const auto pair = [](QWidget* a, QWidget* b, int spacing = 4) {
        auto* h = new QHBoxLayout;
        h->setSpacing(spacing);
        h->addWidget(a);
        h->addWidget(b, 1);
        return h;
    };
    fields->addWidget(ui::captionOf(ui::make<QLabel>(Frame7, {}, QStringLiteral("Pais               Año - Ani&lla")), Text3), 0, 0, 1, 2);
    fields->addLayout(pair(Combo1, Text3), 1, 0, 1, 2);
    fields->addWidget(ui::captionOf(ui::make<QLabel>(Frame7, {}, QStringLiteral("&Nombre :")), Text4), 1, 2);
    fields->addWidget(Text4, 1, 3);
    fields->addWidget(ui::captionOf(ui::make<QLabel>(Frame7, {}, QStringLiteral("Colo&r :")), Combo2), 2, 0);
    fields->addWidget(Combo2, 2, 1);
    fields->addWidget(ui::captionOf(ui::make<QLabel>(Frame7, {}, QStringLiteral("Ra&za/Estirpe :")), Text5), 2, 2);
    fields->addWidget(Text5, 2, 3);
    fields->addWidget(ui::captionOf(ui::make<QLabel>(Frame7, {}, QStringLiteral("Nac&imiento :")), alta), 3, 0);
    fields->addWidget(alta, 3, 1);
    fields->addWidget(ui::captionOf(ui::make<QLabel>(Frame7, {}, QStringLiteral("&Sexo :")), Combo3), 3, 2);
    fields->addWidget(Combo3, 3, 3);
    fields->addWidget(ui::captionOf(ui::make<QLabel>(Frame7, {}, QStringLiteral("&Estado :")), Combo4), 4, 0);
    fields->addWidget(Combo4, 4, 1);
    fields->addWidget(ui::captionOf(ui::make<QLabel>(Frame7, {}, QStringLiteral("&Tipo :")), Combo5), 4, 2);
    fields->addWidget(Combo5, 4, 3);
    fields->addWidget(ui::make<QLabel>(Frame7, {}, QStringLiteral("Baja :")), 5, 0);
    fields->addWidget(Text13, 5, 1);
    fields->addWidget(ui::captionOf(ui::make<QLabel>(Frame7, {}, QStringLiteral("&Observaciones :")), Text6), 6, 0, Qt::AlignTop);
    fields->addWidget(Text6, 6, 1, 1, 3);
    fields->addWidget(ui::captionOf(ui::make<QLabel>(Frame7, {}, QStringLiteral("Pais          &Padre  ")), Text8), 7, 0, 1, 2);
    fields->addWidget(ui::captionOf(ui::make<QLabel>(Frame7, {}, QStringLiteral("Pais            &Madre")), Text7), 7, 2, 1, 2);
    fields->addLayout(pair(Combo7, Text8), 8, 0, 1, 2);
    fields->addLayout(pair(Combo6, Text7), 8, 2, 1, 2);
    // A parent's colour and strain apart, so that they do not read as one name.
    fields->addLayout(pair(Label25, Label24, 18), 9, 0, 1, 2);
    fields->addLayout(pair(Label27, Label26, 18), 9, 2, 1, 2);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    // The ancestors: each grandparent beside its two parents.
    Frame8 = ui::make<QGroupBox>(Frame7, QStringLiteral("Frame8"));
    Frame8->setEnabled(false);
    ui::keepTextReadable(Frame8);
    auto* tree = new QGridLayout(Frame8);
    tree->setVerticalSpacing(1);
    tree->setContentsMargins(6, 4, 6, 4);
    QFont underlined = font();
    underlined.setUnderline(true);
    auto* abuelos = ui::make<QLabel>(Frame8, {}, QStringLiteral("Abuelos"));
    abuelos->setFont(underlined);
    auto* bisabuelos = ui::make<QLabel>(Frame8, {}, QStringLiteral("Bisabuelos"));
    bisabuelos->setFont(underlined);
    tree->addWidget(abuelos, 0, 0);
    tree->addWidget(bisabuelos, 0, 1);
    // Twelve ancestor boxes: 0 to 3 are the grandparents and 4 to 11 the great-grandparents.
    // Grandparent g spans two rows beside its parents 4+2g and 5+2g; for g = 1, box 1 spans rows 3
    // and 4, beside boxes 6 and 7. parentLeft fills boxes 0, 1 and 4 to 7 for the father and boxes
    // 2, 3 and 8 to 11 for the mother.
    Text10 = ui::makeArray<QLineEdit, 12>(Frame8, QStringLiteral("Text10"));
    for (QLineEdit* box : Text10)
        ui::showOnly(box)->setMinimumWidth(m_compact ? 80 : 100);
    for (int g = 0; g < 4; ++g) {
        tree->addWidget(Text10[g], 1 + 2 * g, 0, 2, 1, Qt::AlignVCenter);
        tree->addWidget(Text10[4 + 2 * g], 1 + 2 * g, 1);
        tree->addWidget(Text10[5 + 2 * g], 2 + 2 * g, 1);
    }

    // The race record and the children.
    auto* record = new QGridLayout;
    record->setHorizontalSpacing(4);
    record->setVerticalSpacing(0);
    auto* historial = ui::make<QLabel>(Frame7, {}, QStringLiteral("Historial Deportivo"));
    QFont bold = font();
    bold.setBold(true);
    historial->setFont(bold);
    // Compact: the heading on a line of its own above the figures.
    const int row = m_compact ? 1 : 0;    // the captions' row; the figures' is the next
    const int first = m_compact ? 0 : 1;  // the column of the first figure
    if (m_compact)
        record->addWidget(historial, 0, 0, 1, 10);
    else
        record->addWidget(historial, 1, 0);
    const QStringList captions = {QStringLiteral("Vuelos"), QStringLiteral("Kmts"), QStringLiteral("Entrenam"),
                                  QStringLiteral("Velocid"), QStringLiteral("M.Fondo"), QStringLiteral("Fondo"),
                                  QStringLiteral("G.Fondo")};
    Text11 = ui::makeArray<QLineEdit, 7>(Frame7, QStringLiteral("Text11"));
    // Figure 0 is the flights, 1 the kilometres (made wider), and 2 to 6 the five race classes
    // that resumen fills.
    for (int i = 0; i < 7; ++i) {
        ui::showOnly(Text11[i])->setAlignment(Qt::AlignCenter);
        Text11[i]->setFont(bold);
        Text11[i]->setMinimumWidth(i == 1 ? (m_compact ? 80 : 90) : (m_compact ? 48 : 56));
        auto* caption = ui::make<QLabel>(Frame7, {}, captions[i]);
        caption->setAlignment(Qt::AlignCenter);
        record->addWidget(caption, row, first + i);
        record->addWidget(Text11[i], row + 1, first + i);
    }
    Text12 = ui::showOnly(ui::make<QLineEdit>(Frame7, QStringLiteral("Text12")));
    Text12->setAlignment(Qt::AlignCenter);
    Text12->setFont(bold);
    Text12->setMinimumWidth(m_compact ? 48 : 56);
    auto* hijos = ui::make<QLabel>(Frame7, {}, QStringLiteral("Hijos"));
    hijos->setAlignment(Qt::AlignCenter);
    // The children figure skips column first+7, which is kept as a 16-pixel gap, and column
    // first+9 takes the spare width so the figures stay on the left.
    record->addWidget(hijos, row, first + 8);
    record->addWidget(Text12, row + 1, first + 8);
    record->setColumnMinimumWidth(first + 7, 16);
    record->setColumnStretch(first + 9, 1);

    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addWidget(Frame8, 0, Qt::AlignTop);
    auto* card = new QVBoxLayout(Frame7);
    card->setContentsMargins(8, 6, 8, 6);
    card->addLayout(top);
    card->addLayout(record);
    // The card stays disabled until an entry opens (beginEditing); endEditing disables it again.
    Frame7->setEnabled(false);
}

void Palomas1::buildPanels()
{
    // A single width is shared by every panel of the right-hand column, so the column does not
    // change width as panels show and hide.
    const int kPanelWidth = m_compact ? 120 : 190;
    // Compact: a panel's two buttons one under the other.
    const auto buttons = [this](QGridLayout* grid, int row, QPushButton* left, QPushButton* right) {
        // In the compact layout a panel's two buttons each take a full row, the second under the
        // first; otherwise they share one row.
        grid->addWidget(left, row, 0, 1, m_compact ? 2 : 1);
        grid->addWidget(right, m_compact ? row + 1 : row, m_compact ? 0 : 1, 1, m_compact ? 2 : 1);
    };

    Frame5 = ui::make<QGroupBox>(this, QStringLiteral("Frame5"), QStringLiteral("Filtro"));
    Frame5->setFixedWidth(kPanelWidth);
    Frame6 = ui::make<QGroupBox>(Frame5, QStringLiteral("Frame6"));
    Filtro = ui::make<QComboBox>(Frame6, QStringLiteral("Filtro"));
    Filtro->addItems({QStringLiteral("Todas"), QStringLiteral("Disponible"), QStringLiteral("Extraviada"),
                      QStringLiteral("Encestada"), QStringLiteral("Muerta"), QStringLiteral("Cedida")});
    Viajada = ui::make<QCheckBox>(Frame6, QStringLiteral("Viajada"), QStringLiteral("Viajada"));
    auto* f6 = new QVBoxLayout(Frame6);
    f6->addWidget(Filtro);
    f6->addWidget(Viajada);
    // The filter keeps its room while it is hidden (a register without pigeons), so that the
    // Aceptar/Cancelar panel under it stays in one place.
    QSizePolicy keep = Frame6->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Frame6->setSizePolicy(keep);

    Frame3 = ui::make<QGroupBox>(Frame5, QStringLiteral("Frame3"), QStringLiteral("Opciones"));
    Command3 = ui::make<QPushButton>(Frame3, QStringLiteral("Command3"), QStringLiteral("&Aceptar"));
    Command4 = ui::make<QPushButton>(Frame3, QStringLiteral("Command4"), QStringLiteral("&Cancelar"));
    auto* f3 = new QVBoxLayout(Frame3);
    f3->addWidget(Command3);
    f3->addWidget(Command4);
    // Shown only while the card is being edited (startAdding and startModifying); endEditing hides
    // it.
    Frame3->hide();

    auto* f5 = new QVBoxLayout(Frame5);
    f5->addWidget(Frame6);
    f5->addWidget(Frame3);

    Frame4 = ui::make<QGroupBox>(this, QStringLiteral("Frame4"), QStringLiteral("Buscar Anilla"));
    Frame4->setFixedWidth(kPanelWidth);
    Text9 = ui::make<QLineEdit>(Frame4, QStringLiteral("Text9"));
    Command5 = ui::make<QPushButton>(Frame4, QStringLiteral("Command5"), QStringLiteral("&Aceptar"));
    Command6 = ui::make<QPushButton>(Frame4, QStringLiteral("Command6"), QStringLiteral("&Cancelar"));
    auto* f4 = new QGridLayout(Frame4);
    f4->addWidget(Text9, 0, 0, 1, 2);
    buttons(f4, 1, Command5, Command6);
    Frame4->hide();

    Frame2 = ui::make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("Cambio de Anilla"));
    Frame2->setFixedWidth(kPanelWidth);
    Text1 = ui::make<QLineEdit>(Frame2, QStringLiteral("Text1"));
    Text2 = ui::make<QLineEdit>(Frame2, QStringLiteral("Text2"));
    Command1 = ui::make<QPushButton>(Frame2, QStringLiteral("Command1"), QStringLiteral("&Aceptar"));
    Command2 = ui::make<QPushButton>(Frame2, QStringLiteral("Command2"), QStringLiteral("&Cancelar"));
    // Compact: each ring under its caption, so that a whole ring shows.
    auto* f2 = new QGridLayout(Frame2);
    auto* actual = ui::make<QLabel>(Frame2, {}, QStringLiteral("Actual"));
    auto* nueva = ui::make<QLabel>(Frame2, {}, QStringLiteral("Nueva"));
    if (m_compact) {
        f2->addWidget(actual, 0, 0, 1, 2);
        f2->addWidget(Text1, 1, 0, 1, 2);
        f2->addWidget(nueva, 2, 0, 1, 2);
        f2->addWidget(Text2, 3, 0, 1, 2);
    } else {
        f2->addWidget(actual, 0, 0);
        f2->addWidget(Text1, 0, 1);
        f2->addWidget(nueva, 1, 0);
        f2->addWidget(Text2, 1, 1);
    }
    buttons(f2, m_compact ? 4 : 2, Command1, Command2);
    Frame2->hide();

    Frame9 = ui::make<QGroupBox>(this, QStringLiteral("Frame9"), QStringLiteral("Observaciones  Ver / Modificar"));
    Frame9->setFixedWidth(kPanelWidth);
    Text14 = ui::make<QPlainTextEdit>(Frame9, QStringLiteral("Text14"));
    Text14->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text14->setMinimumHeight(160);
    Command7 = ui::make<QPushButton>(Frame9, QStringLiteral("Command7"), QStringLiteral("Grabar"));
    Command8 = ui::make<QPushButton>(Frame9, QStringLiteral("Command8"), QStringLiteral("Salir"));
    auto* f9 = new QGridLayout(Frame9);
    if (m_compact) {
        // The caption is wider than the narrow column: it goes inside, on two lines.
        auto* caption = ui::make<QLabel>(Frame9, {}, Frame9->title());
        caption->setWordWrap(true);
        Frame9->setTitle({});
        f9->addWidget(caption, 0, 0, 1, 2);
    }
    f9->addWidget(Text14, 1, 0, 1, 2);
    buttons(f9, 2, Command7, Command8);
    Frame9->hide();

    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"));
    Frame1->setFixedWidth(kPanelWidth);
    auto* legend = new QVBoxLayout(Frame1);
    legend->setSpacing(1);
    if (m_compact)
        legend->setContentsMargins(4, 4, 2, 4);  // room for "O Observaciones" in the narrow column
    Label2 = ui::make<QLabel>(Frame1, QStringLiteral("Label2"), QStringLiteral("1 Imprimir"));
    Label3 = ui::make<QLabel>(Frame1, QStringLiteral("Label3"), QStringLiteral("2 Grabar"));
    Label4 = ui::make<QLabel>(Frame1, QStringLiteral("Label4"), QStringLiteral("3 Anular"));
    Label5 = ui::make<QLabel>(Frame1, QStringLiteral("Label5"), QStringLiteral("4 Modificar"));
    Label6 = ui::make<QLabel>(Frame1, QStringLiteral("Label6"), QStringLiteral("5 Buscar"));
    Label7 = ui::make<QLabel>(Frame1, QStringLiteral("Label7"), QStringLiteral("6 Vuelos"));
    Label43 = ui::make<QLabel>(Frame1, QStringLiteral("Label43"), QStringLiteral("7 Hijos"));
    Label8 = ui::make<QLabel>(Frame1, QStringLiteral("Label8"), QStringLiteral("8 Camb  Anilla"));
    Label32 = ui::make<QLabel>(Frame1, QStringLiteral("Label32"), QStringLiteral("A Actualizar"));
    Label9 = ui::make<QLabel>(Frame1, QStringLiteral("Label9"), QStringLiteral("9 Salir"));
    Label33 = ui::make<QLabel>(Frame1, QStringLiteral("Label33"), QStringLiteral("O Observaciones"));
    for (QLabel* label : {Label2, Label3, Label4, Label5, Label6, Label7, Label43, Label8, Label32, Label9, Label33})
        legend->addWidget(label);
    // Each label shows its command enabled exactly when the command's button is; the letter O
    // names no command.
    const std::pair<QLabel*, const char*> commands[] = {
        {Label2, "p1"}, {Label3, "p2"},  {Label4, "p3"}, {Label5, "p4"},   {Label6, "p5"},
        {Label7, "p7"}, {Label43, "p8"}, {Label8, "p9"}, {Label32, "p10"}, {Label9, "p11"}};
    for (const auto& [label, key] : commands)
        legendEntry(label, Toolbar1->buttonWidget(QString::fromLatin1(key)));
    Frame1->hide();
    setKeyLegend(Frame1);

    ProgressBar1 = ui::make<ui::ProgressBar>(this, QStringLiteral("ProgressBar1"));
    ProgressBar1->setFixedWidth(kPanelWidth);
    ProgressBar1->hide();
}

Palomas1* Palomas1::open(QWidget* parent, bool modal)
{
    // ui::load creates the window, shown modal or not as asked, and the same window is returned to
    // the caller.
    Palomas1* w = ui::load<Palomas1>(parent);
    if (modal)
        ui::showModal(w);
    else
        w->show();
    return w;
}

// --- Handlers -------------------------------------------------------------------------------

void Palomas1::connectHandlers()
{
    // Clicks run commands with fromKey false. This matters: printing asks for confirmation only
    // from the button, deletion uses a different routine, and the observations are cleared only
    // when adding from the button.
    ui::connectGuarded(Toolbar1, &ui::ToolBar::buttonClicked, this,
            [this](const QString& key) { runCommand(key, false); });

    // activated fires only on the user's choice, so selectDesign setting the index by code does
    // not refill the list a second time.
    ui::connectGuarded(Filtro, &QComboBox::activated, this, [this] { filtroClicked(); });
    ui::connectGuarded(Viajada, &QCheckBox::clicked, this, [this] { viajadaClicked(); });

    // The card shows the list's selected pigeon, whatever selected it.
    followList(ListView1, [this](int index) { showListed(index); });
    // Another window may change the register while this one waits behind it.
    refreshesFromStore([this] {
        // The colour list is offered again and the list is refilled with kKeep, so the pigeon that
        // was chosen stays chosen.
        ui::offerAgain(Combo2, colourEntries());
        refill(kKeep);
    });
    // The focus coming to the list shows the filter it was built with.
    onGotFocus(ListView1, [this] {
        if (ListView1->count() > 0)
            selectDesign(Filtro, Filtro1);
    });

    // The find panel starts from the list's selected item, which a find may have moved while the
    // card keeps the pigeon being edited.
    onGotFocus(Text9, [this] {
        Text9->setText(selectedRing());
        ui::selectAllText(Text9);
    });
    // On leaving, the typed ring is normalised to the numeric ring form; an empty box is rewritten
    // rather than kept as it is.
    onLostFocus(Text9, [this] { common::formanilla(Text9, common::RingVariant::Numeric, common::EmptyBox::Rewrite); });
    ui::connectGuarded(Command5, &QPushButton::clicked, this, [this] { buscapal(); });
    ui::connectGuarded(Command6, &QPushButton::clicked, this, [this] { Frame4->hide(); });

    // The card while it is edited.
    // A country proposed or kept from the card shown before shows selected: typing replaces it.
    onGotFocus(Combo1, [this] {
        // An empty country is proposed as ESP each time the box gets focus. The parents' countries
        // get it only while adding.
        if (Combo1->currentText().isEmpty())
            setComboText(Combo1, QStringLiteral("ESP"));
        ui::selectAllText(Combo1);
    });
    for (QComboBox* parentCountry : {Combo7, Combo6})
        onGotFocus(parentCountry, [this, parentCountry] {
            if (m_adding && parentCountry->currentText().isEmpty())
                setComboText(parentCountry, QStringLiteral("ESP"));
            ui::selectAllText(parentCountry);
        });
    for (QLineEdit* box : {Text3, Text4, Text5, Text7, Text8})
        onGotFocus(box, [box] { ui::selectAllText(box); });
    onLostFocus(alta, [this] {
        const QString completed = registro::completaAno(alta->text());
        // The box is rewritten only when completing the year changed its text.
        if (completed != alta->text())
            alta->setText(completed);
    });
    // A ring that another pigeon has keeps the focus in the box: the button pressed to leave
    // it does not act.
    onValidate(Text3, [this] { return ringLeft(); });
    onLostFocus(Text3, [this] {
        // Aceptar is disabled when an addition starts and becomes usable once the ring box is left
        // with some text in it.
        if (!Text3->text().isEmpty())
            Command3->setEnabled(true);
    });
    onLostFocus(Combo4, [this] {
        // The leaving date is derived from the chosen state, the date already in the box and
        // today's date.
        Text13->setText(registro::leavingDate(Combo4->currentText(), Text13->text(), sys::today()));
    });
    onKeyDown(Text8, [this](int& code, int shift) {
        // F1 with no modifier key opens the pigeon picker for the father; Text7 does the same for
        // the mother.
        if (code == ui::vk::F1 && shift == 0)
            parentHelp(true);
    });
    onKeyDown(Text7, [this](int& code, int shift) {
        if (code == ui::vk::F1 && shift == 0)
            parentHelp(false);
    });
    // A parent's ring takes the ring rule however the card is accepted; the ancestors follow
    // the box when it is left.
    for (const bool father : {true, false}) {
        QLineEdit* box = father ? Text8 : Text7;
        onValidate(box, [this, father] { return parentRing(father); });
        onLostFocus(box, [this, father] { parentLeft(father); });
    }
    // During an entry only the commands that look or leave run: printing the card, finding,
    // the flights and children viewers, Salir.
    for (int digit : {1, 5, 6, 7, 9})
        allowDuringEntry(ui::vk::Digit0 + digit);
    // Through the keyDown table these digits are the commands p1, p5, p7, p8 and p11. The find
    // panel also stays usable during an entry.
    allowDuringEntry(Frame4);
    // Salir leaves whatever a box holds.
    exitsBy(Toolbar1->buttonWidget(QStringLiteral("p11")));
    exitsBy(ui::vk::Digit0 + 9);
    // Aceptar stores the card through graba, and Cancelar ends the entry through cancela.
    onEntryAccept(Command3, [this] { graba(); });
    onEntryCancel(Command4, [this] { cancela(); });
}

void Palomas1::onLoad()
{
    // refill falls back on windice when the position it is given cannot be reached, so the first
    // fill selects the first pigeon.
    common::vars().windice = 1;
    // The colours are offered before the list is filled, so they are already in place when the
    // first selected card is shown.
    ui::runReported([&] { fillColours(); });
    ui::setMousePointer(Qt::BusyCursor);
    move(67, 0);
    ui::runReported([&] { listp(); });
    ui::setMousePointer(Qt::ArrowCursor);
}

void Palomas1::onActivate()
{
    writeStatus(QStringLiteral("Mantenimiento de Palomas"));
    // Run each time the window is activated, because another window may have added or deleted
    // pigeons while this one was behind it.
    updateFilterPanel();
}

QStringList Palomas1::colourEntries()
{
    QStringList colours;
    for (db::Rows row = common::vars().dbPalomar->query(QStringLiteral("select color from color order by color"));
         row.next();)
        colours << row.text(0).toUpper();
    // The names come upper-cased. An empty colour table gives the pair kNoColourEntry, kNoColour
    // instead of an empty list.
    return colours.isEmpty() ? QStringList{kNoColourEntry, kNoColour} : colours;
}

void Palomas1::fillColours()
{
    const QStringList colours = colourEntries();
    // With an empty table the box already holds kNoColourEntry from buildCard, so only kNoColour
    // is added, giving "Sin Color" then "SIN COLOR". Any other result replaces what the box held.
    if (colours == QStringList{kNoColourEntry, kNoColour}) {
        Combo2->addItem(kNoColour);
        return;
    }
    Combo2->clear();
    Combo2->addItems(colours);
    Combo2->setCurrentIndex(-1);
}

void Palomas1::updateFilterPanel()
{
    // Hidden only when the register holds no pigeon at all: a filter that lists nothing must
    // stay reachable, or the user could not take it off.
    const bool any = common::vars().dbPalomar
                     && common::vars().dbPalomar->scalar(QStringLiteral("select count(*) from palomas")).toNumber() > 0;
    Frame6->setVisible(any);
}

// --- Keys -----------------------------------------------------------------------------------

void Palomas1::keyDown(int& code, int shift)
{
    // Escape closes the window wherever the focus is.
    if (code == ui::vk::Escape) {
        unload();
        return;
    }
    // Only Ctrl on its own counts; Ctrl with Shift or Alt runs nothing.
    if (shift != ui::CtrlMask)
        return;
    // The codes are the characters '1' to '9' and 'A'. Because p6 has no button, '6' runs p7 and
    // '9' runs p11.
    static const QHash<int, QString> shortcuts = {
        {49, QStringLiteral("p1")}, {50, QStringLiteral("p2")}, {51, QStringLiteral("p3")},
        {52, QStringLiteral("p4")}, {53, QStringLiteral("p5")}, {54, QStringLiteral("p7")},
        {55, QStringLiteral("p8")}, {56, QStringLiteral("p9")}, {57, QStringLiteral("p11")},
        {65, QStringLiteral("p10")}};
    const auto it = shortcuts.constFind(code);
    if (it == shortcuts.cend())
        return;
    // The key's code is cleared, so the key is taken before the command runs and goes no further.
    code = 0;
    const QString key = *it;
    ui::runReported([&] { runCommand(key, true); });
}

void Palomas1::keyPress(int& ascii)
{
    common::pasaficha(this, ascii);
}

// --- The list -------------------------------------------------------------------------------

void Palomas1::listp()
{
    // Position 0 never falls within the list, so refill selects windice when it is in range, or
    // else the first pigeon.
    refill(0);
}

void Palomas1::refill(int position)
{
    db::Params params;
    // The SQL and its parameters come from the flown flag and the state filter. The select list is
    // then replaced up to the first " from ", giving column 0 rowid, columns 1 to 6 the shown
    // values and column 7 the mark, which goes into each item's tag.
    QString sql = registro::listQuery(Viajada->isChecked(), Filtro->currentText(), params);
    // Only the columns the list shows, and each item's key: its pigeon's row and ring.
    sql.replace(0, sql.indexOf(QStringLiteral(" from ")),
                QStringLiteral("select rowid, panilla, pais, psnombre, psexo, ppadre, pmadre, ")
                    + common::markSql(common::Listed::Pigeon));
    std::vector<ui::ListItem> items;
    for (db::Rows read = common::vars().dbPalomar->query(sql, params); read.next();)
        items.push_back({{read.text(1).trimmed(), read.text(2), read.text(3), read.text(4).toUpper(),
                          registro::parentColumn(read.text(5)), registro::parentColumn(read.text(6))},
                         common::shownRow(common::Listed::Pigeon, read.value(0), read.value(7)).tag()});
    // Remembers the filter this fill used. selectDesign uses it to put the combo back when the
    // list is focused or when a chosen state holds no pigeons.
    Filtro1 = Filtro->currentText();

    m_listed = int(items.size());
    const bool rows = m_listed > 0;
    if (rows) {
        desbloquea();
        // A cancel on an empty register turned p10 off; the first fill that lists pigeons turns it
        // back on.
        if (m_p10ByEmptyCancel) {
            Toolbar1->setEnabled(QStringLiteral("p10"), true);
            m_p10ByEmptyCancel = false;
        }
    } else {
        emptyListState();
    }

    pal = m_listed;
    if (position == kKeep) {
        // The pigeon chosen stays chosen wherever it stands now, or none is.
        ListView1->showAgain(std::move(items));
        ListView1->ensureVisible(ListView1->selectedIndex());
    } else if (rows) {
        common::Variables& v = common::vars();
        // With no key handed over, the fallback position is reset to the first pigeon.
        if (v.wclave.toText().isEmpty())
            v.windice = 1;
        const auto reaches = [this](int at) { return at >= 1 && at <= m_listed; };
        // The given position is used if it falls within the list, otherwise windice, otherwise 1.
        // For example, refill(4) over 3 pigeons with windice 2 selects the second pigeon.
        const int selected = reaches(position) ? position : reaches(v.windice) ? v.windice : 1;
        // The card follows the item selected with the fill: the pigeon is read once.
        ListView1->setItems(std::move(items), selected);
        ListView1->ensureVisible(selected);
    } else {
        // With nothing listed, the list is emptied; the title and count then read 0 Palomas.
        ListView1->clearItems();
    }

    setWindowTitle(QStringLiteral("Mantenimiento de Palomas  ") + QString::number(pal) + QStringLiteral(" Palomas"));
    Label19->setText(QStringLiteral("Nº de Palomas  ") + QString::number(pal) + QStringLiteral(" "));
    updateFilterPanel();
    ui::setMousePointer(Qt::ArrowCursor);
}

QString Palomas1::selectedRing() const
{
    return ListView1->text(ListView1->selectedIndex()).trimmed();
}

int Palomas1::selectedIndex() const
{
    return ListView1->selectedIndex();
}

bool Palomas1::hasRows() const
{
    return m_listed > 0;
}

bool Palomas1::editing() const
{
    // An entry can be open on another panel, so only an open entry with the card enabled counts as
    // editing the card.
    return entryOpen() && Frame7->isEnabled();
}

void Palomas1::showListed(int index)
{
    m_shownRing = ListView1->text(index).trimmed();
    // A position below 1 means nothing is selected. The card is emptied, but m_shown keeps any
    // choice that a fresh listing lost, so commands still act on it.
    if (index < 1) {
        // A pigeon chosen that the list shown again lost stays the one commands are given on.
        m_shown = common::chosenAt(common::Listed::Pigeon, ListView1);
        emptyCard();
        return;
    }
    const common::ShownRow row = common::shownAt(common::Listed::Pigeon, ListView1, index);
    // Deleted or re-ringed by another program since the list was read: the card shows nothing
    // of it, and the user is told.
    if (!verficha(row))
        common::tellChosenChanged(this, row);
}

common::ShownRow Palomas1::printedRow() const
{
    // A pigeon being added has no stored row yet, so printing then gets an empty row.
    return editing() && m_adding ? common::ShownRow{} : m_shown;
}

void Palomas1::buscapal()
{
    common::buscaPanel(ListView1, Text9, Frame4, QStringLiteral("Anilla no Encontrada"));
}

void Palomas1::filtroClicked()
{
    // Clearing the flown flag lists once for that change. The listp call below then lists again
    // with the chosen state.
    if (Viajada->isChecked()) {
        Viajada->setChecked(false);
        viajadaClicked();
    }
    const QString state = Filtro->currentText();
    if (state != u"Todas") {
        const double count = common::vars().dbPalomar->scalar(
            QStringLiteral("select count(*) from palomas where pestado = ?"), {state}).toNumber();
        // A state with no pigeons is reported, and the combo is reset to the filter of the last
        // fill before the list is refilled.
        if (count == 0) {
            ui::msgBox(QStringLiteral("No hay Palomas "), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                       QStringLiteral("Aviso"));
            selectDesign(Filtro, Filtro1);
        }
    }
    listp();
    ui::setFocus(ListView1);
}

void Palomas1::viajadaClicked()
{
    listp();
    ui::setFocus(ListView1);
}

void Palomas1::selectDesign(QComboBox* combo, const QString& text)
{
    // Only an exact match moves the combo; text that is not offered leaves the combo as it was.
    const int index = combo->findText(text, Qt::MatchExactly);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

// --- The card -------------------------------------------------------------------------------

void Palomas1::setComboText(QComboBox* combo, const QString& text)
{
    // The index is -1 when the text is not among the offered items. The edit text then shows it
    // anyway, so any stored value still appears.
    combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    combo->setEditText(text);
}

bool Palomas1::verficha(const common::ShownRow& row)
{
    const std::optional<registro::StoredCard> stored = registro::loadCard(*common::vars().dbPalomar, row);
    // Deleted or re-ringed by another window: nothing of another pigeon stays on the card.
    m_shown = row;
    showCard(stored ? stored->card : registro::Card{});
    resumen();
    // Reports whether the row was still stored; showListed tells the user when it was not.
    return stored.has_value();
}

void Palomas1::emptyCard()
{
    showCard({});
    resumen();
}

void Palomas1::showCard(const registro::Card& card)
{
    setComboText(Combo1, card.country);
    Text3->setText(card.ring);
    Text4->setText(card.name);
    setComboText(Combo2, card.colour);
    Text5->setText(card.strain);
    ui::showStored(alta, card.birthDate);
    setComboText(Combo3, card.sex);
    setComboText(Combo4, card.state);
    setComboText(Combo5, card.type);
    Text13->setText(card.leavingDate);
    Text6->setPlainText(card.observations);
    setComboText(Combo7, card.fatherCountry);
    Text8->setText(card.father);
    setComboText(Combo6, card.motherCountry);
    Text7->setText(card.mother);
    // A text longer than its box shows from its start ("Rodado Oscuro" in the colour box too).
    for (QLineEdit* t : {Text3, Text4, Text5, Text13, Text7, Text8})
        t->setCursorPosition(0);
    for (QComboBox* c : {Combo1, Combo2, Combo3, Combo4, Combo5, Combo6, Combo7})
        c->lineEdit()->setCursorPosition(0);
}

registro::Card Palomas1::boxesCard() const
{
    registro::Card card;
    card.country = Combo1->currentText();
    card.ring = Text3->text();
    card.name = Text4->text();
    card.colour = Combo2->currentText();
    card.strain = Text5->text();
    card.birthDate = storedText(alta);
    card.sex = Combo3->currentText();
    card.state = Combo4->currentText();
    card.type = Combo5->currentText();
    card.leavingDate = Text13->text();
    card.observations = Text6->toPlainText();
    card.fatherCountry = Combo7->currentText();
    card.father = Text8->text();
    card.motherCountry = Combo6->currentText();
    card.mother = Text7->text();
    return card;
}

void Palomas1::resumen()
{
    // The summary is read from the boxes as they stand (sex and parents' rings), not from the
    // stored pigeon. The sex is also kept in wsexop for the children viewer.
    const registro::Resumen r = registro::resumen(*common::vars().dbPalomar, m_shown, Combo3->currentText(),
                                                  Text8->text(), Text7->text());
    common::vars().wsexop = Combo3->currentText();
    Text11[0]->setText(QString::number(r.vuelos));
    Text11[1]->setText(registro::kmsText(r.metros));
    for (int i = 0; i < 5; ++i)
        Text11[2 + i]->setText(QString::number(r.clases[i]));
    Text12->setText(QString::number(r.hijos));
    for (int i = 0; i < 12; ++i)
        Text10[i]->setText(r.ancestros[i]);
    Label24->setText(r.estirpePadre);
    Label25->setText(r.colorPadre);
    Label26->setText(r.estirpeMadre);
    Label27->setText(r.colorMadre);
}

// --- Toolbar states -------------------------------------------------------------------------

void Palomas1::setButtons(const QStringList& keys, bool enabled)
{
    for (const QString& key : keys)
        Toolbar1->setEnabled(key, enabled);
}

void Palomas1::bloquea()
{
    setButtons(kLocked, false);
}

void Palomas1::desbloquea()
{
    setButtons(kLocked, true);
}

void Palomas1::emptyListState()
{
    // Unlike kLocked, this leaves p10 and p12 as they were.
    setButtons(kEmptyOff, false);
    setButtons({QStringLiteral("p2"), QStringLiteral("p11")}, true);
}

void Palomas1::viewerState()
{
    setButtons(kViewer, false);
}

void Palomas1::enableViewerButtons()
{
    setButtons(kViewer, true);
}

void Palomas1::observationsState()
{
    setButtons(kObservations, false);
}

void Palomas1::endObservationsState()
{
    setButtons(kObservations, true);
}

// --- Commands -------------------------------------------------------------------------------

void Palomas1::runCommand(const QString& key, bool fromKey)
{
    common::Variables& v = common::vars();
    const bool items = ListView1->count() > 0;
    // A pigeon chosen, also one the list shown again lost: a command on it says so.
    const bool selected = ListView1->hasChoice();

    if (key == u"p1") {
        // Printing needs listed pigeons. From the button it also needs items and asks for
        // confirmation, while the key prints straight away.
        if (!hasRows() || (!fromKey && !items))
            return;
        if (!fromKey
            && ui::msgBox(QStringLiteral("Deseas Imprimir las Palomas "), ui::MsgButtons::YesNo, ui::MsgIcon::None,
                          QStringLiteral("Aviso")) != ui::MsgResult::Yes)
            return;
        impficha();
    } else if (key == u"p2") {
        startAdding(fromKey);
    } else if (key == u"p3") {
        // The toolbar is locked while the deletion asks and runs, then unlocked, and set to its
        // empty state if the list was left empty.
        bloquea();
        if (items) {
            if (fromKey)
                anulatec();
            else
                anulabot();
        }
        desbloquea();
        if (ListView1->count() == 0) {
            emptyListState();
            // The button's deletion also leaves nothing to observe.
            if (!fromKey)
                Toolbar1->setEnabled(QStringLiteral("p12"), false);
        }
    } else if (key == u"p4") {
        if (items && hasRows() && selected)
            startModifying();
    } else if (key == u"p5") {
        if (items && hasRows()) {
            Frame4->show();
            ui::setFocus(Text9);
        }
    } else if (key == u"p7") {
        if (items && selected) {
            // The viewers take the pigeon through wclave. viewerState disables the commands in
            // kViewer while a viewer is opened.
            v.wclave = shownRing();
            viewerState();
            vuelop();
        }
    } else if (key == u"p8") {
        if (items && selected) {
            v.wclave = shownRing();
            // The children window decides between the father's and the mother's view from this sex
            // (Hijosp::fatherView).
            v.wsexop = Combo3->currentText();
            viewerState();
            hijosp();
        }
    } else if (key == u"p9") {
        if (hasRows() && selected) {
            // The ring change works on a recordset of the whole table, with walta false to mark it
            // as no addition.
            rsPalAlta = v.dbPalomar->openRecordset(QStringLiteral("select * from palomas order by panilla"));
            v.walta = false;
            v.wclave = shownRing();
            cambani();
        }
    } else if (key == u"p10") {
        actualiza();
    } else if (key == u"p11") {
        // The status line is written before the window unloads.
        writeStatus(QStringLiteral("Federación Colombófila Ortevana"));
        unload();
    } else if (key == u"p12") {
        if (selected)
            openObservations();
    }
}

// --- Adding and modifying -------------------------------------------------------------------

void Palomas1::beginEditing(const QString& caption, const QVariant& ring)
{
    // The entry is keyed by the pigeon's row when modifying, and by an empty value when adding.
    openEntry(ring, {Frame7, Frame3});
    Frame6->setEnabled(false);  // a refill would unlock the toolbar under the card
    Frame7->setEnabled(true);
    Frame7->setTitle(caption);
}

void Palomas1::startAdding(bool fromKey)
{
    common::Variables& v = common::vars();
    v.walta = true;
    m_adding = true;
    rsPalAlta = v.dbPalomar->openRecordset(QStringLiteral("select * from palomas order by panilla"));
    // The pigeon shown until now is handed on as wclave, when there is one.
    if (hasRows() && !shownRing().isEmpty())
        v.wclave = shownRing();
    // No row is being edited, so ringTaken counts every row carrying the ring.
    m_edited = {};
    // Opened before the lock: its end gives the toolbar back as it was.
    beginEditing(QStringLiteral("Grabar Una Anilla"), QVariant());
    bloquea();

    for (QLineEdit* t : {Text3, Text4, Text8, Text7, Text5, Text13})
        t->clear();
    for (QComboBox* c : {Combo3, Combo2, Combo4, Combo5})
        setComboText(c, QString());
    for (QLabel* l : {Label24, Label25, Label26, Label27})
        l->clear();
    alta->setText(QString());
    for (QLineEdit* t : Text10)
        t->clear();
    // Adding from the key keeps the observations box as it was; the button empties it.
    if (!fromKey)
        Text6->clear();
    // The countries are proposed once; a country the user or the picker puts in stays.
    for (QComboBox* c : {Combo1, Combo7, Combo6})
        setComboText(c, QStringLiteral("ESP"));

    ui::setFocus(Combo1);
    Frame3->show();
    // Aceptar waits until a ring has been typed and its box left (see the lost-focus handler on
    // Text3).
    Command3->setEnabled(false);
}

void Palomas1::startModifying()
{
    common::Variables& v = common::vars();
    const common::ShownRow row = shownRow();
    // A row deleted or re-ringed since it was listed stops the change before anything is opened.
    if (!common::stillShownFor(this, *v.dbPalomar, row))
        return;
    v.walta = false;
    m_adding = false;
    v.wclave = shownRing();
    // The list position is kept so that graba can select the same place again after its refill.
    m_editPosition = ListView1->selectedIndex();
    m_edited = row;
    verficha(row);
    // The ring read back from storage; graba compares the typed ring with it to see whether the
    // ring changed.
    m_editRing = Text3->text();
    beginEditing(QStringLiteral("Modificar La Anilla"), QVariant::fromValue(row));
    // The card holds the stored pigeon: a value left as it is never blocks the change of another.
    entryLoaded();
    ui::setFocus(Text4);
    Frame3->show();
    Command3->setEnabled(true);
    bloquea();
}

bool Palomas1::ringTaken(const QString& ring) const
{
    db::Recordset rs = registro::pigeonRows(*common::vars().dbPalomar, ring);
    // When adding, any row with the ring counts as taken. When modifying, only a row other than
    // the edited one counts, so editing row 12 over its own ring finds nothing.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (m_adding || rs.rowId() != m_edited.row)
            return true;
    return false;
}

bool Palomas1::ringLeft()
{
    // A ring that does not fit the ring form keeps the focus in the box; an empty box is kept as
    // it is.
    if (!common::formanilla(Text3, common::RingVariant::Numeric, common::EmptyBox::Keep))
        return false;
    if (Text3->text().isEmpty() || !ringTaken(Text3->text()))
        return true;
    ui::msgBox(QStringLiteral("Paloma Repetida"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
               QStringLiteral("Aviso"));
    // The repeated ring is cleared, so leaving the box again is not refused a second time.
    Text3->clear();
    return false;
}

void Palomas1::parentHelp(bool father)
{
    // The picker opens only when the register lists some pigeon.
    if (!hasRows())
        return;
    QLineEdit* box = father ? Text8 : Text7;
    if (const auto pigeon = common::pickPigeon(this, box->objectName(),
                                               father ? QStringLiteral("Macho") : QStringLiteral("Hembra"))) {
        // A chosen pigeon fills the ring box and the matching country box; no choice leaves both
        // untouched.
        box->setText(pigeon->ring);
        (father ? Combo7 : Combo6)->setEditText(pigeon->country);
    }
}

bool Palomas1::parentRing(bool father)
{
    QLineEdit* box = father ? Text8 : Text7;
    if (!common::formanilla(box, common::RingVariant::Numeric, common::EmptyBox::Keep)) {
        parentLeft(father);  // the refused box was emptied, and so is its side of the ancestors
        return false;
    }
    // A parent need not be in the register, but one that is must be of the parent's sex.
    const std::optional<QString> fault =
        common::registerRingFault(*common::vars().dbPalomar, box->text(),
                                  father ? QStringLiteral("Macho") : QStringLiteral("Hembra"), common::UnknownRing::Accepted);
    if (!fault)
        return true;
    ui::msgBox(*fault, ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Aviso"));
    return false;
}

void Palomas1::parentLeft(bool father)
{
    QLineEdit* box = father ? Text8 : Text7;
    // The parent's side always tells the ancestry of the ring in the box, empty where unknown.
    const registro::ParentSide side = registro::parentSide(*common::vars().dbPalomar, box->text());
    // The father's side writes boxes 0, 1 and 4 to 7, and the mother's side writes boxes 2, 3 and
    // 8 to 11, matching the layout of the ancestor tree.
    const int grand = father ? 0 : 2;
    const int great = father ? 4 : 8;
    Text10[grand]->setText(side.ancestros[0]);
    Text10[grand + 1]->setText(side.ancestros[1]);
    for (int i = 0; i < 4; ++i)
        Text10[great + i]->setText(side.ancestros[2 + i]);
    (father ? Label24 : Label26)->setText(side.estirpe);
    (father ? Label25 : Label27)->setText(side.color);
}

void Palomas1::graba()
{
    // The boxes' own checks (another pigeon's ring, a parent's ring rule and sex) have run again
    // as the card was accepted; what no box checks is judged here.
    const auto refuse = [](const QString& text, const QString& title, QWidget* focus) {
        ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
        ui::setFocus(focus);
    };
    // A value the card held stored and the user left as it was is not judged (a birth date an
    // older loft lacks never blocks a change of the name).
    if (!holdsStoredValue(alta) && !registro::birthDate(alta->text()))
        return refuse(QStringLiteral("Fecha de Nacimiento erronea,Rellenela"), QStringLiteral("Aviso"), alta);
    // A ring whose year cannot be read is refused and the focus goes back to the ring box, unless
    // the ring is the stored value left as it was.
    if (!holdsStoredValue(Text3) && !registro::ringYear(Text3->text()))
        return refuse(QStringLiteral("Anilla Incorrecta"), QStringLiteral("aviso"), Text3);

    db::Database& database = *common::vars().dbPalomar;
    // A pigeon's children and pairs name it in the role of its sex: a sex they would read in the
    // other role is refused, saying where it stands.
    const common::ShownRow row = m_adding ? common::ShownRow{} : entryKey().value<common::ShownRow>();
    if (!m_adding)
        if (const std::optional<registro::StoredCard> stored = registro::loadCard(database, row))
            if (const std::optional<QString> fault =
                    registro::sexChangeFault(database, row, stored->card.sex, Combo3->currentText()))
                return refuse(*fault, QStringLiteral("Aviso"), Combo3);
    // A ring typed over one another pigeon carries too takes none of its links: the user is told
    // before it is stored.
    if (!m_adding
        && common::storedRing(Text3->text()).compare(common::storedRing(m_editRing), Qt::CaseInsensitive) != 0) {
        const QString note = registro::sharedRingNote(database, row);
        if (!note.isEmpty()
            && ui::msgBox(registro::ringChangeQuestion(note), ui::MsgButtons::YesNo, ui::MsgIcon::None,
                          QStringLiteral("Aviso")) != ui::MsgResult::Yes) {
            ui::setFocus(Text3);
            return;
        }
    }
    if (m_adding) {
        registro::addCard(database, boxesCard());
    } else if (!registro::saveCard(database, boxesCard(), m_edited)) {
        // The row shown when modifying began is gone or carries another ring now: nothing typed
        // is stored over another pigeon, and the register is shown as it is.
        endEditing();
        common::tellChangedSinceShown(this, m_edited);
        return;
    }

    const bool modified = !m_adding;
    endEditing();
    // After a change, the same list position is selected again. After an addition, position 0
    // falls back on windice.
    refill(modified ? m_editPosition : 0);
}

void Palomas1::cancela()
{
    const bool rows = hasRows();
    // The position and the mode are read before endEditing closes the entry.
    const int position = rows ? ListView1->selectedIndex() : 0;
    const bool modified = !m_adding;
    endEditing();
    if (rows) {
        desbloquea();
        refill(modified ? position : 0);
        return;
    }
    // With an empty register, only adding and exiting stay on. p10 is turned off as well, and the
    // flag makes the next fill that lists pigeons turn it back on.
    ListView1->clearItems();
    setButtons({QStringLiteral("p2"), QStringLiteral("p11")}, true);
    setButtons(kEmptyOff + QStringList{QStringLiteral("p10")}, false);
    m_p10ByEmptyCancel = true;
}

void Palomas1::endEditing()
{
    Frame3->hide();
    Frame7->setTitle(kConsultaAfter);
    Frame7->setEnabled(false);
    Frame6->setEnabled(true);
    // The entry is closed after the card and panels are reset.
    closeEntry();
}
