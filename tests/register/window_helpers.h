#pragma once
// Kept for tests written before the shared kit: the helpers are those of support/windows.h.

#include "support/windows.h"

namespace registertest {
using namespace testsupport;
}
