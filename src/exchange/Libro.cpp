/*
 * Shows the register book: a header of holder and loft details and the list of pigeons, which can
 * be printed. The constructor only builds the layout. onLoad fills the header from the first
 * config row, then cargalibro fills the list from exchange::bookRows and enables Imprimir only
 * when rows exist. implibro reads everything back from the widgets, the list rows and the header
 * texts, and hands it to exchange::implibro. Any header text typed by the user is therefore
 * printed as typed, but it is not saved.
 */
#include "exchange/Libro.h"

#include "common/columns.h"
#include "common/nodatabase.h"
#include "common/variables.h"
#include "exchange/registerbook.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/ui/application.h"
#include "platform/ui/kit.h"
#include "platform/ui/listview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/openers.h"
#include "platform/ui/screen.h"
#include "platform/ui/windows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The import, export and utilities window opens it by this name.
const ui::WindowRegistration registration(QStringLiteral("Libro"), ui::formOpener<Libro>());

// A header box that reads as plain text and can still be typed into.
QLineEdit* plainBox(QLineEdit* box)
{
    // Without a frame and with the window colour as its base, the box looks like label text. It
    // stays editable, and implibro prints whatever it holds.
    box->setFrame(false);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
    return box;
}

}  // namespace

Libro::Libro(QWidget* parent) : ui::Form(QStringLiteral("Libro"), parent)
{
    setWindowTitle(QStringLiteral("Censo"));
    // A dialog with a title and a close button only, without minimize or maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"),
                              QStringLiteral("LIBRO DE REGISTRO DE EXPLOTACIÓN NO COMERCIAL"));
    ui::makeHeading(Label1, 1.2);
    Label1->setAlignment(Qt::AlignCenter);

    Frame1 = ui::frame(this, QStringLiteral("Frame1"), QFrame::NoFrame);
    Label2 = ui::make<QLabel>(Frame1, QStringLiteral("Label2"),
                              QStringLiteral("Palomas Mensajeras de uso Deportivo /Exposición"));
    Label3 = ui::make<QLabel>(Frame1, QStringLiteral("Label3"), QStringLiteral("Codigo de Explotación"));
    Text1 = plainBox(ui::make<QLineEdit>(Frame1, QStringLiteral("Text1")));
    Label4 = ui::make<QLabel>(Frame1, QStringLiteral("Label4"),
                              QStringLiteral("Palomar de Mensajera Licencia Regional Nº"));
    Text2 = plainBox(ui::make<QLineEdit>(Frame1, QStringLiteral("Text2")));
    Label5 = ui::make<QLabel>(Frame1, QStringLiteral("Label5"), QStringLiteral("Calle"));
    Text3 = plainBox(ui::make<QLineEdit>(Frame1, QStringLiteral("Text3")));
    Label6 = ui::make<QLabel>(Frame1, QStringLiteral("Label6"), QStringLiteral("Población"));
    Text4 = plainBox(ui::make<QLineEdit>(Frame1, QStringLiteral("Text4")));
    Label7 = ui::make<QLabel>(Frame1, QStringLiteral("Label7"), QStringLiteral("Titular de la Explotación  D."));
    Text5 = plainBox(ui::make<QLineEdit>(Frame1, QStringLiteral("Text5")));
    Label8 = ui::make<QLabel>(Frame1, QStringLiteral("Label8"), QStringLiteral("Calle"));
    Text6 = plainBox(ui::make<QLineEdit>(Frame1, QStringLiteral("Text6")));
    Label9 = ui::make<QLabel>(Frame1, QStringLiteral("Label9"), QStringLiteral("Población"));
    Text7 = plainBox(ui::make<QLineEdit>(Frame1, QStringLiteral("Text7")));
    auto* header = new QGridLayout(Frame1);
    header->addWidget(Label2, 0, 0, 1, 4);
    header->addWidget(Label3, 1, 0);
    header->addWidget(Text1, 1, 1, 1, 3);
    header->addWidget(Label4, 2, 0);
    header->addWidget(Text2, 2, 1, 1, 3);
    header->addWidget(Label5, 3, 0);
    header->addWidget(Text3, 3, 1);
    header->addWidget(Label6, 3, 2);
    header->addWidget(Text4, 3, 3);
    header->addWidget(Label7, 4, 0);
    header->addWidget(Text5, 4, 1, 1, 3);
    header->addWidget(Label8, 5, 0);
    header->addWidget(Text6, 5, 1);
    header->addWidget(Label9, 5, 2);
    header->addWidget(Text7, 5, 3);
    // Columns 1 and 3 share the extra width equally, so a street box and its town box grow
    // together. The full-width boxes span both columns.
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);

    Label10 = ui::make<QLabel>(this, QStringLiteral("Label10"), QStringLiteral("RELACIÓN DE PALOMAS"));
    ui::makeHeading(Label10, 1.0);
    ListView1 = ui::make<ui::ListView>(this, QStringLiteral("ListView1"));
    ListView1->setColumns({{QStringLiteral("Pais"), {common::widest::kCountry}},
                           {QStringLiteral("Año"), {common::widest::kYear}},
                           {QStringLiteral("Numero"), {QStringLiteral("0000000")}},
                           {QStringLiteral("Entrada"), {common::widest::kDate}},
                           {QStringLiteral("Salida"), {common::widest::kDate}}});
    Label11 = ui::make<QLabel>(this, QStringLiteral("Label11"), QStringLiteral("Palomas : "));
    QFont bold = Label11->font();
    bold.setBold(true);
    Label11->setFont(bold);
    QPalette darkRed = Label11->palette();
    // Dark red for the pigeon count.
    darkRed.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    Label11->setPalette(darkRed);

    Command2 = ui::make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("Imprimir"));
    // Stays disabled until cargalibro finds at least one row.
    Command2->setEnabled(false);
    Command3 = ui::make<QPushButton>(this, QStringLiteral("Command3"), QStringLiteral("Salir"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label11);
    bottom->addStretch(1);
    bottom->addWidget(Command2);
    bottom->addWidget(Command3);
    auto* root = new QVBoxLayout(this);
    root->addWidget(Label1);
    root->addWidget(Frame1);
    root->addWidget(Label10);
    root->addWidget(ListView1, 1);
    root->addLayout(bottom);
    // Clipped to the room the screen offers in each dimension: with 1024 by 560 available, the
    // window gets 640 by 560.
    resize(QSize(640, 600).boundedTo(ui::windowRoom().size()));

    ui::connectGuarded(Command2, &QPushButton::clicked, this, [this] { implibro(); });
    ui::connectGuarded(Command3, &QPushButton::clicked, this, [this] { unload(); });
}

