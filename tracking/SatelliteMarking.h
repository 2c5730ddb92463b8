#pragma once

#include <cstdint>

#include "tracking/SatelliteSelection.h"

// Background of a satellite's panel as 0xRRGGBB, the values of the window
// layer's clLime and clWindow, which this pure code cannot include.
enum MarkColor : uint32_t {
    markUsed = 0x00FF00,   // clLime
    markUnused = 0xFFFFFF, // clWindow
};

// PRN 0 is an empty entry, never a satellite in the fix.
bool isSatelliteUsed(int32_t prn, const UsedSatellites& usedSatellites);
MarkColor satelliteMarkColor(int32_t prn, const UsedSatellites& usedSatellites);
