/*
 * Shows a pigeon's pedigree and works from it. The constructor lays out a white tree panel of
 * fifteen boxes placed by twip coordinates, with the branches TreeFrame draws between them. Below
 * the tree, the observations and flight-history panels share one rectangle, above a command bar.
 * The ring box drives the flow. On focus it hides the history. Its leave check normalises the ring
 * and refuses unknown ones. On leaving, it looks the ring up and shows the tree in m_tree. The
 * history check box lists flightHistory into m_history. Preview, history printing and the
 * spreadsheet all act on m_tree, and they reuse m_history only when historyOfShown holds.
 */
#include "pedigree/Pedigri.h"

#include "common/columns.h"
#include "common/configrecord.h"
#include "common/keys.h"
#include "common/nodatabase.h"
#include "common/picker.h"
#include "common/race.h"
#include "common/status.h"
#include "common/variables.h"
#include "pedigree/report.h"
#include "pedigree/spreadsheet.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/sys/sys.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keys.h"
#include "platform/ui/kit.h"
#include "platform/ui/listview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/openers.h"
#include "platform/ui/screen.h"
#include "platform/ui/windows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>


namespace {

// The main window's entry "Pedigrii" and the listings window open it by this name.
const ui::WindowRegistration registration(QStringLiteral("Pedigri"), ui::formOpener<Pedigri>());

// Written both by Salir and by onUnload.
const QString kClosingStatus = QStringLiteral("Listado de Palomas");

// Places given in twips, as the window was drawn.
int px(int twips)
{
    // The division truncates, so px(4320) is 288 and px(1500) is 100.
    return twips / 15;
}

void showMessage(const QString& text)
{
    ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Aviso"));
}

// The white panel of the tree, with the branches drawn between a child's box and its parents'.
class TreeFrame : public QFrame {
public:
    using QFrame::QFrame;
    // child, upper parent, lower parent
    std::vector<std::array<QWidget*, 3>> branches;

protected:
    // The base frame paints first, so the branches lie over its white background.
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter p(this);
        p.setPen(QPen(QColor(0x80, 0, 0), 1));
        for (const auto& [child, upper, lower] : branches) {
            const QRect c = child->geometry();
            const QRect u = upper->geometry();
            const QRect l = lower->geometry();
            // The vertical stroke sits halfway between the child's right edge and the upper
            // parent's left edge. For example, a child ending at x 200 with a parent at 288 gives
            // a stroke at 244.
            const int middle = (c.right() + u.left()) / 2;
            // Each pair of parents gets four strokes. One runs from the child's centre to the
            // middle, one joins the parents' centres, and one goes from the middle to each parent.
            // A 2 px gap is left at each box.
            p.drawLine(c.right() + 2, c.center().y(), middle, c.center().y());
            p.drawLine(middle, u.center().y(), middle, l.center().y());
            p.drawLine(middle, u.center().y(), u.left() - 2, u.center().y());
            p.drawLine(middle, l.center().y(), l.left() - 2, l.center().y());
        }
    }
};

}  // namespace

