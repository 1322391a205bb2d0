#include "platform/ui/form.h"

#include "platform/ui/application.h"
#include "platform/ui/dispatcher_p.h"
#include "platform/ui/keys.h"
#include "platform/ui/listview.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screen.h"
#include "platform/ui/stored_p.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QScopeGuard>
#include <QToolButton>

#include <optional>

namespace ui {

using detail::Dispatcher;

Form::Form(const QString& name, QWidget* parent) : QDialog(parent)
{
    setObjectName(name);
    Dispatcher::instance().addWindow(this);
}

Form::~Form()
{
    // The children outlive this part of the window: they must not reach the handler table.
    for (const QWidget* control : m_handlers.keys())
        disconnect(control, nullptr, this, nullptr);
    for (const Follow& follow : m_follows)
        if (follow.list)
            disconnect(follow.list, nullptr, this, nullptr);
    Dispatcher::instance().removeWindow(this);
}

void Form::load()
{
    if (m_loaded || m_unloaded)
        return;
    m_loaded = true;
    runReported([this] { onLoad(); });
}

bool Form::unload()
{
    return unloadAs(UnloadMode::Code);
}

bool Form::unloadAs(UnloadMode mode)
{
    if (m_unloaded)
        return true;
    if (m_unloading)
        return false;  // an unload from inside queryUnload or onUnload
    m_unloading = true;
    m_unloadMode = mode;
    if (!queryUnload()) {
        m_unloading = false;
        return false;
    }
    runReported([this] { onUnload(); });
    m_unloaded = true;
    Dispatcher::instance().removeWindow(this);
    const bool wasActive = isActiveWindow();
    m_closing = true;
    if (m_inExec)
        QDialog::done(result());
    else
        hide();
    m_closing = false;
    // A modeless window gives the activation back to the window that opened it; exec() does
    // the same for a modal one when its loop has ended.
    if (wasActive && !m_inExec)
        Dispatcher::instance().restoreActivation(m_opener, nullptr);
    deleteLater();
    return true;
}

void Form::done(int result)
{
    if (m_closing) {
        QDialog::done(result);
        return;
    }
    setResult(result);
    unloadAs(UnloadMode::Code);
}

int Form::exec()
{
    load();
    if (m_unloaded)
        return Rejected;
    if (isVisible()) {
        detail::bringToFront(this);
        return Rejected;
    }
    QPointer<QWidget> opener = QApplication::activeWindow();
    if (!opener)
        opener = Dispatcher::instance().lastActive();
    QPointer<QWidget> focus = opener ? opener->focusWidget() : nullptr;
    m_inExec = true;
    // The window may be gone when exec returns (a deferred delete run by a nested loop).
    const QPointer<Form> self(this);
    const int code = QDialog::exec();
    if (self)
        m_inExec = false;
    if (opener != this)
        Dispatcher::instance().restoreActivation(opener, focus);
    return code;
}

void Form::setVisible(bool visible)
{
    if (!visible) {
        QDialog::setVisible(false);
        return;
    }
    load();
    if (m_unloaded)
        return;
    if (isVisible()) {
        detail::bringToFront(this);
        return;
    }
    // No button is the default unless the window made it so with setDefault(true), and Tab
    // leaves a multi-line box as it leaves any other (also the Tab of Enter-as-Tab).
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    for (QPlainTextEdit* editor : findChildren<QPlainTextEdit*>())
        editor->setTabChangesFocus(true);
    for (QTextEdit* editor : findChildren<QTextEdit*>())
        editor->setTabChangesFocus(true);
    // Every list's rows are tall enough for the capital accents of its font.
    for (QAbstractItemView* view : findChildren<QAbstractItemView*>())
        fitRowsToAccents(view);
    QWidget* active = QApplication::activeWindow();
    m_opener = active != this ? active : nullptr;
    m_firstFocusPending = true;
    placeOnScreen(this);
    QDialog::setVisible(true);
    // Without a window manager nothing activates a new window; ask for it everywhere.
    detail::bringToFront(this);
}

void Form::closeEvent(QCloseEvent* event)
{
    if (m_closing || m_unloaded || unloadAs(UnloadMode::CloseBox))
        event->accept();
    else
        event->ignore();
}

void Form::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        event->ignore();  // no closing Escape unless the window's key rule closes it
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget());
            button && button->isVisible() && button->isEnabled()) {
            button->click();
            return;
        }
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isVisible()) {
                if (button->isEnabled())
                    button->click();
                return;
            }
        }
        event->ignore();
        return;
    }
    default:
        QDialog::keyPressEvent(event);
    }
}

