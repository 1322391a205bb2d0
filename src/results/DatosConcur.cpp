/*
 * Runs the race results desk: a year chosen in the year box lists its races, a race chosen there
 * shows its stored fields and its pigeon lines, and commands add, change, find, delete, recompute,
 * print or clear those lines. Toolbar buttons, keyed col1 to col17, and Ctrl with a digit both go
 * through runCommand, which first checks that the listed race still stands in its row and, for
 * commands writing lines, that the race owns the lines of its code. The race state lives in
 * m_races, m_race, m_shownRace and m_ownsLines, and shownRace reads the race again from the
 * database before each use. The entry line runs with wmodif 0 for a new line and -1 for a change,
 * each box judged by its validator, and a line is stored when the note box is left, or when the
 * ring box is left in a basketing race.
 */
#include "results/DatosConcur.h"

#include "common/columns.h"
#include "common/figures.h"
#include "common/buscalista.h"
#include "common/keys.h"
#include "common/picker.h"
#include "common/pigeons.h"
#include "common/results.h"
#include "common/ring.h"
#include "common/variables.h"
#include "common/years.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/sys/sys.h"
#include "platform/ui/application.h"
#include "platform/ui/bars.h"
#include "platform/ui/keys.h"
#include "platform/ui/kit.h"
#include "platform/ui/listview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/openers.h"
#include "platform/ui/screen.h"
#include "platform/ui/windows.h"
#include "platform/vb/vb.h"
#include "results/imprconcur.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Registers the window under its name, with an opener that builds this form.
const ui::WindowRegistration registration(QStringLiteral("DatosConcur"), ui::formOpener<DatosConcur>());

const QString kAviso = QStringLiteral("Aviso");

// The buttons of the enabling sets; col13 and col17 are handled on their own.
const QStringList kOff = {QStringLiteral("col1"), QStringLiteral("col3"), QStringLiteral("col5"),
                          QStringLiteral("col7"), QStringLiteral("col9"), QStringLiteral("col11"),
                          QStringLiteral("col15"), QStringLiteral("col16")};
// Unlike kOff, this set holds col13 and not col11: Salir is never disabled by desbotones, and
// col11 is enabled by palsoc only when the race has lines.
const QStringList kOn = {QStringLiteral("col1"), QStringLiteral("col3"), QStringLiteral("col5"),
                         QStringLiteral("col7"), QStringLiteral("col9"), QStringLiteral("col13"),
                         QStringLiteral("col15"), QStringLiteral("col16")};

// A box of a fixed width in pixels.
QLineEdit* ofWidth(QLineEdit* box, int width)
{
    box->setFixedWidth(width);
    return box;
}

// The clock box rule: six digits come out as hh:mm:ss; a text that does not read as a time of
// day stays as built.
QString clockText(const QString& typed)
{
    // A text with a colon at position 2 or 5 is taken as already typed with separators and kept as
    // it is.
    if (typed.mid(2, 1) == u":" || typed.mid(5, 1) == u":")
        return typed;
    // "123456" becomes "12:34:56", which is valid and returned; "1234" becomes "12:34:", which the
    // pattern rejects, so it is returned unchanged; "256000" gives "25:60:00", which matches but
    // is no valid time, so it also stays as built.
    const QString built = typed.left(2) + u':' + typed.mid(2, 2) + u':' + typed.mid(4);
    static const QRegularExpression time(QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*$"));
    const QRegularExpressionMatch m = time.match(built);
    if (!m.hasMatch())
        return built;
    // A missing seconds group reads as 0, so "12:34" yields 12:34:00.
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return t.isValid() ? vb::Format(t, u"hh:mm:ss") : built;
}

}  // namespace

DatosConcur::DatosConcur(QWidget* parent) : ui::Form(QStringLiteral("DatosConcur"), parent)
{
    setWindowTitle(QStringLiteral("Datos de Concursos"));
    // A dialog frame with a title and a close button only, with no minimize or maximize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);
    build();
    connectHandlers();
}

