/*
 * Builds the toolbar, status bar and progress bar declared in bars.h, plus the helper that keeps
 * windows painted during long work. The toolbar keeps its own list of buttons keyed by objectName,
 * and shrinks them step by step whenever it is resized or its owner changes the icon size;
 * m_fitting stops its own setIconSize calls from starting another fit. The status bar keeps its
 * clock panels in a map that a one-second timer rewrites; that timer is made along with the first
 * clock panel. The progress bar and keepPainted both allow at most one paint every 50 ms, so a
 * loop may call them after every step.
 */
#include "platform/ui/bars.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <iterator>

namespace ui {

namespace {

QString twoDigits(int n)
{
    // For example, 7 gives "07"; a number of three or more digits is left whole, since
    // rightJustified does not cut by default.
    return QString::number(n).rightJustified(2, u'0');
}

}  // namespace

// --- ToolBar ------------------------------------------------------------------------------

ToolBar::ToolBar(QWidget* parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    m_fullIconSize = iconSize();
    // Only a size the owner sets is recorded as the full size; the sizes fitButtons sets arrive
    // while m_fitting is true and would otherwise replace the full size with a shrunken one.
    connect(this, &QToolBar::iconSizeChanged, this, [this](const QSize& size) {
        if (!m_fitting) {
            m_fullIconSize = size;
            fitButtons();
        }
    });
}

void ToolBar::resizeEvent(QResizeEvent* event)
{
    QToolBar::resizeEvent(event);
    fitButtons();
}

int ToolBar::neededLength() const
{
    const bool across = orientation() == Qt::Horizontal;
    int length = 0;
    int items = 0;
    for (QAction* action : actions())
        if (QWidget* w = widgetForAction(action); w && action->isVisible()) {
            // Hidden actions and actions without a widget add nothing; each counted button adds
            // its size hint along the bar.
            length += across ? w->sizeHint().width() : w->sizeHint().height();
            ++items;
        }
    const int spacing = layout() ? layout()->spacing() : 0;
    const int margin = style()->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, this)
        + style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, this);
    // For example, three buttons of 40 px with spacing 4 and margin 3 need 120 + 8 + 6 = 134.
    return length + spacing * std::max(0, items - 1) + 2 * margin;
}

void ToolBar::fitButtons()
{
    if (m_fitting || m_buttons.isEmpty())
        return;
    m_fitting = true;
    // Each step: the picture's share of the full size, the caption's share of the usual font.
    static const struct {
        double picture;
        double caption;
    } steps[] = {{1.0, 1.0}, {0.75, 1.0}, {0.75, 0.85}, {0.5, 0.75}};
    const int last = int(std::size(steps)) - 1;
    const auto apply = [this](int step) {
        const auto& s = steps[step];
        setIconSize(m_fullIconSize * s.picture);
        if (s.caption == 1.0) {
            // At full size the bar takes a default font; the smaller steps scale the parent's
            // font, or the application's font when there is no parent.
            setFont(QFont());
        } else {
            QFont smaller = parentWidget() ? parentWidget()->font() : QApplication::font();
            smaller.setPointSizeF(smaller.pointSizeF() * s.caption);
            setFont(smaller);
        }
    };
    // Takes the first step that fits the bar's width (height when vertical). If the full size
    // needs 500 px, step 1 needs 400 px and the bar is 450 px wide, step 1 is chosen. The last
    // step is applied unchecked, so it may still overflow.
    int chosen = 0;
    while (chosen < last) {
        apply(chosen);
        if (neededLength() <= (orientation() == Qt::Horizontal ? width() : height()))
            break;
        ++chosen;
    }
    if (chosen == last)
        apply(last);
    m_fitting = false;
}

namespace {
QHash<int, QIcon>& madeIcons()
{
    static QHash<int, QIcon> made;
    return made;
}
}  // namespace

QIcon standardIcon(QStyle::StandardPixmap picture)
{
    QHash<int, QIcon>& made = madeIcons();
    if (made.isEmpty())
        qAddPostRoutine([] { madeIcons().clear(); });  // pictures go with the application
    auto found = made.find(int(picture));
    if (found == made.end())
        found = made.insert(int(picture), QApplication::style()->standardIcon(picture));
    return *found;
}

QAction* ToolBar::addButton(const QString& key, const QIcon& icon, const QString& toolTip,
                            const QString& caption)
{
    QAction* action = addAction(icon, caption);
    action->setObjectName(key);
    action->setToolTip(toolTip);
    if (QWidget* w = widgetForAction(action))
        w->setObjectName(key);
    // The key is captured by value, so the signal still carries it after the caller's string is
    // gone.
    connect(action, &QAction::triggered, this, [this, key] { emit buttonClicked(key); });
    m_buttons.append(action);
    return action;
}

