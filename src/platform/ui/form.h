#pragma once
// The base of every window but the main one. Windows are written as event handlers (Load,
// Activate, QueryUnload, Unload, GotFocus, LostFocus, Validate, KeyDown, KeyPress, KeyUp); this
// class fixes the order in which those events run and guarantees:
// one closing path however the window closes, focus handlers that run after the move and only
// for moves inside the window, key preview before the focused control, and no default button
// or Escape/Enter action unless the window asks for one.

#include "platform/ui/windows.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <functional>

class QAbstractButton;

namespace ui {

class ListView;

namespace detail {
class Dispatcher;
}

// How a window is being closed, readable in queryUnload() and onUnload().
enum class UnloadMode {
    CloseBox,     // the user's close box
    Code,         // unload() from code, accept(), reject(), done()
    OwnerClosing  // closeAllForms(): the program is ending or every other window closes
};

class Form : public QDialog {
    Q_OBJECT

public:
    // name is the window's objectName, by which other windows find it. Create windows on the
    // heap: a window deletes itself (later) when it unloads.
    explicit Form(const QString& name, QWidget* parent = nullptr);
    ~Form() override;

    // Runs onLoad() once. ui::load<T>() calls it at construction; show() and exec() call it
    // when nothing did before.
    void load();

    // The one closing path: queryUnload(), then onUnload() exactly once, then the window hides
    // (ending exec() when modal), leaves the registry and is deleted later. False when
    // queryUnload() refused. hide() only hides: the window stays loaded with its state, and
    // showing it again runs no onLoad().
    bool unload();
    bool isUnloaded() const { return m_unloaded; }

    // Key preview: keys of this window's controls go first to keyDown/keyPress/keyUp.
    void setKeyPreview(bool on) { m_keyPreview = on; }

    // The legend of the window's Ctrl commands (with key preview): shown over the other controls
    // when Ctrl goes down, before keyDown, and hidden at every key release. place, when given,
    // puts it in its place each time before it shows.
    void setKeyLegend(QWidget* legend, std::function<void()> place = {});
    // Hides the legend now: a Ctrl command that opens another window calls it first, since that
    // window gets the key release.
    void hideKeyLegend();
    // A label of the legend names the command of button (a toolbar's button, a push button): it
    // shows the command enabled exactly when the button is, whatever enables or disables it.
    void legendEntry(QWidget* label, QWidget* button);

    // Handlers of a control of this window. The control of a focus or key event is the
    // nearest ancestor-or-self of the widget that has handlers or a name (an editable combo's
    // inner box belongs to the combo). Focus handlers run posted, and only for moves inside the
    // window: Tab, Backtab, mouse, shortcut, ui::setFocus, the window's first focus after it
    // is shown. A validator runs before the lost-focus handler when the focus leaves; when it
    // returns false the focus goes back to the control with its text selected, and neither the
    // control's lost-focus nor the new control's got-focus handler runs. Posted focus work has
    // always run before the user's next key or mouse button reaches a control: a click that
    // takes the focus from a box is judged by the box's validator before the button acts, and a
    // refusal drops the click. A command reads the boxes as they would be accepted: a button
    // pressed by its access key takes the focus first, as a click does; a click on a button
    // that takes no focus (a toolbar's) and a Ctrl command (Ctrl with a letter or digit that
    // is not the box's own editing key) first run the leave of the focused box that has a
    // validator and was typed in since the focus came into it (its validator, then its
    // lost-focus handler), the focus staying there; a refusal drops the command, its message
    // told.
    void onGotFocus(QWidget* control, std::function<void()> handler);
    void onLostFocus(QWidget* control, std::function<void()> handler);
    void onValidate(QWidget* control, std::function<bool()> validator);
    // Key handlers of a control run after the window's preview and before the control; setting
    // the code to 0 cancels the key, another value is what the control then receives.
    void onKeyDown(QWidget* control, std::function<void(int& code, int shift)> handler);
    void onKeyPress(QWidget* control, std::function<void(int& ascii)> handler);
    void onKeyUp(QWidget* control, std::function<void(int& code, int shift)> handler);

