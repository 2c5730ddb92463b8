/*
 * Translates parsed status values into the texts and lamp colours for the screen, without touching
 * any widget. Codes and modes are looked up in fixed texts, with a numeric fallback for unknown
 * ones, while single error bits each choose between a fault and a good lamp.
 */
#include "navigation/ReceiverStatusView.h"

#include <string_view>

#include "platform/NumberText.h"

namespace {

// Returns null for a code without a text, which healthView takes as the sign to show the number
// instead.
const char* healthStatusText(uint8_t code)
{
    switch (code) {
    case 0x00: return "Doing Position Fixes";
    case 0x01: return "Don't have GPS time";
    case 0x02: return "Need initialization";
    case 0x03: return "PDOP too high";
    case 0x08: return "No usuable satellites";
    case 0x09: return "Only 1 usable SV";
    case 0x0A: return "Only 2 usable SVs";
    case 0x0B: return "Only 3 usable SVs";
    case 0x0C: return "Choosen SV is unusable";
    default: return nullptr;
    }
}

// Views, so that copying them needs no strlen.
constexpr std::string_view dgpsModeTexts[4] = {
    "Manual (Diff. off)",
    "Manual (Diff. on)",
    "Auto (Diff. currently off)",
    "Auto (Diff. currently on)",
};

// The good state is lime for every lamp; only the fault colour differs by caller.
LampView lamp(bool fault, LampColor faultColor, const char* faultText, const char* goodText)
{
    return fault ? LampView{faultColor, faultText} : LampView{lampLime, goodText};
}

} // namespace

HealthView healthView(const Health& health)
{
    HealthView view;
    if (const char* text = healthStatusText(health.status)) {
        NumberText(view.health).text(text);
    } else {
        static constexpr char digits[] = "0123456789ABCDEF";
        // The high four bits give the first digit and the low four the second: 0x1F shows as
        // "Unknown code 0x1F".
        NumberText(view.health).text("Unknown code 0x").letter(digits[health.status >> 4]).letter(digits[health.status & 15]);
    }
    // The bits are tested separately, so 0x11 reports both faults at once; other bits are ignored.
    view.bbram = lamp(health.errorBits & 0x01, lampYellow, "not available at start", "available at start");
    view.antenna = lamp(health.errorBits & 0x10, lampRed, "feed line fault", "feed line OK");
    return view;
}

MachineStatusView machineStatusView(const MachineStatus& status)
{
    MachineStatusView view;
    view.rtc = lamp(status.statusBits & 0x02, lampYellow, "not available at start", "available at start");
    view.almanac = lamp(status.statusBits & 0x08, lampYellow, "not complete & current", "complete & current");
    return view;
}

std::array<char, 32> dgpsModeText(const DgpsMode& mode)
{
    std::array<char, 32> text{};
    // The test keeps the index inside the four texts; a mode of 7 gives "Unknown mode 7".
    if (mode.mode < 4)
        NumberText(text).text(dgpsModeTexts[mode.mode]);
    else
        NumberText(text).text("Unknown mode ").integer(mode.mode);
    return text;
}
