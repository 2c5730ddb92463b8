#include "config/InitialPosition.h"

#include <string>

#include "config/FloatText.h"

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
    return 0;
}

std::variant<PositionValues, EntryRefusal> positionFromEntries(PositionMode mode, const std::string_view (&texts)[3],
                                                               std::string_view decimalSeparator)
{
    const bool lla = isLlaMode(mode);
    long double typed[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> value = textToFloat(texts[i], decimalSeparator);
        if (!value)
            return EntryRefusal{notAFloatText(texts[i]), conversionBoxCaption,
                                (lla ? llaEditLabels : ecefEditLabels)[i]};
        typed[i] = *value;
    }
    if (lla) {
        if (!(typed[0] >= -90 && typed[0] <= 90))
            return EntryRefusal{angleOutOfRangeText(texts[0], "latitude", "-90 to 90"), conversionBoxCaption};
        if (!(typed[1] >= -180 && typed[1] <= 180))
            return EntryRefusal{angleOutOfRangeText(texts[1], "longitude", "-180 to 180"), conversionBoxCaption};
        typed[0] *= positionRadiansPerDegree;
        typed[1] *= positionRadiansPerDegree;
    }
    PositionValues out;
    for (int i = 0; i < 3; ++i)
        out.values[i] = float(typed[i]);
    return out;
}
