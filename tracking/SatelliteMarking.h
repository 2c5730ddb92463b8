#pragma once

#include <cstdint>

#include "platform/ColorNames.h"
#include "tracking/SatelliteSelection.h"

// Background of a satellite's panel.
enum MarkColor : uint32_t {
    markUsed = clLime,
    markUnused = clWindow,
};

// PRN 0 is an empty entry, never a satellite in the fix.
bool isSatelliteUsed(int32_t prn, const UsedSatellites& usedSatellites);
MarkColor satelliteMarkColor(int32_t prn, const UsedSatellites& usedSatellites);
