#pragma once

#include <cstdint>
#include <optional>
#include <variant>

// Position reports: 0x42 and 0x83 (ECEF), 0x4A and 0x84 (LLA). Single fields
// are widened to double without change of value; `precision` says which kind
// of report it was, for the hint and for the angle split.

enum class Precision { Single, Double };

struct EcefPosition {
    double x = 0, y = 0, z = 0; // m
    float timeOfFix = 0;        // s of the week
    Precision precision = Precision::Single;
};

struct LlaPosition {
    double latitude = 0, longitude = 0; // rad, positive north and east
    double altitude = 0;                // m
    float timeOfFix = 0;                // s of the week
    Precision precision = Precision::Single;
};

// The last position a report gave, in the form it came; nothing before one.
using PositionFix = std::variant<std::monostate, LlaPosition, EcefPosition>;

constexpr int ecefPositionLength = 16;       // 0x42
constexpr int llaPositionLength = 20;        // 0x4A
constexpr int ecefPositionDoubleLength = 36; // 0x83
constexpr int llaPositionDoubleLength = 36;  // 0x84

// Each gives nothing for a payload shorter than its layout.
std::optional<EcefPosition> parseEcefPosition(const uint8_t* payload, int length);
std::optional<LlaPosition> parseLlaPosition(const uint8_t* payload, int length);
std::optional<EcefPosition> parseEcefPositionDouble(const uint8_t* payload, int length);
std::optional<LlaPosition> parseLlaPositionDouble(const uint8_t* payload, int length);
