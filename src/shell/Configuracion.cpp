/*
 * Shows and edits the single configuration record through a table of text boxes, each tied to one
 * record field, plus two switches and four clock makes. The constructor builds the boxes from that
 * table, sorts them into frames and sets the tab order in table order. onLoad opens the record
 * into m_config and shows it with Frame1 and Aceptar off. modificar opens an entry and unlocks the
 * fields. aceptar runs valid, then store writes the first row, and the window locks and rereads
 * it. Check3 belongs to the window, and eventFilter keeps it over a placeholder inside Frame1.
 */
#include "shell/Configuracion.h"

#include "common/keys.h"
#include "common/variables.h"
#include "platform/ui/application.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windows.h"
#include "common/configrecord.h"
#include "common/coordinates.h"
#include "common/kinds.h"
#include "common/places.h"
#include "platform/ui/openers.h"
#include "common/nodatabase.h"
#include "common/status.h"
#include "platform/ui/kit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// A text box of the window: its field, how the record shows in it and how it is stored.
struct Configuracion::Box {
    // muestraconf reads this: ZeroWhenNull shows "0" for a Null field, and AsText shows the
    // value's text.
    enum Shown { AsText, ZeroWhenNull };
    // store reads this: AsTyped writes the text as typed, Capitals writes it upper-cased,
    // EmptyForZero writes an empty string for "0", and Number writes the parsed number (an empty
    // box stores 0, and unreadable text leaves the field untouched).
    enum Stored { AsTyped, Capitals, EmptyForZero, Number };
    // Names the member that the constructor fills with the box it creates, so later code can reach
    // the box as Text1, Text2 and so on.
    QLineEdit* Configuracion::*control;
    // Becomes the box's object name, which is also the key the constructor uses to find the box's
    // label.
    const char* name;
    const char16_t* label;
    // The record field that muestraconf reads and store writes for this box.
    const char* field;
    int maxLength = 0;  // 0: no limit
    bool right = false;
    Shown shown = AsText;
    Stored stored = AsTyped;
    bool selectsAll = true;  // the whole text is selected when the box gets the focus
};

// Built once, on the first call. Its order is the tab order and the order in which store writes
// the fields.
const std::vector<Configuracion::Box>& Configuracion::boxes()
{
    using B = Box;
    // Omitted trailing members take their defaults. For example, the Text2 row has no length
    // limit, is left-aligned, is stored in capitals and does not select its text on focus. Text15
    // only names its field, so it is stored as typed and selects all on focus.
    static const std::vector<Box> table = {
        {&Configuracion::Text1, "Text1", u"Licencia1", "licencia", 5, true},
        {&Configuracion::Text2, "Text2", u"Colombofilo :", "socio", 0, false, B::AsText, B::Capitals, false},
        {&Configuracion::Text14, "Text14", u"Licencia2", "licencia2", 5, true},
        {&Configuracion::Text15, "Text15", u"Colombofilo2", "socio2"},
        {&Configuracion::Text22, "Text22", u"Registro Sanitario : ", "registro", 24, false, B::AsText, B::Capitals},
        {&Configuracion::Text3, "Text3", u"Calle :", "calle", 0, false, B::AsText, B::Capitals},
        {&Configuracion::Text4, "Text4", u"Población", "poblacion", 0, false, B::AsText, B::Capitals},
        {&Configuracion::Text5, "Text5", u"Cod Postal :", "codpostal", 5},
        {&Configuracion::Text6, "Text6", u"Provincia", "provincia", 0, false, B::AsText, B::Capitals},
        {&Configuracion::Text7, "Text7", u"Club", "nclub", 0, false, B::AsText, B::Capitals},
        {&Configuracion::Text8, "Text8", u"Codigo", "cclub", 4},
        {&Configuracion::Text9, "Text9", u"Telefono", "telefono"},
        {&Configuracion::Text10, "Text10", u"D.N.I.1", "dni", 10},
        {&Configuracion::Text16, "Text16", u"DNI 2 ", "dni2", 10},
        {&Configuracion::Text18, "Text18", u"Correo Electronico", "correo"},
        {&Configuracion::Text11, "Text11", u"Ordenada", "ordenada", 0, true, B::ZeroWhenNull, B::Number},
        {&Configuracion::Text12, "Text12", u"Abcisa", "abcisa", 0, true, B::ZeroWhenNull, B::Number},
        {&Configuracion::Text13, "Text13", u"Huso", "huso", 0, true, B::ZeroWhenNull},
        {&Configuracion::Text21, "Text21", u"LReg1", "licreg", 0, true, B::AsText, B::EmptyForZero},
        {&Configuracion::Text23, "Text23", u"LReg2", "licreg2", 0, true, B::ZeroWhenNull, B::EmptyForZero},
        {&Configuracion::Text24, "Text24", u"LNac1", "licnac1", 0, true, B::ZeroWhenNull, B::EmptyForZero},
        {&Configuracion::Text25, "Text25", u"LNac2", "licnac2", 0, true, B::ZeroWhenNull, B::EmptyForZero},
        {&Configuracion::Text17, "Text17", u"LicTipe", "licreloj", 3, true},
        {&Configuracion::Text19, "Text19", u"Salto de Pag", "salto", 0, false, B::AsText, B::AsTyped, false},
        {&Configuracion::Text20, "Text20", u"Papel", "papel", 0, false, B::AsText, B::AsTyped, false},
    };
    return table;
}

