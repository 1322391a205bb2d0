/*
 * Shows one release point in UTM boxes (X, Y, zone) and geographic boxes (degrees, minutes and
 * seconds of longitude and latitude), converts either way, and stores the plane values back into
 * the point. The constructor builds and wires the widgets; onLoad fills the plane boxes from
 * wabcisa, wordenada, whuso and weo and converts them quietly to fill the geographic boxes.
 * Editing is switched on and off by modifying: toolbar "c3" turns it on and Salir turns it off.
 * planeBoxes parses and range-checks the plane boxes for utmgeo and changeZone. The scroll bar
 * follows the zone box through zoneOnBar, and aceptar passes the raw box texts to
 * releasepoints::storeCoordinates and reports any refusal.
 */
#include "releasepoints/Ccoord.h"
#include "common/coordinates.h"
#include "common/kinds.h"
#include "common/status.h"
#include "common/variables.h"
#include "platform/ui/application.h"
#include "platform/ui/bars.h"
#include "platform/ui/keys.h"
#include "platform/ui/kit.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windows.h"
#include "platform/vb/vb.h"
#include "releasepoints/points.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

namespace {

// A box read as the user means the number typed in it.
std::optional<double> number(const QLineEdit* b)
{
    // Text that common::typedNumber cannot read gives nothing, and each caller reports that as a
    // box without a number.
    return common::typedNumber(b->text());
}

void tell(const QString& text)
{
    // Every notice from this window is the same information box with an OK button and the title
    // "Aviso".
    ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Aviso"));
}

}  // namespace

