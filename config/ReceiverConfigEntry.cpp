#include "config/ReceiverConfigEntry.h"

#include <cmath>

#include "config/FloatText.h"
#include "config/ReceiverConfigReport.h"

namespace {

uint8_t rowCode(int row)
{
    return row < 0 ? 0xFF : uint8_t(row);
}

} // namespace

std::variant<ReceiverConfig, EntryRefusal> receiverConfigFromEntries(const ReceiverConfigEntries& e,
                                                                     std::string_view decimalSeparator)
{
    ReceiverConfig c;
    c.receiverMode = rowCode(e.receiverModeRow);
    c.dgpsMode = rowCode(e.dgpsModeRow);
    c.dynamicsCode = rowCode(e.dynamicsCodeRow);
    c.trackMode = rowCode(e.trackModeRow);

    const std::string_view texts[5] = {e.elevationMask, e.signalLevelMask, e.pdopMask, e.pdopSwitch, e.dgpsAgeLimit};
    double values[5] = {};
    for (int i = 0; i < 5; ++i) {
        const std::optional<double> value = textToFloat(texts[i], decimalSeparator);
        if (!value)
            return EntryRefusal{notAFloatText(texts[i]), conversionBoxCaption};
        values[i] = *value;
    }

    // Stored as a single, scaled, and stored as a single again.
    c.elevationMask = float(double(float(values[0])) * radiansPerDegree);
    c.signalLevelMask = float(values[1]);
    c.pdopMask = float(values[2]);
    c.pdopSwitch = float(values[3]);

    const double age = std::trunc(values[4]);
    if (!(age == -1.0 || (age >= 0.0 && age <= 255.0)))
        return EntryRefusal{dgpsAgeOutOfRangeText(e.dgpsAgeLimit), conversionBoxCaption};
    c.dgpsAgeLimit = age < 0 ? 0xFF : uint8_t(age);
    return c;
}

std::string dgpsAgeOutOfRangeText(std::string_view text)
{
    std::string out = "'";
    out += text;
    out += "' is not a valid DGPS age limit: it must be -1 (Don't Set) or 0 to 255 seconds.";
    return out;
}
