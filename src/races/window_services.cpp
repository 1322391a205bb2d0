#include "races/window_services.h"

#include "platform/ui/application.h"

#include <QComboBox>
#include <QEvent>
#include <QPointer>

namespace races {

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
    ui::connectGuarded(combo, &QComboBox::activated, combo, [filter, handler] {
        if (!filter->leaving)
            handler();
    });
}

}  // namespace races
