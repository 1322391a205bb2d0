#pragma once
// Small builders the shell's windows share.

#include <QString>

class QFont;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace ui {
class Form;
}

// The message of a missing main database.
inline const QString kDatabaseDeleted = QStringLiteral("La Base de Datos Palomar se ha Borrado,retaurala ");

// A fixed dialog: a title and a close box, no minimise or maximise box, no resizing.
void setFixedDialog(QWidget* window);

// A horizontal rule between parts of a window.
QFrame* horizontalLine(QWidget* parent);

// A named button that Enter does not press unless it has the focus.
QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption);

// A named label.
QLabel* namedLabel(QWidget* parent, const QString& name, const QString& caption);

// The label's font made bold and underlined, its size times scale.
void makeHeading(QLabel* label, double scale);

// A window that needs the main database tells the user it is missing and unloads itself;
// true when it did. For a window's onLoad.
bool refuseWithoutDatabase(ui::Form* form);
