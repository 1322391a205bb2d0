/*
 * Builds the census window. The year, state and type filters drive cargacenso, which reads the
 * census items and fills the list, the count and the enabled state of two export buttons. The club
 * file goes through the hidden destination panel: Disket Para Club shows it, Aceptar runs
 * discoclub, and Cancelar hides it again. The federation buttons fill a spreadsheet template found
 * in the program folder and open the workbook they write. Both exports work from what the list
 * shows, read back by listed, not from a fresh query.
 */
#include "exchange/Censos.h"

#include "common/columns.h"
#include "common/nodatabase.h"
#include "common/variables.h"
#include "platform/sys/sys.h"
#include "platform/ui/application.h"
#include "platform/ui/choice.h"
#include "platform/ui/bars.h"
#include "platform/ui/desktop.h"
#include "platform/ui/kit.h"
#include "platform/ui/listview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/openers.h"
#include "platform/ui/windows.h"
#include "platform/vb/vb.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The main window's census entries and button open it by this name.
const ui::WindowRegistration registration(QStringLiteral("Censos"), ui::formOpener<Censos>());

// onLoad lists every year from here up to today's: in 2009 the list is 2006, 2007, 2008 and 2009.
constexpr int kFirstCensusYear = 2006;

// A combo box that offers these items and takes any text.
QComboBox* editableCombo(QComboBox* combo, const QStringList& items)
{
    combo->setEditable(true);
    // NoInsert keeps typed text from becoming a new item, so each list keeps only its fixed
    // entries.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // A typed text is used as typed: the completer would turn "todas" into the entry "Todas".
    combo->setCompleter(nullptr);
    combo->addItems(items);
    return combo;
}

void aviso(const QString& text, ui::MsgIcon icon = ui::MsgIcon::Information)
{
    ui::msgBox(text, ui::MsgButtons::Ok, icon, QStringLiteral("Aviso"));
}

}  // namespace