void DatosConcur::build()
{
    // A screen with no room for the whole desk (800 x 600) gets the compact arrangement: the
    // options beside the race panel instead of down the right edge, narrower race boxes and list.
    const bool compact = ui::windowRoom().width() < kFullSize.width();

    Toolbar1 = ui::make<ui::ToolBar>(this, QStringLiteral("Toolbar1"));
    Toolbar1->setOrientation(Qt::Vertical);
    Toolbar1->setIconSize(QSize(24, 24));
    Toolbar1->addButton(QStringLiteral("col1"), ui::standardIcon(QStyle::SP_FileDialogNewFolder), QStringLiteral("Grabar Palomas"));
    Toolbar1->addButton(QStringLiteral("col3"), ui::standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Anular Palomas"));
    Toolbar1->addButton(QStringLiteral("col5"), ui::standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Modificar Palomas"));
    Toolbar1->addButton(QStringLiteral("col7"), ui::standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("Buscar Palomas"));
    Toolbar1->addButton(QStringLiteral("col9"), ui::standardIcon(QStyle::SP_FileDialogListView));
    Toolbar1->addButton(QStringLiteral("col11"), ui::standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Actualizar el Concurso "));
    Toolbar1->addButton(QStringLiteral("col13"), ui::standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Salir"));
    Toolbar1->addButton(QStringLiteral("col15"), ui::standardIcon(QStyle::SP_DriveFDIcon), QStringLiteral("\"Leer Relojes Automaticos\""));
    Toolbar1->addButton(QStringLiteral("col16"), ui::standardIcon(QStyle::SP_FileIcon), QStringLiteral("Imprimir el Concurso"));
    Toolbar1->addButton(QStringLiteral("col17"), ui::standardIcon(QStyle::SP_DialogDiscardButton), QStringLiteral("Borrar Todas las Palomas"));

    // --- Race panel
    dconcurso = ui::make<QGroupBox>(this, QStringLiteral("dconcurso"), QStringLiteral("Año y &Concursos"));
    Combo1 = ui::make<QComboBox>(dconcurso, QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // A year typed in is never added to the list; chooseYear reads it from the current text.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setFixedWidth(80);
    Text1 = ofWidth(ui::make<QLineEdit>(dconcurso, QStringLiteral("Text1")), 70);
    Text1->setReadOnly(true);
    Text2 = ofWidth(ui::make<QLineEdit>(dconcurso, QStringLiteral("Text2")), compact ? 160 : 190);
    Text3 = ofWidth(ui::make<QLineEdit>(dconcurso, QStringLiteral("Text3")), 90);
    Text4 = ofWidth(ui::make<QLineEdit>(dconcurso, QStringLiteral("Text4")), 60);
    Text5 = ofWidth(ui::make<QLineEdit>(dconcurso, QStringLiteral("Text5")), compact ? 80 : 90);
    Text6 = ofWidth(ui::make<QLineEdit>(dconcurso, QStringLiteral("Text6")), 40);
    // The days box takes at most two characters.
    Text6->setMaxLength(2);
    Text15 = ofWidth(ui::make<QLineEdit>(dconcurso, QStringLiteral("Text15")), 60);
    Text16 = ofWidth(ui::make<QLineEdit>(dconcurso, QStringLiteral("Text16")), 60);
    Text18 = ofWidth(ui::make<QLineEdit>(dconcurso, QStringLiteral("Text18")), compact ? 160 : 190);
    Text18->setFrame(false);
    QFont big = font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    Text18->setFont(big);

    Frame1 = ui::make<QGroupBox>(dconcurso, QStringLiteral("Frame1"), QStringLiteral("Palomas "));
    Text7 = ofWidth(ui::make<QLineEdit>(Frame1, QStringLiteral("Text7")), 60);
    Text8 = ofWidth(ui::make<QLineEdit>(Frame1, QStringLiteral("Text8")), 60);
    Text9 = ofWidth(ui::make<QLineEdit>(Frame1, QStringLiteral("Text9")), 60);
    // The race boxes show the race as stored and take no typing: the races window changes it.
    for (QLineEdit* box : {Text2, Text3, Text4, Text5, Text6, Text15, Text16, Text18, Text7, Text8, Text9})
        box->setReadOnly(true);
    auto* f1 = new QGridLayout(Frame1);
    f1->addWidget(ui::make<QLabel>(Frame1, QStringLiteral("Label7"),
                                   QStringLiteral("   Palomar          Club                Grupo Club")),
                  0, 0, 1, 3);
    f1->addWidget(Text7, 1, 0);
    f1->addWidget(Text8, 1, 1);
    f1->addWidget(Text9, 1, 2);

    ListView2 = ui::make<ui::ListView>(dconcurso, QStringLiteral("ListView2"));
    ListView2->setColumns({{QStringLiteral("cod"), common::widest::kRaceCodes},
                           {QStringLiteral("P suelta"), {}, compact ? 10 : 18},
                           {QStringLiteral("Fecha"), {common::widest::kShortDate}}});
    ListView2->setMinimumWidth(compact ? 170 : 300);

    Frame2 = ui::make<QGroupBox>(dconcurso, QStringLiteral("Frame2"), QStringLiteral("Aviso"));
    Label12 = ui::make<QLabel>(Frame2, QStringLiteral("Label12"), QStringLiteral("No Hay Concurso"));
    Command1 = ui::make<QPushButton>(Frame2, QStringLiteral("Command1"), QStringLiteral("Aceptar"));
    auto* f2 = new QVBoxLayout(Frame2);
    f2->addWidget(Label12);
    f2->addWidget(Command1);
    // The notice panel stays hidden until showNotice reports a year without races.
    Frame2->hide();

    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(2);
    // Each call puts a caption in column col and its box in col + 1, giving two label-and-box
    // columns at 0 and 2; column 4 takes the spare width.
    const auto pair = [&](int row, int col, const QString& name, const QString& caption, QWidget* w) {
        fields->addWidget(ui::make<QLabel>(dconcurso, name, caption), row, col);
        fields->addWidget(w, row, col + 1, Qt::AlignLeft);
    };
    fields->addWidget(Combo1, 0, 0, 1, 2, Qt::AlignLeft);
    pair(1, 0, QStringLiteral("Label1"), QStringLiteral("Codigo"), Text1);
    pair(2, 0, QStringLiteral("Label2"), QStringLiteral("Pt Suelta"), Text2);
    pair(3, 0, QStringLiteral("Label3"), QStringLiteral("Fecha"), Text3);
    pair(4, 0, QStringLiteral("Label4"), QStringLiteral("H. Suelta"), Text4);
    pair(5, 0, QStringLiteral("Label13"), QStringLiteral("Tipo"), Text18);
    pair(1, 2, QStringLiteral("Label5"), QStringLiteral("Km/mts"), Text5);
    pair(2, 2, QStringLiteral("Label6"), QStringLiteral("Dias"), Text6);
    pair(3, 2, QStringLiteral("Label10"), QStringLiteral("Amanecer"), Text15);
    pair(4, 2, QStringLiteral("Label11"), QStringLiteral("Atardecer"), Text16);
    fields->addWidget(Frame1, 6, 0, 1, 4);
    fields->setColumnStretch(4, 1);
    auto* race = new QHBoxLayout(dconcurso);
    race->addLayout(fields);
    race->addWidget(ListView2, 1);
    race->addWidget(Frame2);

    // --- Pigeon panel
    dPaloma = ui::make<QGroupBox>(this, QStringLiteral("dPaloma"), QStringLiteral("&Palomas "));
    ListView1 = ui::make<ui::ListView>(dPaloma, QStringLiteral("ListView1"));
    namespace widest = common::widest;
    ListView1->setColumns({{QStringLiteral("Anilla"), {widest::kRing}},
                           {QStringLiteral("Sexo"), widest::kSexes},
                           {QStringLiteral("Hora"), {widest::kClock}},
                           {QStringLiteral("Dia"), {QStringLiteral("00")}},
                           {QStringLiteral("TReal"), {widest::kMinutes}},
                           {QStringLiteral("Vel"), {widest::kVelocity}},
                           {QStringLiteral("OP"), {widest::kCount}},
                           {QStringLiteral("Cl"), {widest::kCount}},
                           {QStringLiteral("Fd"), {widest::kCount}},
                           {QStringLiteral("Nota"), {}, 16}});

    Anadir = ui::make<QGroupBox>(dPaloma, QStringLiteral("Añadir"), QStringLiteral("Añadir/Modificar"));
    Text21 = ofWidth(ui::make<QLineEdit>(Anadir, QStringLiteral("Text21")), 95);
    Text22 = ofWidth(ui::make<QLineEdit>(Anadir, QStringLiteral("Text22")), 75);
    Text23 = ofWidth(ui::make<QLineEdit>(Anadir, QStringLiteral("Text23")), 35);
    // The day of arrival is at most two characters.
    Text23->setMaxLength(2);
    Text24 = ofWidth(ui::make<QLineEdit>(Anadir, QStringLiteral("Text24")), 75);
    // The real time is filled in by dayLeft, so it can neither be typed nor reached by Tab.
    Text24->setReadOnly(true);
    Text24->setFocusPolicy(Qt::NoFocus);
    Text10 = ofWidth(ui::make<QLineEdit>(Anadir, QStringLiteral("Text10")), 75);
    // Click focus only, so Tab passes over the velocity box, which dayLeft fills.
    Text10->setFocusPolicy(Qt::ClickFocus);
    Text11 = ofWidth(ui::make<QLineEdit>(Anadir, QStringLiteral("Text11")), 40);
    Text12 = ofWidth(ui::make<QLineEdit>(Anadir, QStringLiteral("Text12")), 40);
    Text27 = ofWidth(ui::make<QLineEdit>(Anadir, QStringLiteral("Text27")), 40);
    Text17 = ofWidth(ui::make<QLineEdit>(Anadir, QStringLiteral("Text17")), 150);
    for (QLineEdit* b : {Text21, Text23, Text24, Text10, Text11, Text12, Text27})
        b->setAlignment(Qt::AlignRight);
    auto* entry = new QGridLayout(Anadir);
    entry->setVerticalSpacing(1);
    int column = 0;
    // Six captions each sit over their box, with column advancing one step per box; club,
    // federation and note then share a single caption spanning three columns.
    for (const auto& [caption, b] : std::initializer_list<std::pair<QString, QLineEdit*>>{
             {QStringLiteral("Anilla"), Text21}, {QStringLiteral("Comprobación"), Text22},
             {QStringLiteral("Dia"), Text23}, {QStringLiteral("TReal"), Text24},
             {QStringLiteral("Velocidad"), Text10}, {QStringLiteral("OP"), Text11}}) {
        entry->addWidget(ui::make<QLabel>(Anadir, {}, caption), 0, column);
        entry->addWidget(b, 1, column++);
    }
    entry->addWidget(ui::make<QLabel>(Anadir, {}, QStringLiteral("Club       Fed                Nota")), 0, column, 1, 3);
    entry->addWidget(Text12, 1, column++);
    entry->addWidget(Text27, 1, column++);
    entry->addWidget(Text17, 1, column++);
    entry->setColumnStretch(column, 1);
    Anadir->hide();

    Frame3 = ui::make<QGroupBox>(dPaloma, QStringLiteral("Frame3"), QStringLiteral("Buscar Anilla"));
    Text19 = ofWidth(ui::make<QLineEdit>(Frame3, QStringLiteral("Text19")), 110);
    Command2 = ui::make<QPushButton>(Frame3, QStringLiteral("Command2"), QStringLiteral("Aceptar"));
    Command3 = ui::make<QPushButton>(Frame3, QStringLiteral("Command3"), QStringLiteral("Cancelar"));
    auto* f3 = new QHBoxLayout(Frame3);
    f3->addWidget(ui::make<QLabel>(Frame3, {}, QStringLiteral("Anilla")));
    f3->addWidget(Text19);
    f3->addWidget(Command2);
    f3->addWidget(Command3);
    f3->addStretch(1);
    Frame3->hide();

    auto* pigeons = new QVBoxLayout(dPaloma);
    pigeons->addWidget(Frame3);
    pigeons->addWidget(ListView1, 1);
    pigeons->addWidget(Anadir);

    // --- Options
    Dopciones = ui::make<QGroupBox>(this, QStringLiteral("Dopciones"), QStringLiteral("Opciones"));
    Frame6 = ui::make<QGroupBox>(Dopciones, QStringLiteral("Frame6"), QStringLiteral("Que Hacer"));
    Option3 = ui::make<QRadioButton>(Frame6, QStringLiteral("Option3"), QStringLiteral("Encestar"));
    Option4 = ui::make<QRadioButton>(Frame6, QStringLiteral("Option4"), QStringLiteral("Comprobar"));
    // Basketing is the default; showRace sets the pair from the race, and the frame stays disabled
    // so the user cannot change it.
    Option3->setChecked(true);
    auto* f6 = new QVBoxLayout(Frame6);
    f6->addWidget(Option3);
    f6->addWidget(Option4);
    Frame6->setEnabled(false);
    Frame5 = ui::make<QGroupBox>(Dopciones, QStringLiteral("Frame5"), QStringLiteral("Ordenar por:"));
    Option1 = ui::make<QRadioButton>(Frame5, QStringLiteral("Option1"), QStringLiteral("&Introducion"));
    Option2 = ui::make<QRadioButton>(Frame5, QStringLiteral("Option2"), QStringLiteral("&Llegada"));
    // Arrival order is the default; palsoc reads Option1 to choose the order of the list.
    Option2->setChecked(true);
    auto* f5 = new QVBoxLayout(Frame5);
    f5->addWidget(Option1);
    f5->addWidget(Option2);
    Frame5->hide();
    cancelar = ui::make<QPushButton>(Dopciones, QStringLiteral("cancelar"), QStringLiteral("C&ancelar"));
    cancelar->hide();
    auto* options = new QVBoxLayout(Dopciones);
    options->addWidget(Frame6);
    options->addWidget(Frame5);
    options->addWidget(cancelar);
    options->addStretch(1);
    if (compact)
        options->setContentsMargins(4, 4, 4, 4);
    Dopciones->setFixedWidth(compact ? 128 : 150);

    auto* body = new QGridLayout;
    body->addWidget(dconcurso, 0, 0);
    // In the compact layout the pigeon panel spans both columns and the options stand only beside
    // the race panel; otherwise the options run down both rows.
    body->addWidget(dPaloma, 1, 0, 1, compact ? 2 : 1);
    body->setRowStretch(1, 1);
    body->setColumnStretch(0, 1);
    if (compact)
        body->addWidget(Dopciones, 0, 1);
    else
        body->addWidget(Dopciones, 0, 1, 2, 1);
    auto* all = new QHBoxLayout(this);
    all->setContentsMargins(2, 2, 4, 4);
    all->addWidget(Toolbar1);
    all->addLayout(body, 1);
    // The year box first; the entry line runs on into the pigeon list, so Tab out of the note
    // box lands on no control with a handler of its own.
    const QList<QWidget*> chain = {Combo1, ListView2, Text1, Text2, Text3, Text4, Text18, Text5, Text6, Text15,
                                   Text16, Text7, Text8, Text9, Command1, Option1, Option2, cancelar, Text19,
                                   Command2, Command3, Text21, Text22, Text23, Text11, Text12, Text27, Text17,
                                   ListView1};
    // Each widget is paired with the one before it, so Tab walks the list in this order.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    // --- The key legend, over the left part of the panels
    Frame4 = ui::make<QGroupBox>(this, QStringLiteral("Frame4"), QString());
    Frame4->setAutoFillBackground(true);
    QPalette yellow = Frame4->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 192));
    Frame4->setPalette(yellow);
    auto* legend = new QVBoxLayout(Frame4);
    // Pairs a slot of Label18 with its caption; the legend shows them in this order, so slot 2
    // holds entry 2 and slot 1 entry 3, and slot 5 is left blank.
    const std::pair<int, const char*> entries[] = {{0, "1 Añadir Pal."}, {2, "2 Anular Pal"}, {1, "3 Modificar Pal"},
                                                   {3, "4 Buscar Pal"}, {4, "5 Actualizar Veloc"}, {5, ""},
                                                   {6, "6 Salir"}, {7, "7 Leer Reloj"}, {8, "8 Imprimir"}};
    Label18 = ui::makeArray<QLabel, 9>(Frame4, QStringLiteral("Label18"));
    for (const auto& [index, caption] : entries) {
        Label18[size_t(index)]->setText(QString::fromUtf8(caption));
        legend->addWidget(Label18[size_t(index)]);
    }
    Label8 = ui::make<QLabel>(Frame4, QStringLiteral("Label8"), QStringLiteral("9 Borrar las Palomas"));
    legend->addWidget(Label8);
    // Each entry shows its command enabled exactly when the command's button is.
    const std::pair<QLabel*, const char*> commands[] = {
        {Label18[0], "col1"},  {Label18[2], "col3"},  {Label18[1], "col5"},  {Label18[3], "col7"},
        {Label18[4], "col11"}, {Label18[6], "col13"}, {Label18[7], "col15"}, {Label18[8], "col16"},
        {Label8, "col17"}};
    // The slots are tied to their buttons with the same swap, slot 2 to col3 and slot 1 to col5,
    // so each caption follows the command it names.
    for (const auto& [label, key] : commands)
        legendEntry(label, Toolbar1->buttonWidget(QString::fromLatin1(key)));
    legend->addStretch(1);
    // The legend is placed by fixed geometry just right of the toolbar, above the panels, and
    // starts hidden.
    Frame4->setGeometry(Toolbar1->sizeHint().width() + 2, 0, 150, 377);
    Frame4->hide();
    setKeyLegend(Frame4);

    // Twips at 15 per pixel: left 500, top 0; the panels need more room than 11200 x 7100.
    ui::fixSizeWithin(this, kFullSize);
    move(33, 0);
}

void DatosConcur::connectHandlers()
{
    // Clicks pass fromKey false, so printing asks for confirmation first; Ctrl keys skip that
    // question.
    ui::connectGuarded(Toolbar1, &ui::ToolBar::buttonClicked, this,
                       [this](const QString& key) { runCommand(key, false); });

    // Entering the year box clears every race box and list and resets m_race, so raceCode() is
    // empty and no command acts on a race no longer shown.
    onGotFocus(Combo1, [this] {
        ListView1->clearItems();
        ListView2->clearItems();
        for (QLineEdit* b : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text15, Text16})
            b->clear();
        m_race = {};  // no race is shown
        m_shownRace = {};
    });
    // A year typed counts as chosen once the box is left, as one picked from its list.
    common::yearBox(this, Combo1, [this] { chooseYear(); });
    // Salir leaves whatever a box holds.
    exitsBy(Toolbar1->buttonWidget(QStringLiteral("col13")));
    // Also registered for the key code of digit 6, the digit that keyDown maps, with Ctrl, to
    // col13 (Salir).
    exitsBy(ui::vk::Digit0 + 6);
    // After the empty-year notice, the year box goes back to the current year and takes focus,
    // which clears the desk through its got-focus handler.
    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] {
        Frame2->hide();
        Combo1->setEditText(QString::number(sys::today().year()));
        ui::setFocus(Combo1);
    });
    // The race boxes and the pigeon list show the race selected, whatever selected it.
    followList(ListView2, [this](int index) { showListedRace(index); });
    // The races window, the register or an import may change the loft while the desk waits.
    refreshesFromStore([this] { showStored(); });
    // Escape in the pigeon list sends focus back to the race list.
    onKeyPress(ListView1, [this](int& ascii) {
        if (ascii == 27)
            ui::setFocus(ListView2);
    });
    for (QRadioButton* o : {Option1, Option2})
        onGotFocus(o, [this, o] {
            o->setChecked(true);
            ui::runReported([this] { palsoc(); });
            ui::setFocus(ListView1);
        });

    onGotFocus(Text1, [this] { Text1->setText(Text1->text().toUpper()); });
    // Any key in the read-only code box, with the race table empty, only tells that no races
    // exist.
    onKeyDown(Text1, [](int&, int) {
        if (common::vars().dbPalomar->scalar(QStringLiteral("select count(*) from concurso")).toNumber() == 0)
            ui::msgBox(QStringLiteral("No Hay Concursos "), ui::MsgButtons::Ok, ui::MsgIcon::Information, kAviso);
    });
    // Escape in the code box closes the window.
    onKeyPress(Text1, [this](int& ascii) {
        if (ascii == 27)
            unload();
    });
    // A line being typed is an entry: Cancelar judges nothing typed on the way to it, and only
    // leaving the window runs besides it.
    allowDuringEntry(ui::vk::Digit0 + 6);
    // Cancelling hides the entry line and its button and shows the order options again, which
    // newEntry hid.
    onEntryCancel(cancelar, [this] {
        Anadir->hide();
        ui::setFocus(ListView2);
        cancelar->hide();
        Frame5->show();
    });

    // The entry line
    onGotFocus(Text21, [this] { ui::selectAllText(Text21); });
    // F1 with no modifier opens the pigeon picker, but only if the pigeon table has rows; a pick
    // replaces the ring typed.
    onKeyDown(Text21, [this](int& code, int shift) {
        if (code != ui::vk::F1 || shift != 0)
            return;
        if (common::vars().dbPalomar->scalar(QStringLiteral("select count(*) from palomas")).toNumber() == 0)
            return;
        if (const auto pigeon = common::pickPigeon(this, Text21->objectName()))
            Text21->setText(pigeon->ring);
    });
    // Escape ends the entry without storing the line.
    onKeyPress(Text21, [this](int& ascii) {
        if (ascii == 27)
            endEntry();
    });
    onValidate(Text21, [this] { return ringAccepted(); });
    onLostFocus(Text21, [this] { ringLeft(); });
    onValidate(Text22, [this] { return clockLeft(); });
    onGotFocus(Text23, [this] {
        // During a change (wmodif -1) the day is not selected on entry, so a keystroke does not
        // overwrite it.
        if (wmodif == 0)
            ui::selectAllText(Text23);
    });
    onValidate(Text23, [this] { return lineBoxAccepted(results::LineBox::Day); });
    onLostFocus(Text23, [this] { dayLeft(); });
    onValidate(Text11, [this] { return lineBoxAccepted(results::LineBox::LoftPlacing); });
    onLostFocus(Text11, [this] { placingLeft(); });
    onValidate(Text12, [this] { return lineBoxAccepted(results::LineBox::ClubPlacing); });
    onValidate(Text27, [this] { return lineBoxAccepted(results::LineBox::FederationPlacing); });
    for (QLineEdit* b : {Text10, Text12, Text27})
        onGotFocus(b, [b] { ui::selectAllText(b); });
    // Leaving the note box, the last box of the line, is what stores the line outside basketing
    // races.
    onLostFocus(Text17, [this] { grabapal(); });

    // The find panel
    onGotFocus(Text19, [this] {
        // The find box starts with the ring of the selected line, selected so typing replaces it.
        Text19->setText(ListView1->text(ListView1->selectedIndex()));
        ui::selectAllText(Text19);
    });
    onLostFocus(Text19, [this] { common::formanilla(Text19, common::RingVariant::Plain, common::EmptyBox::Keep); });
    ui::connectGuarded(Command2, &QPushButton::clicked, this, [this] { buscanilla(); });
    ui::connectGuarded(Command3, &QPushButton::clicked, this, [this] { Frame3->hide(); });
}