// m_row keeps the point's row so that aceptar stores into that point and can report when it has
// changed since it was shown.
Ccoord::Ccoord(const common::ShownRow& pointRow, QWidget* parent) : ui::Form(QStringLiteral("Ccoord"), parent), m_row(pointRow)
{
    setWindowTitle(QStringLiteral("Cambio de Coordenadas"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Key preview lets keyDown see Escape before the focused box does.
    setKeyPreview(true);

    Toolbar1 = ui::make<ui::ToolBar>(this, QStringLiteral("Toolbar1"));
    Toolbar1->setOrientation(Qt::Vertical);
    Toolbar1->setIconSize(QSize(32, 32));
    Toolbar1->addButton(QStringLiteral("c3"), ui::standardIcon(QStyle::SP_FileDialogDetailedView),
                        QStringLiteral("Modificar"));
    Toolbar1->addButton(QStringLiteral("c4"), ui::standardIcon(QStyle::SP_FileDialogInfoView));
    Toolbar1->addButton(QStringLiteral("c5"), ui::standardIcon(QStyle::SP_DialogCloseButton));

    Frame2 = ui::make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("UTM"));
    Text1 = ui::make<QLineEdit>(Frame2, QStringLiteral("Text1"));
    Text2 = ui::make<QLineEdit>(Frame2, QStringLiteral("Text2"));
    Text3 = ui::make<QLineEdit>(Frame2, QStringLiteral("Text3"));
    Text3->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Text3->setFixedWidth(50);
    auto* utm = new QGridLayout(Frame2);
    utm->addWidget(ui::make<QLabel>(Frame2, {}, QStringLiteral("Abcisa (X)")), 0, 0);
    utm->addWidget(ui::make<QLabel>(Frame2, {}, QStringLiteral("Ordenada (Y)")), 0, 1);
    utm->addWidget(ui::make<QLabel>(Frame2, {}, QStringLiteral("Huso")), 0, 2);
    utm->addWidget(Text1, 1, 0);
    utm->addWidget(Text2, 1, 1);
    utm->addWidget(Text3, 1, 2);

    Frame4 = ui::make<QGroupBox>(this, QStringLiteral("Frame4"), QStringLiteral("Geograficas"));
    Text4 = ui::make<QLineEdit>(Frame4, QStringLiteral("Text4"));
    Text5 = ui::make<QLineEdit>(Frame4, QStringLiteral("Text5"));
    Text6 = ui::make<QLineEdit>(Frame4, QStringLiteral("Text6"));
    Text7 = ui::make<QLineEdit>(Frame4, QStringLiteral("Text7"));
    Text8 = ui::make<QLineEdit>(Frame4, QStringLiteral("Text8"));
    Text9 = ui::make<QLineEdit>(Frame4, QStringLiteral("Text9"));
    // The numbers read from the right; the zone in the middle.
    for (QLineEdit* b : {Text1, Text2, Text4, Text5, Text6, Text7, Text8, Text9})
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLineEdit* b : {Text4, Text5, Text7, Text8})
        b->setFixedWidth(44);
    for (QLineEdit* b : {Text6, Text9})
        b->setFixedWidth(72);
    auto* geo = new QGridLayout(Frame4);
    geo->addWidget(ui::make<QLabel>(Frame4, {}, QStringLiteral("Lonjitud (X)")), 0, 0);
    geo->addWidget(Text4, 0, 1);
    geo->addWidget(Text5, 0, 2);
    geo->addWidget(Text6, 0, 3);
    geo->addWidget(ui::make<QLabel>(Frame4, {}, QStringLiteral("Latidud (Y)")), 1, 0);
    geo->addWidget(Text7, 1, 1);
    geo->addWidget(Text8, 1, 2);
    geo->addWidget(Text9, 1, 3);

    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"));
    Frame1->setFlat(true);
    Frame1->setStyleSheet(QStringLiteral("QGroupBox { border: none; }"));
    Option1 = ui::make<QRadioButton>(Frame1, QStringLiteral("Option1"), QStringLiteral("Oeste (&W)"));
    Option1->setChecked(true);
    Option2 = ui::make<QRadioButton>(Frame1, QStringLiteral("Option2"), QStringLiteral("Este   (&E)"));
    auto* side = new QVBoxLayout(Frame1);
    side->addWidget(Option1);
    side->addWidget(Option2);

    Chuso = ui::make<QCheckBox>(this, QStringLiteral("Chuso"));
    Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Cambio de Huso"));
    QFont underlined = Label1->font();
    underlined.setUnderline(true);
    Label1->setFont(underlined);
    vhuso = ui::make<QScrollBar>(this, QStringLiteral("vhuso"));
    vhuso->setOrientation(Qt::Horizontal);
    // The bar covers zones 28 to 31 only. A page step of 1 makes a click in the trough move one
    // zone, as the arrows do. The starting value of 30 is replaced by zoneOnBar when the zone box
    // holds a zone in range.
    vhuso->setRange(28, 31);
    vhuso->setPageStep(1);
    vhuso->setValue(30);
    vhuso->setFixedWidth(110);
    auto* minus = ui::make<QLabel>(this, {}, QStringLiteral("–"));
    auto* plus = ui::make<QLabel>(this, QStringLiteral("Label8"), QStringLiteral("+"));

    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("&UTM -> GEO"));
    Command2 = ui::make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("&GEO -> UTM"));

    Frame5 = ui::make<QGroupBox>(this, QStringLiteral("Frame5"));
    Frame5->setFlat(true);
    Frame5->setStyleSheet(QStringLiteral("QGroupBox { border: none; }"));
    Command3 = ui::make<QPushButton>(Frame5, QStringLiteral("Command3"), QStringLiteral("&Aceptar"));
    Command4 = ui::make<QPushButton>(Frame5, QStringLiteral("Command4"), QStringLiteral("&Salir"));
    auto* store = new QHBoxLayout(Frame5);
    store->setContentsMargins(0, 0, 0, 0);
    store->addWidget(Command3);
    store->addWidget(Command4);

    auto* zone = new QHBoxLayout;
    zone->addWidget(Chuso);
    zone->addWidget(Label1);
    zone->addSpacing(12);
    zone->addWidget(minus);
    zone->addWidget(vhuso);
    zone->addWidget(plus);
    zone->addStretch(1);

    auto* convert = new QHBoxLayout;
    convert->addWidget(Command1);
    convert->addWidget(Command2);
    convert->addStretch(1);
    convert->addWidget(Frame5);

    auto* middle = new QHBoxLayout;
    middle->addWidget(Frame4);
    middle->addWidget(Frame1);

    auto* centre = new QVBoxLayout;
    centre->addWidget(Frame2);
    centre->addLayout(zone);
    centre->addLayout(middle);
    centre->addLayout(convert);
    centre->addStretch(1);

    auto* root = new QHBoxLayout(this);
    root->addWidget(Toolbar1);
    root->addLayout(centre, 1);

    QWidget* order[] = {Text1, Text2, Text3, Chuso, vhuso, Text4, Text5, Text6, Text7, Text8, Text9,
                        Option1, Option2, Command1, Command2, Command3, Command4};
    // Each widget is chained to the next one, giving the tab order of the list. The loop stops one
    // short because the last widget has no successor.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);

    ui::connectGuarded(Toolbar1, &ui::ToolBar::buttonClicked, this, [this](const QString& key) { toolbar(key); });
    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] { utmgeo(); });
    ui::connectGuarded(Command2, &QPushButton::clicked, this, [this] { geoUtmClicked(); });
    ui::connectGuarded(Command3, &QPushButton::clicked, this, [this] { aceptar(); });
    ui::connectGuarded(Command4, &QPushButton::clicked, this, [this] { modifying(false); });
    // The bar can be moved only while Chuso is ticked. onLoad starts it disabled, and
    // modifying(false) disables Chuso itself.
    ui::connectGuarded(Chuso, &QCheckBox::clicked, this, [this] { vhuso->setEnabled(Chuso->isChecked()); });
    // A move carries the point only while Chuso is ticked. Moves made by zoneOnBar are blocked and
    // never reach this handler, so showing a zone never rewrites the boxes.
    ui::connectGuarded(vhuso, &QScrollBar::valueChanged, this, [this](int value) {
        if (Chuso->isChecked())
            changeZone(value);
    });
    // textEdited fires only on typing, not on setText, so geoutm and changeZone refresh the bar
    // themselves after they write the zone box.
    ui::connectGuarded(Text3, &QLineEdit::textEdited, this, [this] { zoneOnBar(); });
}

