#include "link/PortWatch.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "link/BreakSequence.h"
#include "link/PortChoice.h"
#include "link/PortDriver.h"
#include "link/PortProof.h"
#include "link/ReceiverLink.h"
#include "protocol/Framing.h"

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
bool reportsCameSinceOpen(const ReceiverLink& link)
{
    return link.watch.watching && link.validReports != link.watch.reportsAtOpen;
}

// The device is open again: the start-up sequence takes over.
PortChange reopened(ReceiverLink& link, const std::string& path)
{
    link.watch.lost = false;
    link.watch.watching = true;
    link.watch.reportsAtOpen = link.validReports;
    link.watch.lastFailure.clear();
    say(path + " is back; detecting its settings again");
    link.host.showSerialStatus(serialPortLabel(link.chosen) + " reopened");
    restartDetection(link);
    return PortChange::Reopened;
}

// Lets go of a lost device at once, which frees its name for when it comes
// back, and says what happens next.
PortChange letGo(ReceiverLink& link)
{
    SerialPort& port = link.port;
    const std::string& portName = link.chosen.portName;
    const DeviceIdentity device = port.handle->identity();
    const std::string words = port.handle->closingWords();
    port.handle->close();
    const bool network = isNetworkName(portName);
    // A connection that brought no report (a server that takes each one and
    // closes it) does not start the waits again.
    const int32_t backoff = network && !reportsCameSinceOpen(link) ? link.watch.backoffTicks : 0;
    PortWatch watch;
    watch.lost = true;
    watch.device = device;
    watch.givenUp = device.pseudoTerminal;
    watch.ticksToRetry = network ? nextWait(backoff) : reopenEveryTicks;
    watch.backoffTicks = network ? watch.ticksToRetry : 0;
    link.watch = watch;
    forgetPortProof(link);
    // A break sequence under way would finish on nothing and name settings
    // over the "lost".
    link.host.stopBreakTimer();
    link.host.showBusy(false);
    link.breakState = -1;

    std::string status = serialPortLabel(link.chosen) + " lost" + quoted(words);
    if (network && watch.ticksToRetry > reopenEveryTicks)
        status += ", next try in " + secondsText(watch.ticksToRetry);
    link.host.showSerialStatus(status);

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

PortChange watchPort(ReceiverLink& link)
{
    SerialPort& port = link.port;
    PortWatch& watch = link.watch;
    const std::string& portName = link.chosen.portName;
    if (!watch.lost) {
        if (port.handle && port.handle->lost())
            return letGo(link);
        if (!watch.watching && port.handle && port.handle->isOpen()) {
            watch.watching = true;
            watch.reportsAtOpen = link.validReports;
        }
        return PortChange::Steady;
    }
    if (watch.givenUp || --watch.ticksToRetry > 0)
        return PortChange::Steady;
    watch.ticksToRetry = reopenEveryTicks;
    const std::string path = devicePathFor(portName);
    if (isNetworkName(portName)) {
        std::string reason;
        std::string words;
        if (openPort(link, path, false, &reason, &words) != 0) {
            watch.backoffTicks = nextWait(watch.backoffTicks);
            watch.ticksToRetry = watch.backoffTicks;
            const std::string next = secondsText(watch.backoffTicks);
            link.host.showSerialStatus(serialPortLabel(link.chosen) + " lost" + quoted(words) + ", next try in " + next);
            // Each new reason once, not at every try.
            if (reason != watch.lastFailure) {
                watch.lastFailure = reason;
                say("cannot open " + path + ": " + reason + "; next try in " + next);
            }
            return PortChange::Steady;
        }
        return reopened(link, path);
    }
    // Looked at before it is opened: opening alone purges and sets the line
    // of whatever is there.
    const DeviceIdentity now = link.devices.lookUpDevice ? link.devices.lookUpDevice(path) : DeviceIdentity{};
    if (!now.present)
        return PortChange::Steady;
    if (!sameDevice(watch.device, now)) {
        if (!watch.saidOther) {
            say(path + " is now another device (" + describeDevice(now) + ", not " + describeDevice(watch.device)
                + "); it is not opened");
            watch.saidOther = true;
        }
        return PortChange::Steady;
    }
    if (openPort(link, path, false) != 0)
        return PortChange::Steady;
    return reopened(link, path);
}
