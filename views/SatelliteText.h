#pragma once

#include <string>

#include "views/SatelliteSky.h"

// What the sky plot and the signal bars tell assistive technology of a
// satellite: the name holds its PRN, the description where it is, its level,
// whether it is in the fix, and its age once its data is old.
std::string satelliteName(const SkySatellite& s);
std::string satelliteDescription(const SkySatellite& s, bool inFix, double now);
