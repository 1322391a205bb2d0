#include "pairs/Parejas.h"

#include "common/columns.h"
#include "common/keys.h"
#include "common/pigeons.h"
#include "common/ring.h"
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
#include "common/picker.h"
#include "common/buscalista.h"
#include "common/status.h"
#include "platform/ui/kit.h"
#include "platform/ui/openers.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

using common::Variables;
using common::vars;

namespace {

// The main window's entry and button "Parejas" open the register by this name.
const ui::WindowRegistration registration(QStringLiteral("Parejas"), ui::formOpener<Parejas>());

const QString kAviso = QStringLiteral("Aviso");

// A box that takes the focus from a click only, never from Tab.
QLineEdit* clickOnly(QLineEdit* box)
{
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

void setText(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setCursorPosition(0);
}

}  // namespace

Parejas::Parejas(QWidget* parent) : ui::Form(QStringLiteral("Parejas"), parent)
{
    setWindowTitle(QStringLiteral("Parejas"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);
    setFixedSize(11880 / 15, 6495 / 15);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(background);
    setAutoFillBackground(true);
    buildControls();
    connectHandlers();
}

void Parejas::buildControls()
{
    Toolbar1 = ui::placed(ui::make<ui::ToolBar>(this, QStringLiteral("Toolbar1")), {0, 0, 48, height()});
    Toolbar1->setOrientation(Qt::Vertical);
    Toolbar1->setIconSize(QSize(32, 32));
    Toolbar1->addButton(QStringLiteral("p1"), ui::standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Grabar"));
    Toolbar1->addButton(QStringLiteral("p2"), ui::standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Borrar"));
    Toolbar1->addButton(QStringLiteral("p3"), ui::standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Modificar"));
    Toolbar1->addButton(QStringLiteral("p4"), ui::standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("Buscar"));
    Toolbar1->addButton(QStringLiteral("p5"), ui::standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Cambiar Nr de la Pareja"));
    Toolbar1->addButton(QStringLiteral("p6"), ui::standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("salir"));
    Toolbar1->addButton(QStringLiteral("p7"), ui::standardIcon(QStyle::SP_FileIcon), QStringLiteral("Imprimir la Pareja"));

    Label19 = ui::placed(ui::make<QLabel>(this, QStringLiteral("Label19"), QStringLiteral("Pareja Nº")), {60, 10, 70, 22});
    Text19 = ui::placed(ui::make<QLineEdit>(this, QStringLiteral("Text19")), {130, 8, 60, 24});
    Text19->setFocusPolicy(Qt::NoFocus);
    Text19->setAlignment(Qt::AlignRight);
    Text19->setEnabled(false);

    // One parent's frame: country and ring, then name, colour, strain and type.
    const auto parentFrame = [this](const QString& name, const QString& caption, int x, int firstBox, int firstLabel,
                                    std::array<QLineEdit*, 6>& boxes) {
        auto* frame = ui::placed(ui::make<QGroupBox>(this, name, caption), {x, 36, 215, 180});
        const QStringList captions = {QStringLiteral("Anilla"), QStringLiteral("Nombre"), QStringLiteral("Color"),
                                      QStringLiteral("Raza"), QStringLiteral("Tipo")};
        for (int i = 0; i < 5; ++i)
            ui::placed(ui::make<QLabel>(frame, QStringLiteral("Label%1").arg(firstLabel + i), captions[i]),
                       {8, 24 + 30 * i, 55, 24});
        for (int i = 0; i < 6; ++i)
            boxes[size_t(i)] = ui::make<QLineEdit>(frame, QStringLiteral("Text%1").arg(firstBox + i));
        ui::placed(clickOnly(boxes[0]), {62, 24, 40, 24});
        boxes[0]->setMaxLength(3);
        ui::placed(boxes[1], {106, 24, 100, 24});
        QPalette ring = boxes[1]->palette();
        ring.setColor(QPalette::Base, QColor(232, 253, 255));
        ring.setColor(QPalette::Text, QColor(128, 0, 0));
        boxes[1]->setPalette(ring);
        for (int i = 2; i < 6; ++i)
            ui::placed(clickOnly(boxes[size_t(i)]), {62, 24 + 30 * (i - 1), 144, 24});
        frame->setEnabled(false);
        ui::keepTextReadable(frame);
        return frame;
    };
    std::array<QLineEdit*, 6> male{}, female{};
    Frame1 = parentFrame(QStringLiteral("Frame1"), QStringLiteral("Macho"), 56, 1, 6, male);
    Frame2 = parentFrame(QStringLiteral("Frame2"), QStringLiteral("Hembra"), 278, 7, 11, female);
    Text1 = male[0], Text2 = male[1], Text3 = male[2], Text4 = male[3], Text5 = male[4], Text6 = male[5];
    Text7 = female[0], Text8 = female[1], Text9 = female[2], Text10 = female[3], Text11 = female[4], Text12 = female[5];

    ListView1 = ui::placed(ui::make<ui::ListView>(this, QStringLiteral("ListView1")), {56, 224, 437, 200});
    ListView1->setColumns({{QStringLiteral("Nº"), {common::widest::kCount}},
                           {QStringLiteral("Inicial "), {common::widest::kCountry}},
                           {QStringLiteral("Anilla P"), {common::widest::kRing}},
                           {QStringLiteral("Inicial M"), {common::widest::kCountry}},
                           {QStringLiteral("Anilla M"), {common::widest::kRing}}});

    Frame6 = ui::placed(ui::make<QGroupBox>(this, QStringLiteral("Frame6"), QStringLiteral("Hijos de la Pareja")),
                        {502, 8, 282, 364});
    ListView2 = ui::placed(ui::make<ui::ListView>(Frame6, QStringLiteral("ListView2")), {8, 22, 266, 270});
    const QStringList yesNo{QStringLiteral("S"), QStringLiteral("N")};
    ListView2->setColumns({{QStringLiteral("Anilla"), {common::widest::kCountryRing}},
                           {QStringLiteral("Sexo"), {QStringLiteral("M"), QStringLiteral("H")}},
                           {QStringLiteral("Color"), {}, 12},
                           {QStringLiteral("Vij"), yesNo},
                           {QStringLiteral("Disp"), yesNo}});
    for (int column : {1, 3, 4})
        ListView2->headerItem()->setTextAlignment(column, Qt::AlignCenter);
    for (int i = 0; i < 5; ++i)
        counters[size_t(i)] = ui::make<QLineEdit>(Frame6, QStringLiteral("Text%1").arg(14 + i));
    SinSexo = ui::make<QLineEdit>(Frame6, QStringLiteral("SinSexo"));
    // Six counts share the frame's width: Sin Sexo stands beside the other counts by sex, and
    // each box is as wide as its caption, in a smaller type.
    Label16 = ui::makeArray<QLabel, 6>(Frame6, QStringLiteral("Label16"));
    const std::array<QLineEdit*, 6> boxes{counters[0], counters[1], counters[2], SinSexo, counters[3], counters[4]};
    const QStringList captions{QStringLiteral("Criada"), QStringLiteral("Machos"), QStringLiteral("Hembras"),
                               QStringLiteral("Sin Sexo"), QStringLiteral("Vijadas"), QStringLiteral("Disp.")};
    QFont small = Label16[0]->font();
    small.setPointSizeF(7.5);
    const QFontMetrics metrics(small);
    const int gap = 3;
    std::array<int, 6> widths{};
    int total = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        widths[i] = std::max(metrics.horizontalAdvance(captions[int(i)]),
                             boxes[i]->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
        total += widths[i];
    }
    const int room = 266 - gap * int(boxes.size() - 1);
    int x = 8;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const int width = total > room ? widths[i] * room / total : widths[i];
        Label16[i]->setFont(small);
        Label16[i]->setText(captions[int(i)]);
        Label16[i]->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        ui::placed(Label16[i], {x, 298, width, 20});
        ui::placed(clickOnly(boxes[i]), {x, 320, width, 24});
        boxes[i]->setText(QStringLiteral("0"));
        x += width + gap;
    }
    Frame6->setEnabled(false);
    ui::keepTextReadable(Frame6);

    Frame5 = ui::placed(ui::make<QFrame>(this, QStringLiteral("Frame5")), {502, 380, 282, 44});
    Command1 = ui::placed(ui::make<QPushButton>(Frame5, QStringLiteral("Command1"), QStringLiteral("&Aceptar")),
                          {30, 8, 100, 28});
    Command2 = ui::placed(ui::make<QPushButton>(Frame5, QStringLiteral("Command2"), QStringLiteral("&Cancelar")),
                          {150, 8, 100, 28});
    Frame5->hide();

    Frame4 = ui::placed(ui::make<QGroupBox>(this, QStringLiteral("Frame4"), QStringLiteral("Buscar Pareja")),
                        {56, 224, 437, 64});
    Frame4->setAutoFillBackground(true);
    Text13 = ui::placed(ui::make<QLineEdit>(Frame4, QStringLiteral("Text13")), {12, 26, 80, 26});
    Text13->setAlignment(Qt::AlignRight);
    Command3 = ui::placed(ui::make<QPushButton>(Frame4, QStringLiteral("Command3"), QStringLiteral("&Aceptar")),
                          {110, 25, 100, 28});
    Command4 = ui::placed(ui::make<QPushButton>(Frame4, QStringLiteral("Command4"), QStringLiteral("&Cancelar")),
                          {220, 25, 100, 28});
    Frame4->hide();

    Frame3 = ui::placed(ui::frame(this, QStringLiteral("Frame3"), QFrame::Box), {56, 36, 215, 180});
    QPalette white = Frame3->palette();
    white.setColor(QPalette::Window, Qt::white);
    Frame3->setPalette(white);
    Frame3->setAutoFillBackground(true);
    const std::pair<const char*, const char*> entries[] = {
        {"Label1", "1 Grabar"}, {"Label2", "2 Anular"}, {"Label3", "3 Modificar"}, {"Label4", "4 Buscar"},
        {"Label5", "5 Cambio del Nr de pareja"}, {"Label18", "6 Salir"}, {"Label17", "7 Imprimir la Pareja"}};
    int y = 8;
    for (const auto& [name, caption] : entries) {
        legend << ui::placed(ui::make<QLabel>(Frame3, QString::fromLatin1(name), QString::fromUtf8(caption)),
                             {10, y, 195, 22});
        y += 24;
    }
    // Entry k shows command pk enabled exactly when its button is.
    for (int k = 1; k <= int(legend.size()); ++k)
        legendEntry(legend[k - 1], Toolbar1->buttonWidget(QStringLiteral("p%1").arg(k)));
    Frame3->hide();
    setKeyLegend(Frame3);

    ui::setTabOrder({ListView1, Text19, Text2, Text8, Command1, Command2, Text13, Command3, Command4});
}

void Parejas::connectHandlers()
{
    ui::connectGuarded(Toolbar1, &ui::ToolBar::buttonClicked, this,
                       [this](const QString& key) { runCommand(key.mid(1).toInt()); });
    // Every way of pressing Aceptar judges the number and both rings again first.
    onEntryAccept(Command1, [this] { aceptar(); });
    ui::connectGuarded(Command3, &QPushButton::clicked, this, [this] {
        habilita();
        common::buscaPanel(ListView1, Text13, Frame4, QStringLiteral("Anilla no Encontrada"));
    });
    ui::connectGuarded(Command4, &QPushButton::clicked, this, [this] {
        habilita();
        Frame4->hide();
        ui::setFocus(ListView1);
    });

    // The boxes and the children show the selected pair, whatever selected it.
    followList(ListView1, [this](int index) { showPair(index); });

    for (QLineEdit* box : {Text19, Text1, Text7})
        onGotFocus(box, [box] { ui::selectAllText(box); });
    onValidate(Text19, [this] { return numberAccepted(); });
    onValidate(Text2, [this] { return ringLeft(true); });
    onValidate(Text8, [this] { return ringLeft(false); });
    onEntryCancel(Command2, [this] { cancelar(); });
    // During an entry only finding, leaving and printing what is shown run.
    for (int digit : {4, 6, 7})
        allowDuringEntry(ui::vk::Digit0 + digit);
    allowDuringEntry(Frame4);
    // Salir leaves whatever a box holds.
    exitsBy(Toolbar1->buttonWidget(QStringLiteral("p6")));
    exitsBy(ui::vk::Digit0 + 6);
    for (QLineEdit* ring : {Text2, Text8})
        onKeyDown(ring, [this, ring](int& code, int shift) {
            if (code != ui::vk::F1 || shift != 0)
                return;
            const bool any = vars().dbPalomar->scalar(QStringLiteral("select count(*) from Palomas")).toNumber() > 0;
            if (!any)
                return;
            if (const auto pigeon = common::pickPigeon(this, ring->objectName(),
                                                       ring == Text2 ? QStringLiteral("Macho") : QStringLiteral("Hembra")))
                ring->setText(pigeon->ring);
        });
    onGotFocus(Text13, [this] {
        Text13->setText(ListView1->text(ListView1->selectedIndex()));
        ui::selectAllText(Text13);
    });
    refreshesFromStore([this] { listpar(kKeepShown); });
}

// --- Opening, state of the toolbar ------------------------------------------------------------

void Parejas::onLoad()
{
    vars().wayuda = false;
    m_order = pairs::PairOrder::Numeric;
    vars().wclave = QString();
    listpar();
}

void Parejas::onActivate()
{
    common::writeStatus(QStringLiteral("Mantenimiento de Parejas   Elija una opcion    "));
    ui::runReported([this] {
        if (pairs::pairCount(*vars().dbPalomar) > 0) {
            habilita();
            return;
        }
        for (int k : {2, 3, 4, 5, 7})
            Toolbar1->setEnabled(QStringLiteral("p%1").arg(k), false);
    });
}

void Parejas::setCommand(int k, bool enabled)
{
    Toolbar1->setEnabled(QStringLiteral("p%1").arg(k), enabled);
}

void Parejas::habilita()
{
    for (int k = 1; k <= 7; ++k)
        setCommand(k, true);
}

void Parejas::deshabilita()
{
    for (int k = 1; k <= 7; ++k)
        setCommand(k, false);
}

// With pairs stored every command; without, only new pair and exit.
void Parejas::enableByTable()
{
    if (pairs::pairCount(*vars().dbPalomar) > 0) {
        habilita();
        return;
    }
    for (int k = 1; k <= 7; ++k)
        setCommand(k, k == 1 || k == 6);
}

common::ShownRow Parejas::selectedPair() const
{
    return common::chosenAt(common::Listed::Pair, ListView1);
}

QString Parejas::pairNamed(int position) const
{
    if (position < 1 || position > m_pairs.size())
        return {};
    const pairs::Pair& pair = m_pairs[position - 1];
    return QStringLiteral("Pareja ") + pair.numero.trimmed() + QStringLiteral(": ") + pair.anillap.trimmed()
           + QStringLiteral(" y ") + pair.anillam.trimmed();
}

// --- Keys ---------------------------------------------------------------------------------------

void Parejas::keyDown(int& code, int shift)
{
    int digit = 0;
    if (ui::isCtrlDigit(code, shift, &digit) && digit >= 1 && digit <= 7) {
        code = 0;
        // A command may open another window or ask, and that one gets the key release.
        hideKeyLegend();
        ui::runReported([&] { runCommand(digit); });
    }
}

void Parejas::keyPress(int& ascii)
{
    common::tecla(this, ascii);
}

// --- Commands -----------------------------------------------------------------------------------

void Parejas::runCommand(int k)
{
    const bool listed = ListView1->count() > 0;
    switch (k) {
    case 1:
        newPair();
        deshabilita();
        m_mode = Mode::NewPair;
        Frame5->show();
        Frame1->setEnabled(true);
        Frame2->setEnabled(true);
        Text19->setEnabled(true);
        Text19->setFocusPolicy(Qt::StrongFocus);
        ui::setFocus(Text19);
        break;
    case 2:
        if (listed)
            borrar();
        break;
    case 3:
        if (!listed || !common::stillShownFor(this, *vars().dbPalomar, selectedPair()))
            break;
        vars().windice = ListView1->selectedIndex();
        vars().wclave = ListView1->text(ListView1->selectedIndex());
        openEntry(QVariant::fromValue(selectedPair()), entryScope());
        entryLoaded();  // a stored ring left as it is never blocks a change of the other
        deshabilita();
        m_mode = Mode::Rings;
        Frame1->setEnabled(true);
        Frame2->setEnabled(true);
        ui::setFocus(Text1);
        Frame5->show();
        break;
    case 4:
        deshabilita();
        if (listed && pairs::pairCount(*vars().dbPalomar) > 0) {
            Frame4->show();
            Frame4->raise();
            ui::setFocus(Text13);
        }
        break;
    case 5:
        if (listed && !common::stillShownFor(this, *vars().dbPalomar, selectedPair()))
            break;
        openEntry(QVariant::fromValue(selectedPair()), entryScope());
        entryLoaded();
        deshabilita();
        m_mode = Mode::Number;
        Text19->setEnabled(true);
        ui::setFocus(Text19);
        Frame5->show();
        break;
    case 6:
        unload();
        break;
    case 7:
        // What is printed is the pair chosen, as the boxes show it.
        if (listed && !selectedPair().isNone() && !common::stillShownFor(this, *vars().dbPalomar, selectedPair()))
            break;
        if (listed
            && ui::msgBox(QStringLiteral("Deseas Imprimir la Pareja "), ui::MsgButtons::YesNo, ui::MsgIcon::None, kAviso)
                   == ui::MsgResult::Yes)
            imprimepar();
        break;
    default:
        break;
    }
}

void Parejas::borrar()
{
    deshabilita();
    db::Database& database = *vars().dbPalomar;
    if (pairs::pairCount(database) > 0) {
        const int position = ListView1->selectedIndex();
        const common::ShownRow row = selectedPair();
        if (!common::stillShownFor(this, database, row)) {
            enableByTable();
            return;
        }
        if (ui::askBeforeDeleting(QStringLiteral("Deseas Borrar la Pareja "), pairNamed(position), ui::MsgIcon::None,
                                  kAviso)
            == ui::MsgResult::Yes) {
            if (pairs::deletePair(database, row) == pairs::PairWrite::Gone) {
                common::tellChangedSinceShown(this, row);
            } else {
                // The item taking its place is selected and shown (none when it was the last).
                m_pairs.removeAt(position - 1);
                ListView1->removeItem(position);
                if (ListView1->count() > 0)
                    ui::setFocus(ListView1);
            }
        }
    }
    // From a deletion on, the pairs are listed by their number as text.
    m_order = pairs::PairOrder::Text;
    if (ListView1->count() > 0) {
        habilita();
        return;
    }
    for (int k = 1; k <= 7; ++k)
        setCommand(k, k == 1 || k == 6);
}

// --- Entry --------------------------------------------------------------------------------------

void Parejas::aceptar()
{
    db::Database& database = *vars().dbPalomar;
    // A number left as stored (a change of rings, or of a number not retyped) is kept as stored;
    // a typed one passed its box's check.
    const QString numero = holdsStoredValue(Text19) ? Text19->text() : pairs::pairNumber(Text19->text());
    const pairs::Pair typed{0, numero, storedText(Text1), storedText(Text2), storedText(Text7), storedText(Text8)};
    // The pair the entry was opened for, whatever the list shows now.
    const common::ShownRow editRow = entryKey().value<common::ShownRow>();
    if (m_mode == Mode::NewPair || m_mode == Mode::Rings)
        for (QLineEdit* ring : {Text2, Text8})
            // A ring the pair holds stored and the user left as it was is not judged.
            if (ring->text().isEmpty() && !holdsStoredValue(ring)) {
                ui::msgBox(QStringLiteral("Faltan Datos"), ui::MsgButtons::Ok, ui::MsgIcon::Information, kAviso);
                ui::setFocus(ring);
                return;
            }
    // Deleted, or another pair in its row, since the list was read: nothing typed is written over
    // it, and the pairs are shown as they are.
    const auto gone = [this, &editRow] {
        endEntry();
        enableByTable();
        common::tellChangedSinceShown(this, editRow);
    };

    switch (m_mode) {
    case Mode::NewPair:
        pairs::addPair(database, typed);
        listpar();
        // The entry goes on with the next pair.
        newPair();
        ui::setFocus(Text19);
        return;
    case Mode::Rings:
        if (pairs::changePair(database, editRow, typed) == pairs::PairWrite::Gone)
            return gone();
        listpar(editRow.row);
        break;
    case Mode::Number: {
        // The number left as stored is kept as stored.
        const pairs::PairWrite done = holdsStoredValue(Text19) ? pairs::PairWrite::Done
                                      : !editRow.isNone()      ? pairs::changePairNumber(database, editRow, numero)
                                                               : pairs::PairWrite::Gone;
        if (done == pairs::PairWrite::NumberTaken) {
            ui::msgBox(numberFault(), ui::MsgButtons::Ok, ui::MsgIcon::Information, kAviso);
            ui::setFocus(Text19);
            return;
        }
        if (done == pairs::PairWrite::Gone)
            return gone();
        listpar(editRow.row);
        break;
    }
    case Mode::Browsing:
        break;
    }
    endEntry();
    enableByTable();
}

QString Parejas::numberFault() const
{
    return pairs::pairNumberFault(*vars().dbPalomar, Text19->text(),
                                  m_mode == Mode::Number ? entryKey().value<common::ShownRow>().row : 0);
}

bool Parejas::numberAccepted()
{
    if (m_mode != Mode::NewPair && m_mode != Mode::Number)
        return true;
    const QString fault = numberFault();
    if (fault.isEmpty())
        return true;
    ui::msgBox(fault, ui::MsgButtons::Ok, ui::MsgIcon::Information, kAviso);
    return false;
}

void Parejas::cancelar()
{
    endEntry();
    enableByTable();
    if (pairs::pairCount(*vars().dbPalomar) > 0)
        ui::setFocus(ListView1);
}

// Back to browsing: the entry frame hidden, the number and both parents locked.
void Parejas::endEntry()
{
    closeEntry();
    m_mode = Mode::Browsing;
    Text19->setFocusPolicy(Qt::NoFocus);
    Text19->setEnabled(false);
    Frame1->setEnabled(false);
    Frame2->setEnabled(false);
    Frame5->hide();
}

// A new pair's entry, with the next free number and the countries proposed once: a click back
// into a box keeps what was typed.
void Parejas::newPair()
{
    openEntry(QVariant(), entryScope());
    Text19->setText(QString::number(pairs::proposedNumber(*vars().dbPalomar)));
    for (QLineEdit* b : {Text2, Text8})
        b->clear();
    for (QLineEdit* country : {Text1, Text7})
        country->setText(QStringLiteral("ESP"));
}

QList<QWidget*> Parejas::entryScope() const
{
    return {Text19, Frame1, Frame2, Frame5};
}

bool Parejas::ringLeft(bool male)
{
    QLineEdit* ring = male ? Text2 : Text8;
    common::formanilla(ring, common::RingVariant::Numeric, common::EmptyBox::Keep);
    if (ring->text().isEmpty())
        return true;
    db::Database& database = *vars().dbPalomar;
    // A pigeon the register lacks, or of the other sex (or none), is told and kept to be mended.
    if (const auto fault =
            common::registerRingFault(database, ring->text(), male ? QStringLiteral("Macho") : QStringLiteral("Hembra"))) {
        ui::msgBox(*fault, ui::MsgButtons::Ok, ui::MsgIcon::Information, kAviso);
        return false;
    }
    const std::optional<pairs::Pigeon> p = pairs::findPigeon(database, ring->text());
    if (!p)
        return true;
    const std::array<QLineEdit*, 5> boxes =
        male ? std::array{Text1, Text3, Text4, Text5, Text6} : std::array{Text7, Text9, Text10, Text11, Text12};
    const std::array<QString, 5> values{p->country, p->name, p->colour, p->strain, p->type};
    for (size_t i = 0; i < boxes.size(); ++i)
        setText(boxes[i], values[i]);
    return true;
}

// --- The list and the children --------------------------------------------------------------------

// Refills the list from the store and selects, and so shows, one pair: the one at selectRowId
// when given, else the item at windice when wclave is set, else the first.
void Parejas::listpar(long long selectRowId)
{
    m_pairs = pairs::listPairs(*vars().dbPalomar, m_order);
    if (m_pairs.isEmpty()) {
        ListView1->clearItems();
        return;
    }
    std::vector<ui::ListItem> items;
    items.reserve(size_t(m_pairs.size()));
    int position = 0;
    for (const pairs::Pair& p : m_pairs) {
        const QString numero = p.numero.trimmed();
        items.push_back({{numero, p.inicialp, p.anillap, p.inicialm.toUpper(), p.anillam}, p.listed().tag()});
        if (p.rowId == selectRowId)
            position = int(items.size());
    }
    if (selectRowId == kKeepShown) {
        // The pair chosen stays chosen wherever it stands now, or none is.
        ListView1->showAgain(std::move(items));
        ListView1->ensureVisible(ListView1->selectedIndex());
        return;
    }
    Variables& v = vars();
    if (position == 0) {
        if (v.wclave.toText().isEmpty())
            v.windice = 1;
        position = v.windice >= 1 && v.windice <= m_pairs.size() ? v.windice : 1;
    }
    ListView1->setItems(std::move(items), position);
    ListView1->ensureVisible(position);
}

// The pair of a list item: its countries as stored, each parent from the register, and the
// pair's children; nothing at all for no item.
void Parejas::showPair(int index)
{
    if (index < 1 || index > ListView1->count() || index > m_pairs.size()) {
        for (QLineEdit* b : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11, Text12, Text19})
            b->clear();
        ListView2->clearItems();
        for (QLineEdit* count : counters)
            count->setText(QStringLiteral("0"));
        SinSexo->setText(QStringLiteral("0"));
        return;
    }
    // Each country shows as its column does, and is kept as the pair stores it (longer than its
    // box, in small letters) for a change of the rings.
    const pairs::Pair& pair = m_pairs[index - 1];
    ui::showStored(Text1, pair.inicialp, pair.inicialp.trimmed());
    ui::showStored(Text7, pair.inicialm, pair.inicialm.toUpper().trimmed());
    setText(Text19, ListView1->text(index));
    showParent(true, pair);
    showParent(false, pair);
    hijospar();
}

// A parent found fills its ring and details; one the register lacks empties its six boxes.
void Parejas::showParent(bool male, const pairs::Pair& pair)
{
    const std::array<QLineEdit*, 6> boxes = male ? std::array{Text1, Text2, Text3, Text4, Text5, Text6}
                                                 : std::array{Text7, Text8, Text9, Text10, Text11, Text12};
    const QString& ring = male ? pair.anillap : pair.anillam;
    const std::optional<pairs::Pigeon> p = pairs::findPigeon(*vars().dbPalomar, ring.trimmed());
    if (!p) {
        // A parent the register lacks shows nothing, but the pair keeps its country and ring: a
        // change of the other parent's ring writes them back as stored.
        ui::showStored(boxes[0], male ? pair.inicialp : pair.inicialm, QString());
        ui::showStored(boxes[1], ring, QString());
        for (QLineEdit* b : {boxes[2], boxes[3], boxes[4], boxes[5]})
            b->clear();
        return;
    }
    // The ring as the pair stores it: without the blanks an older register may hold around it.
    const std::array<QString, 5> values{p->ring.trimmed(), p->name, p->colour, p->strain, p->type};
    for (size_t i = 0; i < values.size(); ++i)
        setText(boxes[i + 1], values[i]);
}

void Parejas::hijospar()
{
    const pairs::PairChildren children = pairs::pairChildren(*vars().dbPalomar, Text2->text(), Text8->text());
    ListView2->setUpdatesEnabled(false);
    ListView2->clearItems();
    for (const pairs::PairChild& c : children.rows) {
        const int at = ListView2->addItem(c.tag, {c.sex, c.colour, c.racing, c.available}, c.tag);
        for (int column : {1, 3, 4})
            ListView2->item(at)->setTextAlignment(column, Qt::AlignCenter);
    }
    ListView2->setUpdatesEnabled(true);
    const pairs::ChildCounts& n = children.counts;
    const std::array<int, 5> values{n.bred, n.sexes.males, n.sexes.females, n.racing, n.available};
    for (size_t i = 0; i < values.size(); ++i)
        counters[i]->setText(QString::number(values[i]));
    SinSexo->setText(QString::number(n.sexes.unsexed));
}

// --- Print ----------------------------------------------------------------------------------------

void Parejas::imprimepar()
{
    pairs::ShownPair shown;
    shown.numero = Text19->text();
    shown.male = {Text1->text(), Text2->text(), Text3->text(), Text4->text(), Text5->text(), Text6->text()};
    shown.female = {Text7->text(), Text8->text(), Text9->text(), Text10->text(), Text11->text(), Text12->text()};
    for (int i = 1; i <= ListView2->count(); ++i)
        shown.children << pairs::PairChild{ListView2->tag(i), ListView2->subItem(i, 1), ListView2->subItem(i, 2),
                                           ListView2->subItem(i, 3), ListView2->subItem(i, 4)};
    if (ListView2->count() > 0)
        ListView2->select(ListView2->count());
    for (size_t i = 0; i < counters.size(); ++i)
        shown.counts[i] = counters[i]->text();
    shown.counts[5] = SinSexo->text();
    const QString socio = common::configField(QStringLiteral("socio")).toText();
    const QString salto = common::configField(QStringLiteral("salto")).toText();
    print::setDocumentName(QStringLiteral("Pareja"), shown.numero);
    if (!pairs::imprimepar(print::printer(), shown, socio, salto))
        ui::msgBox(QStringLiteral("No se ha podido imprimir la Pareja"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                   kAviso);
}
