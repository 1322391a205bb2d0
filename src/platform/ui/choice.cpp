#include "platform/ui/choice.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QPointer>
#include <utility>

namespace ui {

namespace {

// What the box held when the user came into it, and whether it is being left: Qt reports a
// text that matches an entry as chosen when the box loses the focus (to another control, a
// message box, its own list), which is no choice of the user's.
class ChoiceState : public QObject {
public:
    explicit ChoiceState(QComboBox* box) : QObject(box), m_box(box) { box->installEventFilter(this); }

    bool leaving = false;
    QString start;  // the text the user found in the box, or last chose

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Another window (a message box) or the box's own list takes the focus for a while.
            m_away = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
            leaving = true;
            QPointer<ChoiceState> self(this);
            QMetaObject::invokeMethod(this, [self] { if (self) self->leaving = false; }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::FocusIn) {
            if (!std::exchange(m_away, false))
                start = m_box->currentText();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox* m_box;
    bool m_away = false;
};

}  // namespace

void choiceBox(Form* form, QComboBox* box, std::function<void()> choose, std::function<bool()> check)
{
    auto* state = new ChoiceState(box);
    const auto chosen = [state, box, choose = std::move(choose)] {
        if (choose)
            choose();
        // What the choice left in the box (a window may complete an empty one) is chosen.
        state->start = box->currentText();
    };
    connectGuarded(box, &QComboBox::activated, box, [state, chosen] {
        if (!state->leaving)
            chosen();
    });
    if (check)
        form->onValidate(box, std::move(check));
    form->onLostFocus(box, [state, box, chosen] {
        if (box->currentText() != state->start)
            chosen();
    });
}

}  // namespace ui
