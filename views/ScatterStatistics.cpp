/*
 * Turns a set of geodetic fixes into offsets from their mean, spreads and circle radii, and
 * chooses the scale to plot them at. The mean is taken first in Earth-fixed coordinates, then each
 * fix's difference from it is turned into east, north and up at that mean. The radii count
 * horizontal distance only.
 */
#include "views/ScatterStatistics.h"

#include <algorithm>
#include <cmath>

ScatterStatistics scatterStatistics(std::span<const Geodetic> fixes, std::vector<ScatterPoint>* points)
{
    ScatterStatistics s;
    std::vector<ScatterPoint> own;
    std::vector<ScatterPoint>& p = points ? *points : own;
    // Cleared before the empty check, so a caller's old points never outlive an empty set.
    p.clear();
    if (fixes.empty())
        return s;
    s.count = int(fixes.size());

    // Averaged in Earth-fixed coordinates: angles would wrap at ±180°.
    std::vector<Ecef> earthFixed;
    earthFixed.reserve(fixes.size());
    Ecef sum;
    for (const Geodetic& g : fixes) {
        const Ecef& e = earthFixed.emplace_back(ecefFromGeodetic(g));
        sum.x += e.x;
        sum.y += e.y;
        sum.z += e.z;
    }
    const double n = double(fixes.size());
    const Ecef centre{sum.x / n, sum.y / n, sum.z / n};
    s.mean = geodeticFromEcef(centre);

    p.reserve(fixes.size());
    std::vector<double> distances;
    distances.reserve(fixes.size());
    double ee = 0, nn = 0, uu = 0;
    for (const Ecef& e : earthFixed) {
        const Enu d = enuFromEcefVector({e.x - centre.x, e.y - centre.y, e.z - centre.z}, s.mean);
        p.push_back({d.east, d.north, d.up});
        ee += d.east * d.east;
        nn += d.north * d.north;
        uu += d.up * d.up;
        distances.push_back(std::hypot(d.east, d.north));
    }
    s.sdEast = std::sqrt(ee / n);
    s.sdNorth = std::sqrt(nn / n);
    s.sdUp = std::sqrt(uu / n);
    // Each call may reorder the distances, which does no harm: the points keep their own order in
    // p.
    s.cep50 = radiusHolding(distances, 0.50);
    s.cep95 = radiusHolding(distances, 0.95);
    return s;
}

double radiusHolding(std::vector<double>& distances, double fraction)
{
    if (distances.empty())
        return 0.0;
    // Less a hair, so that 0.95 of 20 is rank 19 whatever the rounding.
    const auto rank = std::size_t(std::ceil(fraction * double(distances.size()) - 1e-9));
    // Ranks count from 1 and indexes from 0: 0.95 of 20 is rank 19, index 18. The clamp keeps a
    // fraction of 0 or above 1 inside the vector.
    const auto k = std::clamp<std::size_t>(rank, 1, distances.size()) - 1;
    std::nth_element(distances.begin(), distances.begin() + std::ptrdiff_t(k), distances.end());
    return distances[k];
}

double scatterHalfExtent(const std::vector<ScatterPoint>& points, const ScatterStatistics& s)
{
    double extent = s.cep95;
    for (const ScatterPoint& p : points)
        extent = std::max({extent, std::fabs(p.east), std::fabs(p.north)});
    return std::max(1.0, extent * 1.1);
}

double gridStep(double halfExtent)
{
    // halfExtent / power lies from 2 up to 20. For 7 m the power is 1: a step of 1 gives 7
    // intervals, too many, and 2 gives 3.5, so the grid is 2 m.
    const double power = std::pow(10.0, std::floor(std::log10(halfExtent / 2.0)));
    for (double multiple : {1.0, 2.0, 5.0, 10.0})
        if (halfExtent / (multiple * power) <= 5.0)
            return multiple * power;
    return 10.0 * power;
}
