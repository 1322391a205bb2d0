#include "platform/ui/dispatcher_p.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/listview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcutEvent>
#include <QScopeGuard>

#include <utility>

namespace ui::detail {

namespace {

// Focus changes that another window, a popup or a menu caused: they run no handler.
bool movedInsideWindow(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
        && reason != Qt::MenuBarFocusReason;
}

// Ctrl with a letter or a digit that the focused box does not take as its own editing key
// (copy, paste, undo...): a command of the window.
bool isCtrlCommand(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int key = event->key();
    if (!(modifiers & Qt::ControlModifier) || (modifiers & Qt::AltModifier)
        || !((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)))
        return false;
    for (QKeySequence::StandardKey editing :
         {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo,
          QKeySequence::SelectAll, QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine})
        if (event->matches(editing))
            return false;
    return true;
}

// A click on it moves no focus (a toolbar's button).
bool clickedWithoutFocus(const QWidget* widget, const QEvent* event)
{
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button && button->isEnabled() && !(button->focusPolicy() & Qt::ClickFocus)
        && static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
}

// Alt with a letter or a digit, as an access key is pressed (AltGr, which types characters of
// its own, is no Alt here).
bool accessKeyMissed(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const int key = event->key();
    return event->type() == QEvent::KeyPress && mods == Qt::AltModifier
           && ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9));
}

// Selects a box's text as Tab does when the focus comes into it (a date or time box, whose mask
// Qt places the caret in, is left alone).
void selectAsTab(QWidget* control)
{
    QLineEdit* edit = qobject_cast<QLineEdit*>(control);
    if (auto* combo = qobject_cast<QComboBox*>(control))
        edit = combo->lineEdit();
    if (edit && edit->inputMask().isEmpty() && !edit->hasSelectedText())
        edit->selectAll();
}

}  // namespace

void bringToFront(QWidget* window)
{
    // The offscreen platform of the tests has no stacking order and warns at every raise.
    static const bool stacks = QGuiApplication::platformName() != QLatin1String("offscreen");
    if (stacks)
        window->raise();
    window->activateWindow();
}

