#include "releasepoints/Psueltas.h"

#include "common/columns.h"
#include "common/keys.h"
#include "common/kinds.h"
#include "common/status.h"
#include "common/variables.h"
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
#include "releasepoints/Ccoord.h"
#include "releasepoints/distance.h"
#include "releasepoints/points.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

using namespace releasepoints;

namespace {

// The main window's menu entry and toolbar button open the window by this name.
const ui::WindowRegistration registration(QStringLiteral("Psueltas"), ui::formOpener<Psueltas>());

QString toolKey(int number)
{
    return QStringLiteral("ps%1").arg(number);
}

// A stored number as the boxes show it: "0.00", or as stored; Null as an empty box.
QString shown(const db::Value& v, bool formatted)
{
    if (v.isNull())
        return {};
    return formatted ? vb::Format(v.toNumber(), u"0.00") : vb::CStr(v.toNumber());
}

void tell(const QString& text)
{
    ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Aviso"));
}

}  // namespace

Psueltas::Psueltas(QWidget* parent) : ui::Form(QStringLiteral("Psueltas"), parent)
{
    setWindowTitle(QStringLiteral("Puntos de Sueltas"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);

    Toolbar1 = ui::make<ui::ToolBar>(this, QStringLiteral("Toolbar1"));
    Toolbar1->setOrientation(Qt::Vertical);
    Toolbar1->setIconSize(QSize(32, 32));
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_FileDialogNewFolder, QStyle::SP_TrashIcon,
                                               QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogContentsView,
                                               QStyle::SP_BrowserReload, QStyle::SP_DialogCloseButton};
    for (int n = 1; n <= 6; ++n)
        Toolbar1->addButton(toolKey(n), ui::standardIcon(pictures[n - 1]));

    Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSize(12);
    Label1->setFont(bold);
    Label1->setAlignment(Qt::AlignCenter);

    buildEntry();

    ListView1 = ui::make<ui::ListView>(this, QStringLiteral("ListView1"));
    namespace widest = common::widest;
    ListView1->setColumns({{QStringLiteral("codigo"), {}, 24},
                           {QStringLiteral("Provincia"), {}, 16},
                           {QStringLiteral("Abcisa X"), {widest::kCoordinate}},
                           {QStringLiteral("Ordenada Y"), {widest::kCoordinate}},
                           {QStringLiteral("Huso"), {widest::kZone}},
                           {QStringLiteral("Modalidad"), widest::kCategories}});

    Frame3 = ui::make<QGroupBox>(this, QStringLiteral("Frame3"), QStringLiteral("Buscar Suelta"));
    Label4 = ui::make<QLabel>(Frame3, QStringLiteral("Label4"), QStringLiteral("Suelta"));
    Text7 = ui::make<QLineEdit>(Frame3, QStringLiteral("Text7"));
    Command3 = ui::make<QPushButton>(Frame3, QStringLiteral("Command3"), QStringLiteral("Aceptar"));
    Command4 = ui::make<QPushButton>(Frame3, QStringLiteral("Command4"), QStringLiteral("Cancelar"));
    auto* find = new QHBoxLayout(Frame3);
    find->addWidget(Label4);
    find->addWidget(Text7, 1);
    find->addWidget(Command3);
    find->addWidget(Command4);
    Frame3->hide();

    auto* centre = new QVBoxLayout;
    centre->addWidget(Label1);
    centre->addWidget(Frame2);
    centre->addWidget(ListView1, 1);
    centre->addWidget(Frame3);
    auto* root = new QHBoxLayout(this);
    root->addWidget(Toolbar1);
    root->addLayout(centre, 1);

    // The legend stands over the window's top left, beside the toolbar, while Ctrl is held.
    Frame5 = ui::make<QGroupBox>(this, QStringLiteral("Frame5"));
    Frame5->setAutoFillBackground(true);
    Frame5->setBackgroundRole(QPalette::Base);
    auto* legend = new QVBoxLayout(Frame5);
    legend->setSpacing(1);
    const char* names[] = {"1 Grabar", "2 Anular", "3 Modificar", "4 Buscar", "5 Conv. Coordenadas", "6 Salir"};
    QLabel** labels[] = {&Label10, &Label11, &Label12, &Label13, &Label14, &Label15};
    for (int i = 0; i < 6; ++i) {
        *labels[i] = ui::make<QLabel>(Frame5, QStringLiteral("Label%1").arg(10 + i), QString::fromUtf8(names[i]));
        legend->addWidget(*labels[i]);
        // It shows its command enabled exactly when the command's button is.
        legendEntry(*labels[i], Toolbar1->buttonWidget(toolKey(i + 1)));
    }
    Frame5->adjustSize();
    Frame5->hide();
    setKeyLegend(Frame5, [this] { Frame5->move(Toolbar1->geometry().right() + 4, 4); });

    QWidget* order[] = {Text2, Text3, Text4, Text5, Text6, Combo1, Text1, Text8, Command1, Command2,
                        ListView1, Text7, Command3, Command4};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);

    connectHandlers();
}

