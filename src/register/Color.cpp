#include "register/Color.h"

#include "common/keys.h"
#include "common/variables.h"
#include "platform/ui/application.h"
#include "platform/ui/kit.h"
#include "platform/ui/keys.h"
#include "platform/ui/listview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windows.h"
#include "common/buscalista.h"
#include "platform/ui/openers.h"
#include "register/colours.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The main window's entry "Color" opens the table by this name.
const ui::WindowRegistration registration(QStringLiteral("Color"), ui::formOpener<Color>());

// The window's place and size, given in twips.
constexpr int kTwipsPerPixel = 15;

}  // namespace

Color::Color(QWidget* parent)
    : ui::Form(QStringLiteral("Color"), parent)
{
    setWindowTitle(QStringLiteral("Mantenimiento de Colores"));
    ui::setFixedDialog(this);
    setKeyPreview(true);

    ListView1 = ui::make<ui::ListView>(this, QStringLiteral("ListView1"));
    ListView1->setGeometry(8, 8, 168, 160);
    ListView1->setColumns({{QStringLiteral("Color"), {}, 16}});

    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("&Nuevo"));
    Command1->setGeometry(186, 8, 100, 28);
    Command2 = ui::make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("&Anular"));
    Command2->setGeometry(186, 40, 100, 28);
    Command3 = ui::make<QPushButton>(this, QStringLiteral("Command3"), QStringLiteral("&Modificar"));
    Command3->setGeometry(186, 72, 100, 28);
    Command5 = ui::make<QPushButton>(this, QStringLiteral("Command5"), QStringLiteral("&Buscar"));
    Command5->setGeometry(186, 104, 100, 28);
    Command4 = ui::make<QPushButton>(this, QStringLiteral("Command4"), QStringLiteral("&Salir"));
    Command4->setGeometry(186, 136, 100, 28);

    Frame1 = ui::frame(this, QStringLiteral("Frame1"));
    Frame1->setGeometry(8, 174, 168, 36);
    Text1 = ui::make<QLineEdit>(Frame1, QStringLiteral("Text1"));
    Text1->setMaxLength(10);
    Text1->setGeometry(6, 5, 156, 26);
    Command6 = ui::make<QPushButton>(this, QStringLiteral("Command6"), QStringLiteral("Aceptar"));
    Command6->setGeometry(186, 178, 100, 28);

    ui::setTabOrder({ListView1, Command1, Command2, Command3, Command5, Command4, Text1, Command6});

    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] { nuevo(); });
    ui::connectGuarded(Command3, &QPushButton::clicked, this, [this] {
        if (ListView1->count() > 0)
            modific();
    });
    // A store that fails is told and leaves the entry open, instead of ending the program.
    onEntryAccept(Command6, [this] { aceptar(); });
    ui::connectGuarded(Command2, &QPushButton::clicked, this, [this] { anular(); });
    ui::connectGuarded(Command5, &QPushButton::clicked, this, [this] {
        if (ListView1->count() > 0 && hasColours())
            buscac();
    });
    ui::connectGuarded(Command4, &QPushButton::clicked, this, [this] { unload(); });
    exitsBy(Command4);

    // Salir stays usable while a colour is typed, as the close box does.
    allowDuringEntry(Command4);
    onGotFocus(Text1, [this] { ui::selectAllText(Text1); });
    onKeyDown(Text1, [this](int& code, int) {
        if (code != ui::vk::Escape || !Text1->text().isEmpty())
            return;
        // The buttons come back as they were before the entry.
        cancelEntry([this] {
            Frame1->hide();
            ui::setFocus(ListView1);
            openColours();
        });
    });
    onKeyPress(Text1, [this](int& ascii) {
        if (ascii != 27)
            return;
        cancelEntry([this] {
            Frame1->hide();
            graba = false;
            listc();
        });
    });
}

void Color::keyPress(int& ascii)
{
    common::intro(this, ascii);
}

void Color::openColours()
{
    m_rsColor = common::vars().dbPalomar->openRecordset(QStringLiteral("select * from color order by color"));
}

bool Color::hasColours() const
{
    return m_rsColor.isOpen() && m_rsColor.recordCount() > 0;
}

void Color::onLoad()
{
    modif = false;
    graba = false;
    openColours();
    move(2000 / kTwipsPerPixel, 2000 / kTwipsPerPixel);
    setFixedSize(4500 / kTwipsPerPixel, 3500 / kTwipsPerPixel - 14);
    Frame1->hide();
    const bool any = hasColours();
    Command2->setEnabled(any);
    Command1->setEnabled(true);
    Command3->setEnabled(any);
    Command6->setEnabled(any);
    if (!any)
        Command5->setEnabled(false);
    listc();
}

