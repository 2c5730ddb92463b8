#pragma once

#include <cstdint>

// Report 0xBB into the Receiver Configuration dialog.
void decodeReceiverConfig(const uint8_t* payload, int length);