Pedigri::Pedigri(QWidget* parent)
    : ui::Form(QStringLiteral("Pedigri"), parent)
{
    setWindowTitle(QStringLiteral("Pedigrii"));
    ui::setFixedDialog(this);
    // The target is 848 by 579 px. The height may come out lower, and the lower panels take up the
    // difference further down.
    ui::fixSizeWithin(this, QSize(px(12720), px(8685)));
    // In the middle of the screen, not of the window that opens it.
    move(sys::availableScreen().center() - rect().center());
    setKeyPreview(true);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(grey);

    auto* tree = ui::make<TreeFrame>(this, QStringLiteral("Frame1"));
    // Frame1 holds it as a plain QFrame, while tree keeps the TreeFrame type needed to set
    // branches further down.
    Frame1 = tree;
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setGeometry(8, 8, width() - 16, px(4300));
    Frame1->setAutoFillBackground(true);
    QPalette white = Frame1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Frame1->setPalette(white);

    // A label's place: left and top in twips, its width in pixels.
    const auto at = [](int left, int top, int w = 150) { return QRect(px(left), px(top), w, 18); };
    auto* caption = ui::placed(ui::make<QLabel>(Frame1, QStringLiteral("Label0"), QStringLiteral("Anilla")),
                               at(240, 1200, 120));
    caption->setStyleSheet(QStringLiteral("color: #606060"));

    // The ring box first in the tab order: it has the focus when the window opens.
    Text2 = ui::make<QLineEdit>(Frame1, QStringLiteral("Text2"));
    Text2->setGeometry(px(360), px(1680), 130, 24);
    Label1 = ui::placed(ui::make<QLabel>(Frame1, QStringLiteral("Label1")), at(240, 2160));
    Label2 = ui::placed(ui::make<QLabel>(Frame1, QStringLiteral("Label2")), at(240, 2400));
    Label3 = ui::placed(ui::make<QLabel>(Frame1, QStringLiteral("Label3")), at(240, 2640));

    // Entry 0 is never used because no box 0 is created. The x values are 4320 for the parents,
    // 7920 for the grandparents and 9960 for the great-grandparents. Entry 14 is a grandparent at
    // 7920.
    const std::pair<int, int> places[15] = {{0, 0},       {4320, 240},  {4320, 2280}, {7920, 480},  {7920, 2400},
                                            {7920, 3360}, {9960, 240},  {9960, 720},  {9960, 1200}, {9960, 1680},
                                            {9960, 2160}, {9960, 2640}, {9960, 3120}, {9960, 3600}, {7920, 1440}};
    // Text1 has 15 slots, so boxes 1 to 14 are created and Text1[0] stays nullptr.
    for (size_t i = 1; i < Text1.size(); ++i) {
        Text1[i] = ui::make<QLineEdit>(Frame1, ui::arrayName(QStringLiteral("Text1"), int(i)));
        Text1[i]->setFrame(false);
        Text1[i]->setReadOnly(true);
        // Each box is 100 px wide. Box 1, for example, lands at (288, 16).
        Text1[i]->setGeometry(px(places[i].first), px(places[i].second), px(1500), 22);
    }
    // The parents' boxes are bold, underlined and 20 px wider than the rest.
    for (QLineEdit* parentBox : {Text1[1], Text1[2]}) {
        QFont f = parentBox->font();
        f.setBold(true);
        f.setUnderline(true);
        parentBox->setFont(f);
        parentBox->setAlignment(Qt::AlignCenter);
        parentBox->setFixedWidth(px(1500) + 20);
    }
    // A box shows a country and a ring whole, in its own font; one widened past the tree's right
    // edge moves left.
    for (size_t i = 1; i < Text1.size(); ++i) {
        ui::fitWidthTo(Text1[i], {common::widest::kCountryRing});
        // room is the largest x that keeps the box's right edge 4 px inside the tree panel.
        const int room = Frame1->width() - 4 - Text1[i]->width();
        if (Text1[i]->x() > room)
            Text1[i]->move(room, Text1[i]->y());
    }
    // 2880 + 1440 is 4320, the parents' x. The father's strain and colour sit at y 48 and 72,
    // under his box.
    Label4 = ui::placed(ui::make<QLabel>(Frame1, QStringLiteral("Label4")), at(2880 + 1440, 720));
    Label5 = ui::placed(ui::make<QLabel>(Frame1, QStringLiteral("Label5")), at(2880 + 1440, 1080));
    Label11 = ui::placed(ui::make<QLabel>(Frame1, QStringLiteral("Label11")), at(2880 + 1440, 2760));
    Label12 = ui::placed(ui::make<QLabel>(Frame1, QStringLiteral("Label12")), at(2880 + 1440, 3240));
    Label13 = ui::placed(ui::make<QLabel>(Frame1, QStringLiteral("Label13"), QStringLiteral("Total Kms/metros")),
                         at(360, 3360));
    Text3 = ui::make<QLineEdit>(Frame1, QStringLiteral("Text3"));
    Text3->setGeometry(px(360), px(3600), 110, 22);
    // Disabled, so the kilometres cannot be focused or typed over.
    Text3->setEnabled(false);
    Text3->setAlignment(Qt::AlignCenter);
    Text3->setFrame(false);
    ui::keepTextReadable(Text3);

    // Each triple is child, upper parent, lower parent. The father's parents are boxes 3 and 14,
    // and the mother's are 4 and 5. The grandparents' parents are 6/7, 8/9, 10/11 and 12/13.
    tree->branches = {{Text2, Text1[1], Text1[2]},   {Text1[1], Text1[3], Text1[14]}, {Text1[2], Text1[4], Text1[5]},
                      {Text1[3], Text1[6], Text1[7]}, {Text1[14], Text1[8], Text1[9]}, {Text1[4], Text1[10], Text1[11]},
                      {Text1[5], Text1[12], Text1[13]}};

    // The lower panels give up the height the screen lacks.
    const QRect lower(8, Frame1->geometry().bottom() + 8, width() - 16, 200 - (px(8685) - height()));
    Frame4 = ui::make<QGroupBox>(this, QStringLiteral("Frame4"), QStringLiteral("Observaciones"));
    // Frame2 gets the same rectangle. showHistory shows only one of the two at a time.
    Frame4->setGeometry(lower);
    Text4 = ui::make<QPlainTextEdit>(Frame4, QStringLiteral("Text4"));
    Text4->setReadOnly(true);
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier(QStringLiteral("Liberation Mono"));
    courier.setStyleHint(QFont::TypeWriter);
    Text4->setFont(courier);
    Text4->setGeometry(8, 20, lower.width() - 16, lower.height() - 28);

    Frame2 = ui::make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("Historial Deportivo"));
    Frame2->setGeometry(lower);
    Frame2->setStyleSheet(QStringLiteral("QGroupBox { color: #800000; }"));
    Frame2->hide();
    ListView1 = ui::make<ui::ListView>(Frame2, QStringLiteral("ListView1"));
    ListView1->setGeometry(8, 20, lower.width() - 16, lower.height() - 28);
    namespace widest = common::widest;
    ListView1->setColumns({{QStringLiteral("codigo"), widest::kRaceCodes},
                           {QStringLiteral("Suelta"), {}, 20},
                           {QStringLiteral("Fecha"), {widest::kDate}},
                           {QStringLiteral("Km"), {widest::kKilometres}},
                           {QStringLiteral("Dia"), {QStringLiteral("00")}},
                           {QStringLiteral("Velocidad"), {widest::kVelocity}},
                           {QStringLiteral("Palomar"), {widest::kPlacing}},
                           {QStringLiteral("Club"), {widest::kPlacing}},
                           {QStringLiteral("Fede"), {widest::kPlacing}},
                           {QStringLiteral("Notas"), {}, 16}});

    Historial = ui::make<QCheckBox>(this, QStringLiteral("Historial"), QStringLiteral("Poner Historial Deportivo"));
    Historial->setGeometry(16, lower.bottom() + 8, 220, 22);
    // Shown by ringLeft once a tree is on screen.
    Historial->hide();

    Frame3 = ui::make<QGroupBox>(this, QStringLiteral("Frame3"), QString());
    Frame3->setGeometry(8, height() - 58, width() - 16, 50);
    Option1 = ui::make<QRadioButton>(Frame3, QStringLiteral("Option1"), QStringLiteral("Herencia"));
    Option1->setGeometry(12, 14, 100, 24);
    Option1->setChecked(true);
    Option2 = ui::make<QRadioButton>(Frame3, QStringLiteral("Option2"), QStringLiteral("Historial"));
    Option2->setGeometry(116, 14, 100, 24);
    // showHistory enables it only when the listed history has rows.
    Option2->setEnabled(false);
    Command1 = ui::make<QPushButton>(Frame3, QStringLiteral("Command1"), QStringLiteral("Vista Previa"));
    Command1->setGeometry(Frame3->width() - 420, 10, 130, 30);
    Command2 = ui::make<QPushButton>(Frame3, QStringLiteral("Command2"), QStringLiteral("Excel"));
    Command2->setGeometry(Frame3->width() - 280, 10, 130, 30);
    Command3 = ui::make<QPushButton>(Frame3, QStringLiteral("Command3"), QStringLiteral("&Salir"));
    Command3->setGeometry(Frame3->width() - 140, 10, 130, 30);

    onGotFocus(Text2, [this] { ringGotFocus(); });
    // Only F1 with no modifier opens the pigeon picker.
    onKeyDown(Text2, [this](int& code, int shift) {
        if (code == ui::vk::F1 && shift == 0)
            ringHelp();
    });
    // A false return refuses leaving the ring box, as ringAccepted decides.
    onValidate(Text2, [this] { return ringAccepted(); });
    onLostFocus(Text2, [this] { ringLeft(); });
    ui::connectGuarded(Historial, &QCheckBox::clicked, this, [this](bool checked) { showHistory(checked); });
    ui::connectGuarded(Option1, &QRadioButton::clicked, this, [this] { Command1->setText(QStringLiteral("Vista Previa")); });
    ui::connectGuarded(Option2, &QRadioButton::clicked, this, [this] {
        ui::setFocus(ListView1);
        Command1->setText(QStringLiteral("Imprimir Historial"));
    });
    // Command1 previews the report under "Herencia" and prints the history under "Historial".
    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] {
        if (Option1->isChecked())
            vistaprev();
        else
            imphist();
    });
    ui::connectGuarded(Command2, &QPushButton::clicked, this, [this] { excelp(); });
    ui::connectGuarded(Command3, &QPushButton::clicked, this, [this] {
        // An empty ring box passes ringAccepted at once.
        Text2->clear();
        common::writeStatus(kClosingStatus);
        unload();
    });
    // Salir leaves whatever the ring box holds.
    exitsBy(Command3);
}

