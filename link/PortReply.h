#pragma once

#include "link/PortCodes.h"

// Reads the receiver's ASCII reply to a break ("PR...;A,B,C,baud,bits,stop,parity,...")
// into `codes`. Stops at the first field it cannot take; the fields reached
// before that keep their new codes, the others are left as they were.
void parsePortReply(const char* reply, PortConfig& codes);
