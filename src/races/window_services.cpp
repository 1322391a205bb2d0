#include "races/window_services.h"

#include "common/variables.h"
#include "platform/ui/application.h"
#include "shell/openers.h"
#include "platform/ui/windows.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QPointer>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace races {

void guarded(const std::function<void()>& handler)
{
    ui::runReported(handler);
}

void writeStatus(const QString& text)
{
    ui::setControlText(QStringLiteral("MDIPalomas"), QStringLiteral("texto"), text);
}

void keepTextReadable(QWidget* panel)
{
    QPalette p = panel->palette();
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::Base})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    panel->setPalette(p);
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QGroupBox* frame(const QString& name, const QString& caption, QWidget* parent)
{
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    return f;
}

QLineEdit* lineEdit(QWidget* parent, const QString& name, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

QLineEdit* summaryBox(QWidget* parent, const QString& name)
{
    auto* box = lineEdit(parent, name);
    box->setFrame(false);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

ui::MaskedBox* maskedBox(QWidget* parent, const QString& name, ui::MaskedBox::Kind kind)
{
    auto* box = new ui::MaskedBox(kind, parent);
    box->setObjectName(name);
    return box;
}

void setMasked(ui::MaskedBox* box, const QString& text)
{
    if (text == box->emptyText() || !box->setText(text))
        box->setText(QString());
}

namespace {

// Marks an editable combo's box while it is being left, so the choice it then reports is ignored.
class LeavingFilter : public QObject {
public:
    using QObject::QObject;
    bool leaving = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            leaving = true;
            QPointer<LeavingFilter> self(this);
            QMetaObject::invokeMethod(this, [self] { if (self) self->leaving = false; }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void onChosen(QComboBox* combo, std::function<void()> handler)
{
    auto* filter = new LeavingFilter(combo);
    // The combo receives the focus events and hands them to its box directly.
    combo->installEventFilter(filter);
    QObject::connect(combo, &QComboBox::activated, combo, [filter, handler] {
        if (!filter->leaving)
            guarded(handler);
    });
}

void ayudapal(QWidget* caller)
{
    Variables& v = vars();
    v.wayuda = true;
    v.wform = caller->objectName();
    openWindow(QStringLiteral("APalo1"), ShowMode::Modal);
    v.wayuda = false;
}

void pidebusca(QWidget* caller)
{
    Q_UNUSED(caller);
    openWindow(QStringLiteral("BuscaA"), ShowMode::Modal);
}

}  // namespace races
