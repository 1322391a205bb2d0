/*
 * Small helpers the windows share to shape dialogs and to make named controls, plus a guard that
 * unloads a form when no configuration database is open.
 */
#include "shell/widgets.h"

#include "common/variables.h"
#include "platform/ui/form.h"
#include "platform/ui/msgbox.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

void setFixedDialog(QWidget* window)
{
    window->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

QFrame* horizontalLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Without this, a focused button would become the dialog's default, and Enter would press it.
    button->setAutoDefault(false);
    return button;
}

QLabel* namedLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

void makeHeading(QLabel* label, double scale)
{
    QFont font = label->font();
    // The size is scaled, not set: a scale of 1.5 on a 10-point font gives 15 points.
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
}

bool refuseWithoutDatabase(ui::Form* form)
{
    // False lets the caller go on loading; true means the form has already been unloaded.
    if (vars().dbConfig)
        return false;
    ui::msgBox(kDatabaseDeleted, ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Aviso"));
    form->unload();
    return true;
}
