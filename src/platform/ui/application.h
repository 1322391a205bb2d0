#pragma once
// The program's QApplication. A handler that fails with an exception reaches the user as a
// message instead of ending the program with the loft's data half written: every write that
// spans several rows runs in a transaction that the unwinding rolls back.

#include <QApplication>
#include <exception>
#include <functional>

namespace ui {

// Tells the user that an operation could not be completed, with the failure's text.
void reportFailure(const std::exception& failure);

// Runs a handler; an exception from it is reported and goes no further. False when it failed.
bool runReported(const std::function<void()>& handler);

class Application : public QApplication {
public:
    Application(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ui
