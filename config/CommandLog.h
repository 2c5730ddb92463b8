#pragma once

#include <cstdint>
#include <string>

// The event log's line for a packet the program sent to the receiver: what
// it changes there and the packet's bytes, id first, in hex ("Cold reset
// sent: 1E 4B"). Empty for a query, which only asks. A packet of an id the
// program does not know is named by its id, as it may change anything.
std::string commandLogLine(const uint8_t* bytes, int32_t size);