void Pedigri::onLoad()
{
    if (common::refuseWithoutDatabase(this))
        return;
    // Every ancestor box takes box 1's palette with dark red text.
    QPalette red = Text1[1]->palette();
    red.setColor(QPalette::Text, QColor(0x80, 0, 0));
    for (size_t i = 1; i < Text1.size(); ++i)
        Text1[i]->setPalette(red);
    // wobserv is shared through common::vars. showTree sets it and excelp reads it.
    common::vars().wobserv.clear();  // no pigeon is shown yet
    common::writeStatus(QStringLiteral("Ponga la Anilla   F1 : Ayuda de Paloma"));
    Command1->setText(QStringLiteral("Vista Previa"));
    // ringLeft enables it once a tree is shown. ringGotFocus disables it again.
    Command1->setEnabled(false);
}

void Pedigri::onUnload()
{
    Text2->clear();
    common::writeStatus(kClosingStatus);
}

void Pedigri::keyPress(int& ascii)
{
    // Escape leaves the window as Salir does, whatever the ring box holds.
    if (ascii == ui::vk::Escape) {
        // Zeroing the code consumes the key so nothing else acts on it.
        ascii = 0;
        unload();
        return;
    }
    // Every other key goes to common::pasatab.
    common::pasatab(this, ascii);
}

