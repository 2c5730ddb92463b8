#pragma once

#include <span>
#include <vector>

#include "navigation/Geodesy.h"

// A fix east, north and up of the mean of its set, in metres.
struct ScatterPoint {
    double east = 0, north = 0, up = 0;
};

struct ScatterStatistics {
    int count = 0;
    Geodetic mean;                                // rad, m
    double sdEast = 0, sdNorth = 0, sdUp = 0;     // m, about the mean, over all the fixes (not n - 1)
    double cep50 = 0, cep95 = 0;                  // m: the circles about the mean holding 50 % and 95 % of them
};

// The statistics of a set of fixes; every fix is also written to `points`
// (cleared first), in the order given, when one is passed.
ScatterStatistics scatterStatistics(std::span<const Geodetic> fixes, std::vector<ScatterPoint>* points = nullptr);

// The least of `distances` that at least `fraction` of them do not exceed
// (nearest rank); 0 for none. Reorders `distances`.
double radiusHolding(std::vector<double>& distances, double fraction);

// Half the width of the plot, in metres: every point and the 95 % circle
// inside, a tenth to spare, never less than a metre.
double scatterHalfExtent(const std::vector<ScatterPoint>& points, const ScatterStatistics& s);
// A grid line every 1, 2 or 5 times a power of ten, two to five of them
// between the centre and the edge.
double gridStep(double halfExtent);
