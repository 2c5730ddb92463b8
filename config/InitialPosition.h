#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

#include "config/FloatText.h"

// The Initial Position dialog's four modes, in the order of its radio group.
enum class PositionMode : int {
    ApproxLla = 0,  // 0x2B
    ApproxEcef = 1, // 0x23
    ExactLla = 2,   // 0x32
    ExactEcef = 3,  // 0x31
};

extern const char* const positionModeItems[4];

bool isLlaMode(PositionMode mode);
uint8_t positionCommandId(PositionMode mode);

// Three singles as the command carries them: latitude and longitude in
// radians and altitude in metres, or X, Y, Z in metres.
struct PositionValues {
    float values[3] = {};
};

// The degrees to radians of the LLA modes, 3.14159 / 180 in extended
// precision (not the true pi / 180).
constexpr long double positionRadiansPerDegree = 3.14159L / 180.0L;

// The labels of the two groups' edits, in the order of conversion.
extern const char* const llaEditLabels[3];
extern const char* const ecefEditLabels[3];

// The values from the three texts of the mode's group, converted in the
// order latitude, longitude, altitude (or X, Y, Z), or the conversion box for
// the first text that is not a number. Then a latitude outside -90..90 or a
// longitude outside -180..180 degrees is refused: a receiver takes it and
// jumps to wherever the angle happens to land.
std::variant<PositionValues, EntryRefusal> positionFromEntries(PositionMode mode, const std::string_view (&texts)[3],
                                                               std::string_view decimalSeparator);
