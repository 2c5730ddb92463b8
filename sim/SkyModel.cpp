/*
 * Models satellites on circular orbits and what a receiver on the ground sees of them. orbitOf()
 * spreads the satellite numbers over the orbits, satellitePosition() turns that and the time into
 * Earth-fixed coordinates, and lookAngles() gives direction, elevation and azimuth from a place.
 * The lines of sight found there are the input computeDops() expects. Everything is computed from
 * the arguments alone, so the same time gives the same sky.
 */
#include "sim/SkyModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

using std::numbers::pi;
constexpr double earthMu = 3.986005e14;
constexpr double earthRotation = 7.2921151467e-5;

} // namespace

OrbitElements orbitOf(int prn)
{
    // Successive numbers go to successive planes 60° apart, six slots to a plane, with 15° of
    // extra phase per plane. PRN 8 is plane 1, slot 1: node at 60°, anomaly at 60° + 15° = 75°.
    const int plane = (prn - 1) % 6;
    const int slot = (prn - 1) / 6;
    return {plane * pi / 3.0, slot * (2.0 * pi / 6.0) + plane * (pi / 12.0)};
}

Ecef satellitePosition(int prn, double gpsSeconds)
{
    const OrbitElements el = orbitOf(prn);
    const double meanMotion = std::sqrt(earthMu / (orbitRadius * orbitRadius * orbitRadius));
    const double u = std::fmod(el.meanAnomaly + meanMotion * gpsSeconds, 2.0 * pi);
    // Subtracting the Earth's rotation from the node makes the result Earth-fixed, with no
    // separate rotation afterwards.
    const double node = std::fmod(el.rightAscension - earthRotation * gpsSeconds, 2.0 * pi);
    const double xp = orbitRadius * std::cos(u);
    const double yp = orbitRadius * std::sin(u);
    const double ci = std::cos(orbitInclination), si = std::sin(orbitInclination);
    return {xp * std::cos(node) - yp * ci * std::sin(node),
            xp * std::sin(node) + yp * ci * std::cos(node),
            yp * si};
}

LookAngles lookAngles(const Geodetic& receiver, const Ecef& satellite)
{
    const Ecef r = ecefFromGeodetic(receiver);
    const Ecef d{satellite.x - r.x, satellite.y - r.y, satellite.z - r.z};
    const double range = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const Enu enu = enuFromEcefVector(d, receiver);
    LookAngles look;
    look.lineOfSight = {enu.east / range, enu.north / range, enu.up / range};
    look.elevation = std::asin(look.lineOfSight.up);
    look.azimuth = std::atan2(enu.east, enu.north);
    // atan2 gives −π to π; negative values move up a turn, so west is 270° and not −90°.
    if (look.azimuth < 0)
        look.azimuth += 2.0 * pi;
    return look;
}

double signalLevel(int prn, double elevation, double gpsSeconds)
{
    const double wander = 0.8 * std::sin(gpsSeconds / 7.0 + prn * 1.3);
    // The level runs from 6 at the horizon to 18 overhead, give or take 0.8, with a phase of its
    // own for each satellite. At 30° it is 12 before the wander.
    return 6.0 + 12.0 * std::sin(std::max(elevation, 0.0)) + wander;
}

bool computeDops(const Enu* los, int count, bool twoD, Dops& dops)
{
    // One satellite is needed per unknown: east, north and clock in 2-D, and up as well in 3-D. On
    // failure dops is left untouched.
    const int n = twoD ? 3 : 4;
    if (count < n)
        return false;
    // Normal matrix of the design rows (−e, −n, −u, 1), or (−e, −n, 1) in 2-D.
    double g[4][8] = {};
    for (int k = 0; k < count; ++k) {
        double row[4];
        if (twoD) {
            row[0] = -los[k].east; row[1] = -los[k].north; row[2] = 1.0; row[3] = 0.0;
        } else {
            row[0] = -los[k].east; row[1] = -los[k].north; row[2] = -los[k].up; row[3] = 1.0;
        }
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                g[i][j] += row[i] * row[j];
    }
    // The identity goes in the right half; the steps that reduce the left half to the identity
    // turn it into the inverse.
    for (int i = 0; i < n; ++i)
        g[i][n + i] = 1.0;
    // Gauss-Jordan with partial pivoting.
    for (int col = 0; col < n; ++col) {
        int pivot = col;
        for (int r = col + 1; r < n; ++r)
            if (std::fabs(g[r][col]) > std::fabs(g[pivot][col]))
                pivot = r;
        // No usable pivot means the directions do not separate the unknowns, as when all
        // satellites stand in the same spot.
        if (std::fabs(g[pivot][col]) < 1e-12)
            return false;
        if (pivot != col)
            for (int j = 0; j < 2 * n; ++j)
                std::swap(g[pivot][j], g[col][j]);
        const double d = g[col][col];
        for (int j = 0; j < 2 * n; ++j)
            g[col][j] /= d;
        for (int r = 0; r < n; ++r) {
            if (r == col)
                continue;
            const double f = g[r][col];
            for (int j = 0; j < 2 * n; ++j)
                g[r][j] -= f * g[col][j];
        }
    }
    // The diagonal of the inverse holds the variance factors, in the order of the row entries; the
    // clock is therefore index 2 in 2-D and 3 in 3-D.
    auto q = [&](int i) { return g[i][n + i]; };
    dops.hdop = std::sqrt(q(0) + q(1));
    if (twoD) {
        dops.vdop = 0.0;
        dops.tdop = std::sqrt(q(2));
        dops.pdop = dops.hdop;
    } else {
        dops.vdop = std::sqrt(q(2));
        dops.tdop = std::sqrt(q(3));
        dops.pdop = std::sqrt(q(0) + q(1) + q(2));
    }
    return true;
}