void Libro::onLoad()
{
    // When the database check refuses, neither the header nor the list is loaded.
    if (common::refuseWithoutDatabase(this))
        return;
    // Only the first config row is read. With no row, every header box stays empty.
    const auto config = common::vars().dbConfig->rows(
        QStringLiteral("select registro, licreg, calle, poblacion, socio from config limit 1"));
    if (!config.empty()) {
        const std::vector<db::Value>& c = config.front();
        Text1->setText(c[0].toText());
        Text2->setText(c[1].toText());
        Text3->setText(c[2].toText());
        Text4->setText(c[3].toText());
        Text5->setText(c[4].toText());
        // The holder's street and town repeat columns 2 and 3, the same values as the loft's Text3
        // and Text4.
        Text6->setText(c[2].toText());
        Text7->setText(c[3].toText());
    }
    cargalibro();
}

void Libro::cargalibro()
{
    // Reads the main database directly, so the check in onLoad has to come first.
    const std::vector<exchange::BookRow> rows = exchange::bookRows(*common::vars().dbPalomar);
    std::vector<ui::ListItem> items;
    items.reserve(rows.size());
    for (const exchange::BookRow& r : rows)
        items.push_back({{r.country, r.year, r.number, r.entry, r.leaving}, r.country});
    ListView1->setItems(std::move(items));
    Label11->setText(QStringLiteral("Palomas : ") + QString::number(rows.size()));
    if (!rows.empty()) {
        // While loading the window is not shown yet: the list is then its first focus.
        if (isVisible())
            ui::setFocus(ListView1);
        else
            ListView1->setFocus(Qt::OtherFocusReason);
    }
    // Printing is possible only while the list holds rows.
    Command2->setEnabled(ListView1->count() > 0);
}

void Libro::implibro()
{
    std::vector<exchange::BookRow> rows;
    const int count = ListView1->count();
    rows.reserve(size_t(count));
    // List rows are numbered from 1: with three rows, i takes 1, 2 and 3. Column 0 comes from the
    // tag and sub-items 1 to 4 give the other columns.
    for (int i = 1; i <= count; ++i)
        rows.push_back({ListView1->tag(i), ListView1->subItem(i, 1), ListView1->subItem(i, 2),
                        ListView1->subItem(i, 3), ListView1->subItem(i, 4)});
    // Aggregate initialisation is by position, so these 17 texts must stay in the order of
    // BookTexts' fields, which follows the header from the title down to "RELACIÓN DE PALOMAS".
    const exchange::BookTexts texts{Label1->text(), Label2->text(), Label3->text(), Text1->text(),
                                    Label4->text(), Text2->text(), Label5->text(), Text3->text(),
                                    Label6->text(), Text4->text(), Label7->text(), Text5->text(),
                                    Label8->text(), Text6->text(), Label9->text(), Text7->text(),
                                    Label10->text()};
    // Read from config at each print and passed unchanged to the printout.
    const QString salto =
        common::vars().dbConfig->scalar(QStringLiteral("select salto from config limit 1")).toText();
    print::setDocumentName(QStringLiteral("Libro de Registro"));
    // A false result from the printing routine only shows a notice; the list stays as it is.
    if (!exchange::implibro(print::printer(), texts, rows, salto))
        ui::msgBox(QStringLiteral("No se ha podido imprimir el Libro de Registro"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, QStringLiteral("Aviso"));
    // The printout walks the selection to the last row.
    if (count > 0)
        ListView1->select(count);
    ui::setFocus(ListView1);
}
