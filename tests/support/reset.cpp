#include "support/reset.h"

namespace testsupport {

void resetAll()
{
}

}  // namespace testsupport