Censos::Censos(QWidget* parent) : ui::Form(QStringLiteral("Censos"), parent)
{
    setWindowTitle(QStringLiteral("Censo"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Condiciones"));
    Label3 = ui::make<QLabel>(Frame1, QStringLiteral("Label3"), QStringLiteral("Año"));
    Combo3 = editableCombo(ui::make<QComboBox>(Frame1, QStringLiteral("Combo3")), {});
    Label1 = ui::make<QLabel>(Frame1, QStringLiteral("Label1"), QStringLiteral("Estado"));
    Combo1 = editableCombo(ui::make<QComboBox>(Frame1, QStringLiteral("Combo1")),
                           {QStringLiteral("Disponible"), QStringLiteral("Extraviada"), QStringLiteral("Encestada"),
                            QStringLiteral("Todas"), QStringLiteral("Cedida"), QStringLiteral("Muerta"),
                            QStringLiteral("En Ficha")});
    // Index 3 is Todas, so the window opens with that state.
    Combo1->setCurrentIndex(3);
    Label2 = ui::make<QLabel>(Frame1, QStringLiteral("Label2"), QStringLiteral("Tipo"));
    Combo2 = editableCombo(ui::make<QComboBox>(Frame1, QStringLiteral("Combo2")),
                           {QStringLiteral("Viajera"), QStringLiteral("Reproductor"), QStringLiteral("Pichon"),
                            QStringLiteral("Otros"), QStringLiteral("Todas")});
    // Index 4 is Todas among the types.
    Combo2->setCurrentIndex(4);
    Label4 = ui::make<QLabel>(Frame1, QStringLiteral("Label4"), QStringLiteral("Palomas Selecionadas"));
    Text2 = ui::make<QLineEdit>(Frame1, QStringLiteral("Text2"));
    // The count is only shown; cargacenso writes it.
    Text2->setEnabled(false);
    ui::keepTextReadable(Text2);
    Text2->setAlignment(Qt::AlignRight);
    Text2->setMaximumWidth(80);
    auto* filters = new QGridLayout(Frame1);
    filters->addWidget(Label3, 0, 0);
    filters->addWidget(Combo3, 0, 1);
    filters->addWidget(Label1, 0, 2);
    filters->addWidget(Combo1, 0, 3);
    filters->addWidget(Label2, 0, 4);
    filters->addWidget(Combo2, 0, 5);
    filters->addWidget(Label4, 0, 6);
    filters->addWidget(Text2, 0, 7);
    filters->setColumnStretch(3, 1);
    filters->setColumnStretch(5, 1);

    ListView1 = ui::make<ui::ListView>(this, QStringLiteral("ListView1"));
    namespace widest = common::widest;
    // cargacenso fills the cells in this column order, and listed reads back the tag and the first
    // three subitems, so reordering these columns changes what the exports receive.
    ListView1->setColumns({{QStringLiteral("Pais"), {widest::kCountry}},
                           {QStringLiteral("Anilla"), {widest::kRing}},
                           {QStringLiteral("Sexo"), widest::kSexes},
                           {QStringLiteral("Color"), {}, 14},
                           {QStringLiteral("Raza"), {}, 14},
                           {QStringLiteral("Año"), {widest::kYear}},
                           {QStringLiteral("Estado"), widest::kStates},
                           {QStringLiteral("Tipo"), widest::kTypes}});
    ProgressBar1 = ui::make<ui::ProgressBar>(this, QStringLiteral("ProgressBar1"));
    // Shown only while a census file or a workbook is being written.
    ProgressBar1->hide();

    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("Disket Para Club"));
    Command2 = ui::make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("Imprimir"));
    Command2->setEnabled(false);
    Command4 = ui::make<QPushButton>(this, QStringLiteral("Command4"), QStringLiteral("Mod FCO con Lic Nacional"));
    Command7 = ui::make<QPushButton>(this, QStringLiteral("Command7"), QStringLiteral("Mod FCO con Lic Regional"));
    Command3 = ui::make<QPushButton>(this, QStringLiteral("Command3"), QStringLiteral("Salir"));

    Frame2 = ui::make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("Ruta de Destino"));
    // A: is the diskette: discoclub asks for a disk and checks the drive before writing, while
    // every other entry is written straight to exchange::censusFolder of that text.
    Combo4 = editableCombo(ui::make<QComboBox>(Frame2, QStringLiteral("Combo4")),
                           {QStringLiteral("A:"), QStringLiteral("C:"), QStringLiteral("D:"), QStringLiteral("E:"),
                            QStringLiteral("F:"), QStringLiteral("G:")});
    Combo4->setMinimumWidth(220);
    Command5 = ui::make<QPushButton>(Frame2, QStringLiteral("Command5"), QStringLiteral("Aceptar"));
    Command6 = ui::make<QPushButton>(Frame2, QStringLiteral("Command6"), QStringLiteral("Cancelar"));
    auto* destination = new QHBoxLayout(Frame2);
    destination->addWidget(Combo4, 1);
    destination->addWidget(Command5);
    destination->addWidget(Command6);
    // Stays hidden until Disket Para Club shows it.
    Frame2->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command4);
    buttons->addWidget(Command7);
    buttons->addStretch(1);
    buttons->addWidget(Command3);
    auto* root = new QVBoxLayout(this);
    root->addWidget(Frame1);
    root->addWidget(ListView1, 1);
    root->addWidget(ProgressBar1);
    root->addWidget(Frame2);
    root->addLayout(buttons);
    resize(780, 520);

    // A state or type typed counts once its box is left, as one picked from its list; every
    // leave of the year box refreshes the list.
    for (QComboBox* filter : {Combo1, Combo2})
        ui::choiceBox(this, filter, [this] { cargacenso(); });
    // The year box is not a choiceBox: picking an entry and every leave of the box both reload, so
    // a typed year takes effect as soon as the box is left.
    ui::connectGuarded(Combo3, &QComboBox::activated, this, [this] { cargacenso(); });
    onLostFocus(Combo3, [this] { cargacenso(); });
    // Only shows the panel; writing waits for Aceptar.
    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] {
        Frame2->show();
        ui::setFocus(Combo4);
    });
    ui::connectGuarded(Command5, &QPushButton::clicked, this, [this] { discoclub(); });
    ui::connectGuarded(Command6, &QPushButton::clicked, this, [this] { hideDestination(); });
    ui::connectGuarded(Command4, &QPushButton::clicked, this, [this] { excelnac(); });
    ui::connectGuarded(Command7, &QPushButton::clicked, this, [this] { excelreg(); });
    ui::connectGuarded(Command3, &QPushButton::clicked, this, [this] { unload(); });
    exitsBy(Command3);
}

