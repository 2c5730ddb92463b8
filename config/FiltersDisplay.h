#pragma once

#include <cstdint>

// Report 0x70 into the Filters dialog.
void decodeFilters(const uint8_t* payload, int length);
