#pragma once
// The application-wide event filter behind ui::Form: key preview and key handlers, posted
// focus handlers with validation (finished before the user's next key or click acts),
// activation of the program's windows, and the queue of posted work, which runs in the order it
// was posted and only once the handler that posted it has returned.

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVarLengthArray>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QFocusEvent;
class QKeyEvent;
class QShortcutEvent;

namespace ui {
class Form;
}

namespace ui::detail {

class Dispatcher : public QObject {
    Q_OBJECT

public:
    static Dispatcher& instance();

    // Queues work to run after the current event: tasks run one at a time in order, and the
    // tasks queued behind a running task wait until it returns (also when it shows a modal
    // window). A task that returns false drops the tasks that were queued behind it. Nothing
    // runs once guard is destroyed.
    void post(QObject* guard, std::function<void()> task);
    void postChecked(QObject* guard, std::function<bool()> task);
    bool hasPostedWork() const { return !m_queue.isEmpty(); }

    // The registry of program windows, in load order.
    void addWindow(QWidget* window, std::function<void()> onActivate = {});
    void removeWindow(QWidget* window);
    QList<QWidget*> windows() const;
    // The program window that was active last.
    QWidget* lastActive() const { return m_lastActive; }

    // The posted part of ui::setFocus.
    void focusFromCode(QWidget* control);
    // Activates window again after a modal window or a message box closed, giving the focus
    // back to its focused control (or to focus when it has none). Runs no focus handler.
    void restoreActivation(QWidget* window, QWidget* focus);

    // Runs work whose focus moves run no handler.
    void silently(const std::function<void()>& work);

    // The user's mouse press on control (or a child of it) waits for the posted work to run
    // before it reaches the control.
    bool pressing(const QWidget* control) const;

    // Before Qt delivers the user's input (ahead of the focus move a click makes): true when
    // the event is for a control outside a window's open entry and must be dropped.
    static bool swallowDuringEntry(QObject* receiver, QEvent* event);

    // A window came back to the user with its lists to be shown again (Form): it takes its first
    // press (the click that brought it back) as aimed at what its lists showed then.
    void noteReturn(Form* form);
    // Forgets the queued work and the activation history (tests).
    void reset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit Dispatcher(QObject* parent);

    struct Task {
        QPointer<QObject> guard;
        std::function<bool()> run;
    };
    struct Window {
        QPointer<QWidget> widget;
        std::function<void()> onActivate;
    };

    void drain();
    // Runs the queued work now; false when a task refused (dropping what was behind it).
    bool runQueued();
    // A key pressed or a mouse button of the user's, not one the program sends.
    bool isUserInput(QEvent* event) const;
    // Before a user's input event: runs the queued work; true when the event must be dropped.
    bool finishPostedWork(QWidget* receiver, QEvent* event);
    // The user's first input to the window that came back, its posted work done (ran: the input
    // found it waiting): true for a press that lands on a list that now holds another item under
    // the pointer than the one the user saw there, which must be dropped. The lists forget what
    // they showed at the return.
    bool aimedAtWhatWasShown(QWidget* receiver, QEvent* event, bool ran);
    // The release, moves and double click that follow a press that was dropped: dropped too.
    bool restOfDroppedClick(QWidget* receiver, QEvent* event);
    bool handleKey(QWidget* receiver, QKeyEvent* event);
    void deliver(QWidget* receiver, QEvent* event);
    void handleFocusIn(QWidget* widget, QFocusEvent* event);
    void handleFocusOut(QWidget* widget, QFocusEvent* event);
    // How a box is left: the focus moving on to another control; to a button being pressed;
    // or, the focus staying, before a command that takes no focus.
    enum class Leave { Moving, Pressing, BeforeCommand };
    // Queues the leave of control as the focus leaving it runs it: its validator, then its
    // lost-focus handler. A button pressed and a command judge again a box whose refusal was
    // told (moving on to another box to mend it does not); the leave before a command does
    // nothing for a box that holds its stored value.
    void postLeave(Form* form, QWidget* control, Leave how);
    // A command that takes no focus, before it acts: the focused box's leave (Form::
    // leftBeforeCommand). True when it refused and the event is dropped.
    bool refusedBeforeCommand(QWidget* receiver, QEvent* event);
    // A button's access key: the button takes the focus, as a click gives it, and is pressed
    // once the box left has passed its leave. True when the shortcut is handled so.
    bool pressByAccessKey(QAbstractButton* button, QShortcutEvent* event);
    void handleActivate(QWidget* window);

    QList<Task> m_queue;
    bool m_drainPosted = false;
    QList<Window> m_windows;
    QPointer<QWidget> m_lastActive;
    QPointer<QWidget> m_codeFocus;  // a ui::setFocus target waiting for its window's activation
    int m_silent = 0;               // focus moves made by the layer itself run no handler
    QVarLengthArray<QEvent*, 4> m_delivering;
    QPointer<QWidget> m_pressed;  // the receiver of a press whose posted work is running
    struct DroppedClick {
        QPointer<QWidget> receiver;
        quint64 pressedAt = 0;  // the press's timestamp: a double click may follow it
        bool released = false;
    };
    DroppedClick m_dropped;
    struct Return {
        QPointer<QWidget> window;  // a Form; held as a widget, which it still is while it is destroyed
        QElapsedTimer since;
    };
    Return m_return;
};

// The ui::Form a widget belongs to, or nullptr.
Form* formOf(const QWidget* widget);

// Raises and activates a window.
void bringToFront(QWidget* window);

// A widget with a name of the program's own (Qt's internal "qt_..." names do not count).
bool isNamed(const QWidget* widget);

}  // namespace ui::detail
