#pragma once
// The application password as config.confclave keeps it; the rule lives in the platform so
// the update installer stores a carried password the same way.

#include "platform/sys/password.h"

namespace shell {

using sys::hashPassword;
using sys::isHashedPassword;
using sys::keptPassword;
using sys::kPasswordHashPrefix;
using sys::passwordMatches;

}  // namespace shell
