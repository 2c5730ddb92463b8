#pragma once

#include <cstdint>
#include <optional>

// Reports 0x43 (ECEF: X, Y, Z) and 0x56 (ENU: east, north, up) share one
// layout: three singles in m/s, then two singles not read.
struct Velocity {
    float v[3] = {};
};

constexpr int velocityLength = 20;

// Nothing for a payload shorter than its 20 bytes.
std::optional<Velocity> parseVelocity(const uint8_t* payload, int length);
