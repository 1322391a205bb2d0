#pragma once
// Driving a window as a user does: keys, clicks, focus moves, controls reached by their name,
// the boxes the program showed and the windows it opened. Every window test uses these.

#include "platform/ui/bars.h"
#include "platform/ui/form.h"
#include "platform/ui/listview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testing.h"
#include "platform/ui/windows.h"
#include "support/reset.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QHeaderView>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace testsupport {

// Runs the posted work of the window layer (focus handlers, focus moves, sent keys,
// activations), as the program does between two of the user's actions.
inline void runPosted()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The control of a window by its objectName ("Command1", "Text10(3)"), so that windows keep
// their controls private; a missing control fails the test.
template <class T>
T* control(const QWidget* window, const QString& name)
{
    T* found = window->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Types text into a widget key by key; letters outside ASCII too, and a character beyond 16
// bits (an emoji) as the one key it is.
inline void typeText(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const qsizetype n = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (c.unicode() < 128)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
        i += n - 1;
    }
}

// Puts the focus on a control as a click would, and lets its handlers run.
inline void focus(QWidget* control)
{
    ui::setFocus(control);
    runPosted();
}

// Moves on with Tab from the control that has the focus.
inline void tab()
{
    QWidget* from = QApplication::focusWidget();
    if (from)
        QTest::keyClick(from, Qt::Key_Tab);
    runPosted();
}

// Types text into a box that has the focus, replacing what it held.
inline void typeInto(QLineEdit* box, const QString& text)
{
    focus(box);
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}
inline void typeInto(QComboBox* combo, const QString& text)
{
    focus(combo);
    combo->lineEdit()->selectAll();
    combo->lineEdit()->insert(text);
}

// Presses a key on the control that has the focus (the window when none).
inline void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
    runPosted();
}

// A click as the user makes it: the press takes the focus and its handlers run before the
// release clicks.
inline void click(QWidget* button)
{
    QTest::mousePress(button, Qt::LeftButton);
    runPosted();
    QTest::mouseRelease(button, Qt::LeftButton);
    runPosted();
}
// A check box takes a click on its box, not on the blank beside its caption.
inline void click(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    runPosted();
}
// A click on the item at a position of a list.
inline void clickItem(ui::ListView* list, int index)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(index)).center());
    runPosted();
}
// The name of the control that has the focus in a window.
inline QString focused(QWidget* window)
{
    return ui::focusedControlName(window);
}
inline void click(ui::ToolBar* bar, const QString& key)
{
    click(bar->buttonWidget(key));
}

// The keys of a toolbar's enabled buttons, in the toolbar's order.
inline QStringList enabledButtons(const ui::ToolBar* bar)
{
    QStringList out;
    for (const QString& key : bar->keys())
        if (bar->isEnabled(key))
            out << key;
    return out;
}

// Chooses an entry of a combo box as the user does (its activated signal).
inline void choose(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    runPosted();
}

// The texts of the items of a list, or of one column of it.
inline QStringList column(const ui::ListView* list, int sub = 0)
{
    QStringList out;
    for (int i = 1; i <= list->count(); ++i)
        out << (sub == 0 ? list->text(i) : list->subItem(i, sub));
    return out;
}

// The captions of the list's columns that cut a value the column holds, or the caption itself:
// each column's width against what the list's own painting needs, in its font. The columns
// `skip` names (by position) are left out.
inline QStringList cutColumns(const ui::ListView* list, const std::function<bool(int)>& skip = {})
{
    QStringList cut;
    for (int c = 0; c < list->columnCount(); ++c) {
        if (skip && skip(c))
            continue;
        const int needed = std::max(static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(c),
                                    list->header()->sectionSizeHint(c));
        if (list->columnWidth(c) < needed)
            cut << QStringLiteral("%1 %2 < %3").arg(list->headerItem()->text(c)).arg(list->columnWidth(c)).arg(needed);
    }
    return cut;
}

inline QStringList boxTexts()
{
    QStringList out;
    for (const ui::MsgBoxCall& call : ui::testing::record().msgBoxes)
        out << call.text;
    return out;
}

// Closes a modal window as its own Salir would (unload), or hides it, which ends its loop all
// the same.
inline void closeModal(QWidget* window)
{
    auto* form = qobject_cast<ui::Form*>(window);
    if (!form || !form->unload())
        window->hide();
}

// Runs `inside` on a modal window once the window named `name` is up, while the test goes on
// opening it. A failure closes the modal window up, so that the test goes on to report it.
inline void whenUp(const QString& name, std::function<void(QWidget*)> inside)
{
    QTimer::singleShot(0, testScope(), [name, inside] {
        const QPointer<QWidget> w = ui::findForm(name);
        const bool up = w && ui::testing::waitActive(w);
        if (up)
            inside(w);
        else
            ADD_FAILURE() << name.toStdString() << " is not up";
        if (!up || ::testing::Test::HasFatalFailure())
            if (QWidget* modal = w && w->isVisible() ? w.data() : QApplication::activeModalWidget())
                closeModal(modal);
    });
}

// Closes every window shown modal while it lives, through the window's own unload, and keeps
// their names: a command that should open no window then fails naming the one it opened,
// instead of waiting forever in that window's loop.
class ModalsClosed : public QObject {
public:
    ModalsClosed() { QCoreApplication::instance()->installEventFilter(this); }
    const QStringList& names() const { return m_names; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow() && window->isModal()) {
                m_names << window->objectName();
                // Posted: the window's own loop runs it.
                QTimer::singleShot(0, window, [window] { closeModal(window); });
            }
        }
        return false;
    }

private:
    QStringList m_names;
};

// The names of the windows loaded, as ui::loadedForms() lists them.
inline QStringList loadedNames()
{
    QStringList names;
    for (const QWidget* w : ui::loadedForms())
        names << w->objectName();
    return names;
}

inline const ui::MsgBoxCall& lastBox()
{
    return ui::testing::record().msgBoxes.last();
}

}  // namespace testsupport
