#include "platform/ui/choice.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <utility>

namespace ui {

namespace {

// Whether the user typed in the box since he came into it, and whether it is being left: Qt
// reports a text that matches an entry as chosen when the box loses the focus (to another
// control, a message box, its own list), which is no choice of the user's.
class ChoiceState : public QObject {
public:
    explicit ChoiceState(QComboBox* box) : QObject(box)
    {
        box->installEventFilter(this);
        if (QLineEdit* edit = box->lineEdit())
            connect(edit, &QLineEdit::textEdited, this, [this] { typed = true; });
    }

    bool leaving = false;
    bool typed = false;  // the user typed in the box since he came into it, or last chose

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
                typed = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_away = false;
};

}  // namespace

void choiceBox(Form* form, QComboBox* box, std::function<void()> choose, std::function<bool()> check)
{
    auto* state = new ChoiceState(box);
    const auto chosen = [state, choose = std::move(choose)] {
        state->typed = false;
        if (choose)
            choose();
    };
    connectGuarded(box, &QComboBox::activated, box, [state, chosen] {
        if (!state->leaving)
            chosen();
    });
    if (check)
        form->onValidate(box, std::move(check));
    form->onLostFocus(box, [state, chosen] {
        if (state->typed)
            chosen();
    });
}

}  // namespace ui
