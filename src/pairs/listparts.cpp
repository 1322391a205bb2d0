#include "pairs/listparts.h"

#include "platform/sys/sys.h"
#include "platform/ui/bars.h"
#include "platform/ui/keys.h"
#include "platform/ui/listview.h"

#include <QFrame>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>

namespace pairs {

ui::ToolBar* printExitToolbar(QWidget* window)
{
    auto* bar = new ui::ToolBar(window);
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setOrientation(Qt::Vertical);
    bar->setIconSize(QSize(32, 32));
    bar->setGeometry(0, 0, 48, window->height());
    bar->addButton(QStringLiteral("mb4"), ui::standardIcon(QStyle::SP_FileIcon));
    bar->addButton(QStringLiteral("mb5"), ui::standardIcon(QStyle::SP_DialogCloseButton));
    for (const QString& key : bar->keys())
        bar->buttonWidget(key)->setFocusPolicy(Qt::NoFocus);
    return bar;
}

void centreOnScreen(QWidget* window)
{
    window->move(sys::availableScreen().center() - window->rect().center());
}

QFrame* printExitLegend(QWidget* window)
{
    auto* legend = new QFrame(window);
    legend->setObjectName(QStringLiteral("Frame2"));
    legend->setGeometry(52, 2, 110, 48);
    legend->setFrameShape(QFrame::Box);
    legend->setPalette(QToolTip::palette());
    legend->setBackgroundRole(QPalette::ToolTipBase);
    legend->setAutoFillBackground(true);
    int y = 4;
    for (const auto& [name, caption] : {std::pair{"Label6", "I Imprimir"}, std::pair{"Label7", "S Salir"}}) {
        auto* label = new QLabel(QString::fromLatin1(caption), legend);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(8, y, 96, 20);
        y += 20;
    }
    legend->hide();
    return legend;
}

int arrowTarget(const ui::ListView* list, int code)
{
    const int row = list->selectedIndex();
    if (code == ui::vk::Down)
        return row < list->count() ? row + 1 : row;
    if (code == ui::vk::Up)
        return row > 1 ? row - 1 : row;
    return 0;
}

}  // namespace pairs
