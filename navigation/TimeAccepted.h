#pragma once

#include <cstdint>
#include <optional>

#include "platform/ColorNames.h"

// Report 0x4E, the receiver's answer to the initial time 0x2E: "Y" when it
// took the time; anything else when it already had time from a satellite.

// Nothing for an empty payload.
std::optional<bool> parseTimeAccepted(const uint8_t* payload, int length);

// Shape_TimeAccepted: green for a taken time, red for a refused one.
TColor timeAcceptedColor(bool accepted);
