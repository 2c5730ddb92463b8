#pragma once

#include "sim/LineModel.h"

// The ASCII line a receiver sends after a break, describing port 1:
// "PR1;1,0,<in>,<baud>,<bits>,<stop>,<parity>,<out>;" followed by CR LF.
// Writes at most `capacity` − 1 characters and a terminator; returns the
// length written.
int buildBreakReply(const PortSettings& port1, char* text, int capacity);
