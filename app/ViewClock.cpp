#include "app/ViewClock.h"

#include <chrono>

#include "app/ReplaySession.h"
#include "protocol/Framing.h"
#include "replay/ReplayDevice.h"

double programViewSeconds(const ReplayControls* replay)
{
    if (replay)
        if (ReplayDevice* device = replay->device())
            // Where the packet being dispatched ends in the file: one read
            // may hold many seconds of a fast replay.
            return device->secondsAt(device->delivered() - replay->port().bytesRemaining);
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
