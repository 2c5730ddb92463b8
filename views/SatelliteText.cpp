/*
 * Words one satellite for a screen reader, as a short name and a sentence with figures to one
 * decimal.
 */
#include "views/SatelliteText.h"

#include <algorithm>

#include "views/DataAge.h"
#include "views/FigureText.h"

std::string satelliteName(const SkySatellite& s)
{
    return "PRN " + std::to_string(s.prn);
}

std::string satelliteDescription(const SkySatellite& s, bool inFix, double now)
{
    std::string d = "azimuth " + fixedText(s.azimuthDegrees, 1) + "°, elevation " + fixedText(s.elevationDegrees, 1)
                    + "°, level " + fixedText(s.level, 1) + " AMU, " + (inFix ? "in the fix" : "tracked, not in the fix");
    // The age is given only for stale data; the cap of 1e9 keeps the conversion to long in range.
    if (isStale(s.heardAt, now))
        d += ", no report for " + std::to_string(long(std::min(now - s.heardAt, 1e9))) + " s";
    return d;
}