namespace {

// The clock makes: option, caption and field, in the order the record sets them.
struct Make {
    const char* option;
    const char16_t* caption;
    const char* field;
};
// Entry i matches button id i in m_makes and the order of Option1 to Option4; muestraconf and
// store both rely on this index.
const Make kMakes[] = {
    {"Option1", u"Tipes", "tipe"},
    {"Option2", u"Benzing", "bencin"},
    {"Option3", u"Unikon", "unicon"},
    {"Option4", u"Bricon", "bricon"},
};

// Only whole numbers of lines are a page length; an empty box leaves the listings at 66 lines.
bool isPageLength(const QString& text)
{
    // Trimmed text with no characters passes the loop, so blank text counts as valid. " 60 "
    // passes, while "6.5" fails and so does any digit above code 127.
    const QString t = text.trimmed();
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

}  // namespace

Configuracion::Configuracion(QWidget* parent) : ui::Form(QStringLiteral("Configuración"), parent)
{
    setWindowTitle(QStringLiteral("Configuración de la Aplicación "));
    ui::setFixedDialog(this);
    setKeyPreview(true);

    conf = ui::make<QLabel>(this, QStringLiteral("conf"), QStringLiteral("Configuración"));
    ui::makeHeading(conf, 2.0);

    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QString());
    Frame2 = ui::make<QGroupBox>(Frame1, QStringLiteral("Frame2"), QStringLiteral("Coordenada del Palomar"));
    Frame3 = ui::make<QGroupBox>(Frame1, QStringLiteral("Frame3"), QStringLiteral("Relojes Electronicos"));
    Frame4 = ui::make<QGroupBox>(Frame1, QStringLiteral("Frame4"), QStringLiteral("Licencias Nac / Reg / Tipes"));
    Frame5 = ui::make<QGroupBox>(Frame1, QStringLiteral("Frame5"), QStringLiteral("Impresora"));
    // Frame4 keeps its room while hidden, so the window does not change size.
    QSizePolicy keep = Frame4->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Frame4->setSizePolicy(keep);

    // The text boxes with their labels.
    QHash<QString, QLabel*> labels;
    for (const Box& b : boxes()) {
        const QString name = QString::fromLatin1(b.name);
        // Coordinates go to Frame2, the printer boxes to Frame5, the licence boxes and Text17 to
        // Frame4, and everything else to Frame1.
        QWidget* owner = Frame1;
        if (b.control == &Configuracion::Text11 || b.control == &Configuracion::Text12
            || b.control == &Configuracion::Text13)
            owner = Frame2;
        else if (b.control == &Configuracion::Text19 || b.control == &Configuracion::Text20)
            owner = Frame5;
        else if (b.control == &Configuracion::Text21 || b.control == &Configuracion::Text23
                 || b.control == &Configuracion::Text24 || b.control == &Configuracion::Text25
                 || b.control == &Configuracion::Text17)
            owner = Frame4;
        QLineEdit* edit = ui::make<QLineEdit>(owner, name);
        if (b.maxLength)
            edit->setMaxLength(b.maxLength);
        if (b.right)
            edit->setAlignment(Qt::AlignRight);
        // Stores the new box in the member that the table row names.
        this->*b.control = edit;
        // Keys the label that captionOf returns by the box's object name; the label lambda looks
        // it up later.
        labels.insert(name, ui::captionOf(ui::make<QLabel>(owner, {}, QString::fromUtf16(b.label)), edit));
        if (b.selectsAll)
            onGotFocus(edit, [edit] { ui::selectAllText(edit); });
        // Leaving a box that holds exactly "0" empties it, so the zero shown for a Null licence is
        // not typed back in.
        if (b.stored == Box::EmptyForZero)
            onLostFocus(edit, [edit] {
                if (edit->text() == u"0")
                    edit->clear();
            });
    }
    // QHash::value gives a null label for a name that was never inserted.
    const auto label = [&labels](QLineEdit* edit) { return labels.value(edit->objectName()); };

