#pragma once

#include <cstdint>

#include "navigation/Geodesy.h"

// A sky of 32 satellites on circular orbits in six planes inclined at 55
// degrees, turning with the Earth beneath them.
constexpr int satelliteCount = 32;
constexpr double orbitRadius = 26559700.0;
constexpr double orbitInclination = 55.0 * 3.14159265358979323846 / 180.0;

struct OrbitElements {
    double rightAscension = 0; // of the ascending node at the GPS epoch, radians
    double meanAnomaly = 0;    // at the GPS epoch, radians
};

OrbitElements orbitOf(int prn);
Ecef satellitePosition(int prn, double gpsSeconds);

struct LookAngles {
    double elevation = 0; // radians
    double azimuth = 0;   // radians from north, 0..2π
    Enu lineOfSight;      // unit vector from the receiver to the satellite
};

LookAngles lookAngles(const Geodetic& receiver, const Ecef& satellite);

// Signal level in AMU of a satellite at `elevation`, with a slow deterministic
// wander so the numbers move.
double signalLevel(int prn, double elevation, double gpsSeconds);

struct Dops {
    double pdop = 0, hdop = 0, vdop = 0, tdop = 0;
};

// Dilutions of precision of a fix from the satellites' lines of sight. With
// `twoD` the altitude is held and only east, north and clock are solved.
// False when the geometry cannot be solved.
bool computeDops(const Enu* linesOfSight, int count, bool twoD, Dops& dops);
