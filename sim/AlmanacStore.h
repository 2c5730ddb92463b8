#pragma once

#include <cstdint>

// The receiver's system data as 0x38/0x58 carry it: the health page (type 3),
// the raw (type 1) and decoded (type 2) almanac of satellites 1 to 32, the
// ionosphere (type 4) and UTC (type 5) blocks. Fixed storage, no allocation.
struct AlmanacBlock {
    bool present = false;
    uint8_t length = 0;
    uint8_t data[255] = {};
};

class AlmanacStore {
public:
    // Block of a type and satellite, nullptr for a type or number outside the
    // tables (types 1 and 2 take satellites 1 to 32, types 3 to 5 take 0).
    AlmanacBlock* find(uint8_t type, uint8_t prn);
    const AlmanacBlock* find(uint8_t type, uint8_t prn) const;
    void clear();
    // Fills the blocks a receiver collects from the sky, consistent with the
    // orbits of the sky model, for the given GPS week and UTC offset.
    void collect(uint16_t week, double gpsUtcOffset);
    // True when the health page, the 32 almanacs, ionosphere and UTC are all held.
    bool complete() const;

private:
    AlmanacBlock raw_[32];
    AlmanacBlock almanac_[32];
    AlmanacBlock health_;
    AlmanacBlock ionosphere_;
    AlmanacBlock utc_;
};
