/*
 * Lists every release point, ordered by name or by distance, and prints the list as it is shown.
 * listsu asks releasepoints::listingRows for rows in the order chosen by the radio buttons and
 * fills the list view, keeping each name as the item's tag. impsuel rebuilds those rows from the
 * view, reads the "salto" setting from the config database and hands both to
 * releasepoints::impsuel. onLoad places the window, fills the list once, and enables printing only
 * when that first fill found points.
 */
#include "releasepoints/Lpsuelta.h"

#include "common/columns.h"
#include "common/keys.h"
#include "common/variables.h"
#include "platform/db/recordset.h"
#include "platform/print/printer.h"
#include "platform/ui/application.h"
#include "platform/ui/kit.h"
#include "platform/ui/listview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/openers.h"
#include "platform/ui/windows.h"
#include "releasepoints/listing.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The listings window opens it by this name.
const ui::WindowRegistration registration(QStringLiteral("Lpsuelta"), ui::formOpener<Lpsuelta>());

// Sizes are given in twips and converted at 15 twips per pixel, so 11700 by 7000 becomes a 780 by
// 466 window placed at 6,6.
constexpr int kTwipsPerPixel = 15;

}  // namespace

Lpsuelta::Lpsuelta(QWidget* parent) : ui::Form(QStringLiteral("Lpsuelta"), parent)
{
    setWindowTitle(QStringLiteral("Listado de Puntos de Sueltas"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);

    Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Listado de Puntos de Sueltas"));
    QFont title = Label1->font();
    title.setBold(true);
    title.setPointSizeF(13.5);
    Label1->setFont(title);
    Label1->setAlignment(Qt::AlignCenter);

    Frame2 = ui::make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("Ordenado por :"));
    Option1 = ui::make<QRadioButton>(Frame2, QStringLiteral("Option1"), QStringLiteral("S&uelta"));
    Option2 = ui::make<QRadioButton>(Frame2, QStringLiteral("Option2"), QStringLiteral("&Distancia"));
    // Distance is checked by default, so the opening list is ordered by distance.
    Option2->setChecked(true);
    auto* options = new QHBoxLayout(Frame2);
    options->addWidget(Option1);
    options->addWidget(Option2);

    ListView1 = ui::make<ui::ListView>(this, QStringLiteral("ListView1"));
    namespace widest = common::widest;
    // The cells built in listsu and the subitems 1 to 6 read back in impsuel follow this column
    // order: name, province, kilometres, Y, X, zone, category.
    ListView1->setColumns({{QStringLiteral("Suelta"), {}, 24},
                           {QStringLiteral("Provincia"), {}, 16},
                           {QStringLiteral("Dist/Km"), {widest::kCount}},
                           {QStringLiteral("Ordenada   "), {widest::kCoordinate}},
                           {QStringLiteral("Abcisa     "), {widest::kCoordinate}},
                           {QStringLiteral("Huso"), {widest::kZone}},
                           {QStringLiteral("Modalidad"), widest::kCategories}});

    Command2 = ui::make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("&Imprimir"));
    // Printing stays disabled until onLoad finds at least one point.
    Command2->setEnabled(false);
    Command3 = ui::make<QPushButton>(this, QStringLiteral("Command3"), QStringLiteral("&Salir"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Frame2);
    bottom->addStretch(1);
    bottom->addWidget(Command2);
    bottom->addWidget(Command3);
    auto* root = new QVBoxLayout(this);
    root->addWidget(Label1);
    root->addWidget(ListView1, 1);
    root->addLayout(bottom);

    ui::setTabOrder({ListView1, Option1, Option2, Command2, Command3});

    ui::connectGuarded(Option1, &QRadioButton::clicked, this, [this] { listsu(); });
    ui::connectGuarded(Option2, &QRadioButton::clicked, this, [this] { listsu(); });
    ui::connectGuarded(Command2, &QPushButton::clicked, this, [this] { impsuel(); });
    ui::connectGuarded(Command3, &QPushButton::clicked, this, [this] { unload(); });
}

void Lpsuelta::onLoad()
{
    setGeometry(100 / kTwipsPerPixel, 100 / kTwipsPerPixel, 11700 / kTwipsPerPixel, 7000 / kTwipsPerPixel);
    listsu();
    Command2->setEnabled(ListView1->count() > 0);
}

void Lpsuelta::keyPress(int& ascii)
{
    common::intro(this, ascii);
}

void Lpsuelta::listsu()
{
    // Option1 ticked orders by name; otherwise the order is by distance.
    const std::vector<releasepoints::ListingRow> rows =
        releasepoints::listingRows(*common::vars().dbPalomar, Option1->isChecked());
    // With no rows the user is told and the list keeps whatever it held before.
    if (rows.empty()) {
        ui::msgBox(QStringLiteral("No Hay Puntos de Suelta"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Aviso"));
        return;
    }
    std::vector<ui::ListItem> items;
    items.reserve(rows.size());
    for (const releasepoints::ListingRow& r : rows)
        items.push_back({{r.name, r.province, r.km, r.y, r.x, r.zone, r.category}, r.name});
    ListView1->setItems(std::move(items));
    // Focus is set only once the window is visible, because onLoad fills the list before the
    // window is shown.
    if (isVisible())
        ui::setFocus(ListView1);
}

void Lpsuelta::impsuel()
{
    std::vector<releasepoints::ListingRow> rows;
    const int count = ListView1->count();
    rows.reserve(size_t(count));
    // Items are numbered from 1. The tag gives the name and subitems 1 to 6 give the other
    // columns, so the printout reflects the current order.
    for (int i = 1; i <= count; ++i)
        rows.push_back({ListView1->tag(i), ListView1->subItem(i, 1), ListView1->subItem(i, 2),
                        ListView1->subItem(i, 3), ListView1->subItem(i, 4), ListView1->subItem(i, 5),
                        ListView1->subItem(i, 6)});
    QString salto;
    // salto stays empty when there is no config database or the config table has no row.
    if (common::vars().dbConfig) {
        db::Recordset config = common::vars().dbConfig->openRecordset(QStringLiteral("select * from config"));
        if (!config.eof())
            salto = config.field(QStringLiteral("salto")).toText();
    }
    print::setDocumentName(windowTitle());
    // A failed print is reported with an exclamation icon. The selection is put back on the first
    // row afterwards in either case.
    if (!releasepoints::impsuel(print::printer(), rows, salto))
        ui::msgBox(QStringLiteral("No se ha podido imprimir el Listado de Puntos de Suelta"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, QStringLiteral("Aviso"));
    // The printout walks the selection through the rows and leaves it on the first.
    ListView1->select(count > 0 ? 1 : 0);
    ui::setFocus(ListView1);
}