QAction* ToolBar::button(const QString& key) const
{
    // Searched in order of adding, so with duplicate keys the first button wins.
    for (QAction* action : m_buttons)
        if (action->objectName() == key)
            return action;
    return nullptr;
}

QToolButton* ToolBar::buttonWidget(const QString& key) const
{
    QAction* action = button(key);
    return action ? qobject_cast<QToolButton*>(widgetForAction(action)) : nullptr;
}

QStringList ToolBar::keys() const
{
    QStringList list;
    for (QAction* action : m_buttons)
        list.append(action->objectName());
    return list;
}

void ToolBar::setEnabled(const QString& key, bool enabled)
{
    if (QAction* action = button(key))
        action->setEnabled(enabled);
}

bool ToolBar::isEnabled(const QString& key) const
{
    QAction* action = button(key);
    return action && action->isEnabled();
}

// --- StatusBar ----------------------------------------------------------------------------

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent), m_clock([] { return QDateTime::currentDateTime(); })
{
    setSizeGripEnabled(false);
}

QLabel* StatusBar::addPanel(const QString& key, PanelStyle style, int minimumWidth, bool stretch)
{
    auto* label = new QLabel(this);
    label->setObjectName(key);
    label->setMinimumWidth(minimumWidth);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    addPermanentWidget(label, stretch ? 1 : 0);
    m_panels.insert(key, label);
    if (style != Text) {
        m_clockPanels.insert(label, style);
        // The timer is made only with the first clock panel. updateClock fills the new panel at
        // once, so it is not blank for a second.
        if (!m_timer) {
            m_timer = new QTimer(this);
            m_timer->setInterval(1000);
            connect(m_timer, &QTimer::timeout, this, &StatusBar::updateClock);
            m_timer->start();
        }
        updateClock();
    }
    return label;
}

QLabel* StatusBar::panel(const QString& key) const
{
    return m_panels.value(key);
}

void StatusBar::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
    updateClock();
}

void StatusBar::updateClock()
{
    const QDateTime now = m_clock();
    // Hour 9 and minute 5 give "09:05"; day 3 of month 7 gives "03/07/" followed by the full year.
    const QString time = twoDigits(now.time().hour()) + u':' + twoDigits(now.time().minute());
    const QString date = twoDigits(now.date().day()) + u'/' + twoDigits(now.date().month()) + u'/'
        + QString::number(now.date().year());
    for (auto it = m_clockPanels.cbegin(); it != m_clockPanels.cend(); ++it)
        it.key()->setText(it.value() == Time ? time : date);
}

// --- ProgressBar --------------------------------------------------------------------------

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
    setRange(0, 100);
    setValue(0);
}

void ProgressBar::setProgress(qint64 done, qint64 total)
{
    // 37 done of 250 gives 3700 / 250 = 14. A total of zero or less gives 0, and done beyond total
    // is held at 100.
    const int percent = total > 0 ? int(std::clamp<qint64>(done * 100 / total, 0, 100)) : 0;
    // If another caller changed the range, it is put back and the value always set; otherwise an
    // unchanged percent returns at once, which is what keeps a call per row cheap.
    if (minimum() != 0 || maximum() != 100)
        setRange(0, 100);
    else if (percent == value())
        return;
    setProgress(percent);
}

void ProgressBar::setProgress(int value)
{
    // QProgressBar paints at once whenever its drawn width changes; within 50 ms of the last
    // paint the value is only kept, and shows at the next paint.
    const bool due = !m_lastPaint.isValid() || m_lastPaint.elapsed() >= 50 || value == maximum();
    if (!due || !isVisible()) {
        const bool updates = updatesEnabled();
        // With updates off, setValue stores the value without painting; the earlier updatesEnabled
        // state is put back afterwards.
        setUpdatesEnabled(false);
        setValue(value);
        setUpdatesEnabled(updates);
        return;
    }
    const int before = this->value();
    setValue(value);
    // The 50 ms count restarts only when the value really changed.
    if (value != before)
        m_lastPaint.start();
}

// --- Painting through long work ------------------------------------------------------------

void keepPainted()
{
    // One timer shared by every caller in the process; it is invalid until the first call lets
    // events through.
    static QElapsedTimer last;
    if (last.isValid() && last.elapsed() < 50)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    last.start();
}

}  // namespace ui