void Ccoord::onLoad()
{
    const common::Variables& v = common::vars();
    vhuso->setEnabled(false);
    // The window opens in view mode: the conversion buttons, the frames and Chuso are disabled,
    // and Aceptar and Salir are hidden until "c3" is pressed.
    modifying(false);
    Text1->setText(v.wabcisa.toText());
    Text2->setText(vb::CStr(v.wordenada));
    Text3->setText(v.whuso);
    zoneOnBar();
    // Only an exact "E" selects east. Any other weo, including an empty one, leaves west selected.
    if (v.weo == u"E")
        Option2->setChecked(true);
    else
        Option1->setChecked(true);
    // A point handed over without a usable zone or coordinate opens without geographic values.
    utmgeo(true);
    // The size is fixed to what the layout needs after the boxes are filled, and the window is
    // then centred on its parent.
    adjustSize();
    setFixedSize(size());
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
}

void Ccoord::modifying(bool on)
{
    Command1->setEnabled(on);
    Command2->setEnabled(on);
    // "c3" is disabled while modifying so it cannot restart the mode; Salir is the way back.
    Toolbar1->setEnabled(QStringLiteral("c3"), !on);
    Frame5->setVisible(on);
    Frame1->setEnabled(on);
    Frame2->setEnabled(on);
    Frame4->setEnabled(on);
    Chuso->setEnabled(on);
}

void Ccoord::toolbar(const QString& key)
{
    if (key == u"c3") {
        modifying(true);
        ui::setFocus(Text1);
    } else if (key == u"c5") {
        common::writeStatus(QStringLiteral("Mantenimiento de P.de Suelta"));
        unload();
    }
}

void Ccoord::keyDown(int& code, int shift)
{
    Q_UNUSED(shift);
    if (code == ui::vk::Escape) {
        // Setting code to 0 consumes the Escape key so it is not handled again after the window
        // unloads.
        code = 0;
        unload();
    }
}

std::optional<common::GridPlace> Ccoord::planeBoxes(bool quiet)
{
    const std::optional<double> x = number(Text1);
    const std::optional<double> y = number(Text2);
    const std::optional<double> zone = number(Text3);
    // Only the first failing box is reported, checked in the order X, Y, zone. For example, X
    // "12a" together with an empty Y reports X only.
    if (!x || !y || !zone) {
        if (!quiet)
            tell(releasepoints::notANumberMessage(!x ? releasepoints::Box::X
                                                     : !y ? releasepoints::Box::Y : releasepoints::Box::Zone));
        return std::nullopt;
    }
    // Numbers that parse can still be impossible for a place. The first impossible box found is
    // named, and its own value is quoted in the message.
    if (const releasepoints::Box impossible = releasepoints::impossiblePlane(*x, *y, *zone);
        impossible != releasepoints::Box::None) {
        const double read = impossible == releasepoints::Box::X ? *x : impossible == releasepoints::Box::Y ? *y : *zone;
        if (!quiet)
            tell(releasepoints::outOfRangeMessage(impossible, read));
        return std::nullopt;
    }
    // A possible zone is a whole number.
    return common::GridPlace{*x, *y, int(*zone)};
}

bool Ccoord::utmgeo(bool quiet)
{
    const std::optional<common::GridPlace> place = planeBoxes(quiet);
    if (!place)
        return false;
    // The result is written as separate degree, minute and second components, each formatted by
    // vb::CStr.
    const common::Geographic g = common::utmgeo(place->x, place->y, place->zone);
    Text4->setText(vb::CStr(g.longitude.degrees));
    Text5->setText(vb::CStr(g.longitude.minutes));
    Text6->setText(vb::CStr(g.longitude.seconds));
    Text7->setText(vb::CStr(g.latitude.degrees));
    Text8->setText(vb::CStr(g.latitude.minutes));
    Text9->setText(vb::CStr(g.latitude.seconds));
    return true;
}

