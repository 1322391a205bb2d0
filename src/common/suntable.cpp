#include "common/suntable.h"

#include "platform/ui/openers.h"

#include <utility>

namespace common {

namespace {

// The answer of the table that is open; the table is modal, so there is one at a time.
SunBox g_left = SunBox::None;

}  // namespace

SunBox showSunTable(QWidget* caller)
{
    g_left = SunBox::None;
    // The release points register the table; opening it by name keeps the races apart from it.
    ui::openWindow(QStringLiteral("Ortoca"), ui::ShowMode::Modal, caller);
    return std::exchange(g_left, SunBox::None);
}

void sunTableLeft(SunBox box)
{
    g_left = box;
}

}  // namespace common