void Censos::onLoad()
{
    // Without a database the window stops here, before the year list is filled or any query runs.
    if (common::refuseWithoutDatabase(this))
        return;
    const int year = sys::today().year();
    for (int y = kFirstCensusYear; y <= year; ++y)
        Combo3->addItem(QString::number(y));
    // Setting both the selected entry and the edit text to today's year keeps the text that
    // cargacenso reads equal to the entry shown.
    Combo3->setCurrentIndex(Combo3->findText(vb::Format(sys::today(), u"YYYY")));
    Combo3->setEditText(vb::Format(sys::today(), u"YYYY"));
    // The first load is skipped when the loft has no pigeons.
    if (exchange::hasPigeons(*common::vars().dbPalomar))
        cargacenso();
}

void Censos::cargacenso()
{
    // The filters are passed as the boxes' current texts, typed or picked; censusItems decides
    // what each text selects.
    const std::vector<exchange::CensusItem> items = exchange::censusItems(
        *common::vars().dbPalomar, Combo1->currentText(), Combo2->currentText(), Combo3->currentText());
    std::vector<ui::ListItem> rows;
    rows.reserve(items.size());
    for (const exchange::CensusItem& i : items)
        rows.push_back({{i.country, i.ring, i.sex, i.colour, i.strain, i.year, i.state, i.type}, i.country});
    ListView1->setItems(std::move(rows));
    Text2->setText(QString::number(items.size()));
    // During onLoad the window may not be visible yet, so the focus moves only when it is.
    if (!items.empty() && isVisible())
        ui::setFocus(ListView1);
    // The club file and the national form both need at least one listed row.
    const bool listed = ListView1->count() > 0;
    Command1->setEnabled(listed);
    Command4->setEnabled(listed);
}

std::vector<exchange::CensusItem> Censos::listed() const
{
    std::vector<exchange::CensusItem> items;
    const int count = ListView1->count();
    items.reserve(size_t(count));
    // Rows are counted from 1, as select, tag and subItem take them here.
    for (int i = 1; i <= count; ++i)
        items.push_back({ListView1->tag(i), ListView1->subItem(i, 1), ListView1->subItem(i, 2),
                         ListView1->subItem(i, 3), {}, {}, {}, {}});
    return items;
}

