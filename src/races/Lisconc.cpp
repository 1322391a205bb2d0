/*
 * Shows the flight plan of one year, driven by the year box, the Codigo or Fecha order and the
 * Imprimir button. listplan reads the year's races with races::planRows and keeps them in m_rows,
 * with the year text in m_year. It then fills the list and turns Imprimir on only when rows were
 * found. imprplan prints exactly those kept rows under that year text, so a year that has been
 * typed but not yet listed never reaches the printout.
 */
#include "races/Lisconc.h"

#include "common/columns.h"
#include "common/keys.h"
#include "common/variables.h"
#include "common/years.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/sys/sys.h"
#include "platform/ui/listview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/application.h"
#include "platform/ui/kit.h"
#include "platform/ui/openers.h"
#include "platform/ui/windows.h"
#include "platform/vb/vb.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>


namespace {

// Registers the name Lisconc with an opener that builds this form, at static initialisation.
const ui::WindowRegistration registration(QStringLiteral("Lisconc"), ui::formOpener<Lisconc>());

}  // namespace

Lisconc::Lisconc(QWidget* parent) : ui::Form(QStringLiteral("Lisconc"), parent)
{
    setWindowTitle(QStringLiteral("Listado de Plan de Vuelo"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // With key preview on, keyPress passes every key to common::tecla before the focused control
    // sees it.
    setKeyPreview(true);

    Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Año :"));
    QFont bold = font();
    bold.setBold(true);
    Label1->setFont(bold);
    Combo1 = ui::make<QComboBox>(this, QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // The box is editable so any year can be typed, and NoInsert keeps typed text out of the list
    // of stored years.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setMinimumWidth(90);

    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Ordenado por "));
    Option1 = ui::make<QRadioButton>(Frame1, QStringLiteral("Option1"), QStringLiteral("Codigo"));
    // Codigo is the order used until Fecha is clicked.
    Option1->setChecked(true);
    Option2 = ui::make<QRadioButton>(Frame1, QStringLiteral("Option2"), QStringLiteral("Fecha"));
    auto* f1 = new QHBoxLayout(Frame1);
    f1->addWidget(Option1);
    f1->addWidget(Option2);

    ListView1 = ui::make<ui::ListView>(this, QStringLiteral("ListView1"));
    namespace widest = common::widest;
    ListView1->setColumns({{QStringLiteral("  Codigo"), widest::kRaceCodes},
                           {QStringLiteral("Nombre"), {}, int(widest::kPointName.size())},
                           // A basketing date is stored as it was typed, with a year of two or four digits.
                           {QStringLiteral("Enceste"), {widest::kShortDate, widest::kDate}},
                           {QStringLiteral("Suelta "), {widest::kShortDate}},
                           {QStringLiteral("Ordenada   "), {widest::kCoordinate}},
                           {QStringLiteral("Abcisa     "), {widest::kCoordinate}},
                           {QStringLiteral("Huso"), {widest::kZone}},
                           {QStringLiteral("Observ"), widest::kCategories}});

    Command2 = ui::make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("&Imprimir"));
    // Imprimir stays off until a year lists at least one race.
    Command2->setEnabled(false);
    Command3 = ui::make<QPushButton>(this, QStringLiteral("Command3"), QStringLiteral("&Salir"));

    auto* head = new QHBoxLayout;
    head->addWidget(Label1);
    head->addWidget(Combo1);
    head->addSpacing(30);
    head->addWidget(Frame1);
    head->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    auto* all = new QVBoxLayout(this);
    all->addLayout(head);
    all->addWidget(ListView1, 1);
    all->addLayout(buttons);

    // A year typed counts as chosen once the box is left: the list and the printout are of it.
    common::yearBox(this, Combo1, [this] { listplan(); });
    ui::connectGuarded(Command3, &QPushButton::clicked, this, [this] { unload(); });
    exitsBy(Command3);
    ui::connectGuarded(Option1, &QRadioButton::clicked, this, [this] { listplan(); });
    // Either order button relists at once, rereading the store.
    ui::connectGuarded(Option2, &QRadioButton::clicked, this, [this] { listplan(); });
    ui::connectGuarded(Command2, &QPushButton::clicked, this, [this] { imprplan(); });
}

void Lisconc::onLoad()
{
    // 100 twips from the corner, 11700 by 7000 twips, at 15 twips a pixel.
    move(7, 7);
    setFixedSize(780, 467);
    // Fills the box with the stored years, clears the selection and shows the current year's text.
    // Nothing is listed until the box is left or an order is clicked.
    common::cargaanos(*common::vars().dbPalomar, Combo1);
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(vb::Format(sys::today(), u"YYYY"));
}

void Lisconc::listplan()
{
    // An empty box falls back to the current year, which is written back into the box so the list
    // and the printout title agree.
    if (Combo1->currentText().isEmpty())
        Combo1->setEditText(vb::Format(sys::today(), u"YYYY"));
    m_year = Combo1->currentText();
    // When yearOf finds no year in the text, m_rows is emptied, and the No Hay concurso message
    // follows.
    const std::optional<int> year = races::yearOf(m_year);
    const races::Order order = Option1->isChecked() ? races::Order::Code : races::Order::Date;
    m_rows = year ? races::planRows(*common::vars().dbPalomar, *year, order) : std::vector<races::PlanRow>{};
    ListView1->clearItems();
    if (m_rows.empty()) {
        ui::msgBox(QStringLiteral("No Hay concurso"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Aviso"));
        ui::setFocus(Combo1);
    } else {
        for (const races::PlanRow& r : m_rows)
            ListView1->addItem(r.code, {r.name, r.basketing, r.release, r.ordenada, r.abcisa, r.huso, r.observ},
                               r.code);
        ui::setFocus(ListView1);
    }
    // Imprimir follows whether anything was listed, so it goes off again after a year with no
    // races.
    Command2->setEnabled(ListView1->count() > 0);
}

void Lisconc::imprplan()
{
    db::Database& database = *common::vars().dbPalomar;
    // socio and salto are read from the config table for each printout. socio heads the titles,
    // and salto sets the page limit.
    const QString socio = database.scalar(QStringLiteral("select socio from config limit 1")).toText();
    const QString salto = database.scalar(QStringLiteral("select salto from config limit 1")).toText();
    // The title names the year the rows were listed for.
    print::setDocumentName(windowTitle(), m_year);
    races::imprplan(print::printer(), m_rows, socio, m_year, salto);
    // After printing, position 1 is selected and the list takes the focus.
    ListView1->select(1);
    ui::setFocus(ListView1);
}

void Lisconc::keyPress(int& ascii)
{
    common::tecla(this, ascii);
}
