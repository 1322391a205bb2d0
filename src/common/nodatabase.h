#pragma once
// Windows that need the main database and find none.

#include <QString>

namespace ui {
class Form;
}

namespace common {

// The message of a missing main database.
inline const QString kDatabaseDeleted = QStringLiteral("La Base de Datos Palomar se ha Borrado,retaurala ");

// A window that needs the main database tells the user it is missing and unloads itself;
// true when it did. For a window's onLoad.
bool refuseWithoutDatabase(ui::Form* form);

}  // namespace common