void Form::setKeyLegend(QWidget* legend, std::function<void()> place)
{
    m_keyLegend = legend;
    m_placeKeyLegend = std::move(place);
}

void Form::hideKeyLegend()
{
    if (m_keyLegend)
        m_keyLegend->hide();
}

void Form::legendEntry(QWidget* label, QWidget* button)
{
    m_legendEntries.append(qMakePair(QPointer<QWidget>(label), QPointer<QWidget>(button)));
    followButton(button);
}

void Form::followButton(const QWidget* button)
{
    for (const auto& [label, commandButton] : std::as_const(m_legendEntries))
        if (label && commandButton && (!button || commandButton == button))
            label->setEnabled(commandButton->isEnabled());
}

void Form::previewKey(bool press, int& code, int shift)
{
    if (!press) {
        hideKeyLegend();
        keyUp(code, shift);
        return;
    }
    if (m_keyLegend && code == vk::Control) {
        followButton(nullptr);
        if (m_placeKeyLegend)
            m_placeKeyLegend();
        m_keyLegend->raise();
        m_keyLegend->show();
    }
    keyDown(code, shift);
}

Form::Handlers& Form::handlersOf(QWidget* control)
{
    if (!m_handlers.contains(control))
        connect(control, &QObject::destroyed, this,
                [this, control] {
                    m_handlers.remove(control);
                    m_settled.remove(control);
                });
    return m_handlers[control];
}

QWidget* Form::controlFor(QWidget* widget) const
{
    for (QWidget* w = widget; w && w != this; w = w->parentWidget()) {
        if (m_handlers.contains(w) || detail::isNamed(w) || w->isWindow())
            return w;
    }
    return nullptr;
}

namespace {

std::function<void(int&, int)> guardedKey(std::function<void(int&, int)> handler)
{
    return [handler = std::move(handler)](int& code, int shift) { runReported([&] { handler(code, shift); }); };
}

}  // namespace

void Form::onGotFocus(QWidget* control, std::function<void()> handler)
{
    handlersOf(control).gotFocus = [handler = std::move(handler)] { runReported(handler); };
}

void Form::onLostFocus(QWidget* control, std::function<void()> handler)
{
    handlersOf(control).lostFocus = [handler = std::move(handler)] { runReported(handler); };
}

void Form::onValidate(QWidget* control, std::function<bool()> validator)
{
    // A validator that fails lets the focus go: the failure has been told, and a box that could
    // never be left would trap the user.
    handlersOf(control).validate = [validator = std::move(validator)] {
        bool ok = true;
        runReported([&] { ok = validator(); });
        return ok;
    };
}

void Form::onKeyDown(QWidget* control, std::function<void(int&, int)> handler)
{
    handlersOf(control).keyDown = guardedKey(std::move(handler));
}

void Form::onKeyPress(QWidget* control, std::function<void(int&)> handler)
{
    handlersOf(control).keyPress = [handler = std::move(handler)](int& ascii) { runReported([&] { handler(ascii); }); };
}

void Form::onKeyUp(QWidget* control, std::function<void(int&, int)> handler)
{
    handlersOf(control).keyUp = guardedKey(std::move(handler));
}

// --- Entries ----------------------------------------------------------------------------------

namespace {

bool within(const QList<QPointer<QWidget>>& widgets, const QWidget* control)
{
    for (const QPointer<QWidget>& w : widgets)
        if (w && (w == control || w->isAncestorOf(control)))
            return true;
    return false;
}

// What a box holds, as its check reads it; nothing for a widget that holds no value.
std::optional<QString> boxValue(const QWidget* widget)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        return text->toPlainText();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return text->toPlainText();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && button->isCheckable())
        return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return std::nullopt;
}

// Puts back what a box held, as code does: no handler of the user's runs.
void setBoxValue(QWidget* widget, const QString& value)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(value);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (combo->isEditable())
            combo->setEditText(value);
        else
            combo->setCurrentIndex(combo->findText(value));
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
        text->setPlainText(value);
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        rich->setPlainText(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setChecked(value == u"1");
    }
}

// Enables or disables a button as code does: through its action when it shows one, so that
// the action and its other buttons agree.
void setButtonEnabled(QAbstractButton* button, bool enabled)
{
    auto* tool = qobject_cast<QToolButton*>(button);
    if (tool && tool->defaultAction())
        tool->defaultAction()->setEnabled(enabled);
    else
        button->setEnabled(enabled);
}

}  // namespace

