#include "pairs/listparts.h"

#include "common/keys.h"
#include "pairs/reports.h"
#include "platform/sys/sys.h"
#include "platform/ui/application.h"
#include "platform/ui/bars.h"
#include "platform/ui/keys.h"
#include "platform/ui/kit.h"
#include "platform/ui/screen.h"

#include <QFrame>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>

namespace pairs {

PrintExitForm::PrintExitForm(const QString& name, const QSize& size, QWidget* parent) : ui::Form(name, parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);
    ui::fixSizeWithin(this, size);
    move(sys::availableScreen().center() - rect().center());

    Toolbar1 = ui::placed(ui::make<ui::ToolBar>(this, QStringLiteral("Toolbar1")), {0, 0, 48, height()});
    Toolbar1->setOrientation(Qt::Vertical);
    Toolbar1->setIconSize(QSize(32, 32));
    Toolbar1->addButton(QStringLiteral("mb4"), ui::standardIcon(QStyle::SP_FileIcon));
    Toolbar1->addButton(QStringLiteral("mb5"), ui::standardIcon(QStyle::SP_DialogCloseButton));
    // The buttons take no focus, so clicking one leaves the focus in the field being typed into.
    for (const QString& key : Toolbar1->keys())
        Toolbar1->buttonWidget(key)->setFocusPolicy(Qt::NoFocus);
    ui::connectGuarded(Toolbar1, &ui::ToolBar::buttonClicked, this, [this](const QString& key) { runCommand(key); });

    Frame2 = ui::placed(ui::frame(this, QStringLiteral("Frame2"), QFrame::Box), {52, 2, 110, 48});
    Frame2->setPalette(QToolTip::palette());
    Frame2->setBackgroundRole(QPalette::ToolTipBase);
    Frame2->setAutoFillBackground(true);
    auto* print = ui::placed(ui::make<QLabel>(Frame2, QStringLiteral("Label6"), QStringLiteral("I Imprimir")), {8, 4, 96, 20});
    auto* exit = ui::placed(ui::make<QLabel>(Frame2, QStringLiteral("Label7"), QStringLiteral("S Salir")), {8, 24, 96, 20});
    legendEntry(print, Toolbar1->buttonWidget(QStringLiteral("mb4")));
    legendEntry(exit, Toolbar1->buttonWidget(QStringLiteral("mb5")));
    Frame2->hide();
    setKeyLegend(Frame2);
    // Salir leaves whatever the ring box holds.
    exitsBy(Toolbar1->buttonWidget(QStringLiteral("mb5")));
    exitsBy('S');
}

void PrintExitForm::runCommand(const QString& key)
{
    if (key == u"mb5")
        unload();
    else if (Toolbar1->isEnabled(QStringLiteral("mb4")))
        print();
}

void PrintExitForm::keyDown(int& code, int shift)
{
    if (shift != ui::CtrlMask || (code != 'I' && code != 'S'))
        return;
    // A command may open another window, which then gets the key release.
    hideKeyLegend();
    const QString key = code == 'I' ? QStringLiteral("mb4") : QStringLiteral("mb5");
    // Clearing code before the command runs marks the key as handled.
    code = 0;
    runCommand(key);
}

void PrintExitForm::keyPress(int& ascii)
{
    common::intro(this, ascii);
}

}  // namespace pairs
