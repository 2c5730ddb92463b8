/*
 * Reads the receiver's operating limits from a report and prepares them for display.
 * parseReceiverConfig picks the known fields out of the fixed layout; receiverConfigView then
 * turns codes into list rows and numbers into texts, without touching any widget.
 */
#include "config/ReceiverConfigReport.h"

#include <cstdio>

#include "protocol/Codecs.h"

const char* const receiverModeItems[5] = {"Automatic (2D/3D)", "--Not Used--", "--Not Used--", "Horizontal (2D)",
                                          "Full Position (3D)"};
const char* const dynamicsCodeItems[5] = {"--Not Used--", "Land", "Sea", "Air", "Stationary"};
const char* const dgpsModeItems[4] = {"DGPS off", "DGPS only", "--Not Used--", "DGPS auto"};
const char* const trackModeItems[3] = {"--Not Used--", "Standard All-in-View", "Weighted All-in-View"};

namespace {

// N is deduced from the list itself, so the bound follows its length: code 3 is a row of
// receiverModeItems but gives -1 for trackModeItems, which has three.
template <int N>
int row(uint8_t code, const char* const (&)[N])
{
    return code < N ? int(code) : -1;
}

void oneDecimal(double value, ConfigText& text)
{
    std::snprintf(text.data(), text.size(), "%0.1f", value);
}

} // namespace

std::optional<ReceiverConfig> parseReceiverConfig(const uint8_t* p, int length)
{
    // This one check covers every read below, the furthest being p[35]. A longer payload is
    // accepted and its extra bytes are ignored.
    if (length < receiverConfigLength)
        return std::nullopt;
    ReceiverConfig c;
    c.receiverMode = p[1];
    c.dgpsMode = p[2];
    c.dynamicsCode = p[3];
    c.trackMode = p[6];
    c.elevationMask = readSingle(p + 15);
    c.signalLevelMask = readSingle(p + 19);
    c.pdopMask = readSingle(p + 23);
    c.pdopSwitch = readSingle(p + 27);
    c.dgpsAgeLimit = p[35];
    return c;
}

ReceiverConfigView receiverConfigView(const ReceiverConfig& c)
{
    ReceiverConfigView v;
    v.receiverModeRow = row(c.receiverMode, receiverModeItems);
    v.dgpsModeRow = row(c.dgpsMode, dgpsModeItems);
    v.dynamicsCodeRow = row(c.dynamicsCode, dynamicsCodeItems);
    v.trackModeRow = row(c.trackMode, trackModeItems);
    // The report has radians and the dialog degrees. One decimal is kept, so 0.1 rad shows as 5.7,
    // and sending it back gives about 0.0995 rad.
    oneDecimal(double(c.elevationMask) * degreesPerRadian, v.elevationMask);
    oneDecimal(c.signalLevelMask, v.signalLevelMask);
    oneDecimal(c.pdopMask, v.pdopMask);
    oneDecimal(c.pdopSwitch, v.pdopSwitch);
    std::snprintf(v.dgpsAgeLimit.data(), v.dgpsAgeLimit.size(), "%d", int(c.dgpsAgeLimit));
    return v;
}
