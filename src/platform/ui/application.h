#pragma once
// The program's QApplication and the one place where a failing handler is caught. A handler
// that fails with an exception reaches the user as a message instead of ending the program
// with the loft's data half written: every write that spans several rows runs in a
// transaction that the unwinding rolls back.
//
// Form runs its own handlers (load, activate, unload, focus, validate, keys) guarded; a
// signal's handler is connected with ui::connectGuarded. The application's notify() is the
// last resort for anything else.

#include "platform/db/database.h"

#include <QApplication>
#include <QObject>
#include <exception>
#include <functional>
#include <utility>

namespace ui {

// When a database file fails: as the program opens it, or at a read or a save once it is open.
enum class DataMoment { Opening, Working };

// What keeps a database file from being written, told as the user can act on it: the file held
// by another program, a read-only file or folder, a full disk. The database is named after its
// file ("Datos/Palomar.mdb" is "la Base de Datos Palomar", its folder "Datos"). "" for any other
// cause.
QString dataFailureCause(db::Error::Cause cause, const QString& file, DataMoment moment);

// The words for what failed, to follow "No se ha podido ...: ": a data-store failure's cause when
// the user can act on it (dataFailureCause, at work), else "no se han podido leer o grabar los
// datos." with its own (English) text to the log; any other failure's own text.
QString failureText(const std::exception& failure);

// Tells the user, in Spanish, that an operation could not be completed and what failed
// (failureText).
void reportFailure(const std::exception& failure);

// Runs a handler; an exception from it is reported and goes no further. False when it failed.
bool runReported(const std::function<void()>& handler);

// QObject::connect with the handler run through runReported: an exception never leaves the
// slot. The handler may take the signal's arguments or fewer, as with connect.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, const QObject* context, Handler handler)
{
    return QObject::connect(sender, signal, context,
                            [handler = std::move(handler)](auto&&... args)
                                -> decltype(void(std::declval<Handler&>()(args...))) {
                                runReported([&] { handler(args...); });
                            });
}

class Application : public QApplication {
public:
    Application(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ui
