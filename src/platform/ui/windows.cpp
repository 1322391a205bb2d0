/*
 * Sits on the Dispatcher's window list and posting. Every registry lookup reads that list. Focus
 * moves and keystrokes go through Dispatcher::post, so they run only after the calling handler
 * returns. Because a window or control may be destroyed before that posted work runs, each posted
 * lambda holds QPointer guards and checks them first. Keystrokes are built as a press and release
 * pair and sent straight to the focus widget.
 */
#include "platform/ui/windows.h"

#include "platform/ui/dispatcher_p.h"
#include "platform/ui/form.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace ui {

using detail::Dispatcher;

QList<QWidget*> loadedForms()
{
    return Dispatcher::instance().windows();
}

QWidget* findForm(const QString& name)
{
    // A linear search in load order, so with two windows of the same objectName the older one is
    // found.
    for (QWidget* w : loadedForms())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

void registerWindow(QWidget* window, std::function<void()> onActivate)
{
    Dispatcher::instance().addWindow(window, std::move(onActivate));
}

bool closeAllForms(QWidget* except)
{
    bool all = true;
    const QList<QWidget*> windows = loadedForms();
    // Walks newest first. The QPointer skips a window that an earlier close in this loop has
    // already deleted.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QPointer<QWidget> w = *it;
        if (!w || w == except)
            continue;
        if (Form* form = qobject_cast<Form*>(w))
            all = form->unloadAs(UnloadMode::OwnerClosing) && all;
        else
            all = w->close() && all;
    }
    return all;
}

void setFocus(QWidget* control)
{
    // A null or hidden control is ignored here, before anything is posted.
    if (!control || !control->isVisible())
        return;
    QPointer<QWidget> guard(control);
    Dispatcher::instance().post(control, [guard] {
        // The control may have been destroyed between posting and running, so the guard is
        // checked.
        if (guard)
            Dispatcher::instance().focusFromCode(guard);
    });
}

void hidePanel(QWidget* panel)
{
    Dispatcher::instance().silently([panel] { panel->hide(); });
}

QString focusedControlName(const QWidget* window)
{
    if (!window)
        return {};
    QWidget* focus = QApplication::focusWidget();
    // When the application focus is in another window, or nowhere, the window's own remembered
    // focus widget is used, so an inactive window still reports its control.
    if (!focus || focus->window() != window)
        focus = window->focusWidget();
    // Stops below window itself. For example, an unnamed inner edit of a named combo reports the
    // combo's name.
    for (QWidget* w = focus; w && w != window; w = w->parentWidget())
        if (detail::isNamed(w))
            return w->objectName();
    return {};
}

namespace {

// The line edit that holds a control's text, if it has one.
QLineEdit* lineEditOf(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit;
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->lineEdit();
    return nullptr;
}

}  // namespace

void selectAllText(QWidget* control)
{
    // The focus came by a click, whose press is still to place the caret: the text is selected
    // once the press has, so the click leaves it selected as Tab does.
    if (Dispatcher::instance().pressing(control)) {
        QPointer<QWidget> guard(control);
        // Requeues itself until the press is over; each retry passes through the same check.
        QMetaObject::invokeMethod(
            control,
            [guard] {
                if (guard)
                    selectAllText(guard);
            },
            Qt::QueuedConnection);
        return;
    }
    if (QLineEdit* edit = lineEditOf(control))
        edit->selectAll();
    else if (auto* editor = qobject_cast<QPlainTextEdit*>(control))
        editor->selectAll();
    else if (auto* editor = qobject_cast<QTextEdit*>(control))
        editor->selectAll();
}

void caretToEnd(QWidget* control)
{
    if (QLineEdit* edit = lineEditOf(control)) {
        edit->deselect();
        edit->setCursorPosition(edit->text().size());
    } else if (auto* editor = qobject_cast<QPlainTextEdit*>(control)) {
        editor->moveCursor(QTextCursor::End);
    } else if (auto* editor = qobject_cast<QTextEdit*>(control)) {
        editor->moveCursor(QTextCursor::End);
    }
}

namespace {

// A press to target and its release to wherever the focus is then (a Tab has moved it).
void deliverKey(QWidget* window, QWidget* target, int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Only Tab carries text ("\t"); other keys are sent with empty text.
    const QString text = qtKey == Qt::Key_Tab ? QStringLiteral("\t") : QString();
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    // Focus is read again after the press, because a Tab has moved it. With no window given, the
    // application's focus widget takes the release.
    target = window ? window->focusWidget() : QApplication::focusWidget();
    if (!target)
        return;
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

}  // namespace

void sendKey(QWidget* window, int qtKey, Qt::KeyboardModifiers modifiers)
{
    QPointer<QWidget> guard(window);
    QObject* context = window ? static_cast<QObject*>(window) : qApp;
    Dispatcher::instance().post(context, [guard, hadWindow = window != nullptr, qtKey, modifiers] {
        // hadWindow tells a call made without a window, which uses the application focus, from one
        // whose window has since been destroyed, which is dropped.
        if (hadWindow && !guard)
            return;
        QWidget* target = guard ? guard->focusWidget() : QApplication::focusWidget();
        if (!target)
            target = guard;
        if (target)
            deliverKey(guard, target, qtKey, modifiers);
    });
}

void tabPast(QWidget* window, const QList<QWidget*>& filled)
{
    QPointer<QWidget> guard(window);
    QList<QPointer<QWidget>> boxes(filled.cbegin(), filled.cend());
    Dispatcher::instance().post(window, [guard, boxes] {
        // At most one Tab per box, so a tab order that loops among them cannot hold the focus.
        for (qsizetype i = 0; guard && i < boxes.size(); ++i) {
            QWidget* focus = guard->focusWidget();
            // Stops at the first focus outside filled. For example, with filled [A, B] and focus
            // on A, Tabs go A to B, then B onward, and no more.
            if (!focus || !boxes.contains(focus))
                return;
            deliverKey(guard, focus, Qt::Key_Tab, Qt::NoModifier);
        }
    });
}

void sendTab(QWidget* window)
{
    sendKey(window, Qt::Key_Tab);
}

void sendRight(QWidget* window)
{
    sendKey(window, Qt::Key_Right);
}

}  // namespace ui
