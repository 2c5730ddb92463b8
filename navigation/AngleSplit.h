#pragma once

#include "protocol/Angles.h"

#include <cstdint>

#include "navigation/PositionReport.h"


// An angle as a hemisphere letter, whole degrees and minutes.
struct AngleSplit {
    char letter = 0;
    int16_t wholeDegrees = 0;
    float minutes = 0;
};

// `precision` is the precision the degrees are held in (single for 0x4A,
// double for 0x84); the minutes are single for both.
AngleSplit splitAngle(double radians, char positiveLetter, char negativeLetter, Precision precision);
