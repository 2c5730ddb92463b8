#pragma once

#include <cstdint>

#include "almanac/AlmanacLog.h"

// Initialize > "&Download Almanac...": the health page, the almanac of
// satellites 1 to 32, ionosphere and UTC data into an almanac data file, one
// 0x38 request and its 0x58 reply at a time.

// 1 when the file got all 35 blocks; 0 when cancelled, the file could not be
// opened or written, or a block did not come. When a block was not available
// or not answered, what `receiver` tells may say why, after the last line.
int downloadAlmanac(const ReceiverAlmanacState& receiver = {});
// Writes the file's start and the blocks into the open file, stopping at the
// first block that does not come; 1 when all came.
int downloadBlocks();
// 1 when the block came and was written, 0 when it did not.
int fetchHealthPage();
int fetchSvAlmanac(uint8_t prn);
int fetchIonosphere();
int fetchUtc();
