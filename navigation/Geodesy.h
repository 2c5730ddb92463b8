#pragma once

// WGS-84 conversions the virtual receiver needs. Angles in radians, lengths
// in metres.

struct Ecef {
    double x = 0, y = 0, z = 0;
};

struct Geodetic {
    double latitude = 0, longitude = 0, altitude = 0;
};

struct Enu {
    double east = 0, north = 0, up = 0;
};

Ecef ecefFromGeodetic(const Geodetic& g);
Geodetic geodeticFromEcef(const Ecef& e);
// Rotation of an Earth-fixed vector into the local frame at `at`, and back.
Enu enuFromEcefVector(const Ecef& v, const Geodetic& at);
Ecef ecefVectorFromEnu(const Enu& v, const Geodetic& at);
// A small move of `metres` east and north from `at`, at the same altitude.
Geodetic offsetGeodetic(const Geodetic& at, double east, double north, double up);
// A smooth stand-in for the geoid's height above the ellipsoid, in metres.
double geoidSeparation(const Geodetic& at);