// Commands start disabled until a year lists races; the year list is filled and set to the current
// year before focus enters the box.
void DatosConcur::onLoad()
{
    common::Variables& v = common::vars();
    v.wform.clear();
    wmodif = 0;
    v.wayuda = false;
    desbotones();
    dPaloma->show();
    Anadir->hide();
    Combo1->addItems(common::raceYearEntries(*v.dbPalomar));
    Combo1->setEditText(QString::number(sys::today().year()));
    ui::setFocus(Combo1);
}

// --- Keys -----------------------------------------------------------------------------------

void DatosConcur::keyDown(int& code, int shift)
{
    // Only Ctrl on its own counts; Ctrl with Shift or Alt passes on.
    if (shift != ui::CtrlMask)
        return;
    // Key codes 49 to 56 are the digits 1 to 8; 55 has no entry, so Ctrl+7 is not taken here.
    static const QHash<int, QString> keys = {{49, QStringLiteral("col1")},  {50, QStringLiteral("col3")},
                                             {51, QStringLiteral("col5")},  {52, QStringLiteral("col7")},
                                             {53, QStringLiteral("col11")}, {54, QStringLiteral("col13")},
                                             {56, QStringLiteral("col16")}};
    const auto it = keys.constFind(code);
    if (it == keys.cend())
        return;
    // Zeroing the code keeps the control with focus from handling the key as well.
    code = 0;
    const QString key = *it;
    runCommand(key, true);
}