    // An entry: a record being typed (a new one, a change, a ring change, observations...).
    // While it is open the record on screen is the entry, and only the window's own code ends
    // it (its Aceptar or Cancelar calls closeEntry):
    // - the user's mouse presses, releases, double clicks and wheel turns on any control
    //   outside the scope (the list, the toolbar, other buttons) are swallowed, and a control
    //   outside the scope that the focus reaches runs no focus or key handler and takes no key
    //   but Tab;
    // - a Ctrl command (a key with Ctrl but Ctrl itself) does not reach the window's keyDown,
    //   unless declared allowed; the focused box still gets it (copy, paste);
    // - a button outside the scope that is disabled while the entry is open stays disabled
    //   until the entry closes, whatever code enables it meanwhile (a return from a viewer);
    //   the window gives its buttons back after closing the entry, as after a save;
    // - the entry's Cancelar, pressed with the mouse or the keys, and Escape run no leave
    //   check (onValidate, onLostFocus) of the box the focus leaves;
    // - Tab and Enter-as-Tab, moving on from a control of the entry, pass over the buttons
    //   outside it: the keys that move through an entry reach its Aceptar, never a command
    //   outside it (Salir) nor a button that takes no key;
    // - the buttons outside the scope come back, when the entry closes, as they were when it
    //   opened (open it before locking them), or enabled when code enabled them meanwhile (a
    //   refill after a save);
    // - a box left again, or judged at acceptance, unchanged since its check last passed on a
    //   new value of it is judged again, but what its check writes into the other boxes does
    //   not replace what was put into them since that pass (a ring's look-up keeps the
    //   country typed after it);
    // - a box whose check refused it keeps the focus, but the user may go to any other box of
    //   the entry to mend it: moving on from a box while nothing in the entry changed since the
    //   refusal runs no check and says nothing, so the same message never holds the user in a
    //   loop; a button pressed meanwhile (but the window's exits) hears the refusal again, as a
    //   command does (the same holds outside an entry, over the window's boxes).
    // Escape and the close box keep working: they are the window's own code.
    // key names the record the entry was opened for (null for a new one); scope are the
    // controls of the entry (its panel, its boxes, its Aceptar and Cancelar), with their
    // children. Opening an entry while one is open replaces it.
    void openEntry(QVariant key, QList<QWidget*> scope);
    void closeEntry();
    bool entryOpen() const { return m_entryOpen; }
    QVariant entryKey() const { return m_entryKey; }
    // An entry's Cancelar (one for each kind of entry the window opens; each lies in its entry's
    // scope): cancelEntry(action) however it is pressed.
    void onEntryCancel(QAbstractButton* cancel, std::function<void()> action);
    // Drops the open entry: closes it, runs action (the window hides its panel, gives its
    // buttons back), then shows again the record each followed list selects (followList), read
    // from its key as stored: nothing typed stays on screen, and every command after it reads
    // the stored record. A show the action makes itself (a refill) is not repeated. An Escape
    // rule that drops the entry calls it too.
    void cancelEntry(const std::function<void()>& action = {});
    // The entry's boxes now hold the stored record it changes (call it after filling them): a
    // box still holding what it held then keeps a stored value, which no check judges, on
    // leaving or at acceptance; a value the user did not touch never blocks a change of another.
    void entryLoaded();
    // Accepting the entry, however it is done (its Aceptar clicked, its access key, Enter or
    // Space on it, a Ctrl command, leaving the box that stores): runs again the leave check
    // (onValidate) of every box of the entry that is shown and enabled, the focused box first
    // and then in the order of the focus chain. The first refusal (with its own message) puts
    // the focus on its box and gives false: the window stores nothing. True when none refuses or
    // no entry is open.
    bool entryChecked();
    // The entry's Aceptar: action runs only when entryChecked() passes, whichever way the button
    // is pressed (the mouse, its access key, Enter or Space, click() from code).
    void onEntryAccept(QAbstractButton* accept, std::function<void()> action);
    // What stays usable during an entry because it only looks (find, help, a viewer that
    // writes nothing): a Ctrl command by its key code (49 for Ctrl+1, 65 for Ctrl+A), or a
    // control outside the scope with its children. Kept for every entry of the window.
    void allowDuringEntry(int code);
    void allowDuringEntry(QWidget* control);
    // True when control takes the user's input during an open entry (always when none is).
    bool takesInput(const QWidget* control) const;

    // The window's ways out (its Salir button, a toolbar's Salir, the Ctrl command that closes
    // it, by its key code): leaving the window runs no leave check (onValidate, onLostFocus) of
    // the box the focus is in, so a value a box refuses never keeps the user in. A button
    // counts when it is pressed (the mouse, its access key, a toolbar's click), not when Tab
    // passes it. Escape and the close box, the window's own code, run none either.
    void exitsBy(QWidget* control);
    void exitsBy(int code);
    bool isExit(const QWidget* widget) const;
    bool isExitKey(int code) const { return m_exitCodes.contains(code); }

    // The record the window shows follows list's selected item: show(index) runs whenever the
    // selected item changes, whatever moved it (ListView::currentItemChanged: the user's mouse
    // or keys, a fill, a select or a removal from code); index is 0 when none is selected.
    // Every command then acts on the record shown. While an entry is open the record on screen
    // is the entry's: show waits, and runs for the item selected then once the entry closes.
    void followList(ListView* list, std::function<void(int index)> show);

