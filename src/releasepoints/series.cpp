/*
 * Computes sine, cosine and tangent of an angle in degrees from a Taylor series about 30 degrees,
 * and an arctangent from its power series, each returned as text with fifteen decimals, then uses
 * them in geoutmser to turn a latitude and longitude into plane coordinates and a zone. The
 * trigonometric functions take the angle by reference and may fold it in the caller's variable.
 * geoutmser builds the latitude in degrees and the longitude in seconds of arc, picks a zone and
 * an offset, and sums a meridian arc and four series terms, each rounded to three decimals.
 * Intermediate values pass through text and back (reread), so each keeps only the decimals its
 * format wrote.
 */
#include "releasepoints/series.h"

#include "platform/vb/vb.h"

#include <array>
#include <cmath>
#include <optional>

namespace releasepoints {

namespace {

const QString kFifteen = QStringLiteral("0.000000000000000");

// The Taylor series of the sine about 30 degrees up to the ninth power, with the given value of
// pi, of 30 degrees in radians and coefficients; the signs go + + - - + + - - + +.
double sineSeries(double degrees, double pi, double thirty, const std::array<double, 9>& k)
{
    // h is the distance in radians from 30 degrees; at 30 degrees it is near zero, so the sum
    // stays near 0.5.
    const double h = degrees * pi / 180 - thirty;
    static constexpr int signs[9] = {1, -1, -1, 1, 1, -1, -1, 1, 1};
    double s = 0.5;
    double power = 1;
    // power grows as h, h², … h⁹, one factor per term, and term i takes signs[i] and k[i].
    for (size_t i = 0; i < k.size(); ++i) {
        power *= h;
        s += signs[i] * k[i] * power;
    }
    return s;
}

// The cosine's own, shorter constants (the tangent uses them too).
double cosineSine(double degrees)
{
    return sineSeries(degrees, 3.141592, 0.5235986,
                      {0.8660254, 0.25, 0.1443375, 0.0208333, 0.00721687, 0.0006944, 0.0001718, 1.24007e-05,
                       2.38653e-06});
}

bool secondOrThirdQuadrant(double degrees)
{
    // The bounds themselves count as neither: 90 and 270 give a positive cosine and tangent.
    return degrees > 90 && degrees < 270;
}

void foldAbove90(double& angle)
{
    // 120 becomes 60, for example; the caller sees the change because the angle is passed by
    // reference.
    if (angle > 90)
        angle = 180 - angle;
}

// A number as the window reads back a text it wrote.
double reread(const QString& text)
{
    // Turning a formatted number back into a double makes the next step use only the decimals that
    // text kept.
    return vb::CDbl(text);
}

double round3(double v)
{
    return vb::Round(v, 3);
}

}  // namespace

QString wsen(double& angle)
{
    // No sign change is needed here: the sine of 180 minus an angle equals the sine of the angle.
    foldAbove90(angle);
    const double s = sineSeries(angle, 3.141592654, 0.5235987766,
                                {0.8660254038, 0.25, 0.1443375673, 0.0208333333, 0.0072168783, 0.000694444,
                                 0.8660254038 / 5040, 1.2400793e-05, 2.38653e-06});
    return vb::Format(s, kFifteen);
}

QString wcos(double& angle)
{
    const bool negative = secondOrThirdQuadrant(angle);
    foldAbove90(angle);
    const double s = cosineSine(angle);
    // The squared sine is kept to eight decimals before the cosine is taken as the root of one
    // minus it.
    const double q = reread(vb::Format(s * s, u"0.00000000"));
    const double c = negative ? -reread(vb::Format(std::sqrt(1 - q), kFifteen))
                              : reread(vb::Format(std::sqrt(1 - q), u"0.00000000000000"));
    return vb::Format(c, kFifteen);
}

QString wtan(double& angle)
{
    const bool negative = secondOrThirdQuadrant(angle);
    foldAbove90(angle);
    const double s = cosineSine(angle);
    // The cosine here comes from the unrounded sine, negated between 90 and 270 so the tangent
    // changes sign there.
    const double c = (negative ? -1 : 1) * std::sqrt(1 - s * s);
    return vb::Format(s / c, kFifteen);
}

QString atan(double& x)
{
    double sum = 0;
    double power = x;
    // Term k is x^(2k+1)/(2k+1), alternating in sign; power gains x² after each term.
    for (int k = 0; k < 22; ++k) {
        sum += (k % 2 == 0 ? 1 : -1) * power / (2 * k + 1);
        power *= x * x;
    }
    // Scales the radians so that a sum of 0.7853981 reads as exactly 45 degrees.
    return vb::Format(sum * 45 / 0.7853981, kFifteen);
}

SeriesPlane geoutmser(const SeriesInput& in)
{
    const double readZone = vb::Round(in.zone);
    // Minutes are rounded to whole numbers first; 40° 30' 36" gives 40 + 0.5 + 0.01 = 40.51.
    const double latitude = in.latDegrees + vb::Round(in.latMinutes) / 60 + in.latSeconds / 3600;
    const double seconds = in.lonDegrees * 3600 + vb::Round(in.lonMinutes) * 60 + in.lonSeconds;

    // The zone and the offset D (seconds of arc, positive to the west) from its central meridian;
    // only the bands below set an offset.
    double zone = readZone;
    std::optional<double> offset;
    // 21600 seconds are 6 degrees, and a longitude of zero counts as west; 4 degrees west (14400)
    // gives an offset of 3600, 1 degree east (3600) an offset of 7200.
    if (seconds == 0 || (in.west && seconds > 0 && seconds <= 21600)) {
        zone = 30;
        offset = seconds - 10800;
    } else if (!in.west && seconds > 0 && seconds <= 21600) {
        zone = 30;
        offset = 10800 - seconds;
    } else if (seconds > 21600 && seconds <= 43200) {
        // In the 6 to 12 degree band no offset is set, so p is 0 and X comes out as 500000.
        zone = in.west ? 29 : 31;
    } else if (in.west && seconds > 43200) {
        zone = 28;
    } else if (!in.west && seconds > 43200 && readZone == 30) {
        offset = 10800 - seconds;
    }
    // The offset is taken in units of 10000 seconds after rounding to four decimals: 3600 seconds
    // give p = 0.36.
    const double p = offset ? vb::Round(*offset, 4) * 0.0001 : 0;

    // The multiples sit in variables because wsen may fold them: 2 × 50 = 100 is replaced by 80.
    double a2 = 2 * latitude, a4 = 4 * latitude, a6 = 6 * latitude;
    const double arc = 111136.5366 * latitude - 16107.027 * reread(wsen(a2)) + 16.974457 * reread(wsen(a4))
        - 0.02193074 * reread(wsen(a6));
    const double i1 = round3(arc * 0.9996);

    // Each call gets its own copy, since each may fold its angle independently.
    double forSin = latitude, forCos = latitude, forTan = latitude;
    const double sinPhi = reread(wsen(forSin));
    const double cosPhi = reread(wcos(forCos));
    const double tanPhi = reread(wtan(forTan));
    const double cos2 = cosPhi * cosPhi;
    const double cos4 = cos2 * cos2;
    const double tan2 = tanPhi * tanPhi;

    const double n = round3(6378388 / std::sqrt(1 - 0.006722667 * sinPhi * sinPhi));
    const double i2 = round3(n * cos2 * tanPhi * 0.00117475);
    const double i3 = round3((1.0 / 24) * 0.9996 * 5.52238e-06 * n * cos4 * tanPhi
                             * (5 - tan2 + 0.0609138 * cos2 + 8.39056e-09 * cos4));
    const double i4 = round3(n * cosPhi * 0.9996 * 0.0484814);
    const double i5 = round3((1.0 / 6) * n * cos2 * cosPhi * (1 - tan2 + 0.0067682 * cos2) * 0.9996 * 0.000113952);

    SeriesPlane out;
    out.zone = zone;
    // Y takes the even powers of p and X the odd ones, so a positive (western) offset puts X below
    // 500000.
    out.y = vb::Round(i1 + i2 * p * p + i3 * p * p * p * p, 2);
    out.x = vb::Round(500000 - (i4 * p + i5 * p * p * p), 2);
    return out;
}

}  // namespace releasepoints
