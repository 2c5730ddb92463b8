#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "config/FloatText.h"
#include "navigation/PositionReport.h"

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

// Heights a receiver can be given, in metres, and how far from the
// ellipsoid an ECEF point may lie.
constexpr double lowestAltitude = -1000.0;
constexpr double highestAltitude = 18000.0;
constexpr double farthestEcefFromEllipsoid = 100000.0;

// The values from the three texts of the mode's group, converted in the
// order latitude, longitude, altitude (or X, Y, Z), or the conversion box for
// the first text that is not a number. Then a latitude outside -90..90 or a
// longitude outside -180..180 degrees is refused: a receiver takes it and
// jumps to wherever the angle happens to land. So is an altitude outside
// -1000..18000 m, or an ECEF point more than 100 km from the ellipsoid: a
// receiver takes 1e9 m and loses its fix until it is given a sane position.
std::variant<PositionValues, EntryRefusal> positionFromEntries(PositionMode mode, const std::string_view (&texts)[3],
                                                               std::string_view decimalSeparator);

// The six edits' texts for the position a report gave, in both forms: the
// latitude and longitude in degrees by the program's pi, so that the
// receiver's own radians go back out; metres as the single the command
// carries. The other form is worked out on the ellipsoid. `mode` is the
// approximate mode of the form the report came in. Nothing before a report.
struct PositionTexts {
    std::string lla[3];
    std::string ecef[3];
    PositionMode mode = PositionMode::ApproxLla;
};
std::optional<PositionTexts> positionTextsFromFix(const PositionFix& fix, std::string_view decimalSeparator);