void Psueltas::buildEntry()
{
    Frame2 = ui::make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("Grabar/Modificar"));
    Text2 = ui::make<QLineEdit>(Frame2, QStringLiteral("Text2"));
    QFont bold = Text2->font();
    bold.setBold(true);
    Text2->setFont(bold);
    Text3 = ui::make<QLineEdit>(Frame2, QStringLiteral("Text3"));
    Text4 = ui::make<QLineEdit>(Frame2, QStringLiteral("Text4"));
    Text5 = ui::make<QLineEdit>(Frame2, QStringLiteral("Text5"));
    Text6 = ui::make<QLineEdit>(Frame2, QStringLiteral("Text6"));
    for (QLineEdit* b : {Text4, Text5, Text6})
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text6->setText(QStringLiteral("30"));
    Combo1 = ui::make<QComboBox>(Frame2, QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->addItems({QStringLiteral("Velocidad"), QStringLiteral("Medio Fondo"), QStringLiteral("Fondo"),
                      QStringLiteral("Gran Fondo"), QStringLiteral("Especial"), QStringLiteral("Entrenamiento")});
    Combo1->setEditText(QString());
    Text1 = ui::make<QLineEdit>(Frame2, QStringLiteral("Text1"));
    Text1->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Text1->setFont(bold);
    Text8 = ui::make<QLineEdit>(Frame2, QStringLiteral("Text8"));

    Frame1 = ui::make<QGroupBox>(Frame2, QStringLiteral("Frame1"));
    Frame1->setFlat(true);
    Frame1->setStyleSheet(QStringLiteral("QGroupBox { border: none; }"));
    Command1 = ui::make<QPushButton>(Frame1, QStringLiteral("Command1"), QStringLiteral("&Aceptar"));
    Command1->setEnabled(false);
    Command2 = ui::make<QPushButton>(Frame1, QStringLiteral("Command2"), QStringLiteral("&Cancelar"));
    auto* buttons = new QHBoxLayout(Frame1);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    Frame1->hide();

    auto* grid = new QGridLayout(Frame2);
    grid->setVerticalSpacing(2);
    grid->addWidget(ui::captionOf(ui::make<QLabel>(Frame2, {}, QStringLiteral("Co&ncurso")), Text2), 0, 0, 1, 2);
    grid->addWidget(ui::captionOf(ui::make<QLabel>(Frame2, {}, QStringLiteral("&Provincia")), Text3), 0, 2);
    grid->addWidget(Text2, 1, 0, 1, 2);
    grid->addWidget(Text3, 1, 2);
    grid->addWidget(ui::captionOf(ui::make<QLabel>(Frame2, {}, QStringLiteral("Abcisa ( &X )")), Text4), 2, 0);
    grid->addWidget(ui::captionOf(ui::make<QLabel>(Frame2, {}, QStringLiteral("Ordenada ( &Y )")), Text5), 2, 1);
    grid->addWidget(ui::captionOf(ui::make<QLabel>(Frame2, {}, QStringLiteral("&Huso")), Text6), 2, 2);
    grid->addWidget(Text4, 3, 0);
    grid->addWidget(Text5, 3, 1);
    grid->addWidget(Text6, 3, 2);
    grid->addWidget(ui::captionOf(ui::make<QLabel>(Frame2, {}, QStringLiteral("&Modalidad")), Combo1), 4, 0);
    grid->addWidget(ui::make<QLabel>(Frame2, {}, QStringLiteral("Distancia")), 4, 1);
    grid->addWidget(Combo1, 5, 0);
    grid->addWidget(Text1, 5, 1);
    grid->addWidget(ui::make<QLabel>(Frame2, {}, QStringLiteral("Observaciones")), 6, 0);
    grid->addWidget(Text8, 7, 0, 1, 3);
    grid->addWidget(Frame1, 8, 0, 1, 3);
    Frame2->setEnabled(false);
    // The shown point stays readable while the panel is off.
    ui::keepTextReadable(Frame2);
}

