#include "shell/Clavef.h"

#include "common/keys.h"
#include "common/variables.h"
#include "platform/db/recordset.h"
#include "platform/ui/application.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windows.h"
#include "common/configrecord.h"
#include "shell/password.h"
#include "platform/ui/kit.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A password still kept in the clear is stored hashed once it has been typed right, as the
// update installer stores it. When the record cannot be written the old value stays; the start
// goes on all the same.
void keepHashed()
{
    const QString hashed = shell::keptPassword(common::vars().wclaveprog);
    if (hashed == common::vars().wclaveprog)
        return;
    try {
        db::Recordset config = common::openConfig();
        if (config.eof())
            return;
        config.edit();
        config.set(QStringLiteral("confclave"), hashed);
        config.update();
        common::vars().wclaveprog = hashed;
    } catch (const db::Error&) {
    }
}

}  // namespace

Clavef::Clavef(QWidget* parent) : ui::Form(QStringLiteral("Clavef"), parent)
{
    setWindowTitle(QStringLiteral("Clave de la Aplicación"));
    setKeyPreview(true);

    Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Clave"));
    Text1 = ui::make<QLineEdit>(this, QStringLiteral("Text1"));
    Text1->setEchoMode(QLineEdit::Password);
    Text1->setMaxLength(3);
    QFont bold = Text1->font();
    bold.setBold(true);
    Text1->setFont(bold);
    // 42 is "*", the character a password box shows for every typed one.
    Text1->setStyleSheet(QStringLiteral("QLineEdit { color: #800000; lineedit-password-character: 42; }"));
    Label1->setBuddy(Text1);
    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("&Aceptar"));
    Command2 = ui::make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("&Cancelar"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(Text1, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons, 1, 0, 1, 2);
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);
    resize(320, sizeHint().height());

    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] { aceptar(); });
    ui::connectGuarded(Command2, &QPushButton::clicked, this, [this] { cancelar(); });
}

void Clavef::onLoad()
{
    // The prompt opens before the main window: centred on the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    common::vars().wintentos = 1;
    Text1->clear();
    Text1->setFocus();  // the first focus once the window shows
}

void Clavef::aceptar()
{
    common::Variables& v = common::vars();
    v.wform = objectName();
    v.wcontrol = Command1->objectName();
    m_markersSet = true;
    const QString typed = Text1->text();
    v.wclavetec = typed.toUpper();
    if (shell::passwordMatches(typed, v.wclaveprog)) {
        keepHashed();
        unload();
        return;
    }
    ui::msgBox(QStringLiteral("Clave Incorrecta"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
               QStringLiteral("aviso"));
    if (v.wintentos < 3) {
        Text1->clear();
        ui::setFocus(Text1);
        ++v.wintentos;
    } else {
        ++v.wintentos;
        unload();
    }
}

void Clavef::cancelar()
{
    common::vars().wform = objectName();
    common::vars().wcontrol = Command2->objectName();
    m_markersSet = true;
    unload();
}

void Clavef::onUnload()
{
    // Escape and the close box leave as Cancelar does.
    if (!m_markersSet) {
        common::vars().wform = objectName();
        common::vars().wcontrol = QStringLiteral("Command2");
    }
}

void Clavef::keyPress(int& ascii)
{
    // Escape leaves as Cancelar does; Enter moves on.
    if (ascii == ui::vk::Escape) {
        ascii = 0;
        cancelar();
        return;
    }
    common::intro(this, ascii);
}
