/*
 * Converts between the texts of the position dialog and the numbers a position command carries. On
 * the way out, three texts are parsed, checked against their ranges, scaled to radians where they
 * are angles and narrowed to singles; the first failure comes back as a refusal instead. On the
 * way in, a reported fix is completed with its other form and written as texts with the user's
 * separator. Both directions share one degree factor, so the two conversions cancel out.
 */
#include "config/InitialPosition.h"

#include <charconv>
#include <cmath>
#include <string>

#include "config/FloatText.h"
#include "navigation/Geodesy.h"

const char* const positionModeItems[4] = {"Approximate LLA", "Approximate ECEF", "Exact LLA", "Exact ECEF"};
const char* const llaEditLabels[3] = {"Latitude", "Longitude", "Altitude"};
const char* const ecefEditLabels[3] = {"X", "Y", "Z"};

namespace {

std::string angleOutOfRangeText(std::string_view text, const char* name, const char* range)
{
    std::string out = "'";
    out += text;
    out += "' is not a valid ";
    out += name;
    out += ": it must be ";
    out += range;
    out += " degrees.";
    return out;
}

std::string altitudeOutOfRangeText(std::string_view text)
{
    std::string out = "'";
    out += text;
    out += "' is not a valid altitude: it must be -1000 to 18000 meters.";
    return out;
}

std::string ecefOutOfRangeText(const std::string_view (&texts)[3])
{
    std::string out = "'";
    out += texts[0];
    out += "', '";
    out += texts[1];
    out += "', '";
    out += texts[2];
    out += "' is not a valid ECEF position: it must lie within 100 km of the earth's surface.";
    return out;
}

// Measures the height over the ellipsoid rather than the distance from the centre, so the same
// limit holds at the poles and at the equator. A NaN height compares false and is refused.
bool nearTheEllipsoid(const long double (&xyz)[3])
{
    const Geodetic g = geodeticFromEcef({double(xyz[0]), double(xyz[1]), double(xyz[2])});
    return std::fabs(g.altitude) <= farthestEcefFromEllipsoid;
}

} // namespace

bool isLlaMode(PositionMode mode)
{
    return mode == PositionMode::ApproxLla || mode == PositionMode::ExactLla;
}

uint8_t positionCommandId(PositionMode mode)
{
    switch (mode) {
    case PositionMode::ApproxLla: return 0x2B;
    case PositionMode::ApproxEcef: return 0x23;
    case PositionMode::ExactLla: return 0x32;
    case PositionMode::ExactEcef: return 0x31;
    }
    // Reached only by a number cast to the enum from outside its four modes.
    return 0;
}

std::variant<PositionValues, EntryRefusal> positionFromEntries(PositionMode mode, const std::string_view (&texts)[3],
                                                               std::string_view decimalSeparator)
{
    const bool lla = isLlaMode(mode);
    long double typed[3] = {};
    // All three texts are converted before a range is checked: latitude "95" with altitude "abc"
    // is refused for the altitude.
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> value = textToFloat(texts[i], decimalSeparator);
        if (!value)
            return EntryRefusal{notAFloatText(texts[i]), conversionBoxCaption,
                                (lla ? llaEditLabels : ecefEditLabels)[i]};
        typed[i] = *value;
    }
    if (lla) {
        // Written as a negated range, so that a NaN would be refused too.
        if (!(typed[0] >= -90 && typed[0] <= 90))
            return EntryRefusal{angleOutOfRangeText(texts[0], "latitude", "-90 to 90"), conversionBoxCaption};
        if (!(typed[1] >= -180 && typed[1] <= 180))
            return EntryRefusal{angleOutOfRangeText(texts[1], "longitude", "-180 to 180"), conversionBoxCaption};
        if (!(typed[2] >= lowestAltitude && typed[2] <= highestAltitude))
            return EntryRefusal{altitudeOutOfRangeText(texts[2]), conversionBoxCaption};
        // Scaled only after the checks, whose limits are in degrees: 90 becomes 1.570795.
        typed[0] *= positionRadiansPerDegree;
        typed[1] *= positionRadiansPerDegree;
    } else if (!nearTheEllipsoid(typed)) {
        return EntryRefusal{ecefOutOfRangeText(texts), conversionBoxCaption};
    }
    // Narrowed last, so that the checks and the scaling run at full precision. Near 6,378,137 m
    // neighbouring singles lie half a metre apart.
    PositionValues out;
    for (int i = 0; i < 3; ++i)
        out.values[i] = float(typed[i]);
    return out;
}

namespace {

// std::to_chars writes a point in every locale; the user's separator replaces it so that
// textToFloat can read the text back.
std::string withSeparator(const char* first, const char* last, std::string_view decimalSeparator)
{
    std::string out;
    for (const char* c = first; c != last; ++c) {
        if (*c == '.')
            out += decimalSeparator;
        else
            out += *c;
    }
    return out;
}

// Seven decimals of a degree are about a centimetre.
std::string degreesText(double radians, std::string_view decimalSeparator)
{
    char text[64];
    // Divided by the factor that positionFromEntries multiplies by: 1.570795 radians shows as
    // 90.0000000, where the true pi would give about 89.9999240.
    const double degrees = double(radians / positionRadiansPerDegree);
    const auto r = std::to_chars(text, text + sizeof text, degrees, std::chars_format::fixed, 7);
    return withSeparator(text, r.ptr, decimalSeparator);
}

// The shortest text that reads back as the same single.
std::string metresText(double metres, std::string_view decimalSeparator)
{
    char text[64];
    // Narrowed before printing, since the shortest text of a double could run to 17 digits:
    // 123.456001 shows as 123.456. A single in fixed notation fits the 64 characters.
    const auto r = std::to_chars(text, text + sizeof text, float(metres), std::chars_format::fixed);
    return withSeparator(text, r.ptr, decimalSeparator);
}

PositionTexts textsOf(const Geodetic& g, const Ecef& e, PositionMode mode, std::string_view separator)
{
    PositionTexts out;
    out.lla[0] = degreesText(g.latitude, separator);
    out.lla[1] = degreesText(g.longitude, separator);
    out.lla[2] = metresText(g.altitude, separator);
    out.ecef[0] = metresText(e.x, separator);
    out.ecef[1] = metresText(e.y, separator);
    out.ecef[2] = metresText(e.z, separator);
    out.mode = mode;
    return out;
}

} // namespace

std::optional<PositionTexts> positionTextsFromFix(const PositionFix& fix, std::string_view decimalSeparator)
{
    // The form that was reported is passed on as it came; only the other one is computed.
    if (const auto* lla = std::get_if<LlaPosition>(&fix)) {
        const Geodetic g{lla->latitude, lla->longitude, lla->altitude};
        return textsOf(g, ecefFromGeodetic(g), PositionMode::ApproxLla, decimalSeparator);
    }
    if (const auto* ecef = std::get_if<EcefPosition>(&fix)) {
        const Ecef e{ecef->x, ecef->y, ecef->z};
        return textsOf(geodeticFromEcef(e), e, PositionMode::ApproxEcef, decimalSeparator);
    }
    return std::nullopt;
}
