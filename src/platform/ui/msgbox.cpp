#include "platform/ui/msgbox.h"

#include "platform/ui/dispatcher_p.h"
#include "platform/ui/kit.h"
#include "platform/ui/screen.h"
#include "platform/ui/seams_p.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QListView>
#include <QPushButton>
#include <QStringList>
#include <QStringListModel>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

namespace {

QString& titleStore()
{
    static QString title;
    return title;
}

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QStyle::StandardPixmap stylePixmap(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QStyle::SP_MessageBoxCritical;
    case MsgIcon::Question: return QStyle::SP_MessageBoxQuestion;
    case MsgIcon::Exclamation: return QStyle::SP_MessageBoxWarning;
    case MsgIcon::Information:
    case MsgIcon::None: break;
    }
    return QStyle::SP_MessageBoxInformation;
}

// What a box takes besides its text: margins, spacing and the row of buttons.
constexpr int kBoxChrome = 100;
// The most lines a long box's list lays out one by one, wrapping each that is too wide.
constexpr qsizetype kWrappedLines = 1000;

// The screen's room for a box; an 800 x 600 screen's when no screen is known.
QRect boxRoom()
{
    const QRect room = windowRoom();
    return room.isEmpty() ? QRect(0, 0, 800, 600).marginsRemoved(kWindowFrame) : room;
}

// Whether a plain box of this text would be taller than the screen has room for: its lines,
// wrapped at the width a box wraps a long text at, beside the buttons and margins.
bool tooTall(const QString& text)
{
    const QRect room = boxRoom();
    const int height = room.height() - kBoxChrome;
    const QFontMetrics metrics(QApplication::font());
    if ((text.count(u'\n') + 1) * qint64(metrics.lineSpacing()) > height)
        return true;
    const int width = std::max(100, std::min(room.width() / 2, 500) - 80);
    return metrics.boundingRect(QRect(0, 0, width, 1 << 24), Qt::TextWordWrap, text).height() > height;
}

// With TARVELIN_BOX_LOG naming a file, every box the real program shows and its answer are
// appended to it, a line each: scripts that drive the program on a display read a box's words
// there, as X gives them its title alone.
void logBox(const QString& line)
{
    const QString path = qEnvironmentVariable("TARVELIN_BOX_LOG");
    if (path.isEmpty())
        return;
    QFile log(path);
    // Unbuffered, each line is one write at the file's end, whichever program writes beside.
    if (log.open(QIODevice::Append | QIODevice::Unbuffered))
        log.write((line + u'\n').toUtf8());
}

void logShown(const MsgBoxCall& call, const QList<MsgResult>& results)
{
    QStringList captions;
    for (MsgResult result : results)
        captions << msgButtonCaption(result);
    QString text = call.text;
    text.replace(u'\n', u' ');
    logBox(QStringLiteral("shown: %1 | %2 | %3").arg(call.title, captions.join(u'/'), text));
}

MsgResult logAnswer(MsgResult answer)
{
    logBox(QStringLiteral("answered: ") + msgButtonCaption(answer));
    return answer;
}

// The button Escape answers: Cancel where there is one, else a lone button; -1 for none.
qsizetype escapeIndex(const QList<MsgResult>& results)
{
    const qsizetype cancel = results.indexOf(MsgResult::Cancel);
    return cancel >= 0 ? cancel : (results.size() == 1 ? 0 : -1);
}

// A box whose text would not fit on the screen: its first line as the box's heading, the rest
// in a scrolling list, in a window that fits the screen with its buttons always in reach.
class ListBox : public QDialog {
public:
    ListBox(const MsgBoxCall& call, const QList<MsgResult>& results, int defaultIndex, QWidget* parent)
        : QDialog(parent), m_results(results), m_answer(defaultIndex)
    {
        setObjectName(QStringLiteral("MsgBoxLong"));
        setWindowTitle(call.title);
        setFixedDialog(this);
        m_escape = escapeIndex(results);

        // A short first line heads the list; a text without one scrolls whole, a line an item.
        const qsizetype cut = call.text.indexOf(u'\n');
        const bool headed = cut > 0 && cut <= 300;
        const QStringList lines = (headed ? call.text.mid(cut + 1) : call.text).split(u'\n');
        auto* list = new QListView(this);
        list->setObjectName(QStringLiteral("MsgBoxList"));
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        list->setWordWrap(true);
        // Many lines are a list of short items, laid out at once as one line each; a few may be
        // long and wrap. Set before the lines, which are then never measured one by one.
        list->setUniformItemSizes(lines.size() > kWrappedLines);
        list->setModel(new QStringListModel(lines, list));

        auto* text = new QVBoxLayout;
        if (headed) {
            auto* heading = new QLabel(call.text.left(cut), this);
            heading->setObjectName(QStringLiteral("MsgBoxHeading"));
            heading->setTextFormat(Qt::PlainText);
            heading->setWordWrap(true);
            text->addWidget(heading);
        }
        text->addWidget(list, 1);

        auto* top = new QHBoxLayout;
        if (call.icon != MsgIcon::None) {
            auto* icon = new QLabel(this);
            const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
            icon->setPixmap(style()->standardIcon(stylePixmap(call.icon), nullptr, this).pixmap(side, side));
            top->addWidget(icon, 0, Qt::AlignTop);
        }
        top->addLayout(text, 1);

        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        for (qsizetype i = 0; i < results.size(); ++i) {
            auto* button = new QPushButton(msgButtonCaption(results.at(i)), this);
            button->setAutoDefault(false);
            button->setDefault(i == defaultIndex);
            connect(button, &QPushButton::clicked, this, [this, i] {
                m_answer = int(i);
                accept();
            });
            buttons->addWidget(button);
            m_buttons.append(button);
        }
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(top, 1);
        layout->addLayout(buttons);

        // As wide as the list's widest line needs, within a plain box's width and the screen's.
        const QRect room = boxRoom();
        const QFontMetrics metrics(list->font());
        qsizetype widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, line.size());
        const int lineWidth = metrics.averageCharWidth() * int(std::min<qsizetype>(widest, 200)) + 120;
        const int width = std::min(room.width(), std::clamp(lineWidth, 400, 640));
        const int height = std::min(room.height(), std::max(300, room.height() * 3 / 4));
        setFixedSize(QSize(width, height).expandedTo(minimumSizeHint()).boundedTo(room.size()));
        placeOnScreen(this);
        m_buttons.at(defaultIndex)->setFocus();
    }

    MsgResult answer() const { return m_results.at(m_answer); }

