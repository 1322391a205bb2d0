/*
 * Builds a window of four tabbed pages, each with a list of listing names beside a heading.
 * Selecting a row updates that page's heading; the pigeon and release-point lists also store the
 * row's text in wfich. A double click or Enter runs elige, which takes the current row's text into
 * wfich. despacha then maps that text to a window name, sometimes after writing wform and wsexob
 * into the shared variables, and opens that window modally. Changing page retitles the window,
 * writes the page's status text and focuses its list, whose focus handler selects row 0. Unloading
 * restores the status line and re-enables the main entry "m1salir".
 */
#include "exchange/Listado.h"

#include "common/nodatabase.h"
#include "common/status.h"
#include "common/variables.h"
#include "platform/ui/application.h"
#include "platform/ui/keys.h"
#include "platform/ui/kit.h"
#include "platform/ui/openers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const ui::WindowRegistration registration(QStringLiteral("Listado"), ui::formOpener<Listado>());

// onLoad divides its positions and sizes by this with integer division: 8900/15 gives 593 pixels
// wide, 5000/15 gives 333 high, and the origin 1000/15, 2000/15 becomes 66, 133.
constexpr int kTwipsPerPixel = 15;

struct Page {
    const char16_t* tab;
    const char16_t* caption;
    const char16_t* status;
};

// Indexed by tab index, so its order must match the pages and the lists. The tab text goes on the
// tab, where "&" marks the shortcut letter. cambiaPagina reads the caption and status of the page
// being shown.
const Page kPages[] = {
    {u"&Parejas", u"Machos con Hembras", u"Listados de Parejas , haga clik en la opción que desees"},
    {u"P&alomas", u"Listados de Palomas", u"Listado de Palomas , haga clik en la opción que desees"},
    {u"&Concurso", u"Listados de Concursos", u"Listados de Concursos , haga clik en la opción que desees"},
    {u"P. &de Suelta", u"Listados de Puntos de Sueltas",
     u"Listados de Puntos de Sueltas , haga clik en la opción que desees"},
};

// The captions the pair and race labels take for each entry.
const QStringList kPairLabels = {
    QStringLiteral("Machos con Hembras"), QStringLiteral("Hembras con Machos"), QStringLiteral("Mejor Macho"),
    QStringLiteral("Mejor Hembra"),       QStringLiteral("Mejor Pareja"),       QStringLiteral("Listado General de Pareja"),
};
// Indexed by the row of List1 and List3. QStringList::value gives an empty string for a row past
// the end. These captions differ from the entries' texts, which despacha matches, so only the
// entries may be used as keys.
const QStringList kRaceLabels = {QStringLiteral("Plan de Vuelo"), QStringLiteral("Listado de un Concurso")};

void openModal(const QString& window, QWidget* owner)
{
    ui::openWindow(window, ui::ShowMode::Modal, owner);
}

// The heading beside a page's list: centred, bold and underlined.
QLabel* heading(QLabel* label)
{
    label->setAlignment(Qt::AlignCenter);
    ui::makeHeading(label, 1.2);
    return label;
}

// A frame that holds one heading, wrapped to its width.
QGroupBox* framing(QGroupBox* frame, QLabel* label)
{
    label->setWordWrap(true);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(heading(label));
    return frame;
}

}  // namespace