void Color::listc()
{
    openColours();
    if (!hasColours())
        return;
    std::vector<ui::ListItem> items;
    for (db::Rows rows = common::vars().dbPalomar->query(QStringLiteral("select color from color order by color")); rows.next();)
        items.push_back({{rows.text(0)}, rows.text(0)});
    // The place of the colour changed last stays selected.
    ListView1->setItems(std::move(items), modif ? p : 1);
    if (graba)
        return;
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5})
        b->setEnabled(true);
    Command6->setEnabled(false);
}

void Color::nuevo()
{
    modif = false;
    graba = true;
    // Opened before the buttons are locked: its end gives them back as they were.
    openEntry(QVariant(), {Frame1, Command6});
    for (QPushButton* b : {Command1, Command2, Command3, Command5, Command4})
        b->setEnabled(false);
    Command6->setEnabled(true);
    // Emptied once, as the entry opens: a click back into the box keeps what was typed.
    Text1->clear();
    Frame1->show();
    ui::setFocus(Text1);
}

void Color::modific()
{
    modif = true;
    if (!hasColours())
        return;
    p = ListView1->selectedIndex();
    colorm = ListView1->text(p);
    openEntry(colorm, {Frame1, Command6});
    Frame1->show();
    ui::setFocus(Text1);
    ui::showStored(Text1, colorm);
    entryLoaded();
    for (QPushButton* b : {Command1, Command2, Command3, Command5})
        b->setEnabled(false);
    Command6->setEnabled(true);
}

void Color::aceptar()
{
    // A name longer than the box, left as it was, keeps its every character.
    const QString colour = storedText(Text1, registro::storedColour);
    // The card offers a colour by its name: a name already stored is refused, naming it (the
    // name a colour holds stored, left as it was, is not judged).
    if (const std::optional<QString> taken = holdsStoredValue(Text1) ? std::nullopt :
            registro::colourTaken(*common::vars().dbPalomar, colour, modif ? entryKey().toString() : QString())) {
        ui::msgBox(registro::colourTakenMessage(*taken), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Aviso"));
        ui::setFocus(Text1);
        return;
    }
    if (!colour.isEmpty()) {
        if (!modif) {
            m_rsColor.addNew();
            m_rsColor.set(QStringLiteral("color"), colour);
            m_rsColor.update();
        } else {
            // The colour the change was opened for, exactly as it was listed, not another one
            // that differs only in letter case.
            db::Recordset row = common::vars().dbPalomar->openRecordset(
                QStringLiteral("select * from color where color = ? collate binary"), {entryKey().toString()});
            if (!row.eof()) {
                row.edit();
                row.set(QStringLiteral("color"), colour);
                row.update();
            }
        }
    }
    closeEntry();
    listc();
    Frame1->hide();
    Command6->setEnabled(false);
    Command4->setEnabled(true);
    Command1->setEnabled(true);
    if (hasColours()) {
        Command2->setEnabled(true);
        Command3->setEnabled(true);
        Command5->setEnabled(true);
    }
}

void Color::anular()
{
    if (ListView1->count() > 0) {
        modif = false;
        if (hasColours()) {
            const int position = ListView1->selectedIndex();
            const QString colour = ListView1->tag(position);
            if (ui::askBeforeDeleting(QStringLiteral("¿Deseas Borrar el Color?"), QStringLiteral("Color ") + colour,
                                      ui::MsgIcon::None, QStringLiteral("Pregunta"))
                != ui::MsgResult::Yes)
                return;
            try {
                db::Recordset row = common::vars().dbPalomar->openRecordset(
                    QStringLiteral("select * from color where color = ? collate binary"), {colour});
                if (!row.eof())
                    row.remove();
                ListView1->removeItem(position);
                ListView1->select(std::min(position, ListView1->count()));
            } catch (const db::Error& e) {
                // The list keeps showing what is stored.
                ui::msgBox(QStringLiteral("No se ha podido borrar el Color: ") + ui::failureText(e), ui::MsgButtons::Ok,
                           ui::MsgIcon::Exclamation, QStringLiteral("Aviso"));
            }
            ui::setFocus(ListView1);
        }
    }
    if (ListView1->count() == 0) {
        Command2->setEnabled(false);
        Command3->setEnabled(false);
        Command5->setEnabled(false);
    }
}

void Color::buscac()
{
    // The find dialog in its mode for any text: a colour's name is searched as typed.
    common::buscaDialogo(this, ListView1, QStringLiteral("Color no Encontrado"), common::BuscaMode::Text,
                 QStringLiteral("Buscar Color"), QStringLiteral("Color :"));
}