    // The holders, the address and the loft's identity: one grid of label and box pairs.
    auto* grid = new QGridLayout;
    // Puts the label at the given column and the box at the next column, across span columns. For
    // example, place(Text2, 0, 2, 3) puts the label at column 2 and the box over columns 3 to 5.
    const auto place = [&](QLineEdit* edit, int row, int column, int span = 1) {
        grid->addWidget(label(edit), row, column);
        grid->addWidget(edit, row, column + 1, 1, span);
    };
    place(Text1, 0, 0);
    place(Text2, 0, 2, 3);
    place(Text14, 1, 0);
    place(Text15, 1, 2, 3);
    place(Text22, 2, 0, 3);
    grid->addWidget(ui::horizontalLine(Frame1), 3, 0, 1, 6);
    place(Text3, 4, 0, 3);
    place(Text4, 4, 4);
    place(Text5, 5, 0);
    place(Text6, 5, 2, 3);
    place(Text7, 6, 0, 3);
    place(Text8, 6, 4);
    place(Text9, 7, 0);
    place(Text10, 7, 2);
    place(Text16, 7, 4);
    place(Text18, 8, 0, 3);
    grid->addWidget(ui::horizontalLine(Frame1), 9, 0, 1, 6);
    // Only the box columns grow; the label columns keep their natural width.
    for (int c : {1, 3, 5})
        grid->setColumnStretch(c, 1);

    const auto form = [&label](QGroupBox* owner, std::initializer_list<QLineEdit*> edits) {
        auto* f = new QFormLayout(owner);
        for (QLineEdit* e : edits) {
            e->setMaximumWidth(110);
            f->addRow(label(e), e);
        }
    };
    form(Frame2, {Text11, Text12, Text13});
    form(Frame4, {Text21, Text23, Text24, Text25, Text17});
    form(Frame5, {Text19, Text20});

    m_makes = new QButtonGroup(this);
    auto* makes = new QVBoxLayout(Frame3);
    // Addresses of the members, so the loop can fill Option1 to Option4 in kMakes order.
    std::array<QRadioButton**, 4> options = {&Option1, &Option2, &Option3, &Option4};
    for (size_t i = 0; i < options.size(); ++i) {
        auto* option = ui::make<QRadioButton>(Frame3, QString::fromLatin1(kMakes[i].option),
                                              QString::fromUtf16(kMakes[i].caption));
        *options[i] = option;
        // The id equals the kMakes index, which store and muestraconf use through button(i).
        m_makes->addButton(option, int(i));
        makes->addWidget(option);
        // Each click goes through eligeReloj, which enables and shows Frame4.
        ui::connectGuarded(option, &QRadioButton::clicked, this, [this] { eligeReloj(); });
    }
    makes->addStretch();

    // Check3 belongs to the window, so it stays usable while Frame1 is off; it stands over
    // Frame1 just above the clock makes, in room kept for it there.
    Check3 = ui::make<QCheckBox>(this, QStringLiteral("Check3"), QStringLiteral("Cambiar el Punto por Coma"));
    // A fixed-size placeholder in Frame1's layout that holds Check3's room. Check3 is a child of
    // the window, so disabling Frame1 leaves it usable.
    m_check3Place = new QWidget(Frame1);
    m_check3Place->setFixedSize(Check3->sizeHint());
    // A move or resize of either the placeholder or Frame1 puts Check3 back in place.
    m_check3Place->installEventFilter(this);
    Frame1->installEventFilter(this);
    auto* clockColumn = new QVBoxLayout;
    clockColumn->addWidget(m_check3Place);
    clockColumn->addWidget(Frame3);

