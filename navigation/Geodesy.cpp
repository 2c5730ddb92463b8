/*
 * Converts positions between latitude, longitude and altitude on the WGS-84 ellipsoid and
 * Earth-centred x, y, z. It also turns vectors between the Earth-fixed axes and a local east,
 * north, up frame. The functions keep no state, and a local move is made by chaining three of
 * them.
 */
#include "navigation/Geodesy.h"

#include <cmath>

namespace {

constexpr double semiMajor = 6378137.0;
constexpr double flattening = 1.0 / 298.257223563;
constexpr double e2 = flattening * (2.0 - flattening);

} // namespace

Ecef ecefFromGeodetic(const Geodetic& g)
{
    const double sinLat = std::sin(g.latitude);
    const double cosLat = std::cos(g.latitude);
    // Distance from the surface to the polar axis along the ellipsoid's normal: 6378137 m at the
    // equator, about 6399594 m at the poles.
    const double n = semiMajor / std::sqrt(1.0 - e2 * sinLat * sinLat);
    return {(n + g.altitude) * cosLat * std::cos(g.longitude),
            (n + g.altitude) * cosLat * std::sin(g.longitude),
            (n * (1.0 - e2) + g.altitude) * sinLat};
}

Geodetic geodeticFromEcef(const Ecef& e)
{
    const double p = std::hypot(e.x, e.y);
    const double longitude = std::atan2(e.y, e.x);
    // Exact for a point on the ellipsoid; the loop corrects it for altitude.
    double latitude = std::atan2(e.z, p * (1.0 - e2));
    double altitude = 0;
    for (int i = 0; i < 8; ++i) {
        const double sinLat = std::sin(latitude);
        const double n = semiMajor / std::sqrt(1.0 - e2 * sinLat * sinLat);
        const double cosLat = std::cos(latitude);
        // Near a pole both p and cosLat approach zero, so the altitude is taken from z instead.
        altitude = std::fabs(cosLat) > 1e-9 ? p / cosLat - n : std::fabs(e.z) - n * (1.0 - e2);
        latitude = std::atan2(e.z, p * (1.0 - e2 * n / (n + altitude)));
    }
    return {latitude, longitude, altitude};
}

Enu enuFromEcefVector(const Ecef& v, const Geodetic& at)
{
    const double sLat = std::sin(at.latitude), cLat = std::cos(at.latitude);
    const double sLon = std::sin(at.longitude), cLon = std::cos(at.longitude);
    return {-sLon * v.x + cLon * v.y,
            -sLat * cLon * v.x - sLat * sLon * v.y + cLat * v.z,
            cLat * cLon * v.x + cLat * sLon * v.y + sLat * v.z};
}

Ecef ecefVectorFromEnu(const Enu& v, const Geodetic& at)
{
    const double sLat = std::sin(at.latitude), cLat = std::cos(at.latitude);
    const double sLon = std::sin(at.longitude), cLon = std::cos(at.longitude);
    return {-sLon * v.east - sLat * cLon * v.north + cLat * cLon * v.up,
            cLon * v.east - sLat * sLon * v.north + cLat * sLon * v.up,
            cLat * v.north + sLat * v.up};
}

// The move follows the tangent plane, not the curved surface: 1000 m east with up 0 ends about 8
// cm higher.
Geodetic offsetGeodetic(const Geodetic& at, double east, double north, double up)
{
    const Ecef base = ecefFromGeodetic(at);
    const Ecef d = ecefVectorFromEnu({east, north, up}, at);
    return geodeticFromEcef({base.x + d.x, base.y + d.y, base.z + d.z});
}

// Runs from -20 to 40; latitude 45 degrees, longitude 0 gives 40.
double geoidSeparation(const Geodetic& at)
{
    return 30.0 * std::sin(2.0 * at.latitude) * std::cos(at.longitude) + 10.0;
}