void DatosConcur::keyPress(int& ascii)
{
    common::pasatab(this, ascii);
}

// --- Enabling sets --------------------------------------------------------------------------

void DatosConcur::desbotones()
{
    for (const QString& key : kOff)
        Toolbar1->setEnabled(key, false);
}

void DatosConcur::habbotones()
{
    for (const QString& key : kOn)
        Toolbar1->setEnabled(key, true);
}

// --- Races ----------------------------------------------------------------------------------

void DatosConcur::chooseYear()
{
    // The year text becomes its first and last days; a text that is not a year and is not the
    // undated entry leaves the list as it was.
    const auto first = vb::parseDate(QStringLiteral("01/01/") + Combo1->currentText());
    const auto last = vb::parseDate(QStringLiteral("31/12/") + Combo1->currentText());
    if (common::isUndatedEntry(Combo1->currentText()))
        m_races = common::undatedRaces(*common::vars().dbPalomar);
    else if (first && last)
        m_races = common::racesReleased(*common::vars().dbPalomar, *first, *last);
    else
        return;
    // A year with no races shows the notice instead of an empty list.
    if (m_races.empty()) {
        showNotice();
        return;
    }
    listconcur();
    ui::setFocus(ListView2);
}

void DatosConcur::showNotice()
{
    Frame2->show();
    ui::setFocus(Command1);
}