void Psueltas::connectHandlers()
{
    ui::connectGuarded(Toolbar1, &ui::ToolBar::buttonClicked, this, [this](const QString& key) {
        for (int n = 1; n <= 6; ++n)
            if (key == toolKey(n))
                command(n);
    });

    // The boxes show the point selected in the list, whatever selected it.
    followList(ListView1, [this](int index) { showListed(index); });

    // The distance a new point finds kept from the point shown before shows selected too.
    for (QLineEdit* b : {Text3, Text4, Text5, Text6, Text1})
        onGotFocus(b, [b] { ui::selectAllText(b); });
    // The number boxes refuse what cannot be stored as they are left, and again at Aceptar.
    const std::pair<QLineEdit*, Box> numbers[] = {{Text4, Box::X}, {Text5, Box::Y}, {Text6, Box::Zone}, {Text1, Box::Distance}};
    for (const auto& [box, kind] : numbers)
        onValidate(box, [this, box = box, kind = kind] { return numberAccepted(box, kind); });
    // A coordinate the point holds stored, left as it was, is neither rewritten nor measured
    // again: the point keeps it, and its distance, as stored.
    onLostFocus(Text4, [this] {
        if (Text4->text().isEmpty() && !holdsStoredValue(Text4))
            Text4->setText(vb::Format(0.0, u"0.00"));
    });
    onLostFocus(Text5, [this] {
        if (holdsStoredValue(Text5))
            return;
        if (Text5->text().isEmpty()) {
            Text5->setText(QStringLiteral("0"));
        } else if (const std::optional<double> y = common::typedNumber(Text5->text())) {
            Text5->setText(vb::Format(*y, u"0.00"));
        }
    });
    onLostFocus(Text6, [this] {
        if (holdsStoredValue(Text4) && holdsStoredValue(Text5) && holdsStoredValue(Text6))
            return;
        const Loft loft = loftCoordinates(*common::vars().dbConfig);
        Text1->setText(QString::number(windowPointDistance(Text4->text(), Text5->text(), Text6->text(), loft)));
        // The point's zone cannot be measured from a loft without one: its distance stays 0, and why is told.
        if (common::lacksZone(loft) && common::zoneOf(Text6->text()) != 0)
            tell(common::loftWithoutZone());
    });

    onGotFocus(Text2, [this] { ui::selectAllText(Text2); });
    onLostFocus(Text2, [this] { Command1->setEnabled(!Text2->text().isEmpty()); });
    onEntryAccept(Command1, [this] { aceptar(); });
    // A point being typed is an entry: of the Ctrl commands only closing runs during it.
    onEntryCancel(Command2, [this] { cancelar(); });
    allowDuringEntry(ui::vk::Digit0 + 6);
    // Salir leaves whatever a box holds.
    exitsBy(Toolbar1->buttonWidget(toolKey(6)));
    exitsBy(ui::vk::Digit0 + 6);

    onGotFocus(Text7, [this] {
        Text7->setText(ListView1->text(ListView1->selectedIndex()));
        ui::selectAllText(Text7);
    });
    ui::connectGuarded(Command3, &QPushButton::clicked, this, [this] { buscasuelta(); });
    ui::connectGuarded(Command4, &QPushButton::clicked, this, [this] { Frame3->hide(); });
    // A race stored or an import may add points while this window waits behind another.
    refreshesFromStore([this] { lissuelta(kKeepShown); });
}