void Form::openEntry(QVariant key, QList<QWidget*> scope)
{
    const bool replacing = m_entryOpen;
    m_entryOpen = true;
    m_entryCancelling = false;
    m_entryKey = std::move(key);
    m_entryScope.clear();
    for (QWidget* w : scope)
        m_entryScope.append(w);
    m_entryStored.clear();
    m_refusedBox = nullptr;
    m_passed.clear();
    // The buttons as the user had them before the entry: they come back so when it closes.
    if (!replacing) {
        m_entryButtons.clear();
        for (QAbstractButton* button : findChildren<QAbstractButton*>())
            if (!within(m_entryScope, button))
                m_entryButtons.append({button, button->isEnabled()});
    }
    // What is disabled now stays so: the window locked it for the entry.
    m_entryLocked.clear();
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        if (!button->isEnabled() && !takesInput(button))
            m_entryLocked.append(button);
}

void Form::closeEntry()
{
    // Closing twice (a cancel's action that ends the entry as a save does) shows nothing twice.
    if (!m_entryOpen)
        return;
    dropEntry();
    showPendingFollows();
}

void Form::dropEntry()
{
    m_entryOpen = false;
    m_entryKey = QVariant();
    m_entryScope.clear();
    m_entryLocked.clear();
    m_entryStored.clear();
    m_refusedBox = nullptr;
    m_refusedValues.clear();
    m_passed.clear();
    // Locked for the entry, the buttons come back as they were; one that code enabled meanwhile
    // comes back enabled.
    const QSet<const QWidget*> wanted = std::exchange(m_entryWanted, {});
    for (const auto& [button, enabled] : std::exchange(m_entryButtons, {}))
        if (button && button->isEnabled() != (enabled || wanted.contains(button)))
            setButtonEnabled(button, enabled || wanted.contains(button));
    // A cancel that hides the entry's panel moves the focus out of it: that is no leave either.
    if (m_entryCancelling)
        Dispatcher::instance().post(this, [this] { m_entryCancelling = false; });
    // What another window changed during the entry shows once the window's own close is done.
    if (m_refreshPending)
        Dispatcher::instance().post(this, [this] { showStoreAgain(); });
}

void Form::refreshesFromStore(std::function<void()> refresh)
{
    m_refresh = std::move(refresh);
}

void Form::showStoreAgain()
{
    if (!m_refresh || m_unloaded)
        return;
    if (m_entryOpen) {
        m_refreshPending = true;
        return;
    }
    m_refreshPending = false;
    runReported(m_refresh);
}

void Form::afterHandler(std::function<void()> task)
{
    Dispatcher::instance().post(this, [this, task = std::move(task)] {
        if (!m_unloaded)
            runReported(task);
    });
}

void Form::storeLeft()
{
    m_storeLeftAt = db::Database::storeGeneration();
}

void Form::storeReturned()
{
    const long long left = std::exchange(m_storeLeftAt, -1);
    if (m_refresh && left >= 0 && left != db::Database::storeGeneration()) {
        Dispatcher::instance().noteReturn(this);
        Dispatcher::instance().post(this, [this] { showStoreAgain(); });
    }
}

bool Form::modalOver(const QWidget* window) const
{
    for (const Form* form = this; form && form->m_inExec && form->m_opener;
         form = qobject_cast<const Form*>(form->m_opener.data()))
        if (form->m_opener == window)
            return true;
    return false;
}

void Form::showPendingFollows()
{
    // A list that moved under the entry shows its record now.
    for (int follow = 0; follow < m_follows.size(); ++follow)
        if (m_follows[follow].pending)
            showFollowed(follow);
}

void Form::cancelEntry(const std::function<void()>& action)
{
    if (m_entryOpen) {
        m_entryCancelling = true;
        // The boxes hold what was typed: every followed list shows its record again.
        for (Follow& follow : m_follows)
            follow.pending = true;
        dropEntry();
    }
    if (action)
        action();
    showPendingFollows();
}

void Form::onEntryCancel(QAbstractButton* cancel, std::function<void()> action)
{
    m_entryCancels.append(cancel);
    connectGuarded(cancel, &QAbstractButton::clicked, this, [this, action = std::move(action)] { cancelEntry(action); });
}

void Form::entryLoaded()
{
    m_entryStored = entryValues();
}

QHash<const QWidget*, QString> Form::entryValues() const
{
    QHash<const QWidget*, QString> values;
    const auto add = [&](const QWidget* scope) {
        QList<QWidget*> widgets = scope->findChildren<QWidget*>();
        widgets.prepend(const_cast<QWidget*>(scope));
        for (const QWidget* w : widgets)
            if (const std::optional<QString> value = boxValue(w))
                values.insert(w, *value);
    };
    if (!m_entryOpen) {
        add(this);  // no entry: the window's boxes
        return values;
    }
    for (const QPointer<QWidget>& scope : m_entryScope)
        if (scope)
            add(scope);
    return values;
}

