#include "platform/ui/testing.h"

#include "platform/ui/desktop.h"
#include "platform/ui/dispatcher_p.h"
#include "platform/ui/form.h"
#include "platform/ui/openers_p.h"
#include "platform/ui/seams_p.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QPointer>

namespace ui {

namespace detail {

Seams& seams()
{
    static Seams state;
    return state;
}

}  // namespace detail

void resetSeams()
{
    detail::seams() = detail::Seams();
}

namespace testing {

void install()
{
    resetSeams();
    detail::seams().on = true;
    setAppTitle(QString());
    setMousePointer(Qt::ArrowCursor);
    // Windows a previous test left are deleted without their handlers, which may refer to
    // that test's locals; other registered windows are only forgotten.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<QPointer<QWidget>> left;
    for (QWidget* w : loadedForms())
        left.append(w);
    for (const QPointer<QWidget>& w : left) {
        if (qobject_cast<Form*>(w))
            delete w.data();
        else if (w)
            detail::Dispatcher::instance().removeWindow(w);
    }
    detail::Dispatcher::instance().reset();
    // A stand-in a test put in place of a window refers to that test: the openers go back to
    // those registered before the first test.
    static const QHash<QString, WindowOpener> registered = detail::openerTable();
    detail::openerTable() = registered;
}

QStringList registeredWindows()
{
    QStringList names = detail::openerTable().keys();
    names.sort();
    return names;
}

bool installed()
{
    return detail::seams().on;
}

const Record& record()
{
    return detail::seams().record;
}

void clearRecord()
{
    detail::seams().record = Record();
}

void answerMsgBox(MsgResult answer)
{
    detail::seams().msgAnswers.enqueue(answer);
}

void onMsgBox(std::function<MsgResult(const MsgBoxCall&)> handler)
{
    detail::seams().msgHandler = std::move(handler);
}

void answerOpenFileName(const QString& path)
{
    detail::seams().openFileAnswers.enqueue(path);
}

void setStartProgramResult(bool ok)
{
    detail::seams().startProgramOk = ok;
}

void setOpenDocumentResult(bool ok)
{
    detail::seams().openDocumentOk = ok;
}

bool waitActive(QWidget* window, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (QApplication::activeWindow() != window) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QCoreApplication::processEvents();
    return true;
}

void noteReturn(Form* window)
{
    detail::Dispatcher::instance().noteReturn(window);
}

bool activateForClick(QWidget* window, int timeoutMs)
{
    window->activateWindow();
    // One pass of the loop at a time: the pass that delivers the activation returns before the
    // work it posted runs.
    QDeadlineTimer deadline(timeoutMs);
    while (QApplication::activeWindow() != window) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
    }
    return detail::Dispatcher::instance().hasPostedWork();
}

}  // namespace testing
}  // namespace ui
