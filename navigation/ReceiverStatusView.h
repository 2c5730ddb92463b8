#pragma once

#include <array>
#include <cstdint>

#include "navigation/ReceiverStatusReport.h"
#include "platform/ColorNames.h"

// The colours of the status lamps.
enum LampColor : uint32_t {
    lampLime = clLime,
    lampYellow = clYellow,
    lampRed = clRed,
};

// One status lamp (Shape_Err1..4) and the label beside it.
struct LampView {
    LampColor color = lampLime;
    const char* text = nullptr;
};

// Texts as they appear on screen ("complete & current"); the window layer
// escapes an ampersand where a label would take it for an accelerator.
struct HealthView {
    std::array<char, 32> health{}; // Panel_Health
    LampView bbram;                // Shape_Err1, Label_BBRAMLed
    LampView antenna;              // Shape_Err2, Label_AntennaLed
};

struct MachineStatusView {
    LampView rtc;     // Shape_Err3, Label_RTCLed
    LampView almanac; // Shape_Err4, Label_AlmanacLed
};

// A status code without a text of its own shows "Unknown code 0xNN".
HealthView healthView(const Health& health);
MachineStatusView machineStatusView(const MachineStatus& status);
// Panel_DGPS; a mode above 3 shows "Unknown mode N".
std::array<char, 32> dgpsModeText(const DgpsMode& mode);