    // The window shows stored records, which other windows may change while it waits behind
    // them (a window beside it, one the main window opened). refresh shows them again as stored,
    // keeping the record shown where it is still listed (ListView::keptPosition). It runs when
    // the window becomes active again after the store changed since another window, not one it
    // showed modal itself, became active (db::Database::storeGeneration): what such a window does
    // is its own command's, which shows what it needs to. It runs too when a command finds that a
    // row no longer holds what the list showed (showStoreAgain); never while an entry is open,
    // but once it has closed.
    void refreshesFromStore(std::function<void()> refresh);
    // Shows the stored records again: now, or once the open entry has closed.
    void showStoreAgain();
    // Runs task once the handler running has returned, before the user's next input reaches the
    // window: what a list's change of selection finds (a record changed) is told and shown
    // again outside that change.
    void afterHandler(std::function<void()> task);

    // Modal showing. Loads when needed; a window already visible is only brought to the front.
    // When it ends, the window that was active before is activated again with its focused
    // control, so the opener gets its keyboard back on any desktop, under Xvfb and offscreen.
    int exec() override;
    // accept(), reject() and done() close through unload() (the result is exec()'s value).
    void done(int result) override;
    // show() loads when needed and brings a window that is already open to the front.
    void setVisible(bool visible) override;

protected:
    virtual void onLoad() {}
    // When the window is first shown, and whenever it becomes the active window after another
    // window of the program was (not after a message box, a menu or another program).
    virtual void onActivate() {}
    // Return false to keep the window open.
    virtual bool queryUnload() { return true; }
    // The window's Unload handler; runs once, however the window closes.
    virtual void onUnload() {}
    UnloadMode unloadMode() const { return m_unloadMode; }
    // The box still holds the stored value entryLoaded() found in it: neither the user nor code
    // changed it since (a box that was shown a value it could not show whole, ui::showStored,
    // and was then changed, or written by code even with the text it showed, holds that new
    // value even when its text came back).
    bool holdsStoredValue(const QWidget* control) const;
    // The box holds, as entryLoaded() found it, a stored value it could not show whole: what it
    // shows is less than what it holds. A box outside the entry (it takes no typing) keeps the
    // value it was shown until code changes it.
    bool keepsStoredValue(const QWidget* box) const;
    // What a box of the entry holds, to be stored: the stored value whole while the box keeps it
    // (keepsStoredValue), exactly as stored; else its text (a date or time box's as shown), which
    // typed, when given, takes to the form it is stored in (capitals, no blanks around it): a
    // rule for what the user typed is not one for a stored value left as it was.
    QString storedText(const QWidget* box, const std::function<QString(const QString&)>& typed = {}) const;

    // Key preview (setKeyPreview): set the code to 0 to cancel the key. keyPress runs only for
    // keys that give a character (see ui::keyAscii); changing the character types the new one.
    virtual void keyDown(int& code, int shift) { Q_UNUSED(code); Q_UNUSED(shift); }
    virtual void keyPress(int& ascii) { Q_UNUSED(ascii); }
    virtual void keyUp(int& code, int shift) { Q_UNUSED(code); Q_UNUSED(shift); }

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class detail::Dispatcher;
    friend bool closeAllForms(QWidget* except);

    struct Handlers {
        std::function<void()> gotFocus;
        std::function<void()> lostFocus;
        std::function<bool()> validate;
        std::function<void(int&, int)> keyDown;
        std::function<void(int&)> keyPress;
        std::function<void(int&, int)> keyUp;
    };
    Handlers& handlersOf(QWidget* control);
    // The control a focus or key event of widget belongs to (see onGotFocus).
    QWidget* controlFor(QWidget* widget) const;
    // A copy of one handler of control; empty when it has none.
    template <class F>
    F handler(const QWidget* control, F Handlers::*member) const
    {
        auto it = m_handlers.constFind(control);
        return it == m_handlers.cend() ? F() : (*it).*member;
    }

    bool unloadAs(UnloadMode mode);
    // Key preview as the dispatcher runs it: the legend, then keyDown or keyUp.
    void previewKey(bool press, int& code, int shift);

