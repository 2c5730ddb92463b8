#pragma once

#include <cstdint>
#include <optional>

// Where a satellite sits on the sky plot: north up, east to the right, the
// horizon on the rim and the zenith in the centre. Coordinates are in plot
// radii about the centre, y pointing north.
struct PlotPoint {
    double x = 0, y = 0;
};

// A satellite below the horizon sits on the rim; nothing for an angle that is
// not a number.
std::optional<PlotPoint> skyPoint(double azimuthDegrees, double elevationDegrees);

// Radius, in plot radii, of the ring that marks an elevation.
double elevationRadius(double elevationDegrees);

// The colour scale of signal levels, in AMU: 0 at its foot, 1 at its top and
// above.
constexpr double levelScaleTop = 40.0;
double levelFraction(double level);

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// Weak signals red, middling yellow, strong green.
Rgb levelColor(double fraction);
