/*
 * Runs the password change around m_unlocked, which decides whether the new-password box takes
 * typing. onLoad hides the old-password box and locks the new one. modificar either unlocks at
 * once, when no password is stored, or shows the old-password box; leaving that box checks it with
 * shell::passwordMatches and unlocks on a match. Focusing the unlocked box enables Aceptar, which
 * writes the hashed password into confclave and locks again. paintBox gives each box its colours
 * from its focus and lock state.
 */
#include "shell/CACLAVE.h"

#include "common/keys.h"
#include "common/variables.h"
#include "platform/db/recordset.h"
#include "platform/ui/application.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windows.h"
#include "common/configrecord.h"
#include "platform/ui/openers.h"
#include "shell/password.h"
#include "common/nodatabase.h"
#include "platform/ui/kit.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A box for a password of three characters, shown as stars.
QLineEdit* passwordBox(QLineEdit* box)
{
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(3);
    return box;
}

}  // namespace

CACLAVE::CACLAVE(QWidget* parent) : ui::Form(QStringLiteral("CACLAVE"), parent)
{
    setWindowTitle(QStringLiteral("Cambio de la Clave"));
    ui::setFixedDialog(this);
    // keyPress below sees every key before the focused box does.
    setKeyPreview(true);

    Cabecera = ui::make<QLabel>(this, QStringLiteral("Cabecera"), QStringLiteral("Introducir la Clave para iniciar la Aplicación"));
    Cabecera->setAlignment(Qt::AlignCenter);
    ui::makeHeading(Cabecera, 1.0);

    Label2 = ui::make<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Clave Antigua"));
    Text2 = passwordBox(ui::make<QLineEdit>(this, QStringLiteral("Text2")));
    Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Clave :"));
    Text1 = passwordBox(ui::make<QLineEdit>(this, QStringLiteral("Text1")));
    QFont bold = Text1->font();
    bold.setBold(true);
    Text1->setFont(bold);
    Modificar = ui::make<QPushButton>(this, QStringLiteral("Modificar"), QStringLiteral("&Modificar"));

    Line1 = ui::horizontalLine(this, QStringLiteral("Line1"));

    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Opciones"));
    Aceptar = ui::make<QPushButton>(Frame1, QStringLiteral("Aceptar"), QStringLiteral("&Aceptar"));
    Cancelar = ui::make<QPushButton>(Frame1, QStringLiteral("Cancelar"), QStringLiteral("&Cancelar"));
    auto* options = new QHBoxLayout(Frame1);
    options->addWidget(Aceptar);
    options->addWidget(Cancelar);

    auto* boxes = new QGridLayout;
    boxes->addWidget(Label2, 0, 0);
    boxes->addWidget(Text2, 0, 1);
    boxes->addWidget(Label1, 1, 0);
    boxes->addWidget(Text1, 1, 1);
    boxes->addWidget(Modificar, 1, 2);
    boxes->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Cabecera);
    layout->addSpacing(8);
    layout->addLayout(boxes);
    layout->addWidget(Line1);
    layout->addWidget(Frame1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab order: Modificar, the new password, Aceptar, Cancelar, the old password.
    setTabOrder(Modificar, Text1);
    setTabOrder(Text1, Aceptar);
    setTabOrder(Aceptar, Cancelar);
    setTabOrder(Cancelar, Text2);

    ui::connectGuarded(Modificar, &QPushButton::clicked, this, [this] { modificar(); });
    ui::connectGuarded(Aceptar, &QPushButton::clicked, this, [this] { aceptar(); });
    ui::connectGuarded(Cancelar, &QPushButton::clicked, this, [this] { unload(); });
    exitsBy(Cancelar);

    // Aceptar is enabled only here, so it stays disabled until the unlocked new-password box has
    // had the focus.
    onGotFocus(Text1, [this] {
        if (!m_unlocked)
            return;
        ui::selectAllText(Text1);
        Aceptar->setEnabled(true);
        paintBox(Text1, true);
    });
    onLostFocus(Text1, [this] { paintBox(Text1, false); });
    onGotFocus(Text2, [this] { paintBox(Text2, true); });
    // Leaving the old-password box, by any means, is what checks it.
    onLostFocus(Text2, [this] { oldPasswordLeft(); });
}