bool Form::holdsStoredValue(const QWidget* control) const
{
    const auto stored = m_entryStored.constFind(control);
    return m_entryOpen && stored != m_entryStored.cend() && boxValue(control) == *stored
           && !detail::changedFromStored(control);
}

bool Form::keepsStoredValue(const QWidget* box) const
{
    // Only a change keeps stored values (a new entry never called entryLoaded). A box outside
    // the entry takes no typing: it keeps what it was shown unless code changed it.
    if (!m_entryOpen || m_entryStored.isEmpty() || !detail::keptStoredValue(box))
        return false;
    return !m_entryStored.contains(box) || holdsStoredValue(box);
}

QString Form::storedText(const QWidget* box, const std::function<QString(const QString&)>& typed) const
{
    if (keepsStoredValue(box))
        return *detail::keptStoredValue(box);
    const auto* masked = qobject_cast<const MaskedBox*>(box);
    const QString text = masked ? masked->text() : boxValue(box).value_or(QString());
    return typed ? typed(text) : text;
}

Form::Leaving Form::leaving(const QWidget* control) const
{
    if (holdsStoredValue(control))
        return Leaving::Stored;
    // Nothing changed since a check refused: what is wrong has been told, and the user moves on
    // to mend it (the check across two boxes is told once, from whichever box).
    if (m_refusedBox && handler(control, &Handlers::validate) && entryValues() == m_refusedValues)
        return Leaving::AlreadyRefused;
    return Leaving::Judged;
}

bool Form::leftBeforeCommand(const QWidget* control) const
{
    const bool box = qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control)
                     || qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QTextEdit*>(control);
    if (!box || !takesInput(control) || !handler(control, &Handlers::validate))
        return false;
    // Nothing typed since: the command reads what the box was left or shown with (Salir from a
    // box still empty is no leave of it).
    const auto settled = m_settled.constFind(control);
    return settled == m_settled.cend() || boxValue(control) != *settled;
}

void Form::noteSettled(const QWidget* control)
{
    // Kept for the controls with handlers, which are forgotten with them.
    if (!m_handlers.contains(control))
        return;
    if (const std::optional<QString> value = boxValue(control))
        m_settled.insert(control, *value);
}

