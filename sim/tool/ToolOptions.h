#pragma once

#include <string>
#include <vector>

#include "sim/VirtualReceiver.h"

// The command line of skyvane32-sim.
struct ToolOptions {
    ReceiverOptions receiver;
    double gpsUtcOffset = currentGpsUtcOffset;
    bool help = false;
    bool version = false;
};

// False with `error` set when an argument is not understood.
bool parseToolOptions(const std::vector<std::string>& args, ToolOptions& options, std::string& error);
const char* toolUsage();