void Pedigri::ringGotFocus()
{
    // Going back to the ring hides the history and disables Command1 until a ring is left again
    // with a tree shown.
    showHistory(false);
    Historial->hide();
    Command1->setEnabled(false);
    ui::selectAllText(Text2);
}

void Pedigri::ringHelp()
{
    db::Database& database = *common::vars().dbPalomar;
    // With an empty register a message is shown instead of the picker.
    if (database.scalar(QStringLiteral("select count(*) from palomas")).toNumber() == 0) {
        showMessage(QStringLiteral(" No Existen Palomas "));
        return;
    }
    // A picker closed with no choice leaves the box as it was.
    if (const auto pigeon = common::pickPigeon(this, Text2->objectName()))
        Text2->setText(pigeon->ring);
}

bool Pedigri::ringAccepted()
{
    // An empty box is accepted, so the ring box can be left blank.
    if (Text2->text().isEmpty())
        return true;
    // The normalised text is written back before the lookup, so ringLeft looks up the same text.
    Text2->setText(pedigree::normaliseRing(Text2->text()));
    if (pedigree::lookUp(*common::vars().dbPalomar, Text2->text()))
        return true;
    showMessage(QStringLiteral("Anilla Inexistente"));
    return false;
}

void Pedigri::ringLeft()
{
    if (Text2->text().isEmpty())
        return;
    // The lookup is repeated because ringAccepted keeps no result. An empty or unknown ring leaves
    // the tree shown as it was.
    const std::optional<pedigree::Tree> tree = pedigree::lookUp(*common::vars().dbPalomar, Text2->text());
    if (!tree)
        return;
    showTree(*tree);
    showHistory(false);
    // Focus moves to the observations.
    ui::setFocus(Text4);
    Historial->show();
    Command1->setEnabled(true);
}

void Pedigri::showTree(const pedigree::Tree& tree)
{
    // m_tree is replaced before the ring check below compares the history against it.
    m_tree = tree;
    Text2->setText(tree.pigeon.text);
    Label1->setText(tree.sex);
    Label2->setText(tree.strain);
    Label3->setText(tree.colour);
    // The tree's boxes are indexed 1 to 14, the same as Text1.
    for (size_t i = 1; i < Text1.size(); ++i)
        Text1[i]->setText(tree.boxes[i].text);
    Label4->setText(tree.fatherStrain);
    Label5->setText(tree.fatherColour);
    Label11->setText(tree.motherStrain);
    Label12->setText(tree.motherColour);
    common::vars().wobserv = tree.observations;
    Text4->setPlainText(tree.observations);
    // What was listed of another pigeon goes with it: this one's history is listed when it is
    // shown or printed.
    if (m_history.ring != m_tree.pigeon.ring) {
        m_history = {};
        ListView1->clearItems();
        Frame2->setTitle(QStringLiteral("Historial Deportivo"));
    }
}