bool Form::judge(QWidget* control)
{
    const auto validator = handler(control, &Handlers::validate);
    if (!validator)
        return true;
    QPointer<Form> guard(this);
    QPointer<QWidget> controlGuard(control);
    // A box unchanged since its check last passed on a new value is judged again (what it
    // depends on may have changed), but what the check writes into the other boxes does not
    // replace what was put into them since that pass: a ring's look-up does not undo the
    // country typed after it.
    const QHash<const QWidget*, QString> passed = m_passed.value(control);
    const bool unchanged = !passed.isEmpty() && passed.value(control) == boxValue(control);
    const QHash<const QWidget*, QString> before = unchanged ? entryValues() : QHash<const QWidget*, QString>();
    const bool ok = validator();
    if (!guard)
        return ok;
    if (unchanged) {
        const QHash<const QWidget*, QString> after = entryValues();
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (it.key() != control && after.contains(it.key()) && after.value(it.key()) != it.value()
                && passed.value(it.key()) != it.value())
                setBoxValue(const_cast<QWidget*>(it.key()), it.value());
    }
    if (ok) {
        if (controlGuard && !unchanged)
            m_passed.insert(control, entryValues());
        if (control == m_refusedBox) {
            m_refusedBox = nullptr;
            m_refusedValues.clear();
        }
        return true;
    }
    if (!controlGuard || m_unloaded)
        return false;
    m_refusedBox = control;
    m_refusedValues = entryValues();
    if (auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
        button->setDown(false);
    if (control->isVisible() && control->isEnabled()) {
        Dispatcher::instance().silently([control] { control->setFocus(Qt::OtherFocusReason); });
        selectAllText(control);
    }
    return false;
}

bool Form::entryChecked()
{
    if (!m_entryOpen)
        return true;
    // The box being left first, as the focus would leave it; then the rest in the focus chain.
    QList<QWidget*> boxes;
    auto add = [&](QWidget* widget) {
        QWidget* control = controlFor(widget);
        if (control && !boxes.contains(control) && within(m_entryScope, control)
            && handler(control, &Handlers::validate))
            boxes.append(control);
    };
    if (QWidget* focused = QApplication::focusWidget(); focused && focused->window() == this)
        add(focused);
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        add(w);
    for (QWidget* box : boxes)
        if (box->isVisible() && box->isEnabled() && !holdsStoredValue(box) && !judge(box))
            return false;
    return true;
}

void Form::onEntryAccept(QAbstractButton* accept, std::function<void()> action)
{
    connectGuarded(accept, &QAbstractButton::clicked, this, [this, action = std::move(action)] {
        if (entryChecked())
            action();
    });
}

// --- Lists ------------------------------------------------------------------------------------

void Form::followList(ListView* list, std::function<void(int)> show)
{
    const int follow = int(m_follows.size());
    m_follows.append({list, std::move(show)});
    connectGuarded(list, &ListView::currentItemChanged, this, [this, follow](int) { showFollowed(follow); });
}

void Form::showFollowed(int follow)
{
    // A show that moves its own list (a refill) shows again once it has returned.
    if (m_entryOpen || m_follows[follow].showing) {
        m_follows[follow].pending = true;
        return;
    }
    m_follows[follow].showing = true;
    const auto done = qScopeGuard([this, follow] { m_follows[follow].showing = false; });
    do {
        m_follows[follow].pending = false;
        const QPointer<ListView> list = m_follows[follow].list;
        if (!list || m_unloaded)
            return;
        const auto show = m_follows[follow].show;
        runReported([&] { show(list->selectedIndex()); });
    } while (m_follows[follow].pending && !m_entryOpen);
}

void Form::allowDuringEntry(int code)
{
    m_entryCodes.insert(code);
}

void Form::allowDuringEntry(QWidget* control)
{
    m_entryAllowed.append(control);
}

bool Form::takesInput(const QWidget* control) const
{
    return !m_entryOpen || !control || isEntryCancel(control) || within(m_entryScope, control)
           || within(m_entryAllowed, control);
}

void Form::exitsBy(QWidget* control)
{
    m_exits.append(control);
}

void Form::exitsBy(int code)
{
    m_exitCodes.insert(code);
}

bool Form::isExit(const QWidget* widget) const
{
    return widget && within(m_exits, widget);
}

bool Form::isEntryCommand(int code, int shift) const
{
    return m_entryOpen && (shift & CtrlMask) && code != vk::Control && !m_entryCodes.contains(code);
}

bool Form::isEntryCancel(const QWidget* widget) const
{
    if (!widget || !m_entryOpen)
        return false;
    for (const QPointer<QAbstractButton>& cancel : m_entryCancels)
        if (cancel && within(m_entryScope, cancel) && (widget == cancel || cancel->isAncestorOf(widget)))
            return true;
    return false;
}

bool Form::focusNextPrevChild(bool next)
{
    QWidget* from = focusWidget();
    if (!m_entryOpen || !from || !within(m_entryScope, from))
        return QDialog::focusNextPrevChild(next);
    // Qt's own choice of the next control, but for the buttons outside the entry.
    QWidget* target = nullptr;
    for (QWidget* test = from->nextInFocusChain(); test && test != from; test = test->nextInFocusChain()) {
        QWidget* proxy = test;
        while (proxy->focusProxy())
            proxy = proxy->focusProxy();
        const bool composite = proxy != test && (next ? proxy->isAncestorOf(test) : test->isAncestorOf(proxy));
        const bool takesTab = proxy->isEnabled() && (proxy->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
        if (!takesTab || composite || proxy == from || test->window() != this || !test->isVisibleTo(this)
            || !test->isEnabled())
            continue;
        if (qobject_cast<QAbstractButton*>(proxy) && !within(m_entryScope, proxy))
            continue;
        target = test;
        if (next)
            break;
    }
    if (!target)
        return QDialog::focusNextPrevChild(next);
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void Form::heldEnabled(QWidget* widget)
{
    if (!m_entryOpen || takesInput(widget) || m_relocking)
        return;
    const auto locked = std::find(m_entryLocked.cbegin(), m_entryLocked.cend(), widget);
    if (!widget->isEnabled()) {
        if (locked == m_entryLocked.cend())
            m_entryLocked.append(widget);
        m_entryWanted.remove(widget);
        return;
    }
    if (locked == m_entryLocked.cend())
        return;
    // Enabled again from code while the entry is open (a refill after a save): locked again,
    // and enabled when the entry closes.
    m_entryWanted.insert(widget);
    m_relocking = true;
    const auto relocked = qScopeGuard([this] { m_relocking = false; });
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        setButtonEnabled(button, false);
    else
        widget->setEnabled(false);
}

void showModal(Form* form)
{
    if (form)
        form->exec();
}

}  // namespace ui
