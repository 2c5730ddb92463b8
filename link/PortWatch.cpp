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

// The wait after one of `last` ticks: a second first, then twice as long
// each time up to the longest.
int32_t nextWait(int32_t last)
{
    return last == 0 ? reopenEveryTicks : std::min(last * 2, longestBackoffTicks);
}

std::string secondsText(int32_t ticks)
{
    return std::to_string(ticks / reopenEveryTicks) + " s";
}

// ': "Port already in use"' after the status's "lost", or nothing.
std::string quoted(const std::string& words)
{
    return words.empty() ? std::string() : ": \"" + words + "\"";
}

void say(const std::string& line)
{
    std::fprintf(stderr, "skyvane32: %s\n", line.c_str());
    std::fflush(stderr);
}

// The reports that came since the tick first saw the device open.
bool reportsCameSinceOpen()
{
    return portWatch.watching && validReportCount() != portWatch.reportsAtOpen;
}

// The device is open again: the start-up sequence takes over.
PortChange reopened(LinkWindow& window, const std::string& path)
{
    portWatch.lost = false;
    portWatch.watching = true;
    portWatch.reportsAtOpen = validReportCount();
    portWatch.lastFailure.clear();
    say(path + " is back; detecting its settings again");
    window.showSerialStatus(serialPortLabel() + " reopened");
    restartDetection(window);
    return PortChange::Reopened;
}

// Lets go of a lost device at once, which frees its name for when it comes
// back, and says what happens next.
PortChange letGo(LinkWindow& window)
{
    SerialPort& port = window.port();
    const DeviceIdentity device = port.handle->identity();
    const std::string words = port.handle->closingWords();
    port.handle->close();
    const bool network = isNetworkName(portName);
    // A connection that brought no report (a server that takes each one and
    // closes it) does not start the waits again.
    const int32_t backoff = network && !reportsCameSinceOpen() ? portWatch.backoffTicks : 0;
    PortWatch watch;
    watch.lost = true;
    watch.device = device;
    watch.givenUp = device.pseudoTerminal;
    watch.ticksToRetry = network ? nextWait(backoff) : reopenEveryTicks;
    watch.backoffTicks = network ? watch.ticksToRetry : 0;
    portWatch = watch;
    forgetPortProof();
    // A break sequence under way would finish on nothing and name settings
    // over the "lost".
    window.stopBreakTimer();
    window.showBusy(false);
    breakState = -1;

    std::string status = serialPortLabel() + " lost" + quoted(words);
    if (network && watch.ticksToRetry > reopenEveryTicks)
        status += ", next try in " + secondsText(watch.ticksToRetry);
    window.showSerialStatus(status);

    const std::string path = devicePathFor(portName);
    if (network)
        say(path + " is tried again in " + secondsText(watch.ticksToRetry));
    else if (device.pseudoTerminal)
        say(path + " is a pseudo-terminal; its number may go to another program, so it is not reopened: nothing "
                   "more is sent or received");
    else
        say(path + " is opened again when the same device is back");
    return PortChange::Lost;
}

} // namespace

PortChange watchPort(LinkWindow& window)
{
    SerialPort& port = window.port();
    if (!portWatch.lost) {
        if (port.handle && port.handle->lost())
            return letGo(window);
        if (!portWatch.watching && port.handle && port.handle->isOpen()) {
            portWatch.watching = true;
            portWatch.reportsAtOpen = validReportCount();
        }
        return PortChange::Steady;
    }
    if (portWatch.givenUp || --portWatch.ticksToRetry > 0)
        return PortChange::Steady;
    portWatch.ticksToRetry = reopenEveryTicks;
    const std::string path = devicePathFor(portName);
    if (isNetworkName(portName)) {
        std::string reason;
        std::string words;
        if (openPort(port, path, false, &reason, &words) != 0) {
            portWatch.backoffTicks = nextWait(portWatch.backoffTicks);
            portWatch.ticksToRetry = portWatch.backoffTicks;
            const std::string next = secondsText(portWatch.backoffTicks);
            window.showSerialStatus(serialPortLabel() + " lost" + quoted(words) + ", next try in " + next);
            // Each new reason once, not at every try.
            if (reason != portWatch.lastFailure) {
                portWatch.lastFailure = reason;
                say("cannot open " + path + ": " + reason + "; next try in " + next);
            }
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
            say(path + " is now another device (" + describeDevice(now) + ", not " + describeDevice(portWatch.device)
                + "); it is not opened");
            portWatch.saidOther = true;
        }
        return PortChange::Steady;
    }
    if (openPort(port, path, false) != 0)
        return PortChange::Steady;
    return reopened(window, path);
}