void DatosConcur::listconcur()
{
    // Commands are enabled as soon as races are listed, before any race is chosen.
    habbotones();
    std::vector<ui::ListItem> items;
    for (const common::Race& race : m_races) {
        const QString code = race.codigo.toText().trimmed().toUpper();
        // Code and release point are trimmed and upper-cased; each row carries the race's tag so a
        // choice can be traced back to its row.
        items.push_back({{code, race.suelta.toText().toUpper().trimmed(), vb::Format(race.fsuelta.toDate(), u"dd/mm/YY")},
                         common::listedRace(race).tag()});
    }
    ListView2->setItems(std::move(items));
}

void DatosConcur::showStored()
{
    // The years offered are those the loft holds now: a race moved to another year is reached.
    ui::offerAgain(Combo1, common::raceYearEntries(*common::vars().dbPalomar));
    // Nothing is listed before a year is chosen, nor while a year without races is told.
    if (ListView2->count() == 0 && !ListView2->choiceLost())
        return;
    db::Database& database = *common::vars().dbPalomar;
    const auto first = vb::parseDate(QStringLiteral("01/01/") + Combo1->currentText());
    const auto last = vb::parseDate(QStringLiteral("31/12/") + Combo1->currentText());
    if (common::isUndatedEntry(Combo1->currentText()))
        m_races = common::undatedRaces(database);
    else if (first && last)
        m_races = common::racesReleased(database, *first, *last);
    const bool lineChosen = ListView1->hasChoice();
    const QString line = ListView1->chosenTag();
    std::vector<ui::ListItem> items;
    for (const common::Race& race : m_races)
        items.push_back({{race.codigo.toText().trimmed().toUpper(), race.suelta.toText().toUpper().trimmed(),
                          vb::Format(race.fsuelta.toDate(), u"dd/mm/YY")},
                         common::listedRace(race).tag()});
    // The race chosen stays chosen wherever it stands, or none is; kept, it shows its lines again
    // (followList), and the line chosen is kept the same way.
    ListView2->showAgain(std::move(items));
    // Index 0 means no race is chosen; only while one still is does the chosen line keep its
    // place.
    if (ListView2->selectedIndex() > 0 && lineChosen)
        ListView1->keepChoice(line);
}

bool DatosConcur::raceStillShown()
{
    // True when no row was recorded; otherwise asks whether that row still holds the race shown.
    return m_shownRace.isNone() || common::stillShownFor(this, *common::vars().dbPalomar, m_shownRace);
}

void DatosConcur::datconcur(const common::Race& race)
{
    // The desk figures are derived with today's date.
    m_race = results::deskRace(*common::vars().dbPalomar, race, sys::today());
    showRace();
    if (ListView2->count() > 0)
        ui::setFocus(ListView2);
}

