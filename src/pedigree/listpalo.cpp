/*
 * Shows the "Listado de Palomas" window: a list view of the register, four filter boxes and
 * buttons to search, print and leave. onLoad lists every pigeon and fills the year box from the
 * years found in that same read. Each filter box then calls filtrar, which reads the register
 * again with the texts that filter() collects. fill shows the rows and enables Buscar and Imprimir
 * only when there are rows. implist copies the shown items and passes them, with the same filter
 * texts and the title label, to pedigree::implist.
 */
#include "pedigree/listpalo.h"

#include "common/columns.h"
#include "common/configrecord.h"
#include "common/nodatabase.h"
#include "common/variables.h"
#include "common/years.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/ui/application.h"
#include "platform/ui/choice.h"
#include "platform/ui/kit.h"
#include "platform/ui/listview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/openers.h"
#include "platform/ui/windows.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The listings window opens it by this name.
const ui::WindowRegistration registration(QStringLiteral("listpalo"), ui::formOpener<listpalo>());

// Must equal the listing's no-filter text, since every box starts on it and filter() passes it
// through unchanged.
const QString kAll = QStringLiteral("Todas");

// A filter box: the year box takes only its entries; the others also take a typed text, which
// filters, as a bound value, once the box is left.
QComboBox* filterBox(QComboBox* box, const QStringList& items, bool typed)
{
    // The year box is not editable, so its text is always one of its entries.
    box->setEditable(typed);
    if (typed)
        box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    // Each box starts on "Todas", so the first listing filters nothing.
    box->setCurrentIndex(box->findText(kAll));
    return box;
}

}  // namespace

listpalo::listpalo(QWidget* parent)
    : ui::Form(QStringLiteral("listpalo"), parent)
{
    setWindowTitle(QStringLiteral("Listado de Palomas"));
    ui::setFixedDialog(this);
    // 11000 / 15 = 733 by 7500 / 15 = 500 pixels; the later positions use the same divide-by-15
    // scale.
    setFixedSize(11000 / 15, 7500 / 15);

    Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Listado de Palomas"));
    Label1->setGeometry(8, 6, width() - 16, 22);
    ui::makeHeading(Label1, 1.2);
    ListView1 = ui::make<ui::ListView>(this, QStringLiteral("ListView1"));
    ListView1->setGeometry(8, 32, width() - 16, 330);
    namespace widest = common::widest;
    ListView1->setColumns({{QStringLiteral("Pais"), {widest::kCountry}},
                           {QStringLiteral("Anilla"), {widest::kRing}},
                           {QStringLiteral("Nombre"), {}, 20},
                           {QStringLiteral("Sexo"), widest::kSexes},
                           {QStringLiteral("Color"), {}, 12},
                           {QStringLiteral("Padre"), {widest::kRing}},
                           {QStringLiteral("Madre"), {widest::kRing}},
                           {QStringLiteral("Raza"), {}, 14}});

    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Filtro de Palomas"));
    Frame1->setGeometry(8, 370, width() - 16, 70);
    Label2 = ui::placed(ui::make<QLabel>(Frame1, QStringLiteral("Label2"), QStringLiteral("Año")), {12, 20, 120, 18});
    Combo1 = filterBox(ui::make<QComboBox>(Frame1, QStringLiteral("Combo1")), {kAll}, false);
    Label3 = ui::placed(ui::make<QLabel>(Frame1, QStringLiteral("Label3"), QStringLiteral("Sexo")), {188, 20, 120, 18});
    Combo2 = filterBox(ui::make<QComboBox>(Frame1, QStringLiteral("Combo2")),
                       {QStringLiteral("Macho"), QStringLiteral("Hembra"), kAll}, true);
    Label4 = ui::placed(ui::make<QLabel>(Frame1, QStringLiteral("Label4"), QStringLiteral("Estado")), {364, 20, 120, 18});
    Combo3 = filterBox(ui::make<QComboBox>(Frame1, QStringLiteral("Combo3")),
                       {kAll, QStringLiteral("Disponible"), QStringLiteral("Extraviada"), QStringLiteral("Encestada"),
                        QStringLiteral("Muerta"), QStringLiteral("Cedida")},
                       true);
    Label5 = ui::placed(ui::make<QLabel>(Frame1, QStringLiteral("Label5"), QStringLiteral("Tipo")), {540, 20, 120, 18});
    Combo4 = filterBox(ui::make<QComboBox>(Frame1, QStringLiteral("Combo4")),
                       {kAll, QStringLiteral("Viajera"), QStringLiteral("Reproductor"), QStringLiteral("Pichon"),
                        QStringLiteral("Otros")},
                       true);
    // The boxes sit 176 apart, at x = 12, 188, 364 and 540, under the labels placed at those same
    // x values.
    int x = 12;
    for (QComboBox* box : {Combo1, Combo2, Combo3, Combo4}) {
        box->setGeometry(x, 38, 160, 24);
        x += 176;
    }
    // A filter typed counts once its box is left, as one picked from its list: the list and its
    // printed title name the same pigeons.
    ui::connectGuarded(Combo1, &QComboBox::activated, this, [this] { filtrar(); });
    for (QComboBox* box : {Combo2, Combo3, Combo4})
        ui::choiceBox(this, box, [this] { filtrar(); });

    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("&Buscar"));
    Command3 = ui::make<QPushButton>(this, QStringLiteral("Command3"), QStringLiteral("&Imprimir"));
    Command2 = ui::make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("&Salir"));
    // The three buttons end at the right edge: they start at width - 336, each 104 wide with 8
    // between them.
    x = width() - 3 * 112;
    for (QPushButton* b : {Command1, Command3, Command2}) {
        b->setGeometry(x, height() - 44, 104, 32);
        x += 112;
    }
    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] { buscal(); });
    ui::connectGuarded(Command2, &QPushButton::clicked, this, [this] { unload(); });
    exitsBy(Command2);
    ui::connectGuarded(Command3, &QPushButton::clicked, this, [this] { implist(); });
    // Escape (27) pressed in the list closes the window.
    onKeyPress(ListView1, [this](int& ascii) {
        if (ascii == 27)
            unload();
    });
}

