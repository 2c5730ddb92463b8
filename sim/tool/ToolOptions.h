#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/VirtualReceiver.h"

// Where the receiver is served.
enum class ToolLine : uint8_t {
    PseudoTerminal,
    RawSocket,      // --tcp: bytes as they are, as a raw serial server passes them
    ComPortControl, // --rfc2217: Telnet COM port control, line settings and break honoured
};

// The command line of skyvane32-sim.
struct ToolOptions {
    ToolLine line = ToolLine::PseudoTerminal;
    uint16_t socketPort = 0; // 0: any free port

    ReceiverOptions receiver;
    double gpsUtcOffset = currentGpsUtcOffset;
    bool help = false;
    bool version = false;
};

// False with `error` set when an argument is not understood.
bool parseToolOptions(const std::vector<std::string>& args, ToolOptions& options, std::string& error);
const char* toolUsage();
