#pragma once
// The program's QApplication and the one place where a failing handler is caught. A handler
// that fails with an exception reaches the user as a message instead of ending the program
// with the loft's data half written: every write that spans several rows runs in a
// transaction that the unwinding rolls back.
//
// Form runs its own handlers (load, activate, unload, focus, validate, keys) guarded; a
// signal's handler is connected with ui::connectGuarded. The application's notify() is the
// last resort for anything else.

#include <QApplication>
#include <QObject>
#include <exception>
#include <functional>
#include <utility>

namespace ui {

// Tells the user, in Spanish, that an operation could not be completed and what failed. The
// data layer's own (English) text goes to the log.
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