void Psueltas::onLoad()
{
    graba = false;
    modif = 0;
    Label1->setText(QStringLiteral("CONSULTA"));
    resize(QSize(760, 580).boundedTo(ui::windowRoom().size()));
    lissuelta();
}

void Psueltas::onUnload()
{
    common::writeStatus(QStringLiteral("FEDERACION COLOMBOFILA ORTEVANA"));
}

// --- The cursor -----------------------------------------------------------------------------

void Psueltas::openRow(const common::ShownRow& row)
{
    rsPsuelta = common::vars().dbPalomar->openRecordset(QStringLiteral("select * from psuelta where ") + row.whereSql(),
                                                        row.params());
}

bool Psueltas::hasRows() const
{
    return rsPsuelta.isOpen() && rsPsuelta.recordCount() > 0;
}

bool Psueltas::positionOn(const common::ShownRow& row)
{
    if (!hasRows() || row.isNone())
        return false;
    for (int i = 0; i < rsPsuelta.recordCount(); ++i) {
        rsPsuelta.setAbsolutePosition(i);
        if (rsPsuelta.rowId() == row.row)
            return common::stillShown(*common::vars().dbPalomar, row);
    }
    return false;
}

common::ShownRow Psueltas::itemRow(int index) const
{
    return common::shownAt(common::Listed::Point, ListView1, index);
}

common::ShownRow Psueltas::chosenPoint() const
{
    return common::chosenAt(common::Listed::Point, ListView1);
}

void Psueltas::showPoint(bool formatted)
{
    const auto text = [this](const char* field) { return rsPsuelta.field(QString::fromUtf8(field)).toText(); };
    m_shownRow = common::shownNow(*common::vars().dbPalomar, common::Listed::Point, rsPsuelta.rowId());
    const db::Value distance = rsPsuelta.field(QStringLiteral("distancia"));
    Text1->setText(distance.isNull() ? QString() : vb::CStr(distance.toNumber()));
    Text2->setText(text("suelta"));
    Text3->setText(text("provincia"));
    Text4->setText(shown(rsPsuelta.field(QStringLiteral("coordx")), formatted));
    Text5->setText(shown(rsPsuelta.field(QStringLiteral("coordy")), formatted));
    Text6->setText(text("huso"));
    Combo1->setEditText(text("modalidad"));
    Text8->setText(text("nota"));
}

void Psueltas::setButtons(const QList<int>& numbers, bool enabled)
{
    for (int n : numbers)
        Toolbar1->setEnabled(toolKey(n), enabled);
}

void Psueltas::showNoPoint()
{
    Text2->clear();
    Text3->clear();
    for (QLineEdit* b : {Text4, Text5, Text6})
        b->setText(QStringLiteral("0"));
    Combo1->setEditText(QString());
    Text8->clear();
}

// --- The list -------------------------------------------------------------------------------

void Psueltas::lissuelta(int position)
{
    // One statement for the whole list, in name order.
    const auto rows = common::vars().dbPalomar->rows(
        QStringLiteral("select rowid, suelta, provincia, coordx, coordy, huso, modalidad, %1 from psuelta order by suelta")
            .arg(common::markSql(common::Listed::Point)));
    if (!rows.empty()) {
        std::vector<ui::ListItem> items;
        items.reserve(rows.size());
        for (const std::vector<db::Value>& r : rows)
            items.push_back({{r[1].toText().trimmed(), r[2].toText(), shown(r[3], true), shown(r[4], true), r[5].toText(),
                              r[6].toText()},
                             common::shownRow(common::Listed::Point, r[0], r[7]).tag()});
        // The point selected is shown once, as the list is filled; shown again, the point chosen
        // stays chosen wherever it stands, or none is.
        if (position == kKeepShown)
            ListView1->showAgain(std::move(items));
        else
            ListView1->setItems(std::move(items), position);
        setButtons({1, 2, 3, 4, 5}, true);
    } else {
        // No point: the cursor holds none.
        ListView1->clearItems();
        rsPsuelta = db::Recordset();
        setButtons({2, 3, 4, 5}, false);
    }
}

