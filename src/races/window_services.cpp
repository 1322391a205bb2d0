#include "races/window_services.h"

#include "platform/ui/application.h"
#include "platform/ui/kit.h"
#include "platform/ui/windows.h"

#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QLineEdit>

namespace races {

QLineEdit* lineEdit(QWidget* parent, const QString& name, int maxLength)
{
    auto* box = ui::make<QLineEdit>(parent, name);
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
            ui::runReported(handler);
    });
}

}  // namespace races
