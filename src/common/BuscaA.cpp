/*
 * A frameless modal dialog asks for the text to find and returns it to the caller through vars().
 * pidebusca clears wbusok and shows the dialog; only accept() writes wbusca and wbusok before
 * unload() closes it, so Cancelar, Escape or any other close leaves wbusok false. In Ring mode the
 * box is filled with the default ring on load and again on every focus, and the ring rule is
 * applied when the box is left.
 */
#include "common/BuscaA.h"

#include "common/keys.h"
#include "common/ring.h"
#include "common/variables.h"
#include "platform/ui/application.h"
#include "platform/ui/kit.h"
#include "platform/ui/screen.h"
#include "platform/ui/windows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Accepting the box with this value unchanged counts as nothing to find (see accept).
const QString kDefaultRing = QStringLiteral("00-0000000");

}  // namespace

BuscaA::BuscaA(QWidget* parent, common::BuscaMode mode, const QString& title, const QString& label)
    : ui::Form(QStringLiteral("BuscaA"), parent), m_mode(mode)
{
    // With no title bar, paintEvent draws the edge that sets the dialog apart.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setKeyPreview(true);
    setAutoFillBackground(true);
    QPalette pale = palette();
    pale.setColor(QPalette::Window, QColor(0xFB, 0xF1, 0xE6));
    setPalette(pale);

    Label2 = ui::make<QLabel>(this, QStringLiteral("Label2"), title.isEmpty() ? QStringLiteral("Buscar Anilla") : title);
    QFont heading = font();
    heading.setBold(true);
    heading.setUnderline(true);
    Label2->setFont(heading);
    Label2->setAlignment(Qt::AlignCenter);
    Label3 = ui::make<QLabel>(this, QStringLiteral("Label3"), QStringLiteral("aannnnnnnn"));
    Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"), label.isEmpty() ? QStringLiteral("Anilla :") : label);
    Text1 = ui::make<QLineEdit>(this, QStringLiteral("Text1"));
    QFont bold = font();
    bold.setBold(true);
    Text1->setFont(bold);
    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("&Aceptar"));
    Command2 = ui::make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("&Cancelar"));

    // Ten characters fit "00-0000000"; the width is measured on one digit more plus 12 pixels of
    // room.
    if (m_mode == common::BuscaMode::Ring) {
        Text1->setMaxLength(10);
        Text1->setMinimumWidth(Text1->fontMetrics().horizontalAdvance(QStringLiteral("00-00000000")) + 12);
    } else {
        Label3->hide();
        Text1->setMinimumWidth(Text1->fontMetrics().horizontalAdvance(QStringLiteral("AZUL PIZARRA MOSQUEADO")));
    }

    auto* grid = new QGridLayout;
    grid->addWidget(Label3, 0, 1);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Text1, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(14, 10, 14, 12);
    root->addWidget(Label2);
    root->addLayout(grid);
    root->addLayout(buttons);
    // The dialog takes exactly its layout's size and cannot be resized, so adjustSize in showEvent
    // gives its final size.
    root->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);

    // Each time the box gets the focus in Ring mode it is reset to the default and wholly
    // selected, so typing replaces it; what was typed before is lost.
    onGotFocus(Text1, [this] {
        if (m_mode == common::BuscaMode::Ring)
            Text1->setText(kDefaultRing);
        ui::selectAllText(Text1);
    });
    if (m_mode == common::BuscaMode::Ring)
        onLostFocus(Text1, [this] { common::formanilla(Text1, common::RingVariant::Plain, common::EmptyBox::Keep); });
    // Escape (27) is swallowed by setting it to 0 and closes without accept(), so wbusok stays
    // false.
    onKeyPress(Text1, [this](int& ascii) {
        if (ascii == 27) {
            ascii = 0;
            unload();
        }
    });
    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] { accept(); });
    ui::connectGuarded(Command2, &QPushButton::clicked, this, [this] { unload(); });
    exitsBy(Command2);
}

void BuscaA::paintEvent(QPaintEvent* event)
{
    // Without a title bar, a thin edge tells the dialog from the window under it.
    ui::Form::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // adjusted(0, 0, -1, -1) keeps the right and bottom lines inside the widget; drawing rect() as
    // it is would put them one pixel outside and leave them unseen.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void BuscaA::onLoad()
{
    // Set here as well, so the default shows before the box ever has the focus.
    if (m_mode == common::BuscaMode::Ring)
        Text1->setText(kDefaultRing);
}

void BuscaA::showEvent(QShowEvent* event)
{
    // Centred on the window that opened it, each time it shows, and wholly on the screen.
    adjustSize();
    // adjustSize has just fixed the size, so the placement centres the dialog with its final size.
    setAttribute(Qt::WA_Moved, false);
    ui::placeOnScreen(this);
    ui::Form::showEvent(event);
}

void BuscaA::keyPress(int& ascii)
{
    // Enter on a button never comes here: it presses the button.
    common::intro(this, ascii);
}

void BuscaA::accept()
{
    common::Variables& v = common::vars();
    // Trimmed, so a box of blanks counts as empty.
    v.wbusca = Text1->text().trimmed();
    // Example: in Ring mode "00-0000000" left as it is gives wbusok false, and " 12-345 " gives
    // wbusca "12-345" with wbusok true; in Text mode only an empty text is refused.
    v.wbusok = !v.wbusca.isEmpty() && !(m_mode == common::BuscaMode::Ring && v.wbusca == kDefaultRing);
    unload();
}

bool common::pidebusca(QWidget* caller, common::BuscaMode mode, const QString& title, const QString& label)
{
    // Cleared first because only accept() sets it; every other way of closing returns false.
    common::vars().wbusok = false;
    ui::showModal(new BuscaA(caller, mode, title, label));
    return common::vars().wbusok;
}
