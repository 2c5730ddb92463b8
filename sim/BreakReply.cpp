/*
 * Turns a port's setting codes into readable numbers and letters and formats them as one text
 * line.
 */
#include "sim/BreakReply.h"

#include <cstdio>

int buildBreakReply(const PortSettings& port1, char* text, int capacity)
{
    const char parityLetters[3] = {'N', 'O', 'E'};
    const int n = std::snprintf(text, capacity, "PR1;1,0,%u,%u,%u,%u,%c,%u;\r\n",
                                unsigned(port1.inputProtocol), unsigned(baudRateOfCode(port1.baudRate)),
                                unsigned(port1.dataBits) + 5, unsigned(port1.stopBits) + 1,
                                parityLetters[port1.parity <= 2 ? port1.parity : 0],
                                unsigned(port1.outputProtocol));
    // snprintf returns the untruncated length, so a line that was cut reports capacity − 1
    // characters.
    return n < capacity ? n : capacity - 1;
}