void CACLAVE::onLoad()
{
    if (common::refuseWithoutDatabase(this))
        return;
    Label2->hide();
    Text2->hide();
    Text2->clear();
    // Clears the new password and makes it read-only.
    setLocked(true);
    Aceptar->setEnabled(false);
    paintBox(Text2, false);
    Modificar->setFocus();  // the first focus once the window shows
}

void CACLAVE::paintBox(QLineEdit* box, bool focused)
{
    // Yellow while focused, white otherwise; a locked new-password box is grey whether focused or
    // not.
    QString background = focused ? QStringLiteral("#ffffc0") : QStringLiteral("white");
    if (box == Text1 && !m_unlocked)
        background = QStringLiteral("#e4e4e4");
    // 42 is "*", the character a password box shows for every typed one.
    box->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: #c00000; lineedit-password-character: 42; }").arg(background));
}

void CACLAVE::setLocked(bool locked)
{
    // A locked box still takes the focus on the way from the old password, so leaving that box
    // by Tab or Enter checks it; it takes no typing.
    m_unlocked = !locked;
    Text1->clear();
    Text1->setReadOnly(locked);
    paintBox(Text1, false);
}

void CACLAVE::modificar()
{
    // Stays disabled until Aceptar stores a password, so a change cannot be started twice.
    Modificar->setEnabled(false);
    // An empty stored password has nothing to confirm, so the new one unlocks at once.
    if (common::configField(QStringLiteral("confclave")).toText().isEmpty()) {
        unlockNewPassword();
        return;
    }
    Text2->clear();
    Label2->show();
    Text2->show();
    ui::setFocus(Text2);
}

void CACLAVE::unlockNewPassword()
{
    setLocked(false);
    ui::setFocus(Text1);
}

void CACLAVE::oldPasswordLeft()
{
    // Repainted first, so the highlight goes whichever way the check ends.
    paintBox(Text2, false);
    // Leaving for Cancelar, or by closing the window, is no attempt.
    if (!Text2->isVisible() || QApplication::focusWidget() == Cancelar)
        return;
    // A match hides the old-password box and unlocks the new one; a miss clears it and keeps the
    // focus there, with no limit on tries.
    if (shell::passwordMatches(Text2->text(), common::configField(QStringLiteral("confclave")).toText())) {
        Text2->clear();
        Label2->hide();
        Text2->hide();
        unlockNewPassword();
    } else {
        Text2->clear();
        ui::setFocus(Text2);
    }
}

void CACLAVE::aceptar()
{
    try {
        db::Recordset config = common::openConfig();
        // With no configuration record yet, the first password creates it.
        if (config.eof())
            config.addNew();
        else
            config.edit();
        // Only hashPassword's result is stored, never the typed text.
        config.set(QStringLiteral("confclave"), shell::hashPassword(Text1->text()));
        config.update();
    } catch (const db::Error& failure) {
        // After a failed write the form stays unlocked with Aceptar enabled, so the user may try
        // again.
        ui::msgBox(QStringLiteral("No se ha podido guardar la Clave: ") + ui::failureText(failure), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, QStringLiteral("Aviso"));
        return;
    }
    // Back to the loaded state, ready for another change.
    setLocked(true);
    Modificar->setEnabled(true);
    Aceptar->setEnabled(false);
    ui::setFocus(Modificar);
}

void CACLAVE::keyPress(int& ascii)
{
    common::intro(this, ascii);
}

// Makes the form openable by the name "CACLAVE".
static const ui::WindowRegistration registration(QStringLiteral("CACLAVE"), ui::formOpener<CACLAVE>());
