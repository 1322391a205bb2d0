#pragma once

class QObject;

namespace testsupport {

// Pins the locale, the clock and the screen width, selects the recording printer, and puts
// every seam and the shared state back to their defaults: no main window, an empty documents
// folder, the program ending when its last window closes, no timer of the test before.
void resetAll();

// An object that lives until the next resetAll(): a timer or connection made with it as
// context ends with the test that made it, and never fires into the next one.
QObject* testScope();

}  // namespace testsupport
