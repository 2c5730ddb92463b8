#include "link/PortWatch.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "link/BreakSequence.h"
#include "link/PortChoice.h"
#include "link/PortDriver.h"
#include "link/PortProof.h"
#include "protocol/Framing.h"

PortWatch portWatch;
DeviceLookup lookUpDevice;

namespace {

// The device is open again: the start-up sequence takes over.
PortChange reopened(LinkWindow& window, const std::string& path)
{
    portWatch.lost = false;
    portWatch.backoffTicks = 0;
    std::fprintf(stderr, "skyvane32: %s is back; detecting its settings again\n", path.c_str());
    std::fflush(stderr);
    window.showSerialStatus(serialPortLabel() + " reopened");
    restartDetection(window);
    return PortChange::Reopened;
}

} // namespace

PortChange watchPort(LinkWindow& window)
{
    if (!portWatch.lost) {
        if (!serialPort.handle || !serialPort.handle->lost())
            return PortChange::Steady;
        // The device has said on standard error what happened. Letting go of
        // it frees its name for when it comes back.
        const DeviceIdentity device = serialPort.handle->identity();
        serialPort.handle->close();
        portWatch = {true, reopenEveryTicks, device, false, device.pseudoTerminal};
        forgetPortProof();
        window.showSerialStatus(serialPortLabel() + " lost");
        if (device.pseudoTerminal) {
            std::fprintf(stderr,
                         "skyvane32: %s is a pseudo-terminal; its number may go to another program, so it is not "
                         "reopened\n",
                         devicePathFor(portName).c_str());
            std::fflush(stderr);
        }
        return PortChange::Lost;
    }
    if (portWatch.givenUp || --portWatch.ticksToRetry > 0)
        return PortChange::Steady;
    portWatch.ticksToRetry = reopenEveryTicks;
    const std::string path = devicePathFor(portName);
    if (isNetworkName(portName)) {
        if (openPort(serialPort, path, false) != 0) {
            portWatch.backoffTicks = std::min(std::max(portWatch.backoffTicks * 2, reopenEveryTicks * 2),
                                              longestBackoffTicks);
            portWatch.ticksToRetry = portWatch.backoffTicks;
            window.showSerialStatus(serialPortLabel() + " lost, next try in " +
                                    std::to_string(portWatch.backoffTicks / reopenEveryTicks) + " s");
            return PortChange::Steady;
        }
        return reopened(window, path);
    }
    // Looked at before it is opened: opening alone purges and sets the line
    // of whatever is there.
    const DeviceIdentity now = lookUpDevice ? lookUpDevice(path) : DeviceIdentity{};
    if (!now.present)
        return PortChange::Steady;
    if (!sameDevice(portWatch.device, now)) {
        if (!portWatch.saidOther) {
            std::fprintf(stderr, "skyvane32: %s is now another device (%s, not %s); it is not opened\n",
                         path.c_str(), describeDevice(now).c_str(), describeDevice(portWatch.device).c_str());
            std::fflush(stderr);
            portWatch.saidOther = true;
        }
        return PortChange::Steady;
    }
    if (openPort(serialPort, path, false) != 0)
        return PortChange::Steady;
    return reopened(window, path);
}
