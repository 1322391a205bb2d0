#include "support/reset.h"

#include "platform/vb/vb.h"

namespace testsupport {

void resetAll()
{
    vb::setNumberLocale({u',', u'.'});  // Spanish
}

}  // namespace testsupport