void DatosConcur::showRace()
{
    const common::Race& race = m_race.race;
    Text1->setText(m_race.code());
    Text2->setText(race.suelta.toText());
    Text3->setText(vb::Format(race.fsuelta.toDate(), u"dd/mm/yyyy"));
    Text4->setText(m_race.flight.hsuelta);
    Text5->setText(m_race.flight.distancia);
    Text6->setText(m_race.flight.dias);

    // A basketing race takes only rings, so the clock, day, placing and note boxes are disabled; a
    // results race enables them.
    Option3->setChecked(m_race.basketing);
    Option4->setChecked(!m_race.basketing);
    for (QLineEdit* b : {Text22, Text23, Text11, Text12, Text27, Text17})
        b->setEnabled(!m_race.basketing);

    Text7->setText(race.palomar.toText());
    Text8->setText(race.club.toText());
    Text9->setText(race.feder.toText());
    Text18->setText(race.tipo.toText());
    Text15->setText(m_race.flight.amanecer);
    Text16->setText(m_race.flight.atardecer);
}

const results::DeskRace& DatosConcur::shownRace()
{
    // Every figure stored comes from the race as stored now, never from the copy read when the
    // race was chosen: the races window may have changed its release time meanwhile.
    // The race chosen, by its row: an older loft may hold its code on another race too.
    if (!raceCode().isEmpty()) {
        db::Database& database = *common::vars().dbPalomar;
        const std::optional<common::RaceOfRow> race = common::raceOfRow(database, m_shownRace);
        // A row that no longer resolves leaves m_race empty, so raceCode() is empty from then on
        // and the commands treat the desk as having no race.
        m_race = race ? results::deskRace(database, race->race, sys::today()) : results::DeskRace{};
        m_ownsLines = race && race->ownsLines;
        showRace();
    }
    return m_race;
}

bool DatosConcur::oneRace(const common::ShownRow& row)
{
    // Cleared first, so a failed lookup leaves m_races empty and palsoc returns at once.
    m_races.clear();
    if (std::optional<common::RaceOfRow> race = common::raceOfRow(*common::vars().dbPalomar, row)) {
        m_ownsLines = race->ownsLines;
        m_shownRace = row;
        m_races.push_back(std::move(race->race));
    }
    return !m_races.empty();
}

bool DatosConcur::linesRefused()
{
    // With no race, the command goes on and handles the missing race itself, as col16 and col17 do
    // with their warnings.
    if (raceCode().isEmpty())
        return false;
    shownRace();  // as stored now
    if (m_ownsLines)
        return false;
    ui::msgBox(common::linesOfAnotherRace(raceCode()), ui::MsgButtons::Ok, ui::MsgIcon::Information, kAviso);
    return true;
}

void DatosConcur::showListedRace(int index)
{
    // Index 0 is no selection; only when the chosen row has been lost does the desk clear,
    // otherwise it keeps what it shows.
    if (index == 0) {
        if (ListView2->choiceLost())
            showNoRace(common::chosenAt(common::Listed::Race, ListView2));
        return;
    }
    const common::ShownRow row = common::shownAt(common::Listed::Race, ListView2, index);
    if (!oneRace(row)) {
        // Another program stored over the race since the list was read: the desk shows nothing
        // of it, nor of the race shown before, and the user is told.
        showNoRace(row);
        common::tellChosenChanged(this, row);
        return;
    }
    // The race's fields are shown first, then its lines.
    datconcur(m_races.front());
    palsoc();
}

void DatosConcur::showNoRace(const common::ShownRow& race)
{
    m_races.clear();
    m_race = {};
    // The lost row stays recorded, so raceStillShown keeps refusing commands on it.
    m_shownRace = race;
    showRace();
    ListView1->clearItems();
}

QString DatosConcur::raceCode() const
{
    return m_race.code();
}

// --- The pigeon list ------------------------------------------------------------------------

void DatosConcur::palsoc()
{
    if (m_races.empty())
        return;
    const QString code = raceCode();
    // The race code is shared through common::vars().wconcurso.
    common::vars().wconcurso = code;
    Frame5->show();
    // Reading the race again may empty it, and m_ownsLines along with it, in which case no lines
    // are listed.
    const results::DeskRace& race = shownRace();
    // The lines of a code another race, stored first, carries too are that race's.
    const auto rows = m_ownsLines ? results::listRows(*common::vars().dbPalomar, code,
                                                      Option1->isChecked() ? results::ListOrder::Velocity
                                                                           : results::ListOrder::Arrival,
                                                      race.flight)
                                  : std::vector<results::ListRow>{};
    // Recomputing is offered only when the race has lines.
    Toolbar1->setEnabled(QStringLiteral("col11"), !rows.empty());
    fillPigeonList(rows);
    if (wmodif == -1) {
        // After a change the line at the position that was edited is selected again, p counting
        // from 1; if the list has become shorter than p, none is selected.
        ListView1->select(p <= ListView1->count() ? p : 0);
        ui::sendRight(this);
    }
}

void DatosConcur::fillPigeonList(const std::vector<results::ListRow>& rows)
{
    // One model reset for the whole race, the first line selected.
    std::vector<ui::ListItem> items;
    items.reserve(rows.size());
    for (const results::ListRow& r : rows)
        items.push_back({{r.anilla, r.sexo, r.hora, r.dia, r.treal, r.vel, r.op, r.cl, r.fd, r.nota}, r.line.tag()});
    ListView1->setItems(std::move(items));
}

common::ShownRow DatosConcur::chosenLine() const
{
    return common::chosenAt(common::Listed::RaceLine, ListView1);
}

void DatosConcur::actconcurso()
{
    const results::DeskRace& race = shownRace();
    // The race's stored figures are rewritten from its flight before they are derived again.
    results::updateRace(*common::vars().dbPalomar, race.code(), race.flight);
    // The flight is derived with empty clock and day texts, only for its distance; wdistancia is
    // stored and an unreadable distance is warned about before the list is rebuilt.
    const results::Flight f = results::flightOf(race.flight, QString(), QString());
    common::vars().wdistancia = f.wdistancia;
    warnDistance(f);
    palsoc();
}

void DatosConcur::warnDistance(const results::Flight& flight)
{
    if (!flight.distanceRead)
        ui::msgBox(QStringLiteral("La distancia del punto de suelta no es un número: la velocidad queda en 0"),
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, kAviso);
}

void DatosConcur::warnNoRace(const QString& consequence)
{
    ui::msgBox(QStringLiteral("No hay ningún concurso elegido: ") + consequence, ui::MsgButtons::Ok,
               ui::MsgIcon::Exclamation, kAviso);
}

// --- Commands -------------------------------------------------------------------------------

