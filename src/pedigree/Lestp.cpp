/*
 * Shows one year's races as a grid, with one column per race and one row per pigeon, and each cell
 * holding that pigeon's placing. The constructor lays out a fixed-size window. onLoad fills the
 * year box from the races table when it has rows. Picking a year runs chooseYear, which rebuilds
 * the work table informe with pedigree::llenainf, reads the grid back with pedigree::listinf, and
 * fills the list view.
 */
#include "pedigree/Lestp.h"

#include "common/columns.h"
#include "common/nodatabase.h"
#include "common/variables.h"
#include "common/years.h"
#include "pedigree/grid.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/kit.h"
#include "platform/ui/listview.h"
#include "platform/ui/openers.h"
#include "platform/ui/windows.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Registers the form under its name so the kit's openers can create it.
const ui::WindowRegistration registration(QStringLiteral("Lestp"), ui::formOpener<Lestp>());

}  // namespace

Lestp::Lestp(QWidget* parent)
    : ui::Form(QStringLiteral("Lestp"), parent)
{
    // The size is fixed first because every geometry below is derived from width() and height().
    setFixedSize(720, 480);
    Label2 = ui::make<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Año :"));
    Label2->setGeometry(12, 12, 40, 24);
    Combo1 = ui::make<QComboBox>(this, QStringLiteral("Combo1"));
    Combo1->setGeometry(56, 12, 100, 24);
    Line1 = ui::horizontalLine(this, QStringLiteral("Line1"));
    Line1->setGeometry(8, 44, width() - 16, 4);
    Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Confecionando Informe"));
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSize(12);
    Label1->setFont(bold);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(180, 12, 360, 24);
    Label1->hide();
    ListView1 = ui::make<ui::ListView>(this, QStringLiteral("ListView1"));
    ListView1->setGeometry(8, 54, width() - 16, height() - 110);
    ProgressBar1 = ui::make<QProgressBar>(this, QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(8, height() - 48, width() - 260, 20);
    ProgressBar1->hide();
    Command2 = ui::make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("&Imprimir"));
    Command2->setGeometry(width() - 232, height() - 50, 104, 32);
    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("&Salir"));
    Command1->setGeometry(width() - 120, height() - 50, 104, 32);

    // QComboBox::activated fires only on a user choice, not on the setCurrentIndex call in onLoad,
    // so the grid is built only when the user picks a year.
    ui::connectGuarded(Combo1, &QComboBox::activated, this, [this] { chooseYear(); });
    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] { unload(); });
}

void Lestp::onLoad()
{
    if (common::refuseWithoutDatabase(this))
        return;
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    db::Database& database = *common::vars().dbPalomar;
    // With no races, cargaanos is skipped and the year box stays empty.
    if (database.scalar(QStringLiteral("select count(*) from concurso")).toNumber() > 0) {
        common::cargaanos(database, Combo1);
        Combo1->setCurrentIndex(Combo1->count() - 1);
    }
    setWindowTitle(QStringLiteral("Estadistica de Vuelos de las Palomas "));
}

void Lestp::chooseYear()
{
    db::Database& database = *common::vars().dbPalomar;
    // Empty or non-numeric text gives year 0.
    const int year = Combo1->currentText().toInt();
    Label1->show();
    // The label is repainted now because llenainf and listinf run synchronously, before the event
    // loop could draw it.
    Label1->repaint();
    // This must run before listinf, which reads the rings that llenainf writes into informe.
    pedigree::llenainf(database, year);
    const pedigree::FlightGrid grid = pedigree::listinf(database, year);
    Label1->hide();

    const int rows = int(grid.rows.size());
    if (rows > 0) {  // a year without pigeons shows no progress bar
        ProgressBar1->setMaximum(rows);
        ProgressBar1->setValue(0);
        ProgressBar1->show();
    }
    // A race's column holds the pigeons sent, then each pigeon's placing.
    QList<ui::Column> columns{{QStringLiteral("Anilla"), {common::widest::kRing, QStringLiteral("Encestada")}}};
    for (const QString& code : grid.codes)
        columns.append({code, {common::widest::kCount}});
    ListView1->clearItems();
    ListView1->setColumns(columns);
    std::vector<ui::ListItem> items;
    // The extra slot is for the "Encestada" row placed above the pigeons.
    items.reserve(size_t(rows) + 1);
    // listinf fills sent in the same loop as codes, so each sent count falls under its own race's
    // column.
    items.push_back({QStringList{QStringLiteral("Encestada")} + grid.sent, QString()});
    for (const pedigree::GridRow& row : grid.rows)
        items.push_back({QStringList{row.ring} + row.cells, QString()});
    ListView1->setItems(std::move(items));
    // All items are set at once, so the bar goes straight to full before being hidden.
    if (rows > 0)
        ProgressBar1->setValue(rows);
    ui::setFocus(ListView1);
    ProgressBar1->hide();
}
