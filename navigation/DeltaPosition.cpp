#include "navigation/DeltaPosition.h"

#include <cmath>
#include <numbers>

DeltaChange deltaPosition(DeltaOrigin& origin, double lat, double lon)
{
    if (!origin.deltaOriginSet) {
        origin.deltaOriginSet = true;
        origin.deltaOriginLat = lat;
        origin.deltaOriginLon = lon;
        const double c = std::cos(lat);
        const double d = wgs84::a2MinusB2 * c * c + wgs84::b2;
        origin.metresPerRadianEast = wgs84::a2 * c / std::sqrt(d);
        origin.metresPerRadianNorth = wgs84::a2b2 / (d * std::sqrt(d));
    }
    // The receiver's radians are true radians, so the fold uses the true pi.
    // Within [-pi, pi] the remainder is the difference itself (at +-pi the
    // quotient 0 is the even one), so only a longer way round pays for it.
    double dLon = lon - origin.deltaOriginLon;
    if (!(std::fabs(dLon) <= std::numbers::pi))
        dLon = std::remainder(dLon, 2 * std::numbers::pi);
    DeltaChange change;
    change.dNorth = (lat - origin.deltaOriginLat) * origin.metresPerRadianNorth;
    change.dEast = dLon * origin.metresPerRadianEast;
    return change;
}

void resetDeltaOrigin(DeltaOrigin& origin)
{
    origin.deltaOriginSet = false;
}
