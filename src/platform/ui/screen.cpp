/*
 * Sizes and places top-level windows within sys::availableScreen. It uses a window's real frame
 * margins once the window has been shown, and kWindowFrame before that. windowRoom, fixSizeWithin
 * and placeOnScreen all measure against the same available area.
 */
#include "platform/ui/screen.h"

#include "platform/sys/sys.h"

#include <QLayout>
#include <QWidget>
#include <algorithm>

namespace ui {

namespace {

// The frame of a window that has been shown; the allowance before that.
QMargins frameOf(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    // A window that has not been shown has no frame yet, so its frame geometry equals its geometry
    // and the fixed allowance stands in.
    if (frame == inner)
        return kWindowFrame;
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

}  // namespace

QRect windowRoom()
{
    return sys::availableScreen().marginsRemoved(kWindowFrame);
}

void fixSizeWithin(QWidget* window, const QSize& preferred)
{
    QSize size = preferred;
    // With no known screen the room is empty and the preferred size stands unbounded; the minimum
    // size hint is applied last, so it wins even over the room.
    if (const QRect room = windowRoom(); !room.isEmpty())
        size = size.boundedTo(room.size());
    window->setFixedSize(size.expandedTo(window->minimumSizeHint()));
}

void placeOnScreen(QWidget* window)
{
    const QRect screen = sys::availableScreen();
    if (!window->isWindow() || screen.isEmpty())
        return;
    // The size the window will show with: its layout settled, as showing would settle it.
    window->ensurePolished();
    if (QLayout* layout = window->layout())
        layout->activate();
    // Only a window that has never been resized takes its size hint; an explicit size is kept.
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();

    const QMargins margins = frameOf(window);
    const QSize frameSize = window->size().grownBy(margins);
    QPoint at = window->pos();  // the frame's top left corner
    if (!window->testAttribute(Qt::WA_Moved)) {
        const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        // A missing or hidden owner means the window is centred on the screen instead.
        const QRect around = owner && owner->isVisible() ? owner->geometry() : screen;
        at = around.center() - QPoint(frameSize.width() / 2, frameSize.height() / 2);
    }
    // Clamps the frame onto the screen, applying max last so that a frame wider than the screen
    // keeps its left edge on it. With screen left 0, width 800 and a frame 900 wide, min gives at
    // most -100, and max then gives 0.
    at.setX(std::max(screen.left(), std::min(at.x(), screen.left() + screen.width() - frameSize.width())));
    at.setY(std::max(screen.top(), std::min(at.y(), screen.top() + screen.height() - frameSize.height())));
    window->move(at);
}

}  // namespace ui
