/*
 * The window lists every spouse that one pigeon, chosen by its ring in the top box, has had
 * children with, and below them the children of the selected spouse. Whether the ring is a male
 * listed with females or a female listed with males is read from wform through mode(). The ring
 * box's check fills strain and colour and refuses a ring of the spouses' own sex. Leaving the box
 * fills the spouse list only when the ring has children in that mode, and only then enables
 * toolbar command mb4. Selecting a spouse refills the children, and printing hands the listed
 * spouses' tags with the boxes' text to the report.
 */
#include "pairs/Lmachoh.h"

#include "common/columns.h"
#include "common/pigeons.h"
#include "common/ring.h"
#include "common/sexes.h"
#include "common/variables.h"
#include "common/configrecord.h"
#include "pairs/reports.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/ui/kit.h"
#include "platform/ui/application.h"
#include "platform/ui/bars.h"
#include "platform/ui/keys.h"
#include "platform/ui/listview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windows.h"
#include "common/picker.h"
#include "platform/ui/openers.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using common::Variables;
using common::vars;

namespace {

// The main window's entries "Macho con Hembras" and "Hembra con Machos" open it by this name.
const ui::WindowRegistration registration(QStringLiteral("Lmachoh"), ui::formOpener<Lmachoh>());

const QString kAviso = QStringLiteral("Aviso");
// Sizes are given in twips and divided by this to get pixels: 9825 / 15 = 655 and 7815 / 15 = 521.
constexpr int kTwipsPerPixel = 15;

void information(const QString& text)
{
    ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Information, kAviso);
}

QStringList pigeonColumns(const pairs::Pigeon& p)
{
    return {p.name, p.sex, p.colour, p.type};
}

}  // namespace

