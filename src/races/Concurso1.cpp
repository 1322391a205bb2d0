#include "races/Concurso1.h"

#include "common/columns.h"
#include "common/keys.h"
#include "common/status.h"
#include "common/suntable.h"
#include "common/variables.h"
#include "common/years.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/sys/sys.h"
#include "platform/ui/application.h"
#include "platform/ui/bars.h"
#include "platform/ui/keys.h"
#include "platform/ui/listview.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/kit.h"
#include "platform/ui/openers.h"
#include "platform/ui/windows.h"
#include "platform/vb/vb.h"
#include "races/printouts.h"
#include "races/races.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using common::writeStatus;

namespace {

const ui::WindowRegistration registration(QStringLiteral("Concurso1"), ui::formOpener<Concurso1>());

const QString kTitle = QStringLiteral("Mantenimiento de Concursos ;  Año :");

QString currentYear()
{
    return vb::Format(sys::today(), u"YYYY");
}

db::Database& palomar()
{
    return *common::vars().dbPalomar;
}

bool keyEmpty()
{
    return common::vars().wclave.isNull() || common::vars().wclave.toText().isEmpty();
}

}  // namespace

Concurso1::Concurso1(QWidget* parent) : ui::Form(QStringLiteral("Concurso1"), parent)
{
    setWindowTitle(QStringLiteral("Mantenimiento de Concurso"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);
    buildControls();
    connectHandlers();
}

void Concurso1::buildControls()
{
    Toolbar1 = ui::make<ui::ToolBar>(this, QStringLiteral("Toolbar1"));
    Toolbar1->setOrientation(Qt::Vertical);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Toolbar1->setIconSize(QSize(24, 24));
    Toolbar1->addButton(QStringLiteral("so3"), ui::standardIcon(QStyle::SP_FileDialogNewFolder), QStringLiteral("Grabar uno nuevo"));
    Toolbar1->addSeparator();
    Toolbar1->addButton(QStringLiteral("so5"), ui::standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Borrar "));
    Toolbar1->addSeparator();
    Toolbar1->addButton(QStringLiteral("so7"), ui::standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Modificar "));
    Toolbar1->addSeparator();
    Toolbar1->addButton(QStringLiteral("so9"), ui::standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("Buscar"));
    Toolbar1->addSeparator();
    Toolbar1->addButton(QStringLiteral("so12"), ui::standardIcon(QStyle::SP_DirOpenIcon), QStringLiteral("Encestar"));
    Toolbar1->addSeparator();
    Toolbar1->addButton(QStringLiteral("so14"), ui::standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Modificar Codigo"));
    Toolbar1->addSeparator();
    Toolbar1->addButton(QStringLiteral("so16"), ui::standardIcon(QStyle::SP_FileIcon), QStringLiteral("Imprimir el Concurso"));
    Toolbar1->addSeparator();
    Toolbar1->addButton(QStringLiteral("so18"), ui::standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Salir "));
    Toolbar1->addButton(QStringLiteral("so19"), ui::standardIcon(QStyle::SP_DialogDiscardButton), QStringLiteral("Vaciar Concurso"));

    QFont bold = font();
    bold.setBold(true);

    // Year, code and mode.
    Label7 = ui::make<QLabel>(this, QStringLiteral("Label7"), QStringLiteral("Año :"));
    Combo1 = ui::make<QComboBox>(this, QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setEditText(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(90);
    Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Codigo"));
    Text1 = ui::make<QLineEdit>(this, QStringLiteral("Text1"));
    Text1->setMaxLength(common::kCodeLength);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setFont(bold);
    Text1->setStyleSheet(QStringLiteral("color: red"));
    Text1->setFixedWidth(80);
    Command6 = ui::make<QPushButton>(this, QStringLiteral("Command6"), QStringLiteral("Orto / Ocaso"));
    Label18 = ui::make<QLabel>(this, QStringLiteral("Label18"), QStringLiteral("CONSULTA"));
    QFont mode(QStringLiteral("Arial"), 12);
    mode.setBold(true);
    Label18->setFont(mode);
    Label18->setStyleSheet(QStringLiteral("color: rgb(128, 64, 0)"));

    // The Ctrl legend.
    Frame2 = ui::make<QGroupBox>(this, QStringLiteral("Frame2"), QString());
    Frame2->setStyleSheet(QStringLiteral("QGroupBox#Frame2 { background: rgb(255, 255, 192); }"));
    auto* legend = new QVBoxLayout(Frame2);
    legend->setSpacing(2);
    // Each label shows its command enabled exactly when the command's button is.
    const auto legendLabel = [this, legend](QLabel*& label, const char* name, const QString& caption,
                                            const char* button) {
        label = ui::make<QLabel>(Frame2, QString::fromLatin1(name), caption);
        legend->addWidget(label);
        legendEntry(label, Toolbar1->buttonWidget(QString::fromLatin1(button)));
    };
    legendLabel(Label3, "Label3", QStringLiteral("1 Alta"), "so3");
    legendLabel(Label4, "Label4", QStringLiteral("2 Borrar"), "so5");
    legendLabel(Label5, "Label5", QStringLiteral("3 Modificar"), "so7");
    legendLabel(Label6, "Label6", QStringLiteral("4 Buscar"), "so9");
    legendLabel(Label8, "Label8", QStringLiteral("5 Encestar"), "so12");
    legendLabel(Label9, "Label9", QStringLiteral("6 Camb Codigo"), "so14");
    legendLabel(Label11, "Label11", QStringLiteral("7 Imprimir Concurso"), "so16");
    legendLabel(Label10, "Label10", QStringLiteral("8 Salir"), "so18");
    legendLabel(Label2, "Label2", QStringLiteral("9 Vaciar Concurso"), "so19");
    legend->addStretch();
    Frame2->hide();
    // The legend lies over the window beside the toolbar; it does not push the controls.
    setKeyLegend(Frame2, [this] {
        Frame2->adjustSize();
        Frame2->move(Toolbar1->geometry().right() + 4, 4);
    });

    // The race panel.
    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QString());
    Frame1->setFlat(true);
    Combo2 = ui::make<QComboBox>(Frame1, QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->setMinimumWidth(220);
    Enceste = ui::maskedBox(Frame1, QStringLiteral("Enceste"), ui::MaskedBox::Date);
    fsuelta = ui::maskedBox(Frame1, QStringLiteral("fsuelta"), ui::MaskedBox::Date);
    Hsuelta = ui::maskedBox(Frame1, QStringLiteral("Hsuelta"), ui::MaskedBox::Time);
    Text2 = ui::make<QLineEdit>(Frame1, QStringLiteral("Text2"));
    Text2->setMaxLength(2);
    Text2->setAlignment(Qt::AlignRight);
    Amanecer = ui::maskedBox(Frame1, QStringLiteral("Amanecer"), ui::MaskedBox::Time);
    Atardecer = ui::maskedBox(Frame1, QStringLiteral("Atardecer"), ui::MaskedBox::Time);
    Combo3 = ui::make<QComboBox>(Frame1, QStringLiteral("Combo3"));
    Combo3->setEditable(true);
    Combo3->setInsertPolicy(QComboBox::NoInsert);
    Combo3->addItems({QStringLiteral("Entrenamiento"), QStringLiteral("Social"), QStringLiteral("Nac/Feder"),
                      QStringLiteral("Pichon")});
    Combo3->setCurrentIndex(-1);
    Text13 = ui::make<QLineEdit>(Frame1, QStringLiteral("Text13"));

    Frame4 = ui::make<QGroupBox>(Frame1, QStringLiteral("Frame4"), QString());
    Text3 = ui::showOnly(ui::make<QLineEdit>(Frame4, QStringLiteral("Text3")));
    Text4 = ui::showOnly(ui::make<QLineEdit>(Frame4, QStringLiteral("Text4")));
    auto* f4 = new QGridLayout(Frame4);
    f4->addWidget(ui::make<QLabel>(Frame4, {}, QStringLiteral("Modalidad")), 0, 0);
    f4->addWidget(ui::make<QLabel>(Frame4, {}, QStringLiteral("Distancia")), 0, 1);
    f4->addWidget(Text3, 1, 0);
    f4->addWidget(Text4, 1, 1);
    Frame4->setEnabled(false);

    Frame5 = ui::make<QGroupBox>(Frame1, QStringLiteral("Frame5"), QStringLiteral("Palomas Enviadas"));
    Text7 = ui::make<QLineEdit>(Frame5, QStringLiteral("Text7"));
    Text7->setMaxLength(3);
    Text8 = ui::make<QLineEdit>(Frame5, QStringLiteral("Text8"));
    Text8->setMaxLength(4);
    Text9 = ui::make<QLineEdit>(Frame5, QStringLiteral("Text9"));
    Text9->setMaxLength(4);
    auto* f5 = new QGridLayout(Frame5);
    const QStringList sentCaptions = {QStringLiteral("Palomar"), QStringLiteral("Club"), QStringLiteral("Fed")};
    int column = 0;
    for (QLineEdit* box : {Text7, Text8, Text9}) {
        box->setAlignment(Qt::AlignRight);
        f5->addWidget(ui::make<QLabel>(Frame5, {}, sentCaptions[column]), 0, column);
        f5->addWidget(box, 1, column);
        ++column;
    }

    Frame6 = ui::make<QGroupBox>(Frame1, QStringLiteral("Frame6"), QString());
    Command1 = ui::make<QPushButton>(Frame6, QStringLiteral("Command1"), QStringLiteral("&Aceptar"));
    Command2 = ui::make<QPushButton>(Frame6, QStringLiteral("Command2"), QStringLiteral("&Cancelar"));
    auto* f6 = new QHBoxLayout(Frame6);
    f6->addWidget(Command1);
    f6->addWidget(Command2);
    // The panel keeps its place while hidden, so the entry does not move when it shows.
    QSizePolicy keep = Frame6->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Frame6->setSizePolicy(keep);
    Frame6->hide();

    Frame7 = ui::make<QGroupBox>(Frame1, QStringLiteral("Frame7"), QString());
    Tcesta = ui::maskedBox(Frame7, QStringLiteral("Tcesta"), ui::MaskedBox::Time);
    Relojm = ui::maskedBox(Frame7, QStringLiteral("Relojm"), ui::MaskedBox::Time);
    auto* f7 = new QHBoxLayout(Frame7);
    f7->addWidget(Tcesta);
    f7->addWidget(Relojm);
    Frame7->hide();

    auto* panel = new QGridLayout(Frame1);
    panel->setVerticalSpacing(2);
    const QStringList headings = {QStringLiteral("Suelta"), QStringLiteral("F.  Enceste"), QStringLiteral("F. Suelta"),
                                  QStringLiteral("H. Suelta"), QStringLiteral("Dias")};
    const QList<QWidget*> first = {Combo2, Enceste, fsuelta, Hsuelta, Text2};
    for (int i = 0; i < first.size(); ++i) {
        panel->addWidget(ui::make<QLabel>(Frame1, {}, headings[i]), 0, i);
        panel->addWidget(first[i], 1, i);
    }
    const QStringList headings2 = {QStringLiteral("Tipo"), QStringLiteral("Amanecer"), QStringLiteral("Atardecer"),
                                   QStringLiteral("Tiempo")};
    const QList<QWidget*> second = {Combo3, Amanecer, Atardecer, Text13};
    for (int i = 0; i < second.size(); ++i) {
        panel->addWidget(ui::make<QLabel>(Frame1, {}, headings2[i]), 2, i, 1, i == 3 ? 2 : 1);
        panel->addWidget(second[i], 3, i, 1, i == 3 ? 2 : 1);
    }
    panel->addWidget(Frame4, 4, 0);
    panel->addWidget(Frame5, 4, 1, 1, 3);
    panel->addWidget(Frame6, 4, 4);
    Frame1->setEnabled(false);
    ui::keepTextReadable(Frame1);
    // The entry's order: from the code to the year box (never to the list, whose focus would show
    // a race over the entry), then the panel; the counts sent before the weather.
    const QList<QWidget*> order = {Text1, Combo1, Combo2, Enceste, fsuelta, Hsuelta, Text2, Combo3, Amanecer, Atardecer,
                                   Text7, Text8, Text9, Text13, Command1, Command2};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // The result summary.
    auto* summary = ui::make<QGroupBox>(this, {}, QStringLiteral("Resultado del Concurso"));
    auto* s = new QGridLayout(summary);
    s->setVerticalSpacing(0);
    const QStringList summaryCaptions = {QStringLiteral("Enviadas"), QStringLiteral("LLegadas"), QStringLiteral("%"),
                                         QStringLiteral("F T"), QStringLiteral("Perd")};
    QLineEdit** boxes[] = {&Text5, &Text6, &Text10, &Text11, &Text12, &Text14, &Text15};
    const char* names[] = {"Text5", "Text6", "Text10", "Text11", "Text12", "Text14", "Text15"};
    for (int i = 0; i < 7; ++i) {
        *boxes[i] = ui::showOnly(ui::make<QLineEdit>(summary, QString::fromLatin1(names[i])));
        (*boxes[i])->setFont(bold);
        (*boxes[i])->setAlignment(Qt::AlignCenter);
        s->addWidget(*boxes[i], 2, i);
    }
    for (int i = 0; i < 5; ++i) {
        auto* caption = ui::make<QLabel>(summary, {}, summaryCaptions[i]);
        caption->setAlignment(Qt::AlignCenter);
        s->addWidget(caption, 1, i);
    }
    auto* Label28 = ui::make<QLabel>(summary, QStringLiteral("Label28"), QStringLiteral("Clasificadas"));
    Label28->setAlignment(Qt::AlignCenter);
    s->addWidget(Label28, 0, 5, 1, 2);
    auto* club = ui::make<QLabel>(summary, {}, QStringLiteral("Club"));
    club->setAlignment(Qt::AlignCenter);
    auto* fede = ui::make<QLabel>(summary, {}, QStringLiteral("Fede"));
    fede->setAlignment(Qt::AlignCenter);
    s->addWidget(club, 1, 5);
    s->addWidget(fede, 1, 6);

    // The code change and the notice.
    Frame9 = ui::make<QGroupBox>(this, QStringLiteral("Frame9"), QStringLiteral("Cambio de Codigo"));
    Text16 = ui::make<QLineEdit>(Frame9, QStringLiteral("Text16"));
    Text16->setAlignment(Qt::AlignCenter);
    Text16->setFont(bold);
    Text16->setStyleSheet(QStringLiteral("color: darkred"));
    Text17 = ui::make<QLineEdit>(Frame9, QStringLiteral("Text17"));
    Text17->setFont(bold);
    Text17->setStyleSheet(QStringLiteral("color: darkblue"));
    Command4 = ui::make<QPushButton>(Frame9, QStringLiteral("Command4"), QStringLiteral("Aceptar"));
    Command5 = ui::make<QPushButton>(Frame9, QStringLiteral("Command5"), QStringLiteral("Cancelar"));
    // Two lines, the buttons beside the boxes: the panel takes the place of the result summary.
    auto* f9 = new QGridLayout(Frame9);
    f9->setVerticalSpacing(2);
    f9->addWidget(ui::make<QLabel>(Frame9, {}, QStringLiteral("Codigo Actual")), 0, 0);
    f9->addWidget(ui::make<QLabel>(Frame9, {}, QStringLiteral("Codigo Nuevo")), 0, 1);
    f9->addWidget(Text16, 1, 0);
    f9->addWidget(Text17, 1, 1);
    f9->addWidget(Command4, 1, 3);
    f9->addWidget(Command5, 1, 4);
    f9->setColumnMinimumWidth(2, 20);
    f9->setColumnStretch(5, 1);
    Frame9->setAutoFillBackground(true);
    Frame9->hide();

    Frame8 = ui::make<QGroupBox>(this, QStringLiteral("Frame8"), QStringLiteral("Aviso"));
    Label23 = ui::make<QLabel>(Frame8, QStringLiteral("Label23"), QStringLiteral("No Hay Concursos"));
    Label23->setFont(mode);
    Command3 = ui::make<QPushButton>(Frame8, QStringLiteral("Command3"), QStringLiteral("Aceptar"));
    auto* f8 = new QVBoxLayout(Frame8);
    f8->addWidget(Label23, 0, Qt::AlignCenter);
    f8->addWidget(Command3, 0, Qt::AlignCenter);
    // The notice lies over the race panel; it must hide what is under it.
    Frame8->setAutoFillBackground(true);
    Frame8->hide();

    // The list and its order.
    ListView1 = ui::make<ui::ListView>(this, QStringLiteral("ListView1"));
    namespace widest = common::widest;
    ListView1->setColumns({{QStringLiteral("codigo"), widest::kRaceCodes},
                           {QStringLiteral("Nombre"), {}, 20},
                           {QStringLiteral("Enceste"), {widest::kShortDate}},
                           {QStringLiteral("Suelta"), {widest::kShortDate}},
                           {QStringLiteral("HSuelta"), {widest::kTime}},
                           {QStringLiteral("Palomar"), {widest::kCount}},
                           {QStringLiteral("Club"), {widest::kCount}},
                           {QStringLiteral("Feder"), {widest::kCount}},
                           {QStringLiteral("PRec"), {widest::kCount}}});
    ListView1->setMinimumHeight(220);
    Frame3 = ui::make<QGroupBox>(this, QStringLiteral("Frame3"), QStringLiteral("&Ordenar por"));
    Option1 = ui::make<QRadioButton>(Frame3, QStringLiteral("Option1"), QStringLiteral("Co&digo"));
    Option1->setChecked(true);
    Option2 = ui::make<QRadioButton>(Frame3, QStringLiteral("Option2"), QStringLiteral("&Fecha"));
    auto* f3 = new QVBoxLayout(Frame3);
    f3->addWidget(Option1);
    f3->addWidget(Option2);
    Frame3->setEnabled(false);

    // Layout: toolbar and legend on the left, the rest on the right.
    auto* head = new QHBoxLayout;
    head->addWidget(Label7);
    head->addWidget(Combo1);
    head->addSpacing(20);
    head->addWidget(Label1);
    head->addWidget(Text1);
    head->addWidget(Command6);
    head->addStretch();
    head->addWidget(Label18);

    auto* middle = new QGridLayout;
    middle->addWidget(Frame1, 0, 0);
    middle->addWidget(Frame8, 0, 0, Qt::AlignCenter);
    // The code change lies over the result summary, clear of every entry box; the summary of
    // the race being renamed is not needed meanwhile.
    auto* results = new QGridLayout;
    results->addWidget(summary, 0, 0);
    results->addWidget(Frame9, 0, 0);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ListView1, 1);
    bottom->addWidget(Frame3, 0, Qt::AlignTop);

    auto* right = new QVBoxLayout;
    right->addLayout(head);
    right->addLayout(middle);
    right->addLayout(results);
    right->addLayout(bottom, 1);

    auto* all = new QHBoxLayout(this);
    all->setContentsMargins(2, 2, 6, 6);
    all->addWidget(Toolbar1);
    all->addLayout(right, 1);
    // Small enough for an 800 x 600 screen with a title bar.
    setFixedSize(790, 560);
}

void Concurso1::connectHandlers()
{
    ui::connectGuarded(Toolbar1, &ui::ToolBar::buttonClicked, this, [this](const QString& key) { runCommand(key, false); });
    // A year typed counts as chosen once the box is left: every command acts on its races.
    common::yearBox(this, Combo1, [this] { yearChosen(); });
    // Salir leaves whatever a box holds.
    exitsBy(Toolbar1->buttonWidget(QStringLiteral("so18")));
    exitsBy(ui::vk::Digit0 + 8);
    onLostFocus(Combo3, [this] { tipo = Combo3->currentText(); });
    // The type a new race keeps from the race shown, and the code the code change keeps from the
    // last one, show selected as the box takes the focus: typing replaces them.
    for (QWidget* kept : {static_cast<QWidget*>(Combo3), static_cast<QWidget*>(Text17)})
        onGotFocus(kept, [kept] { ui::selectAllText(kept); });
    onGotFocus(Option1, [this] { sortChosen(Option1); });
    onGotFocus(Option2, [this] { sortChosen(Option2); });

    // The race boxes show the race selected in the list, whatever selected it.
    followList(ListView1, [this](int index) {
        // A race another program stored over since the list was read is told.
        if (!showListRow(index))
            common::tellChosenChanged(this, rowAt(index));
    });
    // Another window (the desk, an import) may change the races while this one waits behind it.
    refreshesFromStore([this] {
        offerStoredLists();
        if (loadYear() > 0) {
            habilita();
            fillList(kKeepShown);
        } else if (ListView1->count() > 0) {
            ListView1->clearItems();
            emptyBoxes();
            deshabilita();
        }
    });
    ui::connectGuarded(Command3, &QPushButton::clicked, this, [this] { noticeAccepted(); });

    // The entry.
    onGotFocus(Text1, [this] {
        // After a new race is saved the window stays in new mode: the code box taking the
        // focus starts a further one. Coming back to it during one keeps what was typed.
        if (common::vars().wnuevo.toBool() && !entryOpen())
            openNewRace();
        ui::selectAllText(Text1);
    });
    onLostFocus(Text1, [this] {
        if (common::vars().wnuevo.toBool() && !Text1->text().isEmpty()) {
            Frame1->setEnabled(true);
            Frame6->show();
            ui::setFocus(Combo2);
        }
    });
    // A point chosen from the list stays the loft's point until the user types a name.
    ui::connectGuarded(Combo2, &QComboBox::activated, this, [this] { m_pointChosen = true; });
    ui::connectGuarded(Combo2->lineEdit(), &QLineEdit::textEdited, this, [this] { m_pointChosen = false; });
    onLostFocus(fsuelta, [this] {
        // A basketing date stored in a form its box cannot show is no empty date.
        if (Enceste->isEmpty() && !keepsStoredValue(Enceste))
            Enceste->setText(fsuelta->text());
    });
    onGotFocus(Amanecer, [this] {
        Command6->setEnabled(true);
        sunLookup(Amanecer, true);
        common::vars().wform = objectName();
        common::vars().wcontrol = QStringLiteral("Amanecer");
    });
    onGotFocus(Atardecer, [this] {
        Command6->setEnabled(true);
        common::vars().wform = objectName();
        common::vars().wcontrol = QStringLiteral("Atardecer");
        sunLookup(Atardecer, false);
    });
    onLostFocus(Atardecer, [this] { Command6->setEnabled(false); });
    ui::connectGuarded(Command6, &QPushButton::clicked, this, [this] {
        const common::SunBox back = common::showSunTable(this);
        if (back != common::SunBox::None)
            ui::setFocus(back == common::SunBox::Sunrise ? Amanecer : Atardecer);
    });
    for (QLineEdit* box : {Text7, Text8, Text9})
        onGotFocus(box, [box] { ui::selectAllText(box); });
    onLostFocus(Text7, [this] {
        if (tipo == u"Entrenamiento") {
            Text8->setText(QStringLiteral("0"));
            Text9->setText(QStringLiteral("0"));
            ui::tabPast(this, {Text8, Text9});
        }
    });
    onLostFocus(Text8, [this] {
        if (tipo == u"Social") {
            Text9->setText(QStringLiteral("0"));
            ui::tabPast(this, {Text9});
        }
    });
    // Each box with a rule refuses a wrong value as it is left, and again at Aceptar.
    const std::pair<QWidget*, db::Value common::Race::*> judged[] = {
        {Text1, &common::Race::codigo},      {fsuelta, &common::Race::fsuelta}, {Hsuelta, &common::Race::hsuelta},
        {Amanecer, &common::Race::amanecer}, {Atardecer, &common::Race::atardecer}, {Text2, &common::Race::dias},
        {Text7, &common::Race::palomar},     {Text8, &common::Race::club},      {Text9, &common::Race::feder}};
    for (const auto& [box, field] : judged)
        onValidate(box, [this, field = field] { return fieldAccepted(field); });
    onEntryAccept(Command1, [this] { graba(); });
    // During an entry Salir alone of the Ctrl commands runs.
    allowDuringEntry(ui::vk::Digit0 + 8);
    onEntryCancel(Command2, [this] { cancela(); });

    // The code change.
    onValidate(Text17, [this] { return newCodeAccepted(); });
    onEntryAccept(Command4, [this] { changeCode(); });
    onEntryCancel(Command5, [this] {
        Frame9->hide();
        habilita();
        ui::setFocus(ListView1);
    });
}

// --- Loading and the list ---------------------------------------------------------------------

void Concurso1::onLoad()
{
    Command6->setEnabled(false);
    ui::runReported([&] {
        Combo2->addItems(pointEntries());
        Combo2->setCurrentIndex(-1);
        Combo1->addItems(yearEntries());
    });
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(currentYear());
    common::vars().windcon = 1;
    common::vars().wnuevo = false;
    setWindowTitle(kTitle);
    listcon();
}

void Concurso1::onActivate()
{
    writeStatus(QStringLiteral("Mantenimiento de Concursos"));
    // During a new race or a change the focus stays in the entry (the sun table hands it to its
    // box). Otherwise the race shown is read again: basketing may have changed its rows.
    if (ListView1->count() > 0 && !entryOpen()) {
        ui::setFocus(ListView1);
        showListRow(ListView1->selectedIndex());
    }
}

void Concurso1::openNewRace()
{
    resetEntry();
    openEntry(QVariant(), {Text1, Frame1, Frame6, Command6});
}

QStringList Concurso1::pointEntries()
{
    QStringList names;
    for (db::Rows row = palomar().query(QStringLiteral("select suelta from psuelta order by suelta, rowid")); row.next();)
        names << row.text(0).trimmed();
    return names;
}

QStringList Concurso1::yearEntries()
{
    // The current year is listed once, also when a race lies in a later year.
    return common::raceYearEntries(palomar(), sys::today().year());
}

void Concurso1::offerStoredLists()
{
    ui::offerAgain(Combo2, pointEntries());
    ui::offerAgain(Combo1, yearEntries());
}

int Concurso1::loadYear()
{
    cl = Combo1->currentText();
    const std::optional<int> year = races::yearOf(cl);
    const races::Order order = Option1->isChecked() ? races::Order::Code : races::Order::Date;
    m_rows = year ? races::yearRaces(palomar(), *year, order) : std::vector<races::RaceRow>{};
    if (common::isUndatedEntry(cl))
        m_rows = races::undatedRaces(palomar(), order);
    m_yearRaces = int(m_rows.size());
    return m_yearRaces;
}

void Concurso1::fillList(int position)
{
    Frame3->setEnabled(true);
    std::vector<ui::ListItem> items;
    items.reserve(m_rows.size());
    for (const races::RaceRow& r : m_rows) {
        ui::ListItem item{{r.code, r.point, r.basketing, r.release, r.time, r.loft, r.club, r.federation,
                           QString::number(r.results)},
                          r.race.tag()};
        for (int column = 2; column <= 4; ++column)
            item.setTextAlignment(column, Qt::AlignCenter);
        for (int column = 5; column <= 8; ++column)
            item.setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        items.push_back(std::move(item));
    }
    // The race selected is shown once, as the list is filled; shown again, the race chosen stays
    // chosen wherever it stands, or none is.
    if (position == kKeepShown)
        ListView1->showAgain(std::move(items));
    else
        ListView1->setItems(std::move(items), position);
}

void Concurso1::listcon()
{
    // The position selected again: windcon when a key was handed over, else the first race.
    if (keyEmpty())
        common::vars().windcon = 1;
    if (loadYear() > 0) {
        habilita();
        fillList(int(common::vars().windcon.toNumber()));
    } else {
        deshabilita();
        Frame8->show();
        QApplication::beep();
    }
    if (keyEmpty() || !isVisible())
        return;
    ui::setFocus(ListView1);
    ui::sendRight(this);
}

void Concurso1::yearChosen()
{
    Frame8->hide();
    const int found = loadYear();
    setWindowTitle(kTitle + u' ' + cl);
    if (found > 0) {
        habilita();
        fillList(1);
    } else {
        deshabilita();
        Frame8->show();
        ui::setFocus(Command3);
    }
    if (ListView1->count() > 0)
        ui::setFocus(ListView1);
}

void Concurso1::sortChosen(QRadioButton* option)
{
    option->setChecked(true);
    common::vars().windcon = 1;
    listcon();
    ui::setFocus(ListView1);
}

void Concurso1::noticeAccepted()
{
    Frame8->hide();
    deshabilita();
    ListView1->clearItems();
}

bool Concurso1::showListRow(int index)
{
    if (index < 1 && ListView1->choiceLost() && !entryOpen()) {
        // The race chosen is listed no more: the boxes show none, and commands say so.
        m_shownRow = chosenRace();
        emptyBoxes();
        return true;
    }
    if (ListView1->count() == 0 || index < 1)
        return true;
    return vercon(rowAt(index));
}

common::ShownRow Concurso1::rowAt(int index) const
{
    return common::shownAt(common::Listed::Race, ListView1, index);
}

common::ShownRow Concurso1::chosenRace() const
{
    return common::chosenAt(common::Listed::Race, ListView1);
}

QString Concurso1::codeAt(int index) const
{
    return index >= 1 && index <= ListView1->count() ? ListView1->text(index).trimmed() : QString();
}

void Concurso1::habilita()
{
    for (const char* key : {"so3", "so5", "so7", "so9", "so12", "so14", "so16", "so18"})
        Toolbar1->setEnabled(QString::fromLatin1(key), true);
    if (m_yearRaces > 0)
        Toolbar1->setEnabled(QStringLiteral("so19"), true);
}

void Concurso1::deshabilita()
{
    Toolbar1->setEnabled(QStringLiteral("so3"), true);
    for (const char* key : {"so5", "so7", "so9", "so12", "so14", "so16", "so19"})
        Toolbar1->setEnabled(QString::fromLatin1(key), false);
}

// --- Showing a race ------------------------------------------------------------------------

bool Concurso1::vercon(const common::ShownRow& row)
{
    // A new race or a change being typed is never replaced: the list's focus, click and arrow
    // rules, a sort and a reload all come here, whatever moved the focus to the list.
    if (entryOpen())
        return true;
    m_shownRow = row;
    const std::optional<common::RaceOfRow> shown = common::raceOfRow(palomar(), row);
    if (!shown) {
        // Deleted, or another race in its row, since the list was read: nothing of it stays.
        emptyBoxes();
        return false;
    }
    const common::Race& race = shown->race;
    showStoredRace(race);
    // The results of the race's own code (its box may show less of it), which another race of
    // the code, stored first, holds instead.
    const races::ResultCounts counts =
        shown->ownsLines ? races::resultCounts(palomar(), shown->linesCode()) : races::ResultCounts{};
    const races::PointInfo point = races::releasePointInfo(palomar(), Combo2->currentText());
    Text3->setText(point.category);
    Text4->setText(point.distance);
    Combo3->setEditText(race.tipo.toText());
    Text5->setText(race.palomar.toText());

    const races::Summary summary = races::summarize(counts, Text5->text());
    Text6->setText(summary.arrived);
    Text10->setText(summary.percent);
    Text11->setText(summary.notClocked);
    Text12->setText(summary.lost);
    Text14->setText(summary.club);
    Text15->setText(summary.federation);
    return true;
}

// --- Commands and keys ---------------------------------------------------------------------

void Concurso1::runCommand(const QString& key, bool fromKey)
{
    common::Variables& v = common::vars();
    if (key == u"so3") {
        // The notice of a year without races would lie over the entry.
        Frame8->hide();
        Label18->setText(QStringLiteral("GRABAR UN CONCURSO"));
        v.wnuevo = true;
        Text1->setEnabled(true);
        openNewRace();
        ui::setFocus(Text1);
    } else if (key == u"so5") {
        if (ListView1->count() > 0)
            anulacon();
        if (ListView1->count() == 0)
            limpiacon();
    } else if (key == u"so7") {
        if (ListView1->count() == 0)
            return;
        v.wnuevo = false;
        if (m_yearRaces > 0)
            fillForModify(fromKey);
    } else if (key == u"so12") {
        const common::ShownRow listed = chosenRace();
        if (m_yearRaces > 0 && !listed.isNone()) {
            // The basket is the lines of the race's code: of another race of the code, stored first.
            const std::optional<common::RaceOfRow> race = common::raceOfRow(palomar(), listed);
            if (!race) {
                common::tellChangedSinceShown(this, listed);
                return;
            }
            if (!race->ownsLines) {
                ui::msgBox(common::linesOfAnotherRace(codeAt(ListView1->selectedIndex())), ui::MsgButtons::Ok,
                           ui::MsgIcon::Information, QStringLiteral("Aviso"));
                return;
            }
            v.wclave = codeAt(ListView1->selectedIndex());
            v.windcon = ListView1->selectedIndex();
            ui::openWindow(QStringLiteral("Encestar"), ui::ShowMode::Modal, this);
        }
    } else if (key == u"so14") {
        const common::ShownRow listed = chosenRace();
        if (m_yearRaces > 0 && !listed.isNone()) {
            if (!common::stillShownFor(this, palomar(), listed))
                return;
            v.wclave = codeAt(ListView1->selectedIndex());
            openEntry(QVariant::fromValue(listed), {Frame9});
            deshabilita();
            Frame9->show();
            Text16->setText(codeAt(ListView1->selectedIndex()));
            ui::setFocus(Text17);
        }
    } else if (key == u"so18") {
        writeStatus(QStringLiteral("Federación Colombófila Ortevana"));
        unload();
    } else if (key == u"so19") {
        if (ListView1->count() > 0 || ListView1->choiceLost())
            vaciacon();
    }
}

void Concurso1::fillForModify(bool fromKey)
{
    common::Variables& v = common::vars();
    const common::ShownRow listed = chosenRace();
    if (listed.isNone())
        return;
    const std::optional<common::RaceOfRow> chosen = common::raceOfRow(palomar(), listed);
    if (!chosen) {
        common::tellChangedSinceShown(this, listed);
        return;
    }
    v.wclave = codeAt(ListView1->selectedIndex());
    v.windcon = ListView1->selectedIndex();
    const common::Race& race = chosen->race;
    openEntry(QVariant::fromValue(listed), {Frame1, Frame6, Command6});
    Label18->setText(QStringLiteral("Modificar"));
    Frame1->setEnabled(true);
    Frame6->show();
    showStoredRace(race);
    // The race's own point, when the loft holds it: gone meanwhile, it is not made again as new.
    m_pointChosen = races::pointStored(palomar(), race.suelta.toText());
    if (fromKey) {
        Text3->setText(race.modalidad.toText());
        Text4->setText(race.distancia.toText());
    }
    // What the race holds stored is the user's to keep: only what is changed is judged.
    entryLoaded();
    ui::setFocus(Combo2);
}

void Concurso1::showStoredRace(const common::Race& race)
{
    // A value its box cannot show whole (an older loft's date or time, a longer code or count)
    // is kept by the box and saved back as stored unless the user types over it.
    ui::showStored(Text1, race.codigo.toText());
    Combo2->setEditText(race.suelta.toText());
    ui::showStored(Enceste, races::longDate(race.enceste, races::kEmptyDate));
    ui::showStored(fsuelta, races::longDate(race.fsuelta));
    ui::showStored(Hsuelta, race.hsuelta.toText());
    ui::showStored(Amanecer, race.amanecer.toText());
    ui::showStored(Atardecer, race.atardecer.toText());
    ui::showStored(Text2, race.dias.toText());
    ui::showStored(Text7, race.palomar.toText());
    ui::showStored(Text8, race.club.toText());
    ui::showStored(Text9, race.feder.toText());
    Text13->setText(race.tiempo.toText());
}

void Concurso1::keyDown(int& code, int shift)
{
    int digit = 0;
    if (ui::isCtrlDigit(code, shift, &digit) && digit >= 1) {
        // A command may open another window, which then gets the key release.
        hideKeyLegend();
        static const char* const keys[] = {"so3", "so5", "so7", "so9", "so12", "so14", "so16", "so18", "so19"};
        const QString key = QString::fromLatin1(keys[digit - 1]);
        runCommand(key, true);
    }
}

void Concurso1::keyPress(int& ascii)
{
    common::tecla(this, ascii);
}

void Concurso1::limpiacon()
{
    Toolbar1->setEnabled(QStringLiteral("so3"), true);
    for (const char* key : {"so5", "so7", "so9", "so12", "so14", "so16", "so19"})
        Toolbar1->setEnabled(QString::fromLatin1(key), false);
    Toolbar1->setEnabled(QStringLiteral("so18"), true);
    emptyBoxes();
}

void Concurso1::emptyBoxes()
{
    Text1->clear();
    Combo2->setEditText(QString());
    for (ui::MaskedBox* box : {Enceste, fsuelta, Hsuelta, Amanecer, Atardecer})
        box->setText(QString());
    Combo3->setEditText(QString());
    for (QLineEdit* box : {Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11, Text14, Text15,
                           Text13})
        box->clear();
}

// --- Entry and save --------------------------------------------------------------------------

void Concurso1::resetEntry()
{
    for (QLineEdit* box : {Text1, Text3, Text4, Text13})
        box->clear();
    Combo2->setEditText(QString());
    m_pointChosen = false;
    for (ui::MaskedBox* box : {Enceste, fsuelta, Hsuelta, Amanecer, Atardecer})
        box->setText(QString());
    Text2->setText(QStringLiteral("2"));
    for (QLineEdit* box : {Text7, Text8, Text9})
        box->setText(QStringLiteral("0"));
}

void Concurso1::sunLookup(ui::MaskedBox* box, bool sunrise)
{
    const std::optional<QString> time = races::sunTime(common::vars().dbOrto.get(), fsuelta->text(), sunrise);
    // The sun's time replaces what the box holds; one the box cannot hold empties it.
    if (time && !box->setText(*time))
        box->setText(QString());
}

common::Race Concurso1::boxesRace() const
{
    common::Race race;
    // A change writes the race it was opened for.
    race.rowId = common::vars().wnuevo.toBool() ? 0 : entryKey().value<common::ShownRow>().row;
    race.codigo = storedText(Text1);
    race.suelta = Combo2->currentText();
    race.enceste = storedText(Enceste);
    race.fsuelta = storedText(fsuelta);
    race.hsuelta = storedText(Hsuelta);
    race.dias = storedText(Text2);
    race.amanecer = storedText(Amanecer);
    race.atardecer = storedText(Atardecer);
    race.palomar = storedText(Text7);
    race.club = storedText(Text8);
    race.feder = storedText(Text9);
    race.modalidad = Text3->text();
    race.distancia = Text4->text();
    race.tipo = Combo3->currentText();
    race.tiempo = Text13->text();
    return race;
}

bool Concurso1::fieldAccepted(db::Value common::Race::*field)
{
    if (!entryOpen())
        return true;
    // The code is typed for a new race only; left empty before the panel opens, it keeps the
    // panel closed.
    if (field == &common::Race::codigo
        && (!common::vars().wnuevo.toBool() || (Text1->text().isEmpty() && !Frame1->isEnabled())))
        return true;
    const QString fault = races::raceFieldFault(palomar(), boxesRace(), field);
    if (fault.isEmpty())
        return true;
    ui::msgBox(fault, ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Aviso"));
    return false;
}

void Concurso1::graba()
{
    const common::Race race = boxesRace();
    // The boxes were judged as the entry was accepted; a missing release date or point is not
    // one box's to tell. A change's date or point left as stored is not asked for.
    if (const QString missing = races::missingData(race, holdsStoredValue(fsuelta), holdsStoredValue(Combo2));
        !missing.isEmpty()) {
        ui::msgBox(missing, ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Aviso"));
        ui::setFocus(Text1);
        return;
    }
    // A point the list offered that another window has renamed or deleted since is not stored
    // again as a new point without coordinates: the user chooses again among the points as the
    // loft holds them now, or types a name, and until then every Aceptar refuses it.
    const QString point = race.suelta.toText().trimmed();
    const bool offered = m_pointChosen || Combo2->findText(point, Qt::MatchFixedString) >= 0;
    if (offered && !point.isEmpty() && !races::pointStored(palomar(), point)) {
        ui::msgBox(QStringLiteral("El Punto de Suelta %1 se ha borrado o ha cambiado de nombre en otra ventana: no se "
                                  "ha grabado el Concurso.\nElija el Punto de Suelta en la lista, que ya muestra los "
                                  "que hay, o escriba uno nuevo.")
                       .arg(point),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Aviso"));
        ui::offerAgain(Combo2, pointEntries());
        ui::setFocus(Combo2);
        return;
    }
    const common::ShownRow over =
        common::vars().wnuevo.toBool() ? common::ShownRow{common::Listed::Race} : entryKey().value<common::ShownRow>();
    try {
        if (!races::saveRace(palomar(), race, over)) {
            // Nothing typed is written over another race: the races are shown as they are.
            closeEntry();
            Frame6->hide();
            Frame1->setEnabled(false);
            common::tellChangedSinceShown(this, over);
            return;
        }
    } catch (const db::Error& error) {
        ui::msgBox(QStringLiteral("No se ha podido grabar el concurso: ") + ui::failureText(error), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, QStringLiteral("Aviso"));
        return;
    }
    closeEntry();
    Frame6->hide();
    Frame1->setEnabled(false);
    listcon();
}

void Concurso1::cancela()
{
    Frame1->setEnabled(false);
    Frame6->hide();
    Text1->setEnabled(false);
    common::vars().wnuevo = false;
    if (ListView1->count() == 0) {
        ui::setFocus(Combo1);
        Text1->clear();
    } else {
        ui::setFocus(ListView1);
    }
}

// --- Code change, deletion, emptying -----------------------------------------------------------

bool Concurso1::newCodeAccepted()
{
    if (!entryOpen())
        return true;
    const QString problem = races::checkCode(palomar(), Text17->text(), entryKey().value<common::ShownRow>().row);
    if (problem.isEmpty())
        return true;
    ui::msgBox(problem, ui::MsgButtons::Ok, ui::MsgIcon::Information,
               problem == u"Codigo Incorrecto" ? QStringLiteral("aviso") : QStringLiteral("Aviso"));
    return false;
}

void Concurso1::changeCode()
{
    common::Variables& v = common::vars();
    v.windcon = ListView1->selectedIndex();
    const common::ShownRow row = entryKey().value<common::ShownRow>();
    // A code another race carries too keeps its results for the race that keeps it.
    const std::optional<common::RaceOfRow> race = common::raceOfRow(palomar(), row);
    const QString question = QStringLiteral("¿Deseas Cambiar de Codigo el Concurso ?");
    if (ui::msgBox(race && race->shared ? common::sharedCodeNote(race->race.codigo.toText().trimmed()) + u'\n' + question
                                        : question,
                   ui::MsgButtons::YesNo, ui::MsgIcon::None, QStringLiteral("Aviso"))
        == ui::MsgResult::Yes) {
        try {
            if (!races::changeRaceCode(palomar(), row, Text17->text())) {
                closeEntry();
                habilita();
                Frame9->hide();
                common::tellChangedSinceShown(this, row);
                ui::setFocus(ListView1);
                return;
            }
        } catch (const db::Error& error) {
            ui::msgBox(QStringLiteral("No se ha podido cambiar el codigo: ") + ui::failureText(error), ui::MsgButtons::Ok,
                       ui::MsgIcon::Critical, QStringLiteral("Aviso"));
        }
    }
    closeEntry();
    habilita();
    Frame9->hide();
    listcon();
    ui::setFocus(ListView1);
}

void Concurso1::anulacon()
{
    common::Variables& v = common::vars();
    const common::ShownRow row = chosenRace();
    if (m_yearRaces == 0 || row.isNone())
        return;
    if (!common::stillShownFor(this, palomar(), row))
        return;
    const int position = ListView1->selectedIndex();
    v.windcon = position;
    // Only results the deletion takes along make it a race with results.
    const bool withRows = races::deletionTakesResults(palomar(), row);
    const QString named = listedRace(position);
    const ui::MsgResult answer = withRows
        ? ui::askBeforeDeleting(QStringLiteral("Concurso con Datos,Confirma la Baja "), named, ui::MsgIcon::None,
                                QStringLiteral("Aviso"))
        : ui::askBeforeDeleting(QStringLiteral("¿Desea Borrar el Concurso?"), named, ui::MsgIcon::None,
                                QStringLiteral("Atención"));
    bool deleted = false;
    if (answer == ui::MsgResult::Yes) {
        try {
            if (!races::deleteRace(palomar(), row)) {
                common::tellChangedSinceShown(this, row);
                return;
            }
            deleted = true;
        } catch (const db::Error& error) {
            ui::msgBox(QStringLiteral("No se ha podido borrar el concurso: ") + ui::failureText(error), ui::MsgButtons::Ok,
                       ui::MsgIcon::Critical, QStringLiteral("Aviso"));
        }
    }
    if (deleted) {
        // The race that takes its place in the list is selected, and shown.
        ListView1->removeItem(position);
        v.windcon = ListView1->selectedIndex();
    }
    ui::setFocus(ListView1);
    if (ListView1->count() > 0)
        loadYear();
}

QString Concurso1::listedRace(int index) const
{
    // The code, the release point and the release date, as the list shows them.
    return QStringLiteral("Concurso ") + codeAt(index) + QStringLiteral(": ")
           + ListView1->subItem(index, 1) + QStringLiteral(", ") + ListView1->subItem(index, 3);
}

void Concurso1::vaciacon()
{
    // The results of the race's code, unless another race of the code, stored first, holds them.
    const common::ShownRow listed = chosenRace();
    if (listed.isNone())
        return;
    const std::optional<common::RaceOfRow> race = common::raceOfRow(palomar(), listed);
    if (!race) {
        common::tellChangedSinceShown(this, listed);
        return;
    }
    const QString code = race->linesCode();
    if (code.isEmpty() || races::resultRowCount(palomar(), code) == 0) {
        ui::msgBox(QStringLiteral("No hay Palomas Grabadas"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Aviso"));
        ui::setFocus(ListView1);
        return;
    }
    if (ui::askBeforeDeleting(QStringLiteral("Concurso con Datos,Confirma la Baja "),
                              listedRace(ListView1->selectedIndex()), ui::MsgIcon::None, QStringLiteral("Aviso"))
        != ui::MsgResult::Yes)
        return;
    try {
        races::emptyRace(palomar(), code);
    } catch (const db::Error& error) {
        ui::msgBox(QStringLiteral("No se ha podido vaciar el concurso: ") + ui::failureText(error), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, QStringLiteral("Aviso"));
    }
}

// --- Procedures no control reaches ---------------------------------------------------------------

void Concurso1::buscacon()
{
    common::Variables& v = common::vars();
    ui::setFocus(Text1);
    const int before = ListView1->selectedIndex();
    int found = 0;
    if (Option1->isChecked()) {
        v.wbusca = Text1->text().trimmed();
        found = ListView1->findItem(v.wbusca);
    } else {
        if (const std::optional<QString> date = races::dateSearchText(Text1->text()))
            v.wbusca = *date;
        found = ListView1->findItem(v.wbusca, true);
    }
    if (found == 0) {
        ui::msgBox(QStringLiteral("No se ha encontrado"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
        ListView1->select(before);
        ui::setFocus(Text1);
        return;
    }
    ListView1->select(found);
    ListView1->ensureVisible(found);
    ui::setFocus(ListView1);
    ui::sendRight(this);
    habilita();
}

namespace {

// Fills the list from the year's races with the code as the filler writes it.
void fillCodes(Concurso1* w, bool trimmed)
{
    common::Variables& v = common::vars();
    const std::optional<int> year = races::yearOf(w->Combo1->currentText());
    if (!year)
        return;
    const auto [first, last] = common::yearBounds(*year);
    const QString day = common::releaseDaySql(QStringLiteral("fsuelta"));
    const auto rows = palomar().rows(
        QStringLiteral("select codigo, suelta, enceste, fsuelta, hsuelta, palomar, club, feder, rowid, %2 from concurso "
                       "where %1 between ? and ? order by ")
                .arg(day, common::markSql(common::Listed::Race))
            + (w->Option1->isChecked() ? QStringLiteral("codigo, rowid") : day + QStringLiteral(", rowid")),
        {first, last});
    if (rows.empty())
        return;
    std::vector<ui::ListItem> items;
    items.reserve(rows.size());
    for (const auto& r : rows) {
        const QString code = trimmed ? r[0].toText().trimmed().toUpper() : r[0].toText().toUpper();
        items.push_back({{code, r[1].toText().trimmed().toUpper(), races::shortDate(r[2]), races::shortDate(r[3]),
                          r[4].toText(), r[5].toText(), r[6].toText(), r[7].toText()},
                         common::shownRow(common::Listed::Race, r[8], r[9]).tag()});
    }
    if (keyEmpty())
        v.windcon = 1;
    const int position = int(v.windcon.toNumber());
    w->ListView1->setItems(std::move(items), position);
    ui::setFocus(w->ListView1);
    ui::sendRight(w);
}

}  // namespace

void Concurso1::colistc()
{
    fillCodes(this, true);
}

void Concurso1::colistn()
{
    fillCodes(this, false);
}

void Concurso1::imprimecon()
{
    db::Database& database = palomar();
    const QString socio = database.scalar(QStringLiteral("select socio from config limit 1")).toText();
    const QString salto = database.scalar(QStringLiteral("select salto from config limit 1")).toText();
    print::setDocumentName(QStringLiteral("Concurso"), Text1->text());
    // The results of the race shown, as its summary counts them.
    const std::optional<common::RaceOfRow> race = common::raceOfRow(database, m_shownRow);
    races::imprimecon(print::printer(), database, race ? race->linesCode() : QString(), Combo2->currentText(), socio,
                      salto);
}