    // The printer frame stands under the loft's coordinates, so the window fits an 800-pixel screen.
    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(Frame2);
    leftColumn->addWidget(Frame5);
    leftColumn->addStretch();
    auto* frames = new QHBoxLayout;
    frames->addLayout(leftColumn);
    frames->addWidget(Frame4, 0, Qt::AlignTop);
    frames->addLayout(clockColumn);

    Copia = ui::make<QCheckBox>(Frame1, QStringLiteral("Copia"), QStringLiteral("Pedir Copia de Seg al Salir"));

    auto* inside = new QVBoxLayout(Frame1);
    inside->addLayout(grid);
    inside->addLayout(frames);
    inside->addWidget(Copia);
    // The fields stay readable while the frame is off, as outside an edit.
    ui::keepTextReadable(Frame1);

    Opciones = ui::make<QLabel>(this, QStringLiteral("Opciones"), QStringLiteral("&Opciones"));
    confModificar = ui::make<QPushButton>(this, QStringLiteral("confModificar"), QStringLiteral("&Modificar"));
    ConfAceptar = ui::make<QPushButton>(this, QStringLiteral("ConfAceptar"), QStringLiteral("&Aceptar"));
    confSalir = ui::make<QPushButton>(this, QStringLiteral("confSalir"), QStringLiteral("&Salir"));
    Opciones->setBuddy(confModificar);
    auto* right = new QVBoxLayout;
    right->addWidget(Opciones);
    right->addWidget(confModificar);
    right->addWidget(ConfAceptar);
    right->addWidget(confSalir);
    right->addStretch();

    auto* body = new QHBoxLayout;
    body->addWidget(Frame1, 1);
    body->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 8);  // within an 800 x 600 screen with its title bar
    layout->addWidget(conf);
    layout->addLayout(body);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Check3 is drawn over Frame1 rather than under it.
    Check3->raise();

    // Tab order: the boxes as the table lists them, then the switches and the buttons.
    QWidget* previous = nullptr;
    // Puts each widget after the one before it in the tab order.
    const auto chain = [&previous](QWidget* w) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    };
    for (const Box& b : boxes()) {
        chain(this->*b.control);
        // Check3 and the four makes follow Text17, ahead of Text19 and Text20.
        if (b.control == &Configuracion::Text17) {
            chain(Check3);
            for (QRadioButton* o : {Option1, Option2, Option3, Option4})
                chain(o);
        }
    }
    chain(Copia);
    chain(confModificar);
    chain(ConfAceptar);
    chain(confSalir);

    ui::connectGuarded(confModificar, &QPushButton::clicked, this, [this] { modificar(); });
    onEntryAccept(ConfAceptar, [this] { aceptar(); });
    ui::connectGuarded(confSalir, &QPushButton::clicked, this, [this] { salir(); });
    // A change is an entry: Enter through its boxes reaches Aceptar, never Modificar or Salir.
    // Modificar shows the stored record again and Salir leaves, as in consult mode.
    allowDuringEntry(confModificar);
    allowDuringEntry(confSalir);
    exitsBy(confSalir);
}

bool Configuracion::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_check3Place || watched == Frame1)
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        // Maps the placeholder's top-left corner into window coordinates and gives Check3 the same
        // rectangle.
        Check3->setGeometry(QRect(m_check3Place->mapTo(this, QPoint(0, 0)), m_check3Place->size()));
        Check3->raise();
    }
    // The event still goes on to the base filter, so this filter never consumes it.
    return ui::Form::eventFilter(watched, event);
}

void Configuracion::onLoad()
{
    // Without a database the window goes no further.
    if (common::refuseWithoutDatabase(this))
        return;
    // Consult mode: the fields, Aceptar and the licence frame are all off.
    Frame1->setEnabled(false);
    ConfAceptar->setEnabled(false);
    Frame4->setEnabled(false);
    try {
        // If the open fails, m_config is left closed. muestraconf then shows every field as Null,
        // and aceptar tries the open again before storing.
        m_config = common::openConfig();
    } catch (const db::Error&) {
        m_config = db::Recordset();
    }
    muestraconf();
    confModificar->setFocus();  // the first focus once the window shows
}