Lmachoh::Lmachoh(QWidget* parent)
    : pairs::PrintExitForm(QStringLiteral("Lmachoh"), QSize(9825 / kTwipsPerPixel, 7815 / kTwipsPerPixel), parent)
{
    setWindowTitle(QStringLiteral("Listados de Parejas"));

    Label1 = ui::placed(ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Anilla del Macho")),
                        {60, 12, 140, 24});
    Text1 = ui::placed(ui::make<QLineEdit>(this, QStringLiteral("Text1")), {200, 12, 110, 24});
    // The ring box gets the light background and dark red text that Parejas also gives its ring
    // boxes.
    QPalette ring = Text1->palette();
    ring.setColor(QPalette::Base, QColor(232, 253, 255));
    ring.setColor(QPalette::Text, QColor(128, 0, 0));
    Text1->setPalette(ring);
    ui::placed(ui::make<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Raza :")), {330, 12, 45, 24});
    Text2 = ui::placed(ui::make<QLineEdit>(this, QStringLiteral("Text2")), {375, 12, 110, 24});
    ui::placed(ui::make<QLabel>(this, QStringLiteral("Label3"), QStringLiteral("Color :")), {495, 12, 45, 24});
    Text3 = ui::placed(ui::make<QLineEdit>(this, QStringLiteral("Text3")), {540, 12, 105, 24});

    Frame1 = ui::placed(ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Hembras")),
                        {56, 44, 590, 230});
    ListView1 = ui::placed(ui::make<ui::ListView>(Frame1, QStringLiteral("ListView1")), {8, 22, 574, 200});
    // Both lists take the same columns, and only the first header differs: "Conyuge" for the
    // spouse list and "Anilla" for the children.
    const auto columns = [](const QString& ring) {
        return QList<ui::Column>{{ring, {common::widest::kRing}},
                                 {QStringLiteral("Nombre"), {}, 20},
                                 {QStringLiteral("Sexo"), common::widest::kSexes},
                                 {QStringLiteral("Color"), {}, 14},
                                 {QStringLiteral("Tipo"), common::widest::kTypes}};
    };
    ListView1->setColumns(columns(QStringLiteral("Conyuge")));
    ListView2 = ui::placed(ui::make<ui::ListView>(this, QStringLiteral("ListView2")), {64, 284, 574, 226});
    ListView2->setColumns(columns(QStringLiteral("Anilla")));

    ui::setTabOrder({Text1, ListView1, ListView2, Text2, Text3});

    onKeyDown(Text1, [this](int& code, int shift) {
        // With no pigeons stored, every key in the ring box is swallowed (code set to 0) and the
        // user is told. Otherwise only F1 without modifiers opens the picker.
        if (vars().dbPalomar->scalar(QStringLiteral("select count(*) from Palomas")).toNumber() == 0) {
            code = 0;
            information(QStringLiteral("No Hay Palomas "));
        } else if (code == ui::vk::F1 && shift == 0) {
            // The listings left the mode and the sex in the markers: the picker reads them.
            if (const auto pigeon = common::pickPigeon(this, Text1->objectName(), QString(), true))
                Text1->setText(pigeon->ring);
        }
    });
    onKeyPress(Text1, [this](int& ascii) {
        // 27 is Escape, and it closes the window from the ring box.
        if (ascii == 27)
            unload();
    });
    onValidate(Text1, [this] { return ringAccepted(); });
    onLostFocus(Text1, [this] { listRing(); });
    // The list is filled again as it takes the focus, from its first spouse.
    onGotFocus(ListView1, [this] { listcony(); });
    // The children shown are the selected spouse's, whatever selected it.
    followList(ListView1, [this](int index) { showChildren(index); });
    onKeyPress(ListView1, [](int& ascii) {
        // Only Enter (13) reaches the spouse list; every other character is dropped.
        if (ascii != 13)
            ascii = 0;
    });
    // A double click moves to the children list, and Escape there comes back to the spouses.
    ui::connectGuarded(ListView1, &ui::ListView::itemDoubleClicked, this, [this] { ui::setFocus(ListView2); });
    onKeyDown(ListView2, [this](int& code, int) {
        if (code == ui::vk::Escape)
            ui::setFocus(ListView1);
    });
}

pairs::SpouseMode Lmachoh::mode() const
{
    // The mode is read from the global wform on each call rather than kept, so it always follows
    // the entry that opened the window.
    return pairs::spouseMode(vars().wform);
}

void Lmachoh::onLoad()
{
    // The Other mode keeps the captions set in the constructor. In every mode mb4 stays disabled
    // until a ring with children is listed.
    switch (mode()) {
    case pairs::SpouseMode::MaleWithFemales:
        setWindowTitle(QStringLiteral("Listado Macho con Hembras"));
        Label1->setText(QStringLiteral("Anilla del Macho :"));
        Frame1->setTitle(QStringLiteral("Hembras"));
        break;
    case pairs::SpouseMode::FemaleWithMales:
        setWindowTitle(QStringLiteral("Listado Hembra con Machos"));
        Label1->setText(QStringLiteral("Anilla de la Hembra :"));
        Frame1->setTitle(QStringLiteral("Machos"));
        break;
    case pairs::SpouseMode::Other:
        break;
    }
    Toolbar1->setEnabled(QStringLiteral("mb4"), false);
}

// --- The listing --------------------------------------------------------------------------------

// The ring box's check as the focus leaves it: a ring is asked, and not of the spouses' sex. A
// refused ring clears the listing.
bool Lmachoh::ringAccepted()
{
    // Blanks alone are no ring: the ring rule would leave the box empty.
    if (common::storedRing(Text1->text()).isEmpty()) {
        information(QStringLiteral("Paloma Inexistente"));
        clearListing();
        return false;
    }
    // The box is reformatted before the lookup, so the register is searched with the ring as
    // stored.
    common::formanilla(Text1, common::RingVariant::Numeric, common::EmptyBox::Keep);
    // A ring the register lacks may still have children recorded: it is listed without details.
    const std::optional<pairs::Pigeon> p = pairs::findPigeon(*vars().dbPalomar, Text1->text());
    Text2->setText(p ? p->strain : QString());
    Text3->setText(p ? p->colour : QString());
    const QString refused = pairs::refusedSex(mode());
    // The check is skipped when the pigeon is unknown or no sex is refused. Sexes are compared by
    // their letter, so different spellings of one sex still match.
    if (p && !refused.isEmpty() && common::sexLetter(p->sex) == common::sexLetter(refused)) {
        information(QStringLiteral("Sexo incorrecto"));
        Text1->clear();
        clearListing();
        return false;
    }
    return true;
}

void Lmachoh::listRing()
{
    // A ring without children in this mode empties both lists, but it stays in the box.
    if (!pairs::hasChildrenAs(*vars().dbPalomar, Text1->text(), mode())) {
        clearListing();
        return;
    }
    Toolbar1->setEnabled(QStringLiteral("mb4"), true);
    listcony();
}

void Lmachoh::clearListing()
{
    ListView1->clearItems();
    ListView2->clearItems();
    setCount(0);
    Toolbar1->setEnabled(QStringLiteral("mb4"), false);
}

void Lmachoh::setCount(int n)
{
    // The title is chosen from the wform text, not from mode(). "Hembra con Machos" with 3 spouses
    // gives "Machos 3"; any other value, Other included, gives "Hembras n".
    const bool males = vars().wform == u"Hembra con Machos";
    Frame1->setTitle((males ? QStringLiteral("Machos ") : QStringLiteral("Hembras ")) + QString::number(n));
}

// Lists the ring's spouses, the first selected with its children.
void Lmachoh::listcony()
{
    std::vector<ui::ListItem> items;
    // An empty ring lists nothing. A spouse the register lacks gets a row holding only its ring,
    // with the detail columns absent.
    if (!Text1->text().isEmpty())
        for (const pairs::Spouse& s : pairs::spouses(*vars().dbPalomar, Text1->text(), mode()))
            items.push_back({QStringList{s.ring} + (s.pigeon ? pigeonColumns(*s.pigeon) : QStringList{}), s.ring});
    // The count is set before the items, so the frame title matches the rows about to be shown.
    setCount(int(items.size()));
    ListView1->setItems(std::move(items));
}

// The children of the ring with the spouse of a row of the spouse list; none for no row.
void Lmachoh::showChildren(int row)
{
    std::vector<ui::ListItem> items;
    // Rows are numbered from 1, so a row of 0 or less empties the children list. The spouse's tag
    // is trimmed before the query.
    if (row > 0)
        for (const pairs::Pigeon& child :
             pairs::spouseChildren(*vars().dbPalomar, Text1->text(), ListView1->tag(row).trimmed(), mode()))
            items.push_back({QStringList{child.ring} + pigeonColumns(child), child.ring});
    ListView2->setItems(std::move(items));
}

// --- Print --------------------------------------------------------------------------------------

void Lmachoh::print()
{
    // Only Yes prints, and runReported wraps the printing so a failure inside it is reported.
    if (ui::msgBox(QStringLiteral("Deseas Imprimir la Paloma "), ui::MsgButtons::YesNo, ui::MsgIcon::None, kAviso)
        == ui::MsgResult::Yes)
        ui::runReported([this] { imprimecony(); });
}

void Lmachoh::imprimecony()
{
    pairs::ShownSpouses shown{mode(), Text1->text(), Text2->text(), Text3->text(), {}};
    // Indexes run from 1 to count, so every listed spouse's tag is passed to the report in list
    // order.
    for (int i = 1; i <= ListView1->count(); ++i)
        shown.spouses << ListView1->tag(i);
    // The report walks the spouse list, which leaves the last spouse selected.
    ListView1->select(ListView1->count());
    // The config fields socio and salto are read on each print and passed to the report unchanged.
    const QString socio = common::configField(QStringLiteral("socio")).toText();
    const QString salto = common::configField(QStringLiteral("salto")).toText();
    print::setDocumentName(windowTitle(), Text1->text());
    // A failed print is told with a message, and a successful one gives no message.
    if (!pairs::imprimecony(print::printer(), *vars().dbPalomar, shown, socio, salto))
        ui::msgBox(QStringLiteral("No se ha podido imprimir el Listado"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                   kAviso);
}
