#include "platform/ui/kit.h"

#include <QPalette>

namespace ui {

QFrame* frame(QWidget* parent, const QString& name, QFrame::Shape shape)
{
    QFrame* panel = make<QFrame>(parent, name);
    panel->setFrameShape(shape);
    return panel;
}

MaskedBox* maskedBox(QWidget* parent, const QString& name, MaskedBox::Kind kind)
{
    auto* box = new MaskedBox(kind, parent);
    box->setObjectName(name);
    return box;
}

void setFixedDialog(QWidget* window)
{
    window->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

QFrame* horizontalLine(QWidget* parent, const QString& name)
{
    QFrame* line = make<QFrame>(parent, name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void makeHeading(QLabel* label, double scale)
{
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
}

QLabel* captionOf(QLabel* label, QWidget* box)
{
    label->setBuddy(box);
    return label;
}

QLineEdit* showOnly(QLineEdit* box)
{
    box->setFrame(false);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

void keepTextReadable(QWidget* panel)
{
    QPalette p = panel->palette();
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::Base})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    panel->setPalette(p);
}

}  // namespace ui
