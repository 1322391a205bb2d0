#include "pairs/Lmmacho.h"

#include "common/columns.h"
#include "common/sexes.h"
#include "common/variables.h"
#include "common/configrecord.h"
#include "pairs/reports.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/ui/application.h"
#include "platform/ui/bars.h"
#include "platform/ui/keys.h"
#include "platform/ui/listview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windows.h"
#include "platform/vb/vb.h"
#include "platform/ui/kit.h"
#include "platform/ui/openers.h"

#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>

using common::Variables;
using common::vars;
namespace widest = common::widest;

namespace {

// The listings open the ranking by this name for "Mejor Macho" and "Mejor Hembra".
const ui::WindowRegistration registration(QStringLiteral("Lmmacho"), ui::formOpener<Lmmacho>());

constexpr int kTwipsPerPixel = 15;

}  // namespace

Lmmacho::Lmmacho(QWidget* parent)
    : pairs::PrintExitForm(QStringLiteral("Lmmacho"), QSize(11910 / kTwipsPerPixel, 7815 / kTwipsPerPixel), parent)
{
    setWindowTitle(QStringLiteral("Listado Mejor Macho"));

    Frame3 = ui::placed(ui::make<QFrame>(this, QStringLiteral("Frame3")), {56, 4, 730, 86});
    Label2 = ui::placed(ui::make<QLabel>(Frame3, QStringLiteral("Label2")), {4, 4, 720, 20});
    Text1 = ui::placed(ui::make<QLineEdit>(Frame3, QStringLiteral("Text1")), {4, 26, 150, 24});
    Text2 = ui::placed(ui::make<QLineEdit>(Frame3, QStringLiteral("Text2")), {180, 26, 200, 24});
    Text3 = ui::placed(ui::make<QLineEdit>(Frame3, QStringLiteral("Text3")), {460, 26, 260, 24});
    Label1 = ui::placed(ui::make<QLabel>(Frame3, QStringLiteral("Label1")), {4, 62, 720, 20});
    Frame3->setEnabled(false);
    ui::keepTextReadable(Frame3);

    // The two lists share the window's width so that the ranking's columns and the children's
    // show their values whole on an 800 x 600 screen.
    ListView1 = ui::placed(ui::make<ui::ListView>(this, QStringLiteral("ListView1")), {50, 94, 357, 420});
    ListView1->setColumns({{QStringLiteral("Orden"), {widest::kCount}},
                           {QStringLiteral("Anilla"), {widest::kRing}},
                           {QStringLiteral("Criada"), {widest::kCount}},
                           {QStringLiteral("Viajada"), {widest::kCount}},
                           {QStringLiteral("Disp/Viaj"), {widest::kCount}},
                           {QStringLiteral("Porct"), {QStringLiteral("100,00")}}});
    for (int column = 2; column <= 5; ++column)
        ListView1->headerItem()->setTextAlignment(column, Qt::AlignRight);

    ListView2 = ui::placed(ui::make<ui::ListView>(this, QStringLiteral("ListView2")), {409, 94, 383, 420});

    // The legend shows until the ranking is listed.
    Frame2->raise();
    Frame2->show();

    QWidget::setTabOrder(ListView1, ListView2);
    // The boxes and the children show the selected parent, whatever selected it.
    followList(ListView1, [this](int index) { showRow(index); });
    onKeyPress(ListView1, [](int& ascii) { ascii = 0; });
    ui::connectGuarded(ListView1, &ui::ListView::itemDoubleClicked, this, [this] { ui::setFocus(ListView2); });
    onKeyDown(ListView2, [this](int& code, int) {
        if (code == ui::vk::Escape)
            ui::setFocus(ListView1);
    });
}

pairs::BreederMode Lmmacho::mode() const
{
    return pairs::breederMode(vars().wform);
}