bool isNamed(const QWidget* widget)
{
    const QString name = widget->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

Form* formOf(const QWidget* widget)
{
    return widget ? qobject_cast<Form*>(widget->window()) : nullptr;
}

Dispatcher::Dispatcher(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

Dispatcher& Dispatcher::instance()
{
    static QPointer<Dispatcher> dispatcher;
    if (!dispatcher)
        dispatcher = new Dispatcher(qApp);
    return *dispatcher;
}

// --- Posted work --------------------------------------------------------------------------

void Dispatcher::post(QObject* guard, std::function<void()> task)
{
    postChecked(guard, [task = std::move(task)] {
        task();
        return true;
    });
}

void Dispatcher::postChecked(QObject* guard, std::function<bool()> task)
{
    m_queue.append({guard, std::move(task)});
    if (!m_drainPosted) {
        m_drainPosted = true;
        QMetaObject::invokeMethod(this, &Dispatcher::drain, Qt::QueuedConnection);
    }
}

void Dispatcher::drain()
{
    m_drainPosted = false;
    runQueued();
}

bool Dispatcher::runQueued()
{
    bool kept = true;
    while (!m_queue.isEmpty()) {
        Task task = m_queue.takeFirst();
        if (!task.guard)
            continue;
        // What was queued behind this task waits for it, even through a modal window it shows;
        // work posted meanwhile (the modal window's own) runs in that window's loop.
        QList<Task> behind;
        behind.swap(m_queue);
        const bool keep = task.run();
        if (keep)
            m_queue = behind + m_queue;
        kept = kept && keep;
    }
    return kept;
}

bool Dispatcher::isUserInput(QEvent* event) const
{
    switch (event->type()) {
    // A key's release acts on nothing; a mouse button's release clicks.
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return event->spontaneous() && !m_delivering.contains(event);
    default:
        return false;
    }
}

bool Dispatcher::finishPostedWork(QWidget* receiver, QEvent* event)
{
    // Several of the user's actions can arrive in one batch (a press and its release, Tab and
    // Enter typed quickly); the focus work of one must have run before the next acts, or a leave
    // check would judge a window that the next action has already changed.
    QPointer<QWidget> guard(receiver);
    const bool kept = runQueued();
    Form* form = guard ? formOf(guard) : nullptr;
    if (kept && guard && !(form && form->m_unloaded))
        return false;
    // A refused leave check (or a window gone meanwhile): nothing of this action happens.
    event->accept();
    return true;
}

bool Dispatcher::pressing(const QWidget* control) const
{
    return m_pressed && control && (m_pressed == control || control->isAncestorOf(m_pressed));
}

void Dispatcher::silently(const std::function<void()>& work)
{
    ++m_silent;
    const auto restore = qScopeGuard([this] { --m_silent; });
    work();
}

void Dispatcher::reset()
{
    m_queue.clear();
    m_lastActive = nullptr;
    m_codeFocus = nullptr;
    m_silent = 0;
    m_dropped = {};
    m_return = {};
}

// --- Registry -----------------------------------------------------------------------------

void Dispatcher::addWindow(QWidget* window, std::function<void()> onActivate)
{
    removeWindow(window);
    m_windows.append({window, std::move(onActivate)});
}

void Dispatcher::removeWindow(QWidget* window)
{
    m_windows.removeIf([window](const Window& w) { return !w.widget || w.widget == window; });
}

QList<QWidget*> Dispatcher::windows() const
{
    QList<QWidget*> list;
    for (const Window& w : m_windows)
        if (w.widget)
            list.append(w.widget);
    return list;
}

// --- Events -------------------------------------------------------------------------------

bool Dispatcher::swallowDuringEntry(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::KeyPress:
    case QEvent::Shortcut:
        break;
    default:
        return false;
    }
    if (!receiver->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(receiver);
    Form* form = formOf(widget);
    if (!form || !form->m_entryOpen)
        return false;
    const bool starts = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick
                        || event->type() == QEvent::Shortcut || event->type() == QEvent::KeyPress;
    // Cancelar pressed, or Escape, which a window's key rule may make its cancel.
    if (starts && (event->type() == QEvent::Shortcut || event->spontaneous()))
        form->markCancelling(form->isEntryCancel(widget)
                             || (event->type() == QEvent::KeyPress
                                 && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape));
    // Keys are judged by the key preview, which lets Escape and Tab through.
    if (event->type() == QEvent::KeyPress || form->takesInput(widget))
        return false;
    event->accept();
    return true;
}

bool Dispatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (restOfDroppedClick(widget, event))
        return true;
    const bool press = (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
                       && isUserInput(event);
    const bool waiting = !m_queue.isEmpty();
    if (waiting && isUserInput(event)) {
        const QPointer<QWidget> before = std::exchange(m_pressed, press ? widget : nullptr);
        const bool dropped = finishPostedWork(widget, event);
        m_pressed = before;
        if (dropped)
            return true;
    }
    if (m_return.window && isUserInput(event) && aimedAtWhatWasShown(widget, event, waiting)) {
        m_dropped = {widget, static_cast<QMouseEvent*>(event)->timestamp(), false};
        event->accept();
        return true;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (isUserInput(event) && clickedWithoutFocus(widget, event) && refusedBeforeCommand(widget, event))
            return true;
        break;
    case QEvent::Shortcut:
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            return pressByAccessKey(button, static_cast<QShortcutEvent*>(event));
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return handleKey(widget, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        handleFocusIn(widget, static_cast<QFocusEvent*>(event));
        break;
    case QEvent::FocusOut:
        handleFocusOut(widget, static_cast<QFocusEvent*>(event));
        break;
    case QEvent::WindowActivate:
        if (widget->isWindow())
            handleActivate(widget);
        break;
    case QEvent::EnabledChange:
        if (qobject_cast<QAbstractButton*>(widget))
            if (Form* form = formOf(widget)) {
                form->heldEnabled(widget);
                form->followButton(widget);
            }
        break;
    default:
        break;
    }
    return false;
}

void Dispatcher::noteReturn(Form* form)
{
    m_return = {form, {}};
    m_return.since.start();
    for (ListView* list : form->findChildren<ListView*>())
        list->noteReturn();
}

bool Dispatcher::aimedAtWhatWasShown(QWidget* receiver, QEvent* event, bool ran)
{
    Form* form = formOf(receiver);
    if (!form || static_cast<QWidget*>(form) != m_return.window.data())
        return false;
    // Only the click that brought the window back: the user's first input to it, a press that
    // found the showing waiting or came before the user could see the lists shown again.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    const bool bringsBack = press && (ran || m_return.since.elapsed() <= QApplication::doubleClickInterval());
    auto* list = qobject_cast<ListView*>(receiver->parentWidget());
    const bool aimed = bringsBack && list && list->viewport() == receiver
                       && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
                       && list->showsAnotherSinceReturn(static_cast<QMouseEvent*>(event)->position().toPoint());
    for (ListView* shown : form->findChildren<ListView*>())
        shown->forgetReturn();
    m_return = {};
    return aimed;
}

bool Dispatcher::restOfDroppedClick(QWidget* receiver, QEvent* event)
{
    if (!m_dropped.receiver || !event->spontaneous())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (receiver != m_dropped.receiver)
            return false;
        m_dropped.released = true;
        break;
    case QEvent::MouseMove:
        if (receiver != m_dropped.receiver || m_dropped.released)
            return false;
        break;
    case QEvent::MouseButtonDblClick:
        if (receiver != m_dropped.receiver
            || static_cast<QMouseEvent*>(event)->timestamp() - m_dropped.pressedAt > quint64(QApplication::doubleClickInterval())) {
            m_dropped = {};
            return false;
        }
        m_dropped.released = false;
        break;
    case QEvent::MouseButtonPress:
        m_dropped = {};
        return false;
    default:
        return false;
    }
    event->accept();
    return true;
}

// Delivers a key event to its receiver and, while nobody accepts it, to the receiver's
// parents, as Qt does; the filter lets it through untouched meanwhile.
void Dispatcher::deliver(QWidget* receiver, QEvent* event)
{
    m_delivering.append(event);
    qApp->notify(receiver, event);
    m_delivering.removeLast();
}

bool Dispatcher::handleKey(QWidget* receiver, QKeyEvent* event)
{
    // The first delivery of a key is handled here; Qt then offers an unaccepted key to the
    // receiver's parents, which must not run the handlers again, so the key is delivered from
    // here and the parents' offers are swallowed.
    if (m_delivering.contains(event))
        return false;
    Form* form = formOf(receiver);
    if (!form || form->m_unloaded)
        return false;

    QPointer<QWidget> guard(receiver);
    QPointer<Form> formGuard(form);
    auto alive = [&] { return guard && formGuard && !formGuard->m_unloaded; };
    auto finish = [&](bool pass) {
        if (pass && alive())
            deliver(receiver, event);
        event->accept();
        return true;
    };

    const int key = event->key();
    const bool press = event->type() == QEvent::KeyPress;
    QWidget* control = form->controlFor(receiver);
    // During an entry a control outside it takes no key but Tab.
    const bool outside = !form->takesInput(control);
    // Tab moves the focus without reaching the handlers; Enter on a push button clicks it.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return finish(true);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && qobject_cast<QPushButton*>(receiver))
        return finish(!outside);
    if (!press && event->isAutoRepeat())
        return finish(!outside);

    const bool preview = form->m_keyPreview;
    const int originalCode = keyCode(key, event->modifiers());
    const int shift = shiftState(key, event->modifiers(), press);
    int code = originalCode;

    // During an entry a Ctrl command reaches neither the window nor the control's handler (the
    // control itself still gets it).
    const bool command = press && form->isEntryCommand(code, shift);
    if (press && !command && !outside && isCtrlCommand(event) && !form->isExitKey(originalCode)
        && refusedBeforeCommand(receiver, event))
        return true;
    if (code && !command) {
        auto member = press ? &Form::Handlers::keyDown : &Form::Handlers::keyUp;
        if (preview)
            runReported([&] { form->previewKey(press, code, shift); });
        if (code && alive() && !outside)
            if (auto handler = form->handler(control, member))
                handler(code, shift);
        if (!alive() || code == 0)
            return finish(false);
    }
    if (!press)
        return finish(!outside);
    if (command)
        return finish(!outside);

    const int ascii = keyAscii(key, event->modifiers());
    // Alt and a letter that no access key of the window takes types nothing: it reached the
    // box only because no control shown has that letter underlined.
    if (ascii == 0 && accessKeyMissed(event))
        return finish(false);
    if (ascii == 0)
        return finish(!outside);
    int typed = ascii;
    if (preview)
        runReported([&] { form->keyPress(typed); });
    if (typed && alive() && outside)
        return finish(false);
    if (typed && alive())
        if (auto handler = form->handler(control, &Form::Handlers::keyPress))
            handler(typed);
    if (!alive() || typed == 0)
        return finish(false);
    if (typed != ascii) {
        // A handler changed the character: the control receives the new one.
        QKeyEvent changed(QEvent::KeyPress, qtKeyForAscii(typed),
                          event->modifiers() & ~Qt::ShiftModifier, QString(QChar(typed)));
        deliver(receiver, &changed);
        return finish(false);
    }
    return finish(true);
}

void Dispatcher::handleFocusIn(QWidget* widget, QFocusEvent* event)
{
    // QDialog sends its focus widget a FocusIn of its own when shown, without giving it the
    // focus; only a widget that has the focus counts.
    Form* form = formOf(widget);
    if (!form || form->m_unloaded || QApplication::focusWidget() != widget)
        return;
    const bool first = std::exchange(form->m_firstFocusPending, false);
    const bool fromCode = m_codeFocus && m_codeFocus == widget;
    if (fromCode)
        m_codeFocus = nullptr;
    QWidget* control = form->controlFor(widget);
    // What the user finds in the box (the layer's own moves put the focus back into a box it
    // refused, or into a box after another window: no new start).
    if (control && !m_silent && (first || event->reason() != Qt::ActiveWindowFocusReason))
        form->noteSettled(control);
    if (m_silent || !(movedInsideWindow(event->reason()) || first || fromCode))
        return;
    if (!form->takesInput(control) || !form->handler(control, &Form::Handlers::gotFocus))
        return;
    QPointer<Form> formGuard(form);
    post(control, [formGuard, control] {
        if (formGuard && !formGuard->m_unloaded)
            if (auto handler = formGuard->handler(control, &Form::Handlers::gotFocus))
                handler();
    });
}

void Dispatcher::handleFocusOut(QWidget* widget, QFocusEvent* event)
{
    Form* form = formOf(widget);
    if (!form || form->m_unloaded || m_silent || !movedInsideWindow(event->reason()))
        return;
    QWidget* control = form->controlFor(widget);
    // Going to the entry's Cancelar, or leaving as it cancels, is no leave: nothing typed is
    // judged when the entry is dropped. Nor is pressing the window's Salir: nothing typed keeps
    // the user in.
    const bool pressed = event->reason() == Qt::MouseFocusReason || event->reason() == Qt::ShortcutFocusReason;
    if (!form->takesInput(control) || form->m_entryCancelling
        || (form->m_entryOpen && form->isEntryCancel(QApplication::focusWidget()))
        || (pressed && form->isExit(QApplication::focusWidget())))
        return;
    const bool validates = bool(form->handler(control, &Form::Handlers::validate));
    if (!validates && !form->handler(control, &Form::Handlers::lostFocus))
        return;
    postLeave(form, control,
              pressed && qobject_cast<QAbstractButton*>(QApplication::focusWidget()) ? Leave::Pressing : Leave::Moving);
}

void Dispatcher::postLeave(Form* form, QWidget* control, Leave how)
{
    QPointer<Form> formGuard(form);
    postChecked(control, [formGuard, control, how] {
        if (!formGuard || formGuard->m_unloaded)
            return true;
        switch (formGuard->leaving(control)) {
        case Form::Leaving::AlreadyRefused:
            if (how == Leave::Moving)
                return true;  // told once: the user goes on to mend it
            // The command would act on the refused value: it is told again.
            if (!formGuard->judge(control))
                return false;
            break;
        case Form::Leaving::Stored:
            if (how == Leave::BeforeCommand)
                return true;  // the box shows the stored record: nothing to act on
            break;
        case Form::Leaving::Judged:
            if (!formGuard->judge(control))
                return false;
            break;
        }
        if (how == Leave::BeforeCommand && formGuard)
            formGuard->noteSettled(control);
        if (formGuard && !formGuard->m_unloaded)
            if (auto handler = formGuard->handler(control, &Form::Handlers::lostFocus))
                handler();
        return true;
    });
}

bool Dispatcher::refusedBeforeCommand(QWidget* receiver, QEvent* event)
{
    Form* form = formOf(receiver);
    QWidget* focused = QApplication::focusWidget();
    if (!form || form->m_unloaded || !focused || focused->window() != form)
        return false;
    QWidget* control = form->controlFor(focused);
    if (!control || form->isExit(receiver) || !form->leftBeforeCommand(control))
        return false;
    // A refusal's message takes the key's release: the legend Ctrl showed goes now.
    form->hideKeyLegend();
    postLeave(form, control, Leave::BeforeCommand);
    return finishPostedWork(receiver, event);
}

bool Dispatcher::pressByAccessKey(QAbstractButton* button, QShortcutEvent* event)
{
    Form* form = formOf(button);
    QWidget* focused = QApplication::focusWidget();
    if (event->isAmbiguous() || !button->isEnabled() || !button->isVisible() || !form || form->m_unloaded
        || !focused || focused->window() != form)
        return false;
    QWidget* control = form->controlFor(focused);
    if (control == button)
        return false;
    if (button->focusPolicy() != Qt::NoFocus)
        button->setFocus(Qt::ShortcutFocusReason);  // the box is left, its leave posted
    else if (control && !form->isExit(button) && form->leftBeforeCommand(control))
        postLeave(form, control, Leave::BeforeCommand);
    // After the leave, and dropped with it when it refuses.
    QPointer<QAbstractButton> pressed(button);
    post(button, [pressed] {
        if (pressed && pressed->isEnabled() && pressed->isVisible())
            pressed->click();
    });
    event->accept();
    return true;
}

void Dispatcher::focusFromCode(QWidget* control)
{
    if (!control->isVisible() || !control->isEnabled())
        return;
    // A button the user is pressing keeps the focus: a box left for it (a year typed, which
    // lists its races) must not take its click away.
    if (auto* pressed = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        pressed && pressed != control && pressed->isDown() && pressed->window() == control->window())
        return;
    const auto holdsFocus = [control] {
        QWidget* focused = QApplication::focusWidget();
        return focused && (focused == control || control->isAncestorOf(focused));
    };
    const bool moving = !holdsFocus();
    QWidget* window = control->window();
    if (!window->isActiveWindow()) {
        // The control gets the focus when its window becomes active; that first focus counts.
        m_codeFocus = control;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == window)
            window->activateWindow();
    }
    control->setFocus(Qt::OtherFocusReason);
    // A box the code moves to shows its text selected, as Tab leaves it: what it kept (a code
    // typed before, a proposed country) is replaced by typing, not added to.
    if (moving && holdsFocus())
        selectAsTab(control);
}

void Dispatcher::restoreActivation(QWidget* window, QWidget* focus)
{
    if (!window || !window->isVisible())
        return;
    QWidget* current = window->focusWidget();
    if ((!current || !current->isVisible()) && focus && focus->window() == window
        && focus->isVisible() && focus->isEnabled()) {
        ++m_silent;
        focus->setFocus(Qt::ActiveWindowFocusReason);
        --m_silent;
    }
    bringToFront(window);
}

void Dispatcher::handleActivate(QWidget* window)
{
    auto it = std::find_if(m_windows.begin(), m_windows.end(),
                           [window](const Window& w) { return w.widget == window; });
    if (it == m_windows.end() || m_lastActive == window)
        return;
    // A window shown modal over the one left works for it: what it stores is that one's command's.
    Form* form = qobject_cast<Form*>(window);
    if (Form* left = qobject_cast<Form*>(m_lastActive.data()); left && !(form && form->modalOver(left)))
        left->storeLeft();
    m_lastActive = window;
    if (form) {
        form->storeReturned();
        QPointer<Form> formGuard(form);
        post(form, [formGuard] {
            if (formGuard && !formGuard->m_unloaded)
                runReported([&] { formGuard->onActivate(); });
        });
    } else if (it->onActivate) {
        post(window, it->onActivate);
    }
}

}  // namespace ui::detail
