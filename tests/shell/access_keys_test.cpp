// Every window of the program: Alt and an underlined letter reach one control only, so the key
// of Aceptar or Cancelar presses it and a caption's key moves to its box.

#include "shell_support.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>

using namespace shelltest;

namespace {

struct AccessKey {
    QString key;      // "Alt+A"
    QString control;  // its name, or its caption when it has none
    const QWidget* panel;  // the outermost panel hidden now that holds it; null when it shows
};

// What the window hides now and may show later (a panel, a tab's page, a button) shows alone,
// so what such panels hold is never reached together.
const QWidget* hiddenPanel(const QWidget* control, const QWidget* window)
{
    const QWidget* panel = nullptr;
    for (const QWidget* w = control; w && w != window; w = w->parentWidget())
        if (w->isHidden())
            panel = w;
    return panel;
}

// The access keys of the window's buttons (check and option boxes too), captions with a box,
// frames and tabs, and of its menu bar.
QList<AccessKey> accessKeys(QWidget* window)
{
    QList<AccessKey> keys;
    const auto add = [&](const QString& caption, const QWidget* owner, const QString& name) {
        const QKeySequence key = QKeySequence::mnemonic(caption);
        if (!key.isEmpty())
            keys.append({key.toString(), name.isEmpty() ? caption : name, hiddenPanel(owner, window)});
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window)
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(button->text(), button, button->objectName());
        else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
            add(label->text(), label, label->objectName());
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            add(group->title(), group, group->objectName());
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i), tabs, {});
        else if (auto* menus = qobject_cast<QMenuBar*>(w))
            for (QAction* menu : menus->actions())
                add(menu->text(), menus, menu->objectName());
    }
    return keys;
}

// The keys that two controls shown together take, each with both controls.
QStringList sharedKeys(QWidget* window)
{
    QStringList out;
    const QList<AccessKey> keys = accessKeys(window);
    for (qsizetype i = 0; i < keys.size(); ++i)
        for (qsizetype j = i + 1; j < keys.size(); ++j)
            if (keys[i].key == keys[j].key
                && (!keys[i].panel || !keys[j].panel || keys[i].panel == keys[j].panel))
                out << keys[i].key + ": " + keys[i].control + ", " + keys[j].control;
    return out;
}

class AccessKeys : public SmallLoftTest {};

TEST_F(AccessKeys, EveryAccessKeyOfAWindowReachesOneControl)
{
    runMain();
    EXPECT_EQ(sharedKeys(main), QStringList()) << "MDIPalomas";
    const auto expectOwnKeys = [](const QString& name, QWidget* window) {
        ASSERT_NE(window, nullptr) << name.toStdString();
        EXPECT_EQ(sharedKeys(window), QStringList()) << name.toStdString();
    };
    forEveryWindow(QStringLiteral("01"), expectOwnKeys);
    forEveryBuiltWindow(expectOwnKeys);
}

}  // namespace
