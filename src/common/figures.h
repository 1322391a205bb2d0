#pragma once
// How a race result's figures read wherever a window shows them or a listing prints them.

#include "platform/db/value.h"

#include <QString>

namespace common {

// A velocity in metres a minute: two decimals with the system's decimal separator ("772,65");
// nothing for no value, and a stored text that reads as no number as it is. Only what is shown
// is rounded: the stored velocity keeps every decimal, and placings compare stored values.
QString velocityText(const db::Value& velocidad);
// A flight's minutes (tireal), shown the same way.
QString minutesText(const db::Value& tireal);

}  // namespace common
