#pragma once
// Rules on race-result rows that several windows share.

#include "platform/db/value.h"

namespace common {

// Not clocked: the empty clock time (result entry) or "00:00:00" (the imports). A row with no
// value at all was basketed and has no result yet; it does not count as not clocked.
inline bool notClocked(const db::Value& comprobacion)
{
    return !comprobacion.isNull()
        && (comprobacion.toText().isEmpty() || comprobacion.toText() == QLatin1String("00:00:00"));
}

}  // namespace common
