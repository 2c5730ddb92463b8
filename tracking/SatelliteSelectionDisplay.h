#pragma once

#include <cstdint>

#include "tracking/SatelliteSelection.h"

// PRNs of the current fix from the last 0x6D, 0 for an empty entry; the
// tracking decoder marks these satellites green.
extern UsedSatellites usedSatellites;
// The count in the last 0x6D's mode byte, which may differ from its list.
extern uint8_t selectedSvCount;

// Report 0x6D: Panel_RecMode, the DOPs of both windows and the tracking
// window's SV list. The satellite panels change colour at their next 0x5C.
void showSatelliteSelection(const uint8_t* payload, int length);
