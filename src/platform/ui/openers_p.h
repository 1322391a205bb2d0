#pragma once
// The table behind the window openers, shared by the layer's sources.

#include "platform/ui/openers.h"

#include <QHash>

namespace ui::detail {

QHash<QString, WindowOpener>& openerTable();

}  // namespace ui::detail