void Censos::discoclub()
{
    const QString destination = Combo4->currentText();
    if (ui::msgBox(QStringLiteral("¿Deseas Empezar?"), ui::MsgButtons::YesNo, ui::MsgIcon::None,
                   QStringLiteral("Pregunta")) != ui::MsgResult::Yes)
        return;
    // The owner's licence goes into the file name; censusFileName fails and fills error when it
    // cannot build a name from the year and licence.
    const exchange::ClubFileOwner owner = exchange::clubFileOwner(*common::vars().dbConfig);
    QString error;
    const std::optional<QString> name = exchange::censusFileName(Combo3->currentText(), owner.licence, &error);
    if (!name) {
        aviso(error, ui::MsgIcon::Exclamation);
        return;
    }
    const int count = ListView1->count();
    // An empty list writes nothing and shows no message.
    if (count == 0)
        return;
    // The first row is selected before writing, so the selection walks down from the top.
    ListView1->select(1);
    ProgressBar1->setMaximum(count);
    // Only A: counts as a diskette; C: to G: or a typed folder is written without a drive check.
    const bool diskette = destination == QStringLiteral("A:");
    if (diskette) {
        aviso(QStringLiteral("Introducca Un Disco en La Unidad A"));
        if (!sys::driveReady(u'A')) {
            aviso(QStringLiteral("No Hay Disco en la Unidad A"));
            ui::setFocus(Command1);
            return;
        }
    }
    QStringList lines{exchange::censusGuide()};
    for (const exchange::CensusItem& item : listed())
        lines << exchange::lineaCenso(item, owner);
    ProgressBar1->show();
    const bool written = exchange::writeCensusFile(
        exchange::censusFolder(destination) + u'/' + *name, lines, &error, [this](int line) {
            // Line 1 is the column guide; line n + 1 is item n.
            if (line > 1) {
                ListView1->select(line - 1);
                ProgressBar1->setProgress(line - 1);
            }
        });
    // Hidden on success and failure alike, before any message.
    ProgressBar1->hide();
    if (!written) {
        aviso(error, ui::MsgIcon::Exclamation);
        return;
    }
    ui::setFocus(ListView1);
    aviso(QStringLiteral("Proceso Terminado"));
    // Reached only after a successful write, so a failure leaves the panel open for another try.
    hideDestination();
}

void Censos::hideDestination()
{
    // Hiding the focused panel would hand the focus to the next control, the year box, whose
    // leaving refreshes the list: the list takes it first.
    if (Frame2->isAncestorOf(QApplication::focusWidget()))
        ListView1->setFocus(Qt::OtherFocusReason);
    Frame2->hide();
}

void Censos::excelCenso(exchange::CensusLicences variant)
{
    // findFile searches from the program folder; a missing template stops before the licences are
    // checked.
    const QString templatePath = sys::findFile(common::vars().wruta, exchange::kCensusTemplate);
    if (!QFileInfo(templatePath).isFile()) {
        aviso(QStringLiteral("Hoja de Calculo no encontrada"));
        return;
    }
    const exchange::CensusHolders holders = exchange::censusHolders(*common::vars().dbConfig);
    // hasLicences checks the holders for the variant's licences; without them nothing is written
    // and missingLicenceMessage gives the text.
    if (!exchange::hasLicences(holders, variant)) {
        ui::msgBox(exchange::missingLicenceMessage(variant), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("aviso"));
        ui::setFocus(ListView1);
        return;
    }
    QString error;
    QString output;
    {
        // The busy cursor is scoped to this block, so it ends before any message box appears.
        ui::Hourglass busy(Qt::BusyCursor);
        const std::vector<exchange::CensusItem> items = listed();
        if (!items.empty())
            ListView1->select(int(items.size()));
        // The timestamp gives each run its own file, such as "Censos 2024-03-05 14.07.09.xlsx" in
        // the documents folder; dots replace colons, which Windows file names cannot hold.
        output = sys::documentsFolder() + QStringLiteral("/Censos ")
            + sys::now().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")) + QStringLiteral(".xlsx");
        ProgressBar1->setProgress(0);
        ProgressBar1->show();
        const bool written = exchange::writeCensusWorkbook(
            templatePath, output, variant, holders, items, sys::today().year(), &error,
            [this](int done, int total) { ProgressBar1->setProgress(done, total); });
        ProgressBar1->hide();
        if (!written)
            output.clear();
    }
    if (output.isEmpty()) {
        aviso(QStringLiteral("No se ha podido rellenar la hoja de cálculo: ") + error, ui::MsgIcon::Exclamation);
        return;
    }
    ui::openWritten(output, QStringLiteral("La hoja de cálculo"));
}