protected:
    // Escape and the close box answer as the box's escape button, or do nothing without one.
    void reject() override
    {
        if (m_escape < 0)
            return;
        m_answer = int(m_escape);
        QDialog::reject();
    }

private:
    QList<MsgResult> m_results;
    QList<QPushButton*> m_buttons;
    qsizetype m_escape = -1;
    int m_answer = 0;
};

}  // namespace

QString appTitle()
{
    return titleStore().isEmpty() ? QCoreApplication::applicationName() : titleStore();
}

void setAppTitle(const QString& title)
{
    titleStore() = title;
}

MsgResult askBeforeDeleting(const QString& question, const QString& what, MsgIcon icon, const QString& title)
{
    return msgBox(question + u'\n' + what, MsgButtons::YesNo, icon, title);
}

QList<MsgResult> msgButtonResults(MsgButtons buttons)
{
    using R = MsgResult;
    switch (buttons) {
    case MsgButtons::Ok: return {R::Ok};
    case MsgButtons::OkCancel: return {R::Ok, R::Cancel};
    case MsgButtons::AbortRetryIgnore: return {R::Abort, R::Retry, R::Ignore};
    case MsgButtons::YesNoCancel: return {R::Yes, R::No, R::Cancel};
    case MsgButtons::YesNo: return {R::Yes, R::No};
    case MsgButtons::RetryCancel: return {R::Retry, R::Cancel};
    }
    return {R::Ok};
}

QString msgButtonCaption(MsgResult result)
{
    switch (result) {
    case MsgResult::Ok: return QStringLiteral("Aceptar");
    case MsgResult::Cancel: return QStringLiteral("Cancelar");
    case MsgResult::Abort: return QStringLiteral("Anular");
    case MsgResult::Retry: return QStringLiteral("Reintentar");
    case MsgResult::Ignore: return QStringLiteral("Omitir");
    case MsgResult::Yes: return QStringLiteral("Sí");
    case MsgResult::No: return QStringLiteral("No");
    }
    return {};
}

MsgResult msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 int defaultButton)
{
    const QList<MsgResult> results = msgButtonResults(buttons);
    const int defaultIndex = (defaultButton >= 1 && defaultButton <= results.size())
        ? defaultButton - 1 : 0;
    const MsgBoxCall call{text, buttons, icon, title.isEmpty() ? appTitle() : title,
                          defaultIndex + 1};

    detail::Seams& seams = detail::seams();
    if (seams.on) {
        seams.record.msgBoxes.append(call);
        if (!seams.msgAnswers.isEmpty())
            return seams.msgAnswers.dequeue();
        if (seams.msgHandler)
            return seams.msgHandler(call);
        return results.at(defaultIndex);
    }

    logShown(call, results);
    QPointer<QWidget> opener = QApplication::activeWindow();
    QPointer<QWidget> focus = opener ? opener->focusWidget() : nullptr;
    if (tooTall(text)) {
        ListBox box(call, results, defaultIndex, opener);
        QTimer::singleShot(0, &box, [&box] { box.activateWindow(); });
        box.exec();
        detail::Dispatcher::instance().restoreActivation(opener, focus);
        return logAnswer(box.answer());
    }
    QMessageBox box(qtIcon(icon), call.title, text, QMessageBox::NoButton, opener);
    // A text built from data (a ring, a file name) is shown as it is, never read as markup.
    box.setTextFormat(Qt::PlainText);
    QList<QPushButton*> pushButtons;
    // One role for all keeps the buttons in the order given; Escape is set explicitly.
    for (MsgResult result : results)
        pushButtons.append(box.addButton(msgButtonCaption(result), QMessageBox::ActionRole));
    box.setDefaultButton(pushButtons.at(defaultIndex));
    if (const qsizetype escape = escapeIndex(results); escape >= 0)
        box.setEscapeButton(pushButtons.at(escape));
    QTimer::singleShot(0, &box, [&box] { box.activateWindow(); });
    box.exec();
    detail::Dispatcher::instance().restoreActivation(opener, focus);
    const qsizetype clicked = pushButtons.indexOf(static_cast<QPushButton*>(box.clickedButton()));
    return logAnswer(clicked >= 0 ? results.at(clicked) : results.at(defaultIndex));
}

}  // namespace ui