    // The entry as the dispatcher keeps it.
    bool isEntryCommand(int code, int shift) const;
    bool isEntryCancel(const QWidget* widget) const;
    // closeEntry's work but the shows of the followed lists, which come after.
    void dropEntry();
    void showPendingFollows();
    void heldEnabled(QWidget* widget);
    void markCancelling(bool on) { m_entryCancelling = on; }
    // What the boxes of the entry hold now, box by box (the window's boxes when none is open).
    QHash<const QWidget*, QString> entryValues() const;
    // How control is left: judged by its check; holding a stored value left as loaded (no check,
    // its lost-focus handler runs); or, a box with a check, left while the entry is as it was at
    // the last refusal (nothing runs: what is wrong has been told). A box without a check runs
    // its lost-focus handler as always (the desk's note stores the line, judging it whole).
    enum class Leaving { Judged, Stored, AlreadyRefused };
    Leaving leaving(const QWidget* control) const;
    // A box with a validator that takes the user's input and was changed since the focus came
    // into it or its leave last passed: a command that takes no focus leaves it first.
    bool leftBeforeCommand(const QWidget* control) const;
    // What control holds now is what the user found in it or what its leave passed.
    void noteSettled(const QWidget* control);
    // Runs control's leave check (onValidate); true when it passes or there is none. On refusal
    // the focus goes back to the control without any handler, its text is selected, and a button
    // pressed to take the focus is released without clicking, so nothing of the refused move
    // happens.
    bool judge(QWidget* control);
    void showFollowed(int follow);
    // The dispatcher's notes: another window became active, and this one again.
    void storeLeft();
    void storeReturned();
    // Whether this window is shown modal over `window`, or over a window shown modal over it:
    // it works for that window's command.
    bool modalOver(const QWidget* window) const;

    QHash<const QWidget*, Handlers> m_handlers;
    bool m_entryOpen = false;
    bool m_entryCancelling = false;  // the entry's Cancelar is being pressed
    QVariant m_entryKey;
    QList<QPointer<QWidget>> m_entryScope;
    QList<QPointer<QAbstractButton>> m_entryCancels;
    QSet<int> m_entryCodes;
    QList<QPointer<QWidget>> m_exits;
    QSet<int> m_exitCodes;
    QList<QPointer<QWidget>> m_entryAllowed;
    QList<QPointer<QWidget>> m_entryLocked;  // buttons disabled while the entry is open
    QList<QPair<QPointer<QAbstractButton>, bool>> m_entryButtons;  // enabled when the entry opened
    QSet<const QWidget*> m_entryWanted;  // locked buttons that code enabled during the entry
    bool m_relocking = false;
    QHash<const QWidget*, QString> m_entryStored;  // the boxes as entryLoaded() found them
    QPointer<QWidget> m_refusedBox;                // the box the last leave check refused
    QHash<const QWidget*, QString> m_refusedValues;  // the entry's boxes at that refusal
    QHash<const QWidget*, QString> m_settled;        // see noteSettled
    // Each box's check at its last pass on a new value of the box: the boxes as they were then.
    QHash<const QWidget*, QHash<const QWidget*, QString>> m_passed;
    struct Follow {
        QPointer<ListView> list;
        std::function<void(int)> show;
        bool pending = false;  // moved while an entry was open
        bool showing = false;
    };
    QList<Follow> m_follows;
    std::function<void()> m_refresh;  // refreshesFromStore
    long long m_storeLeftAt = -1;     // the store's generation when another window became active, till the return
    bool m_refreshPending = false;    // to run once the open entry closes
    QPointer<QWidget> m_opener;  // the window that was active when this one was shown
    QPointer<QWidget> m_keyLegend;
    QList<QPair<QPointer<QWidget>, QPointer<QWidget>>> m_legendEntries;  // label, button
    // The legend's labels that name button's command take its enabled state (all when null).
    void followButton(const QWidget* button);
    std::function<void()> m_placeKeyLegend;
    UnloadMode m_unloadMode = UnloadMode::Code;
    bool m_loaded = false;
    bool m_unloading = false;
    bool m_unloaded = false;
    bool m_closing = false;  // hiding as part of an unload
    bool m_inExec = false;
    bool m_keyPreview = false;
    bool m_firstFocusPending = false;
};

// Shows the window modal (Form::exec) and returns when it has closed or hidden.
void showModal(Form* form);

// The loaded window of class T, or nullptr.
template <class T>
T* findForm()
{
    for (QWidget* w : loadedForms())
        if (T* t = dynamic_cast<T*>(w))
            return t;
    return nullptr;
}

// The loaded window of class T, or a new one built with args and loaded (its onLoad has run):
// a window is loaded on its first use and every later use reaches that same window. A window
// whose onLoad unloaded it comes back unloaded: showing it does nothing.
template <class T, class... Args>
T* load(Args&&... args)
{
    if (T* t = findForm<T>())
        return t;
    T* t = new T(std::forward<Args>(args)...);
    t->load();
    return t;
}

}  // namespace ui