void Lmmacho::onLoad()
{
    m_informe = pairs::rankParents(*vars().dbPalomar, mode());
    m_stored = false;
    listinforme(pairs::ranked(m_informe));
    if (ListView1->count() > 0) {
        Frame2->hide();
        Toolbar1->setEnabled(QStringLiteral("mb4"), true);
    } else {
        Toolbar1->setEnabled(QStringLiteral("mb4"), false);
    }
    const bool fathers = mode() == pairs::BreederMode::Fathers;
    if (!fathers)
        setWindowTitle(QStringLiteral("Listado Mejor Hembra"));
    Label1->setText(fathers ? QStringLiteral("Machos") + QString(125, u' ') + QStringLiteral("Hijos")
                            : QStringLiteral("Hembras") + QString(124, u' ') + QStringLiteral("Hijos"));
    Label2->setText((fathers ? QStringLiteral("Machos") : QStringLiteral("Hembra")) + QString(32, u' ')
                    + QStringLiteral("Color") + QString(54, u' ') + QStringLiteral("Raza/Estirpe"));
    ListView2->setColumns({{QStringLiteral("Anilla"), {widest::kCountryRing}},
                           {QStringLiteral("Sexo"), {QStringLiteral("M"), QStringLiteral("H")}},
                           {QStringLiteral("Color"), {}, 12},
                           {QStringLiteral("Disp/Viaj"), widest::kTypes},
                           {fathers ? QStringLiteral("Madre") : QStringLiteral("Padre"), {widest::kRing}}});
    for (int column = 1; column <= 4; column += column == 1 ? 2 : 1)
        ListView2->headerItem()->setTextAlignment(column, Qt::AlignCenter);
}

// informe gets the ranking when the window closes (or prints), not while it opens: writing it
// costs more than the whole ranking, and until then only this window reads it, from memory.
void Lmmacho::onUnload()
{
    storeInforme();
}

void Lmmacho::storeInforme()
{
    if (m_stored)
        return;
    pairs::storeInforme(*vars().dbPalomar, m_informe);
    m_stored = true;
}

// --- The ranking --------------------------------------------------------------------------------

void Lmmacho::listinforme(const QList<pairs::RankRow>& rows)
{
    if (rows.isEmpty())
        return;
    // The counts and the percentage to the right: one list of alignments that every row shares.
    ui::ListItem aligned;
    for (int column = 2; column <= 5; ++column)
        aligned.setTextAlignment(column, Qt::AlignRight);
    // A loft's parents share few percentages and few counts of children: each is formatted once.
    QHash<double, QString> percentages;
    QHash<int, QString> counts;
    const auto count = [&counts](int n) {
        auto text = counts.find(n);
        if (text == counts.end())
            text = counts.insert(n, QString::number(n));
        return *text;
    };
    std::vector<ui::ListItem> items;
    items.reserve(size_t(rows.size()));
    int order = 0;
    for (const pairs::RankRow& r : rows) {
        const QString number = QString::number(++order);
        auto percentage = percentages.find(r.ciento);
        if (percentage == percentages.end())
            percentage = percentages.insert(r.ciento, vb::Format(r.ciento, u"0.00"));
        items.push_back({{number, r.anilla, count(r.criada), count(r.viajada), count(r.disponible), *percentage},
                         number,
                         aligned.alignments});
    }
    ListView1->setItems(std::move(items));
}

// The details of a ranking row as informe holds them (a ring informe lacks shows the row's own
// ring), then its children.
void Lmmacho::showRow(int row)
{
    if (row < 1)
        return;
    const QString ring = ListView1->subItem(row, 1).trimmed();
    if (const std::optional<pairs::RankRow> r = pairs::rankRow(m_informe, ring)) {
        Text1->setText(r->anilla);
        Text2->setText(r->color);
        Text3->setText(r->raza);
    } else {
        Text1->setText(ring);
        Text2->clear();
        Text3->clear();
    }
    hijosmejor();
}

void Lmmacho::hijosmejor()
{
    const bool fathers = mode() == pairs::BreederMode::Fathers;
    ListView2->setUpdatesEnabled(false);
    ListView2->clearItems();
    for (const pairs::Pigeon& child : pairs::breederChildren(*vars().dbPalomar, Text1->text(), mode())) {
        const QString tag = child.country + u' ' + child.ring.trimmed();
        const int at = ListView2->addItem(tag,
                                          {common::sexLetter(child.sex),
                                           child.colour, child.type, fathers ? child.mother : child.father},
                                          tag);
        for (int column : {1, 3, 4})
            ListView2->item(at)->setTextAlignment(column, Qt::AlignCenter);
    }
    ListView2->setUpdatesEnabled(true);
}

void Lmmacho::imprimemejor()
{
    storeInforme();  // the report reads the parent's row from informe
    const QString socio = common::configField(QStringLiteral("socio")).toText();
    const QString salto = common::configField(QStringLiteral("salto")).toText();
    print::setDocumentName(windowTitle());
    if (!pairs::imprimemejor(print::printer(), *vars().dbPalomar, mode(), Text1->text(), socio, salto))
        ui::msgBox(QStringLiteral("No se ha podido imprimir el Listado"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                   QStringLiteral("Aviso"));
}
