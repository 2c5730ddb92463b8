/*
 * Picks a satellite panel's background by looking its PRN up in the fix; 0 is refused first
 * because unused entries hold it.
 */
#include "tracking/SatelliteMarking.h"

#include <algorithm>

bool isSatelliteUsed(int32_t prn, const UsedSatellites& usedSatellites)
{
    return prn != 0 && std::ranges::find(usedSatellites, prn) != usedSatellites.end();
}

MarkColor satelliteMarkColor(int32_t prn, const UsedSatellites& usedSatellites)
{
    return isSatelliteUsed(prn, usedSatellites) ? markUsed : markUnused;
}
