#pragma once

#include <cstdint>
#include <optional>

// Reports of the Receiver Status group: 0x46 health, 0x4B machine and code
// status, 0x82 differential mode.

struct Health {
    uint8_t status = 0;    // code shown as text
    uint8_t errorBits = 0; // 0x01 no battery-backed RAM at start, 0x10 antenna feed line fault
};

struct MachineStatus {
    uint8_t statusBits = 0; // 0x02 no real-time clock at start, 0x08 almanac not complete and current
};

struct DgpsMode {
    uint8_t mode = 0; // 0..3
};

constexpr int healthLength = 2;
constexpr int machineStatusLength = 3;
constexpr int dgpsModeLength = 1;

// Each gives nothing for a payload shorter than its layout.
std::optional<Health> parseHealth(const uint8_t* payload, int length);
std::optional<MachineStatus> parseMachineStatus(const uint8_t* payload, int length);
std::optional<DgpsMode> parseDgpsMode(const uint8_t* payload, int length);
