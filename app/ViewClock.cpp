#include "app/ViewClock.h"

#include <chrono>

#include "app/ReplaySession.h"
#include "replay/ReplayDevice.h"

namespace {
std::function<double()> testClock;
}

double viewSeconds()
{
    if (testClock)
        return testClock();
    if (ReplayControls* replay = replayControls())
        if (ReplayDevice* device = replay->device())
            return device->playedSeconds();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void setViewClock(std::function<double()> clock)
{
    testClock = std::move(clock);
}