void Psueltas::showListed(int index)
{
    if (index < 1 && ListView1->choiceLost()) {
        // The point chosen is listed no more: the boxes show none, and commands say so.
        m_shownRow = chosenPoint();
        Text1->clear();
        showNoPoint();
        return;
    }
    if (index < 1)
        return;
    openRow(itemRow(index));
    if (!hasRows()) {
        // Deleted or replaced by another program since the list was read: the boxes show
        // nothing of it, nor of the point shown before, and the user is told.
        m_shownRow = itemRow(index);
        Text1->clear();
        showNoPoint();
        common::tellChosenChanged(this, itemRow(index));
        return;
    }
    rsPsuelta.moveFirst();
    showPoint(true);
}

// --- Keys and commands ------------------------------------------------------------------------

void Psueltas::keyDown(int& code, int shift)
{
    if (code == ui::vk::Escape) {
        code = 0;
        unload();
        return;
    }
    int digit = 0;
    if (ui::isCtrlDigit(code, shift, &digit) && digit >= 1 && digit <= 6) {
        code = 0;
        // A command may open another window or ask, and that one gets the key release.
        hideKeyLegend();
        command(digit);
    }
}

void Psueltas::keyPress(int& ascii)
{
    common::intro(this, ascii);
}

void Psueltas::command(int number)
{
    const bool items = ListView1->count() > 0;
    switch (number) {
    case 1:
        // Opened first: the buttons come back as they are now when the entry ends.
        openEntry(QVariant(), {Frame2, Frame1});
        setButtons({1, 2, 3, 4, 5, 6}, false);
        modif = 0;
        graba = true;
        Frame2->setEnabled(true);
        Frame1->show();
        Label1->setText(QStringLiteral("GRABAR"));
        Frame2->setTitle(QStringLiteral("Grabar Un Punto Nuevo"));
        startEntry();
        break;
    case 2:
        if (items) {
            Label1->setText(QStringLiteral("ANULAR"));
            anusuelta();
        }
        if (ListView1->count() == 0) {
            showNoPoint();
            setButtons({1, 6}, true);
            setButtons({2, 3, 4, 5}, false);
        }
        break;
    case 3:
        if (!items || !common::stillShownFor(this, *common::vars().dbPalomar, chosenPoint()))
            return;
        modif = -1;
        graba = false;
        common::vars().wsuelta = ListView1->text(ListView1->selectedIndex());
        openEntry(QVariant::fromValue(chosenPoint()), {Frame2, Frame1});
        Frame2->setEnabled(true);
        Frame1->show();
        Label1->setText(QStringLiteral("MODIFICAR"));
        Frame2->setTitle(QStringLiteral("Modificar el Punto de Suelta"));
        startEntry();
        setButtons({1, 2, 3, 4, 5, 6}, false);
        break;
    case 4:
        if (!items)
            return;
        Frame3->show();
        ui::setFocus(Text7);
        break;
    case 5:
        if (items)
            conversion();
        break;
    case 6:
        unload();
        break;
    default:
        break;
    }
}

// --- Entry, save and delete ---------------------------------------------------------------------

