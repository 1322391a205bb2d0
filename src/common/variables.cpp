/*
 * Holds the single shared Variables instance and resets it to its defaults.
 */
#include "common/variables.h"

namespace common {

Variables& vars()
{
    static Variables instance;
    return instance;
}

void resetVars()
{
    vars() = Variables{};
}

}  // namespace common