void DatosConcur::runCommand(const QString& key, bool fromKey)
{
    // What writes the race's lines: new lines, the recompute, the clock sheet, the deletion of all.
    static const QStringList writesLines = {QStringLiteral("col1"), QStringLiteral("col11"), QStringLiteral("col15"),
                                            QStringLiteral("col17")};
    // A command on the race or its lines acts on the race listed, while its row still holds it.
    if (key != u"col13" && key != u"col7" && !raceStillShown())
        return;
    // A command writing lines stops here when the lines of the race's code belong to another race.
    if (writesLines.contains(key) && linesRefused())
        return;
    if (key == u"col1") {
        newEntry();
    } else if (key == u"col3") {
        deleteSelected();
    } else if (key == u"col5") {
        modifySelected();
    } else if (key == u"col7") {
        findRing();
    } else if (key == u"col11") {
        actconcurso();
    } else if (key == u"col13") {
        unload();
    } else if (key == u"col15") {
        ui::openWindow(QStringLiteral("Idatosexc"), ui::ShowMode::Modal, this);
    } else if (key == u"col16") {
        if (raceCode().isEmpty())
            warnNoRace(QStringLiteral("el concurso no se ha impreso."));
        else if (fromKey
                 || ui::msgBox(QStringLiteral("¿Deseas Imprimir el Concurso?"), ui::MsgButtons::YesNo,
                               ui::MsgIcon::None, kAviso)
                        == ui::MsgResult::Yes)
            imprconcur();
    } else if (key == u"col17") {
        if (raceCode().isEmpty())
            warnNoRace(QStringLiteral("no se ha borrado ninguna paloma."));
        else if (ui::askBeforeDeleting(QStringLiteral("¿Deseas Borrar todas las Palomas del Concurso?"),
                                  QStringLiteral("Concurso ") + raceCode(), ui::MsgIcon::None, kAviso)
            == ui::MsgResult::Yes)
            borrapalomas();
    }
}

void DatosConcur::newEntry()
{
    // With no race shown, adding a line does nothing.
    if (raceCode().isEmpty())
        return;
    common::vars().wayuda = true;
    wmodif = 0;
    // A null key opens a new line; modifySelected passes the chosen row instead, and grabapal
    // reads it back through entryKey.
    openEntry(QVariant(), {Anadir, cancelar});
    desbotones();
    cancelar->show();
    Anadir->show();
    Frame5->hide();
    freshLine();
}

void DatosConcur::deleteSelected()
{
    // An empty list with nothing lost has nothing to delete; a lost choice goes on, so the lost
    // line is judged below.
    if (ListView1->count() == 0 && !ListView1->choiceLost())
        return;
    wmodif = 0;
    const common::ShownRow line = chosenLine();
    if (line.isNone())
        return;
    db::Database& database = *common::vars().dbPalomar;
    if (!common::stillShownFor(this, database, line))
        return;
    // The position is taken before the question, so the list row is removed even if the selection
    // moves meanwhile.
    const int selected = ListView1->selectedIndex();
    if (ui::askBeforeDeleting(QStringLiteral("¿Deseas Borrar la Paloma?"), common::raceLineNamed(database, line),
                              ui::MsgIcon::None, kAviso)
        != ui::MsgResult::Yes)
        return;
    try {
        // A false return means the line changed or went since it was listed, and the user is told
        // instead.
        if (!common::deleteRaceLine(database, line)) {
            common::tellChangedSinceShown(this, line);
            return;
        }
    } catch (const db::Error& e) {
        ui::msgBox(QStringLiteral("No se ha podido borrar la paloma: ") + ui::failureText(e), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, kAviso);
        return;
    }
    ListView1->removeItem(selected);
    // With five lines, deleting the third selects what was the fourth (now at 3); deleting the
    // fifth selects none, as 5 exceeds the new count of 4.
    ListView1->select(selected <= ListView1->count() ? selected : 0);
    ui::setFocus(ListView1);
}

void DatosConcur::modifySelected()
{
    const common::ShownRow line = chosenLine();
    if (line.isNone() || raceCode().isEmpty())
        return;
    common::vars().wconcurso = raceCode();
    if (!common::stillShownFor(this, *common::vars().dbPalomar, line))
        return;
    // wmodif -1 marks a change: the ring is formatted differently, may keep its own value, and
    // palsoc selects the line again after storing.
    wmodif = -1;
    openEntry(QVariant::fromValue(line), {Anadir, cancelar});
    desbotones();
    cancelar->show();
    // Salir is disabled for the whole change as well.
    Toolbar1->setEnabled(QStringLiteral("col13"), false);
    cargamodif();
}

void DatosConcur::findRing()
{
    if (ListView1->count() == 0)
        return;
    Frame3->show();
    ui::setFocus(Text19);
}

void DatosConcur::buscanilla()
{
    common::buscaPanel(ListView1, Text19, Frame3, QStringLiteral("Anilla no Encontrada"));
}

void DatosConcur::borrapalomas()
{
    // runCommand only reaches this after linesRefused found that the race owns the lines of its
    // code.
    common::vars().dbPalomar->exec(QStringLiteral("delete from coldeta where codigo = ?"), {m_race.code()});
    ListView1->clearItems();
}

void DatosConcur::imprconcur()
{
    // The heading takes the member from the config table and the rest from the race boxes as
    // shown.
    results::ListingRace race{common::vars().dbPalomar->scalar(QStringLiteral("select socio from config")).toText(),
                              Text1->text().toUpper(), Text2->text(), Text3->text(), Text4->text(), Text18->text(),
                              Text7->text(), Text8->text(), Text9->text()};
    // Countries are keyed by the case-folded ring, so the lookup below folds each ring the same
    // way.
    const QHash<QString, QString> countries = results::ringCountries(*common::vars().dbPalomar, Text1->text());
    std::vector<results::ListingRow> rows;
    // Rows count from 1; sub-item 1 is the sex, of which only the first letter is printed.
    for (int i = 1; i <= ListView1->count(); ++i) {
        const QString ring = ListView1->text(i);
        rows.push_back({ring, countries.value(ring.toCaseFolded()), ListView1->subItem(i, 1).left(1),
                        ListView1->subItem(i, 2), ListView1->subItem(i, 3), ListView1->subItem(i, 4),
                        ListView1->subItem(i, 5), ListView1->subItem(i, 6), ListView1->subItem(i, 7),
                        ListView1->subItem(i, 8), ListView1->subItem(i, 9)});
    }
    // The last line is left selected after printing.
    if (ListView1->count() > 0)
        ListView1->select(ListView1->count());
    print::setDocumentName(QStringLiteral("Concurso"), Text1->text());
    results::imprconcur(print::printer(), race, rows);
}

// --- Entry ----------------------------------------------------------------------------------

void DatosConcur::setEntryBoxes(const QStringList& values)
{
    // The order matches the list columns after the sex column: ring, clock, day, real time,
    // velocity, then the loft, club and federation placings and the note; a missing value fills
    // its box with an empty text.
    QLineEdit* const boxes[] = {Text21, Text22, Text23, Text24, Text10, Text11, Text12, Text27, Text17};
    for (int i = 0; i < 9; ++i)
        ui::showStored(boxes[i], values.value(i));
}

