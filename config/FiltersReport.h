#pragma once

#include <cstdint>
#include <optional>

// Report 0x70, the receiver's navigation filters: byte 0 position-velocity,
// 1 static, 2 altitude; any byte but 00 is on. Byte 3 is not read.

constexpr int filtersLength = 4;

struct Filters {
    bool positionVelocity = false;
    bool staticFilter = false;
    bool altitude = false;
};

// Nothing for a payload shorter than its 4 bytes.
std::optional<Filters> parseFilters(const uint8_t* payload, int length);

// The Filters dialog after a report: the static filter needs the PV filter,
// so its box is greyed while PV is off, yet still shows what the receiver
// reported.
struct FiltersView {
    bool dynamicChecked = false;  // CheckBox_Dynamic
    bool staticChecked = false;   // CheckBox_Static
    bool staticEnabled = false;
    bool altitudeChecked = false; // CheckBox_Altitude
};

FiltersView filtersView(const Filters& filters);
