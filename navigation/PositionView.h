#pragma once

#include <array>
#include <string_view>

#include "navigation/DeltaPosition.h"
#include "navigation/PositionReport.h"
#include "navigation/TimeTexts.h"

// What the Position, Time and delta groups show for one position report.
// The texts are Latin-1: the degree sign is the single byte 0xB0.

// Wide enough for "%.2f" of the largest double.
using CoordinateText = std::array<char, 320>;

// Panel_Time and Panel_TOW, written by every position report.
struct TimeOfFixView {
    TimeText time; // Panel_Time
    SecondsText tow; // Panel_TOW
};

// ECEF mode: Panel_X and Panel_Y shown over the hemisphere, degree and
// minute panels, which are hidden and keep their captions; the two blank
// delta covers shown over Panel_DeltaLat and Panel_DeltaLon.
struct EcefPositionView {
    std::string_view groupCaption = "ECEF Position";
    std::string_view groupHint;
    CoordinateText x{}, y{}, z{}; // Panel_X, Panel_Y, Panel_Alt_Z
    std::string_view labelLatX = "X";
    std::string_view labelLonY = "Y";
    std::string_view labelAltZ = "Z";
    std::string_view labelPmode1 = "m";
    std::string_view labelPmode2 = "m";
    TimeOfFixView timeOfFix{};
};

// LLA mode: the hemisphere, degree and minute panels shown, Panel_X and
// Panel_Y hidden. The delta group is deltaView's.
struct LlaPositionView {
    std::string_view groupCaption = "LLA Position";
    std::string_view groupHint;
    std::array<char, 4> northSouth{}, eastWest{}; // "%c"
    std::array<char, 16> latDeg{}, lonDeg{};      // "%d%c" with the degree sign
    std::array<char, 48> latMin{}, lonMin{};      // "%.5f'"
    CoordinateText altitude{};                    // Panel_Alt_Z, "%.1f"
    std::string_view labelLatX = "Latitude";
    std::string_view labelLonY = "Longitude";
    std::string_view labelAltZ = "Altitude";
    std::string_view labelPmode1 = "";
    std::string_view labelPmode2 = "";
    TimeOfFixView timeOfFix{};
};

// The delta group in LLA mode: Panel_DeltaLat and Panel_DeltaLon shown, "%.2f"
// metres, and their blank covers hidden.
struct DeltaView {
    CoordinateText deltaLat{}, deltaLon{};
};

constexpr char degreeSign = char(0xB0);

TimeOfFixView timeOfFixView(float timeOfFix);
EcefPositionView ecefPositionView(const EcefPosition& position);
LlaPositionView llaPositionView(const LlaPosition& position);
// The change since the start point in `origin`; sets the start point when
// none is taken (the first LLA report, or the first after a reset).
DeltaView deltaView(DeltaOrigin& origin, double lat, double lon);
