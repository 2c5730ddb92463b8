#pragma once

#include <cstdint>
#include <string>

#include "platform/DeviceIdentity.h"

struct ReceiverLink;

// A device that goes away under the program (an adapter pulled out) and
// comes back.
struct PortWatch {
    bool lost = false;
    int32_t ticksToRetry = 0;
    DeviceIdentity device;     // the one that went away, as it was opened
    bool saidOther = false;    // another device at its path has been named once
    bool givenUp = false;      // a pseudo-terminal: never reopened by its name
    int32_t backoffTicks = 0;  // a serial server: the wait before the next try
    // The reports counted when the tick first saw the device open: a
    // connection that brought none ends no back-off.
    bool watching = false;
    uint32_t reportsAtOpen = 0;
    std::string lastFailure;   // why the last try failed, said once
};

// Polling ticks between two tries to reopen a lost device: once a second.
constexpr int32_t reopenEveryTicks = 5;
// A serial server on the network is tried again after 1 s, then after twice
// as long each time, up to every 30 s: it cannot be looked at without
// connecting, and a server that is down is not hammered. Nor is one that
// takes each connection and closes it: the wait grows until a connection
// has brought a report.
constexpr int32_t longestBackoffTicks = 150;

enum class PortChange : uint8_t {
    Steady,
    Lost,     // the device went away just now
    Reopened, // it is back; the start-up sequence runs again
};

// Called by every polling tick. A lost device is let go at once and the
// serial panel says so; from then on its path is looked at once a second,
// quietly, and opened only when the same device is there again (the serial
// number, vendor and product the system tells). Another device at the path
// is named once on standard error and left alone. A pseudo-terminal is never
// reopened: its number may go to another program. When the device opens, the
// start-up sequence runs again as after the program's start: the polling
// tick stops, the break and detect follow on TimerBreak (which starts the
// tick again) and the start-up queries repeat. A serial server on the
// network is connected to again with a growing wait (above), the status text
// saying when the next try comes and what the server said, if it said
// something before it closed. Standard error says what happens next.
PortChange watchPort(ReceiverLink& link);
