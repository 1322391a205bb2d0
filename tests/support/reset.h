#pragma once

namespace testsupport {

// Pins the locale, the clock and the screen width, selects the recording printer, and puts
// every seam and the shared state back to their defaults.
void resetAll();

}  // namespace testsupport
