#pragma once

#include <cstdint>

// Reports 0x43 (ECEF) and 0x56 (ENU) into the Velocity group, which shows
// whichever came last.
void showEcefVelocity(const uint8_t* payload, int length);
void showEnuVelocity(const uint8_t* payload, int length);
