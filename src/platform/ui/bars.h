#pragma once
// The toolbar with buttons found by key ("boton1", "p1", "so3"), the status bar with panels
// found by key ("texto") and clock panels, and the progress bar of long operations. Windows
// dispatch the toolbar by key, as their handlers do, and write status texts by panel key.

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <functional>

class QLabel;
class QTimer;
class QToolButton;

namespace ui {

// The application style's standard picture for a toolbar button, made once per process: the
// style reads and decodes its image files anew on every call, a third of a window's making.
QIcon standardIcon(QStyle::StandardPixmap picture);

class ToolBar : public QToolBar {
    Q_OBJECT

public:
    explicit ToolBar(QWidget* parent = nullptr);

    // Adds a button at the end. Its action and its button carry the key as objectName.
    QAction* addButton(const QString& key, const QIcon& icon, const QString& toolTip = {},
                       const QString& caption = {});
    QAction* button(const QString& key) const;  // nullptr for an unknown key
    QToolButton* buttonWidget(const QString& key) const;
    QStringList keys() const;  // in order

    void setEnabled(const QString& key, bool enabled);
    bool isEnabled(const QString& key) const;
    using QToolBar::setEnabled;
    using QToolBar::isEnabled;

signals:
    // A click on an enabled button.
    void buttonClicked(const QString& key);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // On a narrow window (a low one for a vertical bar) the buttons shrink, smaller pictures
    // first, then smaller captions, so that none hides behind the overflow arrow.
    void fitButtons();
    int neededLength() const;  // along the bar

    QList<QAction*> m_buttons;
    QSize m_fullIconSize;  // the picture size the owner asked for
    bool m_fitting = false;
};

class StatusBar : public QStatusBar {
    Q_OBJECT

public:
    enum PanelStyle { Text, Time, Date };

    explicit StatusBar(QWidget* parent = nullptr);

    // Adds a panel at the end. A stretching panel takes the free width; a Time panel shows
    // "hh:mm" and a Date panel "dd/mm/yyyy", kept current while the bar is shown.
    QLabel* addPanel(const QString& key, PanelStyle style = Text, int minimumWidth = 0,
                     bool stretch = false);
    QLabel* panel(const QString& key) const;  // nullptr for an unknown key

    // Where the clock panels read the time (the program's clock; the system's by default).
    void setClock(std::function<QDateTime()> clock);
    // Rewrites the clock panels now.
    void updateClock();

private:
    QHash<QString, QLabel*> m_panels;
    QHash<QLabel*, PanelStyle> m_clockPanels;
    std::function<QDateTime()> m_clock;
    QTimer* m_timer = nullptr;
};

// The progress bar of a long operation, which runs without returning to the event loop: a new
// value is painted at once when the drawn bar changes, at most every 50 ms (the last value
// always).
class ProgressBar : public QProgressBar {
    Q_OBJECT

public:
    explicit ProgressBar(QWidget* parent = nullptr);
    void setProgress(int value);
    // done of total steps, on the bar's own scale of 0 to 100: a pass may tell it after every
    // row, as a call that does not move the bar costs next to nothing.
    void setProgress(qint64 done, qint64 total);

private:
    QElapsedTimer m_lastPaint;
};

// Keeps the program's windows painted through a long operation that runs without returning to
// the event loop: at most every 50 ms it lets through what is waiting to be painted (a window
// uncovered or resized, a changed bar, a busy bar's motion); the user's input waits for the
// operation's end. Cheap to call after every step of the work.
void keepPainted();

}  // namespace ui
