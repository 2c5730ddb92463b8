#pragma once

#include <cstdint>

#include "link/LinkWindow.h"

// A device that goes away under the program (an adapter pulled out) and
// comes back.
struct PortWatch {
    bool lost = false;
    int32_t ticksToRetry = 0;
};

extern PortWatch portWatch;

// Polling ticks between two tries to reopen a lost device: once a second.
constexpr int32_t reopenEveryTicks = 5;

enum class PortChange : uint8_t {
    Steady,
    Lost,     // the device went away just now
    Reopened, // it is back; the start-up sequence runs again
};

// Called by every polling tick. A lost device is let go at once and the
// serial panel says so; from then on the same path is tried once a second,
// quietly. When it opens, the start-up sequence runs again as after the
// program's start: the polling tick stops, the break and detect follow on
// TimerBreak (which starts the tick again) and the start-up queries repeat.
// The port may then hold a new device.
PortChange watchPort(LinkWindow& window);
