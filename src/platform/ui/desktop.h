#pragma once
// What the windows ask of the desktop: the mouse pointer during long work, the open-file
// dialog, opening a file in the desktop's application, starting another program. The dialog,
// the opening and the start go through seams (ui/testing.h) so tests record them instead.

#include <QString>
#include <Qt>

class QWidget;

namespace ui {

// The program's mouse pointer; Qt::ArrowCursor is the default pointer.
void setMousePointer(Qt::CursorShape shape);
Qt::CursorShape mousePointer();

// The hourglass for the lifetime of the object; the pointer before it comes back after.
// Qt::BusyCursor is the arrow with hourglass.
class Hourglass {
public:
    explicit Hourglass(Qt::CursorShape shape = Qt::WaitCursor);
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    Qt::CursorShape m_previous;
};

// The open-file dialog: the chosen path, or "" when cancelled. filter as Qt's
// ("Hojas de cálculo (*.xlsx *.xls)").
QString getOpenFileName(QWidget* parent, const QString& title, const QString& folder = {},
                        const QString& filter = {});

// Opens a file in the desktop's application for it (viewer, spreadsheet, help).
bool openDocument(const QString& path);
// Opens a file the program has just written; when no application takes it the user is told
// where it is: "<what> se ha grabado en <path>, pero no se ha podido abrir.". False then.
bool openWritten(const QString& path, const QString& what);

// Starts a program by its path, with no arguments and no shell, and does not wait for it.
bool startProgram(const QString& path);

}  // namespace ui
