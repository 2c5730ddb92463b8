#pragma once

#include <cstdint>

class Panel;

// Report 0x5C: the channel's row in the tracking window and in the main
// window's satellite table, and the channel's aging countdown reloaded. A
// channel without a row (8 or more) changes nothing.
void showTrackingStatus(const uint8_t* payload, int length);

// Green while `prn` is in the current fix (usedSatellites), else clWindow.
void markSatelliteUsed(int32_t prn, Panel* panel);
