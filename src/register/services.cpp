/*
 * Writes status text into the texto control of the MDIPalomas window.
 */
#include "register/services.h"

#include "platform/ui/windows.h"

namespace registro {

void writeStatus(const QString& text)
{
    ui::setControlText(QStringLiteral("MDIPalomas"), QStringLiteral("texto"), text);
}

}  // namespace registro