void Pedigri::showHistory(bool shown)
{
    // setChecked keeps the box in step when ringGotFocus or ringLeft calls this. Only a user click
    // emits clicked, so this does not re-enter.
    Historial->setChecked(shown);
    Frame2->setVisible(shown);
    Frame4->setVisible(!shown);
    if (shown) {
        // The history is queried again each time it is shown.
        listh();
        Option2->setEnabled(ListView1->count() > 0);
    } else {
        // Hidden, the rows stay: they are the pigeon shown's.
        Text3->clear();
        Option2->setEnabled(false);
    }
}

void Pedigri::listh()
{
    // flightHistory stores the ring in m_history, which makes historyOfShown true from here on.
    m_history = pedigree::flightHistory(*common::vars().dbPalomar, m_tree.pigeon.ring);
    std::vector<ui::ListItem> items;
    items.reserve(m_history.flights.size());
    for (const pedigree::Flight& f : m_history.flights)
        items.push_back({{f.code, f.point, f.date, f.km, f.day, f.velocity, f.loft, f.club, f.federation, f.notes}, f.code});
    const int count = int(items.size());
    if (items.empty())
        ListView1->clearItems();
    else
        ListView1->setItems(std::move(items));
    // The total flown metres shown as kilometres, for example 12345 as CStr(12.345).
    Text3->setText(pedigree::kilometres(m_history.metres));
    // With no flights the title reads 0 and the list is emptied.
    Frame2->setTitle(QStringLiteral("Nº de Vuelos : ") + QString::number(count));
    if (count > 0)
        ui::setFocus(ListView1);
}

bool Pedigri::historyOfShown() const
{
    // The empty-ring check keeps an empty history and no tree from counting as a match.
    return !m_tree.pigeon.ring.isEmpty() && m_history.ring == m_tree.pigeon.ring;
}

void Pedigri::vistaprev()
{
    db::Database& database = *common::vars().dbPalomar;
    // The report row and tree are written before the preview reads them.
    pedigree::writePedigri(database, pedigree::pedigriRow(m_tree, common::flownMetres(database, m_tree.pigeon.ring)),
                           m_tree);
    pedigree::preview(database, this);
    // The preview is no window of the kit's, which would hand the activation back on closing:
    // the window takes it back itself, so the keys and clicks that follow are its own.
    ui::setFocus(Command1);
}

void Pedigri::imphist()
{
    // The history of the pigeon shown, listed or not.
    const pedigree::History history =
        historyOfShown() ? m_history : pedigree::flightHistory(*common::vars().dbPalomar, m_tree.pigeon.ring);
    // With no flights, only the message is shown and nothing goes to the printer.
    if (history.flights.empty()) {
        showMessage(QStringLiteral("La Paloma ") + m_tree.pigeon.text
                    + QStringLiteral(" no tiene vuelos: no hay Historial Deportivo que imprimir."));
        return;
    }
    print::setDocumentName(QStringLiteral("Historial"), m_tree.pigeon.text);
    // pedigree::imphist prints the history and returns the result of endDoc.
    const bool printed = pedigree::imphist(print::printer(), history.flights, m_tree.pigeon.text,
                                           common::configField(QStringLiteral("socio")).toText());
    if (historyOfShown())
        ListView1->select(1);
    if (!printed)
        ui::msgBox(QStringLiteral("No se ha podido imprimir el historial."), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, QStringLiteral("Aviso"));
}

void Pedigri::excelp()
{
    // The list's history goes in only when it belongs to the pigeon shown, otherwise null. Text3
    // is empty while the history is hidden.
    pedigree::SheetInput input{m_tree, Text3->text(), historyOfShown() ? &m_history : nullptr, common::vars().wobserv};
    QString error;
    QString written;
    {
        // The hourglass is scoped, so the cursor is restored before any message box opens.
        ui::Hourglass hourglass(Qt::BusyCursor);
        written = pedigree::excelp(input, &error);
    }
    // An empty path means nothing was written, and error holds the reason.
    if (written.isEmpty())
        ui::msgBox(error, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("Aviso"));
    else
        ui::openWritten(written, QStringLiteral("La hoja de cálculo"));
}
