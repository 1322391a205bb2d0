#include "platform/ui/msgbox.h"

#include "platform/ui/dispatcher_p.h"
#include "platform/ui/seams_p.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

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

}  // namespace

QString appTitle()
{
    return titleStore().isEmpty() ? QCoreApplication::applicationName() : titleStore();
}

void setAppTitle(const QString& title)
{
    titleStore() = title;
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

    QPointer<QWidget> opener = QApplication::activeWindow();
    QPointer<QWidget> focus = opener ? opener->focusWidget() : nullptr;
    QMessageBox box(qtIcon(icon), call.title, text, QMessageBox::NoButton, opener);
    QList<QPushButton*> pushButtons;
    // One role for all keeps the buttons in the order given; Escape is set explicitly.
    for (MsgResult result : results)
        pushButtons.append(box.addButton(msgButtonCaption(result), QMessageBox::ActionRole));
    box.setDefaultButton(pushButtons.at(defaultIndex));
    const qsizetype cancel = results.indexOf(MsgResult::Cancel);
    if (cancel >= 0)
        box.setEscapeButton(pushButtons.at(cancel));
    else if (results.size() == 1)
        box.setEscapeButton(pushButtons.first());
    QTimer::singleShot(0, &box, [&box] { box.activateWindow(); });
    box.exec();
    detail::Dispatcher::instance().restoreActivation(opener, focus);
    const qsizetype clicked = pushButtons.indexOf(static_cast<QPushButton*>(box.clickedButton()));
    return clicked >= 0 ? results.at(clicked) : results.at(defaultIndex);
}

}  // namespace ui
