#include "common/variables.h"

Variables& vars()
{
    static Variables instance;
    return instance;
}

void resetVars()
{
    vars() = Variables{};
}