// The boxes of a new line are proposed once, as the line begins: going back into the ring box
// keeps what was typed.
void DatosConcur::freshLine()
{
    // A new line proposes day 1, real time 1 and club and federation placings 0, the rest empty.
    setEntryBoxes({"", "", "1", "1", "", "", "0", "0", ""});
    ui::setFocus(Text21);
}

void DatosConcur::endEntry()
{
    closeEntry();
    Anadir->hide();
    ui::setFocus(ListView1);
    cancelar->hide();
}

bool DatosConcur::ringAccepted()
{
    // An empty ring passes here; saveArrival then reports EmptyRing and nothing is stored.
    if (Text21->text().isEmpty())
        return true;
    // A new ring is formatted as numeric, while a change goes through the modified-ring format.
    if (wmodif == 0)
        common::formanilla(Text21, common::RingVariant::Numeric, common::EmptyBox::Keep);
    else
        Text21->setText(common::formanillaModificada(Text21->text()));
    db::Database& database = *common::vars().dbPalomar;
    const QString ring = Text21->text().trimmed();
    std::optional<QString> fault = common::registerRingFault(database, ring);
    // A line may not take another line's ring; a change keeps its own.
    const bool own = wmodif != 0 && ring.compare(ani.trimmed(), Qt::CaseInsensitive) == 0;
    // The duplicate check is made only when the register found no fault, and only within this
    // race's code.
    if (!fault && !own
        && database.scalar(QStringLiteral("select count(*) from coldeta where trim(anilla) = ? collate nocase "
                                          "and codigo = ?"),
                           {ring, raceCode()}).toNumber() > 0)
        fault = QStringLiteral("Anilla existente ");
    if (!fault)
        return true;
    // Told; the ring stays, selected, to be mended, and no line is stored while it is refused.
    ui::msgBox(*fault, ui::MsgButtons::Ok, ui::MsgIcon::None, kAviso);
    return false;
}

void DatosConcur::ringLeft()
{
    if (Text21->text().isEmpty())
        return;
    // The type of the race shown, the race the line belongs to.
    const results::DeskRace& race = shownRace();
    // wtipo is what placingLeft reads to recognise training races.
    wtipo = race.race.tipo.toText();
    // A basketing race stores the line as soon as the ring is left.
    if (race.basketing)
        grabapal();
}

bool DatosConcur::clockLeft()
{
    if (!Text22->text().isEmpty()) {
        // The clock text is normalised first, then cleared if it counts as not clocked, before it
        // is judged.
        Text22->setText(clockText(Text22->text()));
        if (common::notClocked(Text22->text()))
            Text22->clear();
    }
    return lineBoxAccepted(results::LineBox::Clock);
}

results::Arrival DatosConcur::typedLine() const
{
    return {.anilla = Text21->text(),
            .comprobacion = Text22->text(),
            .dia = storedText(Text23),
            .desig1 = Text11->text(),
            .desig2 = Text12->text(),
            .desig3 = Text27->text(),
            .nota = Text17->text()};
}

bool DatosConcur::lineBoxAccepted(results::LineBox box)
{
    const std::optional<QString> fault =
        results::lineFault(box, shownRace().flight, typedLine(), holdsStoredValue(Text23));
    if (!fault)
        return true;
    ui::msgBox(*fault, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, kAviso);
    return false;
}

void DatosConcur::dayLeft()
{
    results::LineFigures figures;
    try {
        // lineFigures may throw vb::Overflow; the boxes are cleared and the exception is passed
        // on.
        figures = results::lineFigures(shownRace().flight, Text22->text(), storedText(Text23));
    } catch (const vb::Overflow&) {
        // No figure from an earlier line may stay shown with this one.
        Text24->clear();
        Text10->clear();
        throw;
    }
    common::vars().wdistancia = figures.flight.wdistancia;
    Text24->setText(common::minutesText(figures.flight.wreal));
    Text10->setText(figures.velocidad);
    warnDistance(figures.flight);
}

void DatosConcur::placingLeft()
{
    // Only training races zero the club and federation placings and move focus past those boxes.
    if (wtipo != u"Entrenamiento")
        return;
    Text12->setText(QStringLiteral("0"));
    Text27->setText(QStringLiteral("0"));
    ui::tabPast(this, {Text12, Text27});
}

void DatosConcur::grabapal()
{
    // Nothing typed is stored into a race, or over a line, that another window deleted or
    // replaced meanwhile: the entry ends and the desk shows the loft as it is.
    const auto changed = [this](const common::ShownRow& shown) {
        endEntry();
        common::tellChangedSinceShown(this, shown);
    };
    // If the shown race's row no longer holds it, the entry ends and the user is told instead of
    // storing.
    if (!m_shownRace.isNone() && !common::stillShown(*common::vars().dbPalomar, m_shownRace))
        return changed(m_shownRace);
    // Every box is judged again, whichever way the line was left: nothing is stored while one
    // value cannot be (a value stored before and left as it was is not judged).
    if (!entryChecked())
        return;
    results::Arrival line = typedLine();
    if (wmodif != 0)
        line.storedLine = entryKey().value<common::ShownRow>();  // the line the change was opened for
    const results::DeskRace& race = shownRace();
    // EmptyRing and NoRace store nothing and leave the entry open; Changed ends it; Saved goes on
    // below.
    switch (results::saveArrival(*common::vars().dbPalomar, race, line)) {
    case results::ArrivalSaved::EmptyRing:
        return;
    case results::ArrivalSaved::NoRace:
        warnNoRace(QStringLiteral("la paloma no se ha grabado."));
        return;
    case results::ArrivalSaved::Changed:
        return changed(*line.storedLine);
    case results::ArrivalSaved::Saved:
        break;
    }
    // The list is rebuilt; a new entry then proposes a fresh line for the next pigeon, while a
    // change closes the entry.
    palsoc();
    if (wmodif == 0) {
        freshLine();
    } else {
        endEntry();
    }
}

void DatosConcur::cargamodif()
{
    // The position, counting from 1, is kept so palsoc can select this line again after storing.
    p = ListView1->selectedIndex();
    Anadir->show();
    Anadir->setTitle(QStringLiteral("Modificar"));
    ui::setFocus(Text21);
    // The ring as listed is kept so ringAccepted lets the line keep its own ring.
    ani = ListView1->text(p);
    QStringList values{ani};
    for (int sub = 2; sub <= 9; ++sub)
        values << ListView1->subItem(p, sub);
    // A line not clocked opens with an empty clock time, whatever the list shows for it.
    if (common::notClocked(values[1]) || QString(values[1]).remove(u':').trimmed().isEmpty())
        values[1].clear();
    setEntryBoxes(values);
    // What the line holds stored is the user's to keep: only what is changed is judged.
    entryLoaded();
}
