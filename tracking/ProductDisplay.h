#pragma once

#include <cstdint>

// Report 0x45: the product window's versions and dates, the main window's
// Panel_Version, and the early-firmware restriction of the configuration
// menu.
void showSoftwareVersions(const uint8_t* payload, int length);
