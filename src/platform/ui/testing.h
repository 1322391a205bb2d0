#pragma once
// The seams of the window layer. A test must never block on a real modal box or dialog, open a
// viewer or start a program: with the seams installed (the test main does it before each test)
// message boxes, the open-file dialog, opening a document and starting a program are recorded
// and answered from queues. resetSeams() gives the real desktop back.

#include "platform/ui/msgbox.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace ui {

class Form;

// Every seam back to the real desktop: real boxes and dialogs, nothing recorded or queued.
void resetSeams();

namespace testing {

struct FileDialogCall {
    QString title;
    QString folder;
    QString filter;
};

// What the program did through the seams since install().
struct Record {
    QList<MsgBoxCall> msgBoxes;
    QList<FileDialogCall> fileDialogs;
    QStringList openedDocuments;
    QStringList startedPrograms;
};

// Turns every seam to test mode with empty queues and records, deletes every window left
// loaded (without running its handlers), clears the posted focus work, restores the mouse
// pointer and the program's title.
void install();
bool installed();

// The names of the windows registered to open by name, sorted.
QStringList registeredWindows();

const Record& record();
void clearRecord();

// Answers for the next boxes, in order. With no answer queued a box is answered by the
// handler set with onMsgBox, or else by its default button.
void answerMsgBox(MsgResult answer);
void onMsgBox(std::function<MsgResult(const MsgBoxCall&)> handler);

// Paths the next open-file dialogs return ("" is a cancelled dialog, also when none is queued).
void answerOpenFileName(const QString& path);

// What startProgram() and openDocument() report under the seam (true unless set).
void setStartProgramResult(bool ok);
void setOpenDocumentResult(bool ok);

// Waits until window is the application's active window and the layer's posted work has run.
// Prefer it to QTest::qWaitForWindowActive, which counts a window with a parent (every window
// the main window owns) as active as soon as its parent is.
bool waitActive(QWidget* window, int timeoutMs = 5000);
// Activates window as a click on it does on a desktop whose window manager activates the window
// before it hands the click on: the activation is delivered, and the work it posts (the window
// showing the loft again) still waits when the click comes, as both arrive together. True when
// the window is active with work waiting.
bool activateForClick(QWidget* window, int timeoutMs = 5000);
// What a window's return notes when the loft changed meanwhile, before it shows the loft again
// (its lists keep what they show for the click that brings it back): benchmarks time the return
// whole.
void noteReturn(Form* window);

}  // namespace testing
}  // namespace ui
