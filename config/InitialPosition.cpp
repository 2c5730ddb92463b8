#include "config/InitialPosition.h"

#include "config/FloatText.h"

const char* const positionModeItems[4] = {"Approximate LLA", "Approximate ECEF", "Exact LLA", "Exact ECEF"};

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
    long double typed[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> value = textToFloat(texts[i], decimalSeparator);
        if (!value)
            return EntryRefusal{notAFloatText(texts[i]), conversionBoxCaption};
        typed[i] = *value;
    }
    if (isLlaMode(mode)) {
        typed[0] *= positionRadiansPerDegree;
        typed[1] *= positionRadiansPerDegree;
    }
    PositionValues out;
    for (int i = 0; i < 3; ++i)
        out.values[i] = float(typed[i]);
    return out;
}
