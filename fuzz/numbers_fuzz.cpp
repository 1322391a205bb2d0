// The typed-number rules as the boxes meet them: the input is up to six box texts separated by
// "|" (UTF-8), read by every conversion of platform/vb with Spanish or English separators (the
// first byte chooses), by every reading of a kind of common/kinds.h, and handed to the rules
// the windows run on typed numbers: the page length, a release point's number boxes, distance
// and category, the coordinate conversions (a point of another zone than the loft's carried
// into it) and the flight rule. A crash, a sanitizer report (a double converted to an integer
// it does not fit included) or an exception other than the documented conversion errors is a
// fault; so is a value shown in a box that does not read back as a number, a kind's value
// outside its range, and a zone a point box takes that the stored-zone reading does not.

#include "fuzz_support.h"
#include "common/printing.h"
#include "platform/vb/vb.h"
#include "common/coordinates.h"
#include "common/kinds.h"
#include "releasepoints/distance.h"
#include "releasepoints/points.h"
#include "results/flight.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

// A number the program shows must read back as a number, since the box is read again on saving.
void shownReadsBack(const QString& shown)
{
    if (!shown.isEmpty() && !vb::tryCDbl(shown))
        std::abort();
}

void everyForm(double value)
{
    if (!std::isfinite(value))
        return;
    shownReadsBack(vb::CStr(value));
    for (const char16_t* pattern : {u"0", u"0.00", u"#,##0.00", u"#,###0.000"})
        shownReadsBack(vb::Format(value, pattern));
    for (int decimals = 0; decimals <= 3; ++decimals)
        (void)vb::Round(value, decimals);
    try {
        (void)vb::CInt(value);
    } catch (const vb::ConversionError&) {
    }
}

// A kind's reading gives a value within its range, or none.
template <class T>
void within(const std::optional<T>& value, T low, T high)
{
    if (value && !(*value >= low && *value <= high))
        std::abort();
}

// The readings of the kinds of common/kinds.h on one box: one line each.
void everyKind(const QString& box)
{
    within(common::clockTime(box), 0, 24 * 3600 - 1);
    within(common::releaseTime(box), 0, 24 * 60 - 1);
    within(common::raceDay(box), 1, common::kMaxRaceDay);
    within(common::wholeNumber(box, common::kMaxLoftCount), 0, common::kMaxLoftCount);
    within(common::wholeNumber(box, common::kMaxPlacing), 0, common::kMaxPlacing);
    within(common::pairNumber(box), 0, common::kMaxPairNumber);
    // A typed decimal is finite, and the number a refusal says it read reads back as itself
    // (to the fifteen digits a message shows).
    if (const auto number = common::typedNumber(box)) {
        if (!std::isfinite(*number))
            std::abort();
        const auto again = common::typedNumber(common::groupedNumber(*number));
        if (std::abs(*number) < 1e15 && (!again || std::abs(*again - *number) > 1e-13 * std::max(1.0, std::abs(*number))))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    vb::setNumberLocale(data[0] & 1 ? vb::NumberLocale{u'.', u','} : vb::NumberLocale{u',', u'.'});
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QStringList boxes = input.split(u'|');
    while (boxes.size() < 6)
        boxes << QString();

    for (const QString& box : std::as_const(boxes)) {
        try {
            everyForm(vb::Val(box));
        } catch (const vb::Overflow&) {
        }
        if (const auto v = vb::tryVal(box))
            everyForm(*v);
        if (const auto v = vb::tryCDbl(box))
            everyForm(*v);
        try {
            (void)vb::CDbl(box);
        } catch (const vb::ConversionError&) {
        }
        (void)vb::formatText(box, u"@@:@@:@@");
        if (const auto date = vb::parseDate(box))
            (void)vb::Format(*date, u"dd/mm/yyyy");
        (void)vb::fullYear(box.left(2));
        (void)common::linesPerPage(box);
        (void)common::pageLimit(box);
        (void)releasepoints::boxNumber(box);
        everyKind(box);
        // A zone the points window stores is one the stored-zone reading knows.
        if (releasepoints::boxStatus(releasepoints::Box::Zone, box) == releasepoints::SaveStatus::Saved
            && common::zoneOf(box) == 0)
            std::abort();
    }

    // A release point's X, Y and zone boxes against a loft of another zone, and the coordinate
    // window's boxes.
    const double loftX = releasepoints::boxNumber(boxes[2]).value_or(0);
    const double loftY = releasepoints::boxNumber(boxes[3]).value_or(0);
    const common::GridPlace loft{loftX, loftY, common::zoneOf(boxes[5])};
    try {
        const long long metres = releasepoints::windowPointDistance(boxes[0], boxes[1], boxes[4], loft);
        (void)releasepoints::distanceCategory(metres);
    } catch (const vb::ConversionError&) {
    }
    const double x = releasepoints::boxNumber(boxes[0]).value_or(0);
    const double y = releasepoints::boxNumber(boxes[1]).value_or(0);
    const double zone = releasepoints::boxNumber(boxes[4]).value_or(0);
    // The coordinate window converts only what a place on the Earth can have.
    if (releasepoints::impossiblePlane(x, y, zone) == releasepoints::Box::None) {
        (void)common::utmgeo(x, y, zone);
        (void)common::carried({x, y, int(zone)}, loft.zone);
    }
    const common::Dms longitude{x, y, zone}, latitude{loftX, loftY, zone};
    if (releasepoints::impossibleGeographic(longitude, latitude) == releasepoints::Box::None)
        (void)common::geoutm(longitude, latitude, data[0] & 2);

    // The flight rule on a race and an arrival as the results desk's boxes hold them.
    const results::RaceData race{boxes[0], boxes[1], boxes[2], boxes[3], boxes[4]};
    try {
        (void)results::flightOf(race, boxes[5], boxes[1]);
    } catch (const vb::Overflow&) {
    }
    return 0;
}
