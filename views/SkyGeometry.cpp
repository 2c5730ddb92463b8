/*
 * Turns satellite angles into points on a unit disc and signal levels into colours, with no Qt
 * types, so callers scale the results to their own pixels.
 */
#include "views/SkyGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

std::optional<PlotPoint> skyPoint(double azimuthDegrees, double elevationDegrees)
{
    if (!std::isfinite(azimuthDegrees) || !std::isfinite(elevationDegrees))
        return std::nullopt;
    const double r = elevationRadius(elevationDegrees);
    const double a = azimuthDegrees * std::numbers::pi / 180.0;
    // Azimuth runs clockwise from north, hence sine for x: azimuth 90, elevation 0 gives (1, 0),
    // due east.
    return PlotPoint{r * std::sin(a), r * std::cos(a)};
}

double elevationRadius(double elevationDegrees)
{
    return (90.0 - std::clamp(elevationDegrees, 0.0, 90.0)) / 90.0;
}

double levelFraction(double level)
{
    // Written as a negated test so that NaN, which fails the comparison, also gives 0.
    if (!(level > 0))
        return 0.0;
    return std::min(level / levelScaleTop, 1.0);
}

Rgb levelColor(double fraction)
{
    const double f = std::clamp(fraction, 0.0, 1.0);
    // Red (220, 40, 30) to yellow (235, 200, 30) over the lower half, yellow
    // to green (40, 170, 60) over the upper.
    const auto mix = [](double from, double to, double t) { return uint8_t(std::lround(from + (to - from) * t)); };
    // For 0.25, t is 0.5 and the colour is (228, 120, 30).
    if (f < 0.5) {
        const double t = f / 0.5;
        return {mix(220, 235, t), mix(40, 200, t), 30};
    }
    const double t = (f - 0.5) / 0.5;
    return {mix(235, 40, t), mix(200, 170, t), mix(30, 60, t)};
}