void listpalo::onLoad()
{
    // Without a database nothing is listed and the year box stays with only "Todas".
    if (common::refuseWithoutDatabase(this))
        return;
    move(600 / 15, 1500 / 15);
    setWindowTitle(QStringLiteral("Listado de Palomas"));
    Label1->setText(QStringLiteral("Listado de Todas las Palomas"));
    // Every pigeon is listed at first: the years of birth come from the same read. Pigeons
    // without a birth date belong to no year and are left out of the list of years.
    std::set<int> years;
    fill(pedigree::listPigeons(*common::vars().dbPalomar, filter(), &years));
    // Only onLoad fills the year box, because filtrar passes no years.
    common::addYears(Combo1, years);
}

pedigree::PigeonFilter listpalo::filter() const
{
    // The current text of each box, typed or picked, in the order that PigeonFilter declares:
    // year, sex, state, type.
    return {Combo1->currentText(), Combo2->currentText(), Combo3->currentText(), Combo4->currentText()};
}

void listpalo::filtrar()
{
    // The filtered read asks for no years, so the year box keeps the entries onLoad gave it.
    fill(pedigree::listPigeons(*common::vars().dbPalomar, filter()));
}

void listpalo::fill(std::vector<ui::ListItem> rows)
{
    const bool any = !rows.empty();
    // An empty result clears the view, and there is then nothing to search or print.
    if (any)
        ListView1->setItems(std::move(rows));
    else
        ListView1->clearItems();
    Command1->setEnabled(any);
    Command3->setEnabled(any);
    if (any)
        ui::setFocus(ListView1);
}

void listpalo::buscal()
{
    // Clears the shared wbusok flag and hands the focus to the list.
    common::vars().wbusok = false;
    ui::setFocus(ListView1);
}

void listpalo::implist()
{
    std::vector<ui::ListItem> rows;
    rows.reserve(size_t(ListView1->count()));
    // The list's items are numbered from 1 to count.
    for (int i = 1; i <= ListView1->count(); ++i)
        rows.push_back(*ListView1->item(i));
    // The first item is selected both before and after printing.
    ListView1->select(1);
    print::setDocumentName(windowTitle());
    // Label1's text becomes the heading of every later page, and the configured salto text sets
    // where pages break.
    const bool printed = pedigree::implist(print::printer(), rows, filter(), Label1->text(),
                                           common::configField(QStringLiteral("salto")).toText());
    ListView1->select(1);
    // A false result from endDoc is reported to the user; nothing else is undone.
    if (!printed)
        ui::msgBox(QStringLiteral("No se ha podido imprimir el listado."), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                   QStringLiteral("Aviso"));
}
