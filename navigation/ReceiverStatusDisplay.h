#pragma once

#include <cstdint>

// Reports 0x46 (health, BBRAM and antenna lamps), 0x4B (RTC and almanac
// lamps) and 0x82 (differential mode) into the Receiver Status group.
void showHealth(const uint8_t* payload, int length);
void showMachineStatus(const uint8_t* payload, int length);
void showDgpsMode(const uint8_t* payload, int length);