void Configuracion::onActivate()
{
    common::writeStatus(QStringLiteral("Configuración del Programa"));
}

void Configuracion::muestraconf()
{
    // A record that cannot be read shows as empty: every field Null.
    const auto field = [this](const char* name) -> db::Value {
        // Every field read rewinds to the first row, and any database error gives Null.
        try {
            if (m_config.isOpen()) {
                m_config.moveFirst();
                if (!m_config.eof())
                    return m_config.field(QString::fromLatin1(name));
            }
        } catch (const db::Error&) {
        }
        return {};
    };
    for (const Box& b : boxes()) {
        if (b.control == &Configuracion::Text17)
            continue;  // filled below, only when a clock make is stored
        const db::Value value = field(b.field);
        // For example, a Null huso shows "0".
        const QString text = b.shown == Box::ZeroWhenNull && value.isNull() ? QStringLiteral("0") : value.toText();
        ui::showStored(this->*b.control, text);
    }
    Check3->setChecked(field("coma").toBool());
    Copia->setChecked(field("copia").toBool());

    // The makes as stored; the last one stored wins. Setting a make that was not selected
    // counts as choosing it.
    int selected = -1;
    // Example: if both tipe and unicon are true, selected ends at 2 (Unikon).
    for (int i = 0; i < 4; ++i)
        if (field(kMakes[i].field).toBool())
            selected = i;
    // Worked out before the buttons change, because afterwards every button matches the stored
    // make.
    const bool chosenNow = selected >= 0 && !m_makes->button(selected)->isChecked();
    // An exclusive group ignores unchecking its checked button, so exclusivity is turned off while
    // all buttons are set. This lets "no make" clear every button.
    m_makes->setExclusive(false);
    for (QAbstractButton* option : m_makes->buttons())
        option->setChecked(m_makes->id(option) == selected);
    m_makes->setExclusive(true);
    // Otherwise Frame4 keeps its current enabled state, which is off after onLoad.
    if (chosenNow)
        Frame4->setEnabled(true);
    // When no make is stored, Text17 keeps whatever it last showed.
    if (selected >= 0)
        ui::showStored(Text17, field("licreloj").toText());
    // A hidden Frame4 keeps its room, as set in the constructor.
    Frame4->setVisible(selected >= 0);
}

void Configuracion::eligeReloj()
{
    Frame4->setEnabled(true);
    Frame4->show();
    ui::sendTab(this);
}

void Configuracion::modificar()
{
    // Frame1, Check3 and Aceptar are the widgets handed to the entry.
    openEntry(QVariant(), {Frame1, Check3, ConfAceptar});
    Frame1->setEnabled(true);
    ConfAceptar->setEnabled(true);
    // Rereads the record, so the entry starts from what is stored and not from anything shown
    // before.
    muestraconf();
    // What the record holds stored is the user's to keep: only what is changed is judged.
    entryLoaded();
    // Editing starts at the first licence box.
    ui::setFocus(Text1);
}

