/*
 * Builds the best-pigeon listing window: five category options, a year box, the list, and a
 * progress panel and a find panel that both lie over the list. Empezar runs mejorpal, which sizes
 * the progress bar by the register's pigeon count, asks results::mejorPaloma for the rows of the
 * checked category and the year text, reorders them by classifications and fills the list. Buscar
 * opens the find panel only when the list has rows, and Aceptar formats the typed ring and
 * searches the list for it. resizeEvent places every widget from the window size, centring both
 * panels over the list.
 */
#include "results/LMejorP.h"

#include "common/columns.h"
#include "common/keys.h"
#include "common/buscalista.h"
#include "common/ring.h"
#include "common/variables.h"
#include "common/years.h"
#include "platform/db/database.h"
#include "platform/sys/sys.h"
#include "platform/ui/application.h"
#include "platform/ui/kit.h"
#include "platform/ui/listview.h"
#include "platform/ui/openers.h"
#include "platform/ui/windows.h"
#include "platform/vb/vb.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

// The listings window opens it by this name.
const ui::WindowRegistration registration(QStringLiteral("LMejorP"), ui::formOpener<LMejorP>());

// In the same order as Option1 to Option5, so index i of m_options maps to kCategories[i] in
// eventFilter and category().
constexpr results::Category kCategories[] = {results::Category::Velocidad, results::Category::MedioFondo,
                                             results::Category::Fondo, results::Category::GranFondo,
                                             results::Category::Absoluta};

}  // namespace

LMejorP::LMejorP(QWidget* parent)
    : ui::Form(QStringLiteral("LMejorP"), parent)
{
    setWindowTitle(QStringLiteral("Listado Mejor Paloma"));
    setKeyPreview(true);
    resize(640, 480);

    Label2 = ui::make<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Listado Mejor Paloma"));
    QFont bold = Label2->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    Label2->setFont(bold);
    Label2->setAlignment(Qt::AlignCenter);

    Frame2 = ui::make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("Tipo de Listado"));
    const char* captions[] = {"Velocidad", "Medio Fondo", "Fondo", "Gran Fondo", "Absoluta"};
    // Each option sits 22 pixels below the last, e.g. Option3 (i = 2) at y 64.
    for (int i = 0; i < 5; ++i) {
        m_options[size_t(i)] = ui::placed(ui::make<QRadioButton>(Frame2, QStringLiteral("Option%1").arg(i + 1),
                                                                 QString::fromUtf8(captions[i])),
                                          {10, 20 + 22 * i, 120, 20});
        // Double clicks on an option reach eventFilter through this.
        m_options[size_t(i)]->installEventFilter(this);
    }
    Option1 = m_options[0];
    Option2 = m_options[1];
    Option3 = m_options[2];
    Option4 = m_options[3];
    Option5 = m_options[4];
    // With Option1 checked, category() starts at Velocidad, matching the title onLoad sets.
    Option1->setChecked(true);

    Frame4 = ui::make<QGroupBox>(this, QStringLiteral("Frame4"), QStringLiteral("Año"));
    Combo1 = ui::placed(ui::make<QComboBox>(Frame4, QStringLiteral("Combo1")), {10, 22, 100, 26});
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // onLoad sets the current year over this text.
    Combo1->setEditText(QStringLiteral("Todos"));

    ListView1 = ui::make<ui::ListView>(this, QStringLiteral("ListView1"));
    namespace widest = common::widest;
    // Kmts adds up the metres of every flight.
    ListView1->setColumns({{QStringLiteral("Codigo"), {widest::kCount}},
                           {QStringLiteral("Anilla"), {widest::kRing}},
                           {QStringLiteral("Vuelos"), {widest::kCount}},
                           {QStringLiteral("Kmts"), {QStringLiteral("000000000")}},
                           {QStringLiteral("Clsif"), {widest::kCount}},
                           {QStringLiteral("Estado"), widest::kStates}});

    Frame3 = ui::make<QGroupBox>(this, QStringLiteral("Frame3"), QStringLiteral("Anilla"));
    QFont red = Frame3->font();
    red.setBold(true);
    Frame3->setFont(red);
    Frame3->setStyleSheet(QStringLiteral("QGroupBox { color: #800000; }"));
    ProgressBar1 = ui::placed(ui::make<QProgressBar>(Frame3, QStringLiteral("ProgressBar1")), {10, 24, 260, 20});
    // Both panels lie over the list: without a fill of their own the rows show through.
    Frame3->setAutoFillBackground(true);
    Frame3->hide();

    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Anilla"));
    Text1 = ui::placed(ui::make<QLineEdit>(Frame1, QStringLiteral("Text1")), {10, 24, 120, 26});
    Command3 = ui::placed(ui::make<QPushButton>(Frame1, QStringLiteral("Command3"), QStringLiteral("Aceptar")),
                          {140, 24, 80, 26});
    Command4 = ui::placed(ui::make<QPushButton>(Frame1, QStringLiteral("Command4"), QStringLiteral("Cancelar")),
                          {226, 24, 80, 26});
    Frame1->setAutoFillBackground(true);
    Frame1->hide();

    Command2 = ui::make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("Buscar"));
    Command5 = ui::make<QPushButton>(this, QStringLiteral("Command5"), QStringLiteral("Empezar"));
    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("&Salir"));

    // The find panel's widgets come last, after the window's own controls.
    ui::setTabOrder({Option1, Combo1, ListView1, Command2, Command5, Command1, Text1, Command3, Command4});

    ui::connectGuarded(Command5, &QPushButton::clicked, this, [this] { mejorpal(); });
    // Empezar lists the year the box shows; a text that names no year is refused as it is left.
    common::yearBox(this, Combo1, {});
    ui::connectGuarded(Command2, &QPushButton::clicked, this, [this] {
        // With an empty list there is nothing to search, so the find panel stays hidden.
        if (ListView1->count() == 0)
            return;
        Frame1->show();
        Frame1->raise();
        ui::setFocus(Text1);
    });
    ui::connectGuarded(Command3, &QPushButton::clicked, this, [this] { buscamejor(); });
    ui::connectGuarded(Command4, &QPushButton::clicked, this, [this] { Frame1->hide(); });
    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] { unload(); });
    exitsBy(Command1);

    onGotFocus(Text1, [this] {
        const int selected = ListView1->selectedIndex();
        // A selected index of 0 reads as no row, and the box is emptied; otherwise it takes
        // subitem 1 of the selected row.
        Text1->setText(selected ? ListView1->subItem(selected, 1) : QString());
        ui::selectAllText(Text1);
    });
    // Leaving the box formats its ring in the numeric variant; an empty box is kept empty.
    onLostFocus(Text1, [this] { common::formanilla(Text1, common::RingVariant::Numeric, common::EmptyBox::Keep); });

    // Centred on the screen, not on the listings window that opens it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void LMejorP::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    // Worked size 640 by 480: the list is 466 by 396 at (166, 40), the progress panel lands at
    // (259, 210), and the buttons at x 344, 440 and 536.
    const int w = width(), h = height();
    Label2->setGeometry(8, 6, w - 16, 28);
    Frame2->setGeometry(8, 40, 150, 140);
    Frame4->setGeometry(8, 186, 150, 60);
    ListView1->setGeometry(166, 40, w - 174, h - 84);
    Frame3->setGeometry(166 + (w - 174 - 280) / 2, 40 + (h - 84 - 56) / 2, 280, 56);
    Frame1->setGeometry(166 + (w - 174 - 316) / 2, 40 + (h - 84 - 60) / 2, 316, 60);
    Command2->setGeometry(w - 3 * 96 - 8, h - 38, 90, 30);
    Command5->setGeometry(w - 2 * 96 - 8, h - 38, 90, 30);
    Command1->setGeometry(w - 96 - 8, h - 38, 90, 30);
}