Listado::Listado(QWidget* parent) : ui::Form(QStringLiteral("Listado"), parent)
{
    setWindowTitle(QStringLiteral("Listados"));
    ui::setFixedDialog(this);
    setKeyPreview(true);

    TabStrip1 = ui::make<QTabWidget>(this, QStringLiteral("TabStrip1"));
    // The pages are made without a parent; addTab below hands each one to the tab widget.
    for (int i = 0; i < 4; ++i)
        Frame1[i] = ui::frame(nullptr, QStringLiteral("Frame1(%1)").arg(i), QFrame::NoFrame);
    List1 = ui::make<QListWidget>(Frame1[0], QStringLiteral("List1"));
    // These texts are the keys despacha compares exactly. An entry with no branch there, such as
    // "Listado General de Parejas", "Estadistica Vuelos" or "Listado de un Concurso", opens
    // nothing.
    List1->addItems({QStringLiteral("Macho con Hembras"), QStringLiteral("Hembra con Machos"),
                     QStringLiteral("Mejor Macho"), QStringLiteral("Mejor Hembra"), QStringLiteral("Mejor Pareja"),
                     QStringLiteral("Listado General de Parejas")});
    List2 = ui::make<QListWidget>(Frame1[1], QStringLiteral("List2"));
    List2->addItems({QStringLiteral("Listado de Palomas"), QStringLiteral("Mejor Paloma"), QStringLiteral("Pedigrii"),
                     QStringLiteral("Estadistica Vuelos")});
    List3 = ui::make<QListWidget>(Frame1[2], QStringLiteral("List3"));
    List3->addItems({QStringLiteral("Plan de Vuelo"), QStringLiteral("Listado de un Concurso")});
    List4 = ui::make<QListWidget>(Frame1[3], QStringLiteral("List4"));
    List4->addItems({QStringLiteral("Puntos de Sueltas")});

    auto* frame2 = ui::make<QGroupBox>(Frame1[0], QStringLiteral("Frame2"));
    Label1 = ui::make<QLabel>(frame2, QStringLiteral("Label1"), QStringLiteral("Macho con Hembras"));
    auto* frame3 = ui::make<QGroupBox>(Frame1[1], QStringLiteral("Frame3"));
    Label2 = ui::make<QLabel>(frame3, QStringLiteral("Label2"), QStringLiteral("Listado de Palomas"));
    // Unlike the other three headings, Label6 sits straight on its page with no group box around
    // it.
    Label6 = heading(ui::make<QLabel>(Frame1[2], QStringLiteral("Label6"), QStringLiteral("Plan de Vuelo")));
    auto* frame4 = ui::make<QGroupBox>(Frame1[3], QStringLiteral("Frame4"));
    Label3 = ui::make<QLabel>(frame4, QStringLiteral("Label3"), QStringLiteral("Listado Puntos de Sueltas"));
    // beside[i] goes next to lists[i] on page i, in the same order as kPages.
    QWidget* beside[4] = {framing(frame2, Label1), framing(frame3, Label2), Label6, framing(frame4, Label3)};

    const std::array<QListWidget*, 4> lists{List1, List2, List3, List4};
    for (int i = 0; i < 4; ++i) {
        auto* page = new QHBoxLayout(Frame1[i]);
        // Equal stretch factors split each page's width evenly between the list and its heading.
        page->addWidget(lists[i], 1);
        page->addWidget(beside[i], 1);
        TabStrip1->addTab(Frame1[i], QString::fromUtf16(kPages[i].tab));
    }

    Command7 = ui::make<QPushButton>(this, QStringLiteral("Command7"), QStringLiteral("&Salir"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command7);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    layout->addLayout(buttons);

    // Connected after the tabs are added, so adding them does not call cambiaPagina.
    ui::connectGuarded(TabStrip1, &QTabWidget::currentChanged, this, [this](int index) { cambiaPagina(index); });
    for (QListWidget* list : lists) {
        // Each lambda captures its own list, so seleccion and elige serve all four lists and tell
        // them apart by pointer.
        ui::connectGuarded(list, &QListWidget::currentRowChanged, this, [this, list] { seleccion(list); });
        ui::connectGuarded(list, &QListWidget::itemDoubleClicked, this, [this, list] { elige(list); });
        // Whenever a list gets the focus, its first entry is selected.
        onGotFocus(list, [list] {
            // Moving to row 0 fires currentRowChanged when the row actually changes, so seleccion
            // then updates the heading to the first entry.
            if (list->count() > 0)
                list->setCurrentRow(0);
        });
        // Enter does what a double click does.
        onKeyDown(list, [this, list](int& code, int) {
            if (code == ui::vk::Enter)
                elige(list);
        });
    }
    ui::connectGuarded(Command7, &QPushButton::clicked, this, [this] { unload(); });
}

void Listado::onLoad()
{
    if (common::refuseWithoutDatabase(this))
        return;
    // Position and size are set only once a database is there; without one the window keeps the
    // layout's size.
    move(1000 / kTwipsPerPixel, 2000 / kTwipsPerPixel);
    setFixedSize(8900 / kTwipsPerPixel, 5000 / kTwipsPerPixel);
    // Replaces the constructor's title. Later page changes replace it again with the caption from
    // kPages.
    setWindowTitle(QStringLiteral("Listados Generales"));
    // If index 0 is already current, no currentChanged is emitted, so cambiaPagina does not run
    // and the title set just above stays.
    TabStrip1->setCurrentIndex(0);
}

void Listado::onActivate()
{
    common::writeStatus(QStringLiteral("Listados"));
}

void Listado::onUnload()
{
    common::writeStatus(QStringLiteral("FEDERACION COLOMBOFILA ORTEVANA"));
    common::enableMainEntry(QStringLiteral("m1salir"));
}

void Listado::cambiaPagina(int index)
{
    // A QTabWidget reports -1 when it has no current tab, and that index must not reach kPages.
    if (index < 0 || index >= 4)
        return;
    setWindowTitle(QString::fromUtf16(kPages[index].caption));
    // Choosing a row on List2 writes the entry's text into Label2, so returning to this page puts
    // back its default heading.
    if (index == 1)
        Label2->setText(QStringLiteral("Listado de Palomas"));
    common::writeStatus(QString::fromUtf16(kPages[index].status));
    const std::array<QListWidget*, 4> lists{List1, List2, List3, List4};
    // Focusing the list triggers its got-focus handler, which selects row 0.
    ui::setFocus(lists[index]);
}

void Listado::seleccion(QListWidget* list)
{
    const int row = list->currentRow();
    // currentRow is -1 when no row is current, and item(-1) would give no item.
    if (row < 0)
        return;
    const QString text = list->item(row)->text();
    if (list == List1) {
        // Captions come from the table by row, not from the entry: row 0, "Macho con Hembras",
        // shows "Machos con Hembras". List1 and List3 leave wfich alone; elige sets it.
        Label1->setText(kPairLabels.value(row));
    } else if (list == List2) {
        Label2->setText(text);
        wfich = text;
    } else if (list == List3) {
        Label6->setText(kRaceLabels.value(row));
    } else {
        Label3->setText(text);
        wfich = text;
    }
}

void Listado::elige(QListWidget* list)
{
    // Without a current item, wfich keeps the text left there by an earlier selection.
    if (list->currentItem())
        wfich = list->currentItem()->text();
    // An entry with no listing leaves the focus and the row as they are.
    if (!despacha())
        return;
    // The focus comes back to the list from the listing window, with the first entry selected.
    ui::setFocus(list);
    // Back from the listing, the list returns to row 0. After "Pedigrii" (row 2), for example, the
    // heading shows "Listado de Palomas" again.
    list->setCurrentRow(0);
}

bool Listado::despacha()
{
    common::Variables& v = common::vars();
    if (wfich == u"Macho con Hembras") {
        // wform and wsexob are written before the window opens, so they are already set when
        // Lmachoh starts.
        v.wform = wfich;
        v.wsexob = QStringLiteral("Macho");
        Label1->setText(QStringLiteral("Machos con Hembras"));
        openModal(QStringLiteral("Lmachoh"), this);
    } else if (wfich == u"Hembra con Machos") {
        Label1->setText(QStringLiteral("Hembras con Machos"));
        v.wform = wfich;
        v.wsexob = QStringLiteral("Hembra");
        openModal(QStringLiteral("Lmachoh"), this);
    } else if (wfich == u"Mejor Macho" || wfich == u"Mejor Hembra") {
        v.wform = wfich;
        openModal(QStringLiteral("Lmmacho"), this);
    } else if (wfich == u"Listado de Palomas") {
        openModal(QStringLiteral("listpalo"), this);
    } else if (wfich == u"Mejor Paloma") {
        openModal(QStringLiteral("LMejorP"), this);
    } else if (wfich == u"Pedigrii") {
        openModal(QStringLiteral("Pedigri"), this);
    } else if (wfich == u"Plan de Vuelo") {
        openModal(QStringLiteral("Lisconc"), this);
    } else if (wfich == u"Puntos de Sueltas") {
        // Reached only when wfich is already "Puntos de Sueltas".
        listsueltas();
    } else {
        return false;
    }
    return true;
}

void Listado::listsueltas()
{
    // Reads List4's current item again; when there is none, the wfich taken by elige is used.
    if (List4->currentItem())
        wfich = List4->currentItem()->text();
    if (wfich == u"Puntos de Sueltas")
        openModal(QStringLiteral("Lpsuelta"), this);
}
