#pragma once

#include "almanac/AlmanacLog.h"

class AlmanacTransferJob;

// Initialize > "&Download Almanac...": asks for the file and hands it to the
// job, which saves the health page, the almanac of satellites 1 to 32,
// ionosphere and UTC data into it. Returns at once: false when a transfer
// runs already or the dialog was cancelled. When a block was not available
// or not answered, what `receiver` tells may say why, after the last line.
bool downloadAlmanac(AlmanacTransferJob& job, const ReceiverAlmanacState& receiver = {});