void LMejorP::onLoad()
{
    db::Database& database = *common::vars().dbPalomar;
    if (database.scalar(QStringLiteral("select count(*) from concurso")).toNumber() > 0) {
        common::cargaanos(database, Combo1);
        // The list sorts its entries as texts: "Todo" goes after the years.
        Combo1->addItem(QStringLiteral("Todo"));
    }
    // The current year is shown whether or not it is among the listed years.
    Combo1->setEditText(QString::number(sys::today().year()));
    Label2->setText(results::categoryTitle(results::Category::Velocidad));
}

void LMejorP::keyPress(int& ascii)
{
    common::intro(this, ascii);
}

bool LMejorP::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click on a category shows its title and empties the list; a single click only
    // chooses it.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (size_t i = 0; i < m_options.size(); ++i) {
            if (watched == m_options[i]) {
                m_options[i]->setChecked(true);
                Label2->setText(results::categoryTitle(kCategories[i]));
                ListView1->clearItems();
            }
        }
    }
    // The event is always passed on, so the option still handles the click itself.
    return ui::Form::eventFilter(watched, event);
}

results::Category LMejorP::category() const
{
    for (size_t i = 0; i < m_options.size(); ++i)
        if (m_options[i]->isChecked())
            return kCategories[i];
    // Reached only when no option is checked.
    return results::Category::Velocidad;
}

void LMejorP::mejorpal()
{
    db::Database& database = *common::vars().dbPalomar;
    const int pigeons = int(database.scalar(QStringLiteral("select count(*) from Palomas")).toNumber());
    // With no pigeons the list is left as it was.
    if (pigeons == 0)
        return;
    ListView1->clearItems();
    Frame3->setTitle(QString());
    // The bar has no steps in between: it stays at 0 during the query and jumps to the maximum
    // after it.
    ProgressBar1->setMaximum(pigeons);
    ProgressBar1->setValue(0);
    Frame3->show();
    Frame3->raise();
    // Drawn now, so the panel shows before the query blocks the window.
    Frame3->repaint();
    std::vector<results::BestPigeon> rows = results::mejorPaloma(database, category(), Combo1->currentText());
    // The most classified first, by number (10 above 9); equal counts stay in ring order.
    results::sortByClassifications(rows);
    std::vector<ui::ListItem> items;
    items.reserve(rows.size());
    for (const results::BestPigeon& r : rows) {
        // The sequence number is both the first column and the item's key.
        const QString codigo = QString::number(r.codigo);
        items.push_back({{codigo, r.anilla, QString::number(r.vuelos), vb::CStr(r.metros),
                          QString::number(r.clasificaciones), r.estado},
                         codigo});
    }
    ListView1->setItems(std::move(items));
    ProgressBar1->setValue(pigeons);
    // Index 1 is the first row: it is selected and scrolled into view.
    if (ListView1->count() > 0) {
        ListView1->select(1);
        ListView1->ensureVisible(1);
    }
    // The panel is hidden only after the list is filled.
    Frame3->hide();
}

void LMejorP::buscamejor()
{
    // The box's leaving rule may not have run yet when the click comes; it is idempotent.
    common::formanilla(Text1, common::RingVariant::Numeric, common::EmptyBox::Keep);
    // The panel search reports "Anilla no Encontrada" when no row has the ring.
    common::buscaPanel(ListView1, Text1, Frame1, QStringLiteral("Anilla no Encontrada"), true);
}
