#pragma once

// Horizontal change of position since a start point, on the WGS-84
// ellipsoid whatever datum the receiver is set to. Altitude plays no part.

namespace wgs84 {
constexpr double a2 = 40680631590769.0;        // semi-major axis squared, m^2
constexpr double b2 = 40408299984087.055;      // semi-minor axis squared, m^2
constexpr double a2MinusB2 = 272331606681.94568;
constexpr double a2b2 = 1.6438351648619222e27;
} // namespace wgs84

// The start point and the scale factors of its latitude, which are not
// recomputed as the receiver moves.
struct DeltaOrigin {
    bool deltaOriginSet = false;
    double deltaOriginLat = 0; // rad
    double deltaOriginLon = 0; // rad
    double metresPerRadianNorth = 0;
    double metresPerRadianEast = 0;
};

struct DeltaChange {
    double dNorth = 0; // m
    double dEast = 0;  // m
};

// The change from the start point; the first call after a reset takes
// (lat, lon) as the start point and gives 0, 0. The longitude difference is
// folded into [-pi, pi], so a start point and a position on either side of
// the 180 degree meridian give the short way round.
DeltaChange deltaPosition(DeltaOrigin& origin, double lat, double lon);

// The next LLA position becomes the start point.
void resetDeltaOrigin(DeltaOrigin& origin);
