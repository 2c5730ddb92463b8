#pragma once

#include <cstdint>

// Reports 0x42, 0x4A, 0x83 and 0x84 into the Position group, the time of fix
// into Panel_Time and Panel_TOW, and (LLA only) the change since the start
// point into the delta group.
void showEcefPosition(const uint8_t* payload, int length);
void showLlaPosition(const uint8_t* payload, int length);
void showEcefPositionDouble(const uint8_t* payload, int length);
void showLlaPositionDouble(const uint8_t* payload, int length);

// The change since the start point (app/DeltaOrigin.h), taking this position
// as the start point when none is taken.
void showDeltaPosition(double lat, double lon);