bool Ccoord::geoutm()
{
    const QLineEdit* boxes[] = {Text4, Text5, Text6, Text7, Text8, Text9};
    double values[6];
    // The first box that is not a number decides the message. Indexes 0 to 2 are longitude and 3
    // to 5 are latitude, so an empty Text8 (i = 4) reports latitude.
    for (int i = 0; i < 6; ++i) {
        const std::optional<double> n = number(boxes[i]);
        if (!n) {
            tell(releasepoints::notANumberMessage(i < 3 ? releasepoints::Box::Longitude
                                                        : releasepoints::Box::Latitude));
            return false;
        }
        values[i] = *n;
    }
    const common::Dms longitude{values[0], values[1], values[2]};
    const common::Dms latitude{values[3], values[4], values[5]};
    // The whole longitude or latitude triple is quoted in an out-of-range message, not just one
    // box.
    if (const releasepoints::Box impossible = releasepoints::impossibleGeographic(longitude, latitude);
        impossible != releasepoints::Box::None) {
        tell(releasepoints::outOfRangeMessage(impossible,
                                              impossible == releasepoints::Box::Longitude ? longitude : latitude));
        return false;
    }
    // Option1 ticked means west; this is the side the conversion uses.
    const common::Plane p = common::geoutm(longitude, latitude, Option1->isChecked());
    Text1->setText(vb::CStr(p.x));
    Text2->setText(vb::CStr(p.y));
    // The zone box is written with setText, which sends no textEdited signal, so the bar is moved
    // explicitly on the next line.
    Text3->setText(QString::number(p.zone));
    zoneOnBar();
    return true;
}

void Ccoord::zoneOnBar()
{
    const int zone = common::zoneOf(Text3->text());
    // A zone outside the bar's range of 28 to 31 leaves the bar where it is.
    if (zone >= vhuso->minimum() && zone <= vhuso->maximum()) {
        // The blocker stops valueChanged, so setting the bar here does not call changeZone and
        // rewrite the boxes.
        const QSignalBlocker quiet(vhuso);
        vhuso->setValue(zone);
    }
}

bool Ccoord::changeZone(int zone)
{
    // planeBoxes is not quiet here, so a bad box is reported before the bar is put back.
    if (const std::optional<common::GridPlace> place = planeBoxes(false)) {
        // carried gives nothing when the point is too far from the target zone. The user is told
        // and the boxes stay as they were.
        if (const std::optional<common::GridPlace> there = common::carried(*place, zone)) {
            // The carried X and Y are rounded to two decimals, so 431250.456 is shown as
            // 431250.46.
            Text1->setText(vb::CStr(vb::Round(there->x, 2)));
            Text2->setText(vb::CStr(vb::Round(there->y, 2)));
            Text3->setText(QString::number(zone));
            return true;
        }
        ui::msgBox(QStringLiteral("El punto está demasiado lejos del Huso %1 para pasarlo a ese Huso").arg(zone),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Aviso"));
    }
    // The boxes are kept: the bar goes back to the zone they are in.
    zoneOnBar();
    return false;
}

void Ccoord::geoUtmClicked()
{
    // Empty boxes are checked first, longitude before latitude, and focus goes to the first box of
    // the incomplete group. geoutm then checks that each box holds a number.
    if (Text4->text().isEmpty() || Text5->text().isEmpty() || Text6->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Rellene la Lonjitud"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Aviso"));
        ui::setFocus(Text4);
        return;
    }
    if (Text7->text().isEmpty() || Text8->text().isEmpty() || Text9->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Rellene la Latitud"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Aviso"));
        ui::setFocus(Text7);
        return;
    }
    // The result is not needed: geoutm has already told the user about any failure.
    geoutm();
}

void Ccoord::aceptar()
{
    // The raw texts are passed, so storeCoordinates does its own parsing and range checks on
    // exactly what is shown. The west/east choice is passed with them.
    const releasepoints::SaveOutcome out = releasepoints::storeCoordinates(
        *common::vars().dbPalomar, m_row, Text1->text(), Text2->text(), Text3->text(), Option1->isChecked());
    if (out.status == releasepoints::SaveStatus::NotANumber || out.status == releasepoints::SaveStatus::OutOfRange) {
        // Any bad box other than X or Y is taken to be the zone box, whose text is then quoted.
        const QLineEdit* box = out.badBox == releasepoints::Box::X   ? Text1
                               : out.badBox == releasepoints::Box::Y ? Text2
                                                                     : Text3;
        tell(releasepoints::refusalMessage(out.status, out.badBox, box->text()));
    } else if (out.status == releasepoints::SaveStatus::Gone) {
        // Gone means the point's row is no longer the one shown; the message comes from
        // common::changedSinceShown for that row.
        tell(common::changedSinceShown(m_row));
    }
}