void Psueltas::startEntry()
{
    // The boxes are set once, as the entry opens: the focus coming back to the name box later
    // keeps what was typed.
    if (graba) {
        for (QLineEdit* b : {Text2, Text3, Text4, Text5, Text8})
            b->clear();
        Combo1->setEditText(QString());
        Text6->setText(QStringLiteral("30"));
        m_shownRow = common::ShownRow(common::Listed::Point);
    } else {
        // The point being modified, among the cursor's rows or else in the whole table.
        const common::ShownRow modified = entryKey().value<common::ShownRow>();
        bool found = positionOn(modified);
        if (!found && !modified.isNone()) {
            openRow(modified);
            found = hasRows();
            if (found)
                rsPsuelta.moveFirst();
        }
        if (found) {
            const QString distance = Text1->text();
            showPoint(false);
            Text1->setText(distance);
            // What the point holds stored is the user's to keep: only what is changed is judged.
            entryLoaded();
        } else {
            m_shownRow = common::ShownRow(common::Listed::Point);
        }
    }
    ui::setFocus(Text2);
}

bool Psueltas::numberAccepted(QLineEdit* box, Box kind)
{
    if (!entryOpen())
        return true;
    const SaveStatus status = boxStatus(kind, box->text());
    if (status == SaveStatus::Saved)
        return true;
    tell(refusalMessage(status, kind, box->text()));
    return false;
}

void Psueltas::tellRefused(int status, int badBox)
{
    const auto box = Box(badBox);
    QLineEdit* where = box == Box::X ? Text4 : box == Box::Y ? Text5 : box == Box::Zone ? Text6 : Text1;
    tell(refusalMessage(SaveStatus(status), box, where->text()));
    ui::setFocus(where);
}

void Psueltas::aceptar()
{
    PointEntry entry{Text2->text(), Text3->text(), Text4->text(),       Text5->text(),
                     Text6->text(), Combo1->currentText(), Text1->text(), Text8->text()};
    // A number the point holds stored and the user left as it was is kept, never judged.
    const std::pair<QLineEdit*, Box> numbers[] = {
        {Text4, Box::X}, {Text5, Box::Y}, {Text6, Box::Zone}, {Text1, Box::Distance}};
    for (const auto& [box, kind] : numbers)
        if (holdsStoredValue(box))
            entry.stored.insert(kind);
    const Loft loft = loftCoordinates(*common::vars().dbConfig);
    db::Database& database = *common::vars().dbPalomar;
    // A rename's word on the races that took the new name, said once the window shows it.
    QString carried;
    // Races find their point by its name: a name another point has is refused, naming it.
    const auto nameTaken = [this](const SaveOutcome& out) {
        if (out.status != SaveStatus::NameTaken)
            return false;
        tell(nameTakenMessage(out.taken));
        ui::setFocus(Text2);
        return true;
    };
    if (graba) {
        const SaveOutcome out = addPoint(database, entry, loft);
        if (out.status == SaveStatus::EmptyName || nameTaken(out))
            return;
        if (out.status == SaveStatus::NotANumber || out.status == SaveStatus::OutOfRange) {
            tellRefused(int(out.status), int(out.badBox));
            return;
        }
        lissuelta();
    } else {
        const int index = ListView1->selectedIndex();
        if (!entry.name.isEmpty()) {
            // The point the change was opened for, whatever the list shows now.
            const common::ShownRow point = entryKey().value<common::ShownRow>();
            const SaveOutcome out = changePoint(database, point, entry, loft);
            if (nameTaken(out))
                return;
            if (out.status == SaveStatus::NotANumber || out.status == SaveStatus::OutOfRange) {
                tellRefused(int(out.status), int(out.badBox));
                return;
            }
            if (out.status == SaveStatus::Gone) {
                // Nothing typed is written over another point: the points are shown as they are.
                closeEntry();
                cancelar();
                common::tellChangedSinceShown(this, point);
                return;
            }
            if (out.racesCarried > 0)
                carried = renameCarriedMessage(out.former, entry.name.trimmed(), out.racesCarried);
            // The position selected before is selected again, and shows its point.
            lissuelta(index);
        }
    }
    closeEntry();
    Frame2->setEnabled(false);
    Frame1->hide();
    Label1->setText(QStringLiteral("CONSULTAR"));
    setButtons({1, 2, 3, 4, 5, 6}, true);
    if (!carried.isEmpty())
        tell(carried);
}

