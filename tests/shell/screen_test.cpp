// Every window of the program on an 800 x 600 screen: the window with its frame lies on the
// screen, and every control it shows, and every panel it may show, lies inside it.

#include "platform/sys/sys.h"
#include "platform/ui/bars.h"
#include "platform/ui/openers.h"
#include "platform/ui/screen.h"
#include "shell_support.h"

#include <QAbstractScrollArea>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

using namespace shelltest;

namespace {

// Where a control lies out of reach: its name and rectangle, else empty.
QString outOfReach(const QWidget* control, const QWidget* window)
{
    QRect r = control->rect();
    for (const QWidget* w = control; w != window; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        r.translate(w->pos());
        // What lies in a scrolled area is reached by scrolling it.
        if (qobject_cast<const QAbstractScrollArea*>(parent ? parent->parentWidget() : nullptr))
            r = parent->rect();
        if (!parent->rect().contains(r))
            return QStringLiteral("%1 at %2,%3 %4x%5 outside %6")
                .arg(control->objectName())
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .arg(parent->objectName().isEmpty() ? QString::fromLatin1(parent->metaObject()->className())
                                                    : parent->objectName());
    }
    return {};
}

bool named(const QWidget* w)
{
    return !w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_");
}

// The shown named controls of a window (or of one of its panels) that lie out of reach.
QStringList unreachable(const QWidget* window, const QWidget* within)
{
    QStringList out;
    QList<const QWidget*> controls = {within};
    for (const QWidget* w : within->findChildren<QWidget*>())
        controls.append(w);
    for (const QWidget* w : controls)
        if (w != window && named(w) && w->isVisibleTo(window))
            if (const QString where = outOfReach(w, window); !where.isEmpty())
                out << where;
    for (const ui::ToolBar* bar : within->findChildren<ui::ToolBar*>())
        for (const QString& key : bar->keys())
            if (!bar->buttonWidget(key)->isVisibleTo(window))
                out << key + QStringLiteral(" hidden behind the toolbar's arrow");
    return out;
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    runPosted();
}

// The window lies on the screen with its frame; what it shows, and each panel it hides now and
// may show later, lies inside it.
void expectInReach(QWidget* window, const QString& name)
{
    ASSERT_NE(window, nullptr) << name.toStdString();
    settle();
    // On the screen where it stands, and small enough for any window system's title bar.
    const QRect screen = sys::availableScreen();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << name.toStdString() << " at " << frame.x() << "," << frame.y();
    const QSize framed = window->size().grownBy(ui::kWindowFrame);
    EXPECT_TRUE(framed.width() <= screen.width() && framed.height() <= screen.height())
        << name.toStdString() << ": " << window->width() << "x" << window->height();
    const auto expectNone = [&](const QStringList& found, const QString& showing) {
        EXPECT_TRUE(found.isEmpty()) << name.toStdString() << showing.toStdString() << ": "
                                     << found.join(u"; ").toStdString();
    };
    expectNone(unreachable(window, window), {});

    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            settle();
            expectNone(unreachable(window, tabs->widget(i)), QStringLiteral(" on tab ") + tabs->tabText(i));
        }
        tabs->setCurrentIndex(shown);
    }
    // Panels and buttons hidden now, shown one at a time; a tab's pages are shown by their tabs.
    QList<QWidget*> panels;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool panel = qobject_cast<QGroupBox*>(w) || qobject_cast<QFrame*>(w) || qobject_cast<QPushButton*>(w);
        if (panel && named(w) && w->isHidden() && w->parentWidget()->isVisibleTo(window)
            && !qobject_cast<QStackedWidget*>(w->parentWidget()))
            panels.append(w);
    }
    for (QWidget* panel : panels) {
        panel->show();
        settle();
        expectNone(unreachable(window, panel), QStringLiteral(" showing ") + panel->objectName());
        panel->hide();
        settle();
    }
}

using ScreenTest = SmallLoftTest;

TEST_F(ScreenTest, EveryWindowFitsASmallScreenWithEveryControlInReach)
{
    sys::setScreenSize(QSize(800, 600));
    runMain();

    const QStringList names = ui::testing::registeredWindows();
    for (const char* linked : {"Palomas1", "DatosConcur", "Pedigri", "Concurso1", "Configuración"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(linked))) << linked << " is not registered";
    forEveryWindow(QStringLiteral("01"), [](const QString& name, QWidget* window) { expectInReach(window, name); });
    forEveryBuiltWindow([](const QString& name, QWidget* window) { expectInReach(window, name); });
}

}  // namespace
