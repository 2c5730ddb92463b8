/*
 * Checks what the user entered for the receiver's operating limits and turns it into the record to
 * send, or into the text of a refusal. List rows become codes directly; the five texts are first
 * all converted to numbers, then checked against their ranges and each other. The first failure
 * returns at once, so a record is handed out only when every entry has passed.
 */
#include "config/ReceiverConfigEntry.h"

#include <cmath>

#include "config/FloatText.h"
#include "config/ReceiverConfigReport.h"

// The index is shared: label i names texts[i] in receiverConfigFromEntries, and the dialog labels
// its edits by the same positions. A change of order must be made in all of them.
const char* const receiverConfigEditLabels[5] = {"Elevation Mask (degrees)", "Signal Level Mask (AMU)", "PDOP Mask",
                                                 "PDOP Switch", "DGPS Age Limit (seconds)"};

namespace {

// A row is the receiver's code, so row 3 gives 3; no row (-1) gives FF, which leaves the setting
// alone.
uint8_t rowCode(int row)
{
    return row < 0 ? 0xFF : uint8_t(row);
}

// A mask: -1 to leave it as it is, or a value the receiver can use, and that
// a single can carry.
struct MaskRange {
    const char* name;
    double highest; // 0: no bound but a single's
    bool zeroTaken; // a PDOP mask of 0 would refuse every fix
    const char* rangeText;
};

// In the order of the first four texts, as the range loop pairs them by index. The age limit has
// no entry because it is checked after truncation.
const MaskRange maskRanges[4] = {
    {"elevation mask", 90.0, true, "0 to 90 degrees"},
    {"signal level mask", 0.0, true, "0 AMU or more"},
    {"PDOP mask", 0.0, false, "more than 0"},
    {"PDOP switch", 0.0, true, "0 or more"},
};

bool maskAccepted(double value, const MaskRange& range)
{
    if (value == -1.0)
        return true;
    // Written as a negation so that NaN, which fails every comparison, is refused. The cast
    // catches numbers such as 1e39, which a double holds but a single turns into infinity.
    if (!(value >= 0.0) || !std::isfinite(float(value)))
        return false;
    if (value == 0.0 && !range.zeroTaken)
        return false;
    return range.highest == 0.0 || value <= range.highest;
}

std::string switchAboveMaskText(std::string_view switchText, std::string_view maskText)
{
    std::string out = "'";
    out += switchText;
    out += "' is not a valid PDOP switch: it must be -1 (Don't Set) or 0 to the PDOP mask (";
    out += maskText;
    out += ").";
    return out;
}

// Quotes the text as typed, not the number read from it: "95" gives "'95' is not a valid elevation
// mask: it must be -1 (Don't Set) or 0 to 90 degrees."
std::string maskOutOfRangeText(std::string_view text, const MaskRange& range)
{
    std::string out = "'";
    out += text;
    out += "' is not a valid ";
    out += range.name;
    out += ": it must be -1 (Don't Set) or ";
    out += range.rangeText;
    out += '.';
    return out;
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
        // The label goes along as the detail because this message doesn't say which edit is meant;
        // the range messages name theirs.
        if (!value)
            return EntryRefusal{notAFloatText(texts[i]), conversionBoxCaption, receiverConfigEditLabels[i]};
        values[i] = *value;
    }
    for (int i = 0; i < 4; ++i) {
        if (!maskAccepted(values[i], maskRanges[i]))
            return EntryRefusal{maskOutOfRangeText(texts[i], maskRanges[i]), conversionBoxCaption};
    }
    // The switch to 2-D lies below the mask; one left as it is cannot be
    // compared.
    if (values[2] != -1.0 && values[3] != -1.0 && values[3] > values[2])
        return EntryRefusal{switchAboveMaskText(texts[3], texts[2]), conversionBoxCaption};

    // Stored as a single, scaled, and stored as a single again.
    c.elevationMask = float(double(float(values[0])) * radiansPerDegree);
    c.signalLevelMask = float(values[1]);
    c.pdopMask = float(values[2]);
    c.pdopSwitch = float(values[3]);

    // Truncating before the check lets 255.9 through as 255 and -1.5 as -1, while 256 is refused.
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
