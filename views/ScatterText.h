#pragma once

#include <string>

#include "views/PositionFixes.h"
#include "views/ScatterStatistics.h"

// The figures the position scatter writes beside its plot.
struct ScatterTexts {
    std::string count, mean, sdEast, sdNorth, sdUp, cep50, cep95;
};

// Metres with two decimals, the mean in degrees with six (a tenth of a metre).
ScatterTexts scatterTexts(const ScatterStatistics& s);

// What the heights of the set are measured from: "Heights above mean sea
// level (MSL), datum WGS-84".
std::string heightReferenceText(const HeightReference& reference);
