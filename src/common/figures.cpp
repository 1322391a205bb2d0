/*
 * Both public texts go through one formatter, so a velocity and a flight's minutes always read
 * alike.
 */
#include "common/figures.h"

#include "platform/vb/vb.h"

namespace common {

namespace {

QString twoDecimals(const db::Value& value)
{
    if (value.isNull())
        return QString();
    if (value.kind() == db::Value::Kind::Text) {
        // A text that reads as a number is reformatted; any other text is returned as stored.
        const std::optional<double> n = vb::tryCDbl(value.toText());
        return n ? vb::Format(*n, u"0.00") : value.toText();
    }
    return vb::Format(value.toNumber(), u"0.00");
}

}  // namespace

QString velocityText(const db::Value& velocidad)
{
    return twoDecimals(velocidad);
}

QString minutesText(const db::Value& tireal)
{
    return twoDecimals(tireal);
}

}  // namespace common
