#include "register/viewers.h"

#include "platform/ui/bars.h"
#include "platform/ui/windows.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>

namespace reg {

QStringList viewerButtons()
{
    return {QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3"), QStringLiteral("p4"),
            QStringLiteral("p5"), QStringLiteral("p7"), QStringLiteral("p8"), QStringLiteral("p9"),
            QStringLiteral("p11")};
}

void setViewerButtons(bool enabled)
{
    auto* toolbar = qobject_cast<ui::ToolBar*>(ui::findControl(QStringLiteral("Palomas1"), QStringLiteral("Toolbar1")));
    if (!toolbar)
        return;
    for (const QString& key : viewerButtons())
        toolbar->setEnabled(key, enabled);
}

void readableWhenDisabled(QWidget* panel)
{
    QPalette palette = panel->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::Base, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    panel->setPalette(palette);
}

void useFixedPitch(QWidget* widget)
{
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(9);
    widget->setFont(font);
}

void placeUnder(const QLabel* label, QWidget* box, int column, int chars)
{
    const QFontMetrics metrics(label->font());
    const int width = metrics.horizontalAdvance(QString(chars, u'0')) + 8;
    box->setGeometry(label->x() + metrics.horizontalAdvance(QString(column, u' ')) - 4,
                     label->y() + label->height() + 2, width, box->sizeHint().height());
}

}  // namespace reg
