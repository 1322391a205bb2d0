#include "support/reset.h"

#include "platform/ui/testing.h"

namespace testsupport {

void resetAll()
{
    ui::testing::install();
}

}  // namespace testsupport