bool Configuracion::valid()
{
    const auto refuse = [](QLineEdit* box, const QString& text) {
        ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("Aviso"));
        ui::setFocus(box);
        return false;
    };
    struct Coordinate {
        QLineEdit* box;
        const char16_t* name;
        common::Axis axis;
        double metres = 0;
    };
    Coordinate coordinates[] = {{Text11, u"La Ordenada del Palomar", common::Axis::Northing},
                                {Text12, u"La Abcisa del Palomar", common::Axis::Easting}};
    // A value left as stored is not judged; the zone is judged with the coordinates it places.
    for (Coordinate& c : coordinates) {
        // An empty box is not judged; its metres stay 0.
        if (c.box->text().isEmpty())
            continue;
        const std::optional<double> metres = common::typedNumber(c.box->text());
        // A kept value that does not read as a number counts as 0 metres for the zone check and is
        // not refused.
        if (holdsStoredValue(c.box)) {
            c.metres = metres.value_or(0);
            continue;
        }
        if (!metres)
            return refuse(c.box, QString::fromUtf16(c.name) + QStringLiteral(" tiene que ser un número"));
        if (!common::possibleCoordinate(c.axis, *metres))
            return refuse(c.box, QString::fromUtf16(c.name) + QStringLiteral(" tiene que estar ")
                                     + common::coordinateRange(c.axis) + common::readAs(*metres));
        c.metres = *metres;
    }
    // The zone may be left out ("0", as the window shows a record without one) only while the
    // loft has no coordinates: every distance is measured on the loft's zone.
    const QString zone = Text13->text().trimmed();
    const std::optional<double> number = common::typedNumber(zone);
    // Empty text or text that reads as 0 counts as no zone; for example, "0" gives noZone.
    const bool noZone = zone.isEmpty() || (number && *number == 0);
    // The loft as abcisa, ordenada and zone 0, used only for the lacksZone check.
    const common::GridPlace loft{coordinates[1].metres, coordinates[0].metres, 0};
    // When all three boxes keep their stored values, the zone is not judged.
    const bool placeKept = holdsStoredValue(Text11) && holdsStoredValue(Text12) && holdsStoredValue(Text13);
    // Example: a changed zone "abc" has no number, so it is refused and the message has no readAs
    // suffix. A changed zone "31" is judged by possibleZone(31).
    if (!placeKept && (noZone ? common::lacksZone(loft) : !(number && common::possibleZone(*number))))
        return refuse(Text13, QStringLiteral("El Huso del Palomar tiene que ser ") + common::zoneRange()
                                  + (number ? common::readAs(*number) : QString()));
    // A changed page length is judged by isPageLength, so an empty box passes.
    if (!holdsStoredValue(Text19) && !isPageLength(Text19->text()))
        return refuse(Text19, QStringLiteral("El Salto de Pag tiene que ser un número de líneas"));
    return true;
}

void Configuracion::store()
{
    // Edits the first row, or adds one when the record is empty.
    m_config.moveFirst();
    if (m_config.eof())
        m_config.addNew();
    else
        m_config.edit();
    for (const Box& b : boxes()) {
        // A value longer than its box, left as it was, stays as stored.
        if (keepsStoredValue(this->*b.control))
            continue;
        const QString text = (this->*b.control)->text();
        const QString field = QString::fromLatin1(b.field);
        switch (b.stored) {
        case Box::AsTyped:
            m_config.set(field, text);
            break;
        case Box::Capitals:
            m_config.set(field, text.toUpper());
            break;
        case Box::EmptyForZero:
            // Example: "0" is stored as an empty string.
            m_config.set(field, text == u"0" ? QString() : text);
            break;
        case Box::Number:
            // A stored value that reads as no number was left as it was: it stays stored.
            if (const std::optional<double> number = text.isEmpty() ? 0.0 : common::typedNumber(text))
                m_config.set(field, *number);
            break;
        }
    }
    for (int i = 0; i < 4; ++i)
        m_config.set(QString::fromLatin1(kMakes[i].field), m_makes->button(i)->isChecked());
    m_config.set(QStringLiteral("coma"), Check3->isChecked() ? 1 : 0);
    m_config.set(QStringLiteral("copia"), Copia->isChecked() ? 1 : 0);
    // An error thrown anywhere in store reaches aceptar's catch.
    m_config.update();
}

void Configuracion::aceptar()
{
    // On a refusal nothing is stored and the entry stays open.
    if (!valid())
        return;
    try {
        // Retries the open that failed in onLoad.
        if (!m_config.isOpen())
            m_config = common::openConfig();
        store();
    } catch (const db::Error& failure) {
        try {
            // Drops the pending row edit. A failure here is ignored, so the message still shows
            // and the entry stays open.
            m_config.cancelUpdate();
        } catch (const db::Error&) {
        }
        ui::msgBox(QStringLiteral("No se ha podido guardar la Configuración: ") + ui::failureText(failure),
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("Aviso"));
        return;
    }
    // After a successful store the window returns to consult mode and rereads what was stored.
    closeEntry();
    confModificar->setEnabled(true);
    ConfAceptar->setEnabled(false);
    ui::setFocus(confModificar);
    muestraconf();
    Frame1->setEnabled(false);
}

void Configuracion::salir()
{
    // Salir stores nothing: it only locks the fields before unloading.
    Frame1->setEnabled(false);
    unload();
}

void Configuracion::keyPress(int& ascii)
{
    common::intro(this, ascii);
}

// Registers the window under "Configuración", with an opener that builds a Configuracion.
static const ui::WindowRegistration registration(QStringLiteral("Configuración"), ui::formOpener<Configuracion>());
