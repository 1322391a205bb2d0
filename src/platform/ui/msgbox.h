#pragma once
// Message boxes with the exact text, icon, buttons and title a window asks for, the buttons'
// captions in Spanish, and the program's title when the box has none of its own. Every box goes
// through msgBox() so that tests can answer and record them (ui/testing.h) instead of blocking
// on a modal box.

#include <QList>
#include <QString>

namespace ui {

enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
// Each answer has a fixed number (Ok 1 ... No 7), the same whatever buttons the box shows.
enum class MsgResult { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// Shows a modal box over the active window and returns the button pressed. defaultButton is
// the 1-based position of the button that Enter presses. An empty title shows appTitle().
// Escape answers Cancel when the box has one, Ok on a box with Ok alone, and does nothing else.
MsgResult msgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok,
                 MsgIcon icon = MsgIcon::None, const QString& title = {}, int defaultButton = 1);

// A question before deleting, Yes or No: the question, then on a line of its own the record it
// deletes ("Concurso 13: MÉRIDA, 05/06/26"), so the user answers for the record named and not
// for the one he takes to be selected.
MsgResult askBeforeDeleting(const QString& question, const QString& what, MsgIcon icon, const QString& title);

// The results a box of these buttons can give, in the order the buttons stand.
QList<MsgResult> msgButtonResults(MsgButtons buttons);

// The caption of the button that gives result ("Aceptar", "Cancelar", "Sí", "No"...).
QString msgButtonCaption(MsgResult result);

// The program's title, shown by boxes without a title of their own: the application's name
// unless set.
QString appTitle();
void setAppTitle(const QString& title);

// What a box asked for, as the test seam records it (title already resolved).
struct MsgBoxCall {
    QString text;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    QString title;
    int defaultButton = 1;
};

}  // namespace ui