void Psueltas::cancelar()
{
    if (ListView1->count() == 0) {
        setButtons({1, 6}, true);
    } else {
        setButtons({1, 2, 3, 4, 5, 6}, true);
    }
    Frame2->setEnabled(false);
    Frame1->hide();
    Label1->setText(QStringLiteral("CONSULTAR"));
}

void Psueltas::anusuelta()
{
    const int index = ListView1->selectedIndex();
    const common::ShownRow point = chosenPoint();
    db::Database& database = *common::vars().dbPalomar;
    if (!point.isNone() && !common::stillShownFor(this, database, point))
        return;
    // A point races fly from is not deleted: they would be left without a distance.
    const int races = point.isNone() ? 0 : racesOfPoint(database, point);
    if (races > 0)
        tell(racedPointMessage(ListView1->text(index), races));
    if (index >= 1 && races == 0
        && ui::askBeforeDeleting(QStringLiteral("¿Desea Borrar la Suelta?"),
                                 QStringLiteral("Punto de Suelta ") + ListView1->text(index), ui::MsgIcon::None,
                                 QStringLiteral("Atención"))
               == ui::MsgResult::Yes) {
        bool removed = true;
        try {
            const DeleteOutcome out = deletePoint(database, point);
            if (out.status == DeleteStatus::Gone) {
                common::tellChangedSinceShown(this, point);
                return;
            }
            if (out.status == DeleteStatus::Raced) {
                // Named by a race since the question was asked.
                removed = false;
                tell(racedPointMessage(ListView1->text(index), out.races));
            }
        } catch (const db::Error& failure) {
            // The point stays stored, and so does its list item.
            removed = false;
            tell(QStringLiteral("No se ha podido borrar el Punto de Suelta: ") + ui::failureText(failure));
        }
        if (removed) {
            // The point that takes the item's place is shown as it goes.
            ListView1->removeItem(index);
        }
    }
    ui::setFocus(ListView1);
    Label1->setText(QStringLiteral("CONSULTAR"));
}

// --- Find and conversion ------------------------------------------------------------------------

void Psueltas::buscasuelta()
{
    common::Variables& v = common::vars();
    const QString typed = Text7->text().trimmed();
    v.wbusca = typed + u'*';
    const std::optional<QString> name = findByPrefix(*v.dbPalomar, typed);
    const int before = ListView1->selectedIndex();
    if (name) {
        v.wbusca = *name;
        // The list shows names without their surrounding blanks.
        const int found = ListView1->findItem(name->trimmed());
        if (found > 0) {
            ListView1->select(found);
            ui::setFocus(ListView1);
            Frame3->hide();
            ui::sendRight(this);
            return;
        }
    }
    ui::msgBox(QStringLiteral("No se ha encontrado"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
    ListView1->select(before);
    ui::setFocus(ListView1);
}

void Psueltas::conversion()
{
    common::Variables& v = common::vars();
    const std::optional<double> y = boxNumber(Text5->text());
    if (!y) {
        tellRefused(int(SaveStatus::NotANumber), int(Box::Y));
        return;
    }
    // The point the boxes show; when they show none, the stored point of the name box's name.
    common::ShownRow row = m_shownRow;
    if (row.isNone()) {
        db::Recordset named = v.dbPalomar->openRecordset(
            QStringLiteral("select * from psuelta where suelta = ? order by suelta"), {Text2->text().trimmed()});
        if (!named.eof())
            row = common::shownNow(*v.dbPalomar, common::Listed::Point, named.rowId());
    }
    if (!common::stillShownFor(this, *v.dbPalomar, row))
        return;
    db::Recordset point = v.dbPalomar->openRecordset(QStringLiteral("select * from psuelta where ") + row.whereSql(),
                                                     row.params());
    v.wabcisa = Text4->text();
    v.wordenada = *y;
    v.whuso = Text6->text();
    const db::Value side = point.field(QStringLiteral("eo"));
    v.weo = side.isNull() ? QStringLiteral("O") : side.toText().toUpper();
    Ccoord* window = ui::load<Ccoord>(row, this);
    ui::showModal(window);
}
