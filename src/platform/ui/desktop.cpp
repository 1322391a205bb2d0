/*
 * Keeps the program's pointer as at most one override cursor of the layer's own, and sends the
 * file dialog, document opening and program start through the test seams. When the seams are on,
 * each call is recorded and answered from the seams' queued or set answers instead of reaching the
 * desktop. Hourglass saves the pointer when built and sets it back when destroyed, so nested ones
 * unwind in order.
 */
#include "platform/ui/desktop.h"

#include "platform/sys/sys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/seams_p.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QProcess>

namespace ui {

namespace {

Qt::CursorShape& pointerStore()
{
    // Starts as the arrow, which matches no override cursor being set.
    static Qt::CursorShape shape = Qt::ArrowCursor;
    return shape;
}

}  // namespace

void setMousePointer(Qt::CursorShape shape)
{
    Qt::CursorShape& current = pointerStore();
    // Returning on the same shape keeps Qt's override stack balanced with this one stored shape.
    if (shape == current)
        return;
    // The layer keeps at most one override cursor of its own.
    if (current == Qt::ArrowCursor)
        QApplication::setOverrideCursor(QCursor(shape));
    else if (shape == Qt::ArrowCursor)
        QApplication::restoreOverrideCursor();
    else
        QApplication::changeOverrideCursor(QCursor(shape));
    current = shape;
}

Qt::CursorShape mousePointer()
{
    return pointerStore();
}

// The previous shape is read before it is changed, so a Wait hourglass inside a Busy one gives
// back Busy.
Hourglass::Hourglass(Qt::CursorShape shape) : m_previous(mousePointer())
{
    setMousePointer(shape);
}

Hourglass::~Hourglass()
{
    setMousePointer(m_previous);
}

QString getOpenFileName(QWidget* parent, const QString& title, const QString& folder,
                        const QString& filter)
{
    detail::Seams& seams = detail::seams();
    if (seams.on) {
        seams.record.fileDialogs.append({title, folder, filter});
        // With no queued answer the dialog acts as cancelled and gives "".
        return seams.openFileAnswers.isEmpty() ? QString() : seams.openFileAnswers.dequeue();
    }
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

bool openDocument(const QString& path)
{
    detail::Seams& seams = detail::seams();
    if (seams.on) {
        seams.record.openedDocuments.append(path);
        return seams.openDocumentOk;
    }
    return sys::openInDesktop(path);
}

bool openWritten(const QString& path, const QString& what)
{
    if (openDocument(path))
        return true;
    msgBox(what + QStringLiteral(" se ha grabado en %1, pero no se ha podido abrir.")
                      .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())),
           MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Aviso"));
    // False although the file was written: only the opening failed.
    return false;
}

bool startProgram(const QString& path)
{
    detail::Seams& seams = detail::seams();
    if (seams.on) {
        seams.record.startedPrograms.append(path);
        return seams.startProgramOk;
    }
    return QProcess::startDetached(path, {});
}

}  // namespace ui
