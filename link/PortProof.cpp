#include "link/PortProof.h"

#include <algorithm>
#include <iterator>

#include "config/Commands.h"
#include "link/BreakSequence.h"
#include "link/PortChoice.h"
#include "link/PortCodes.h"
#include "link/PortDriver.h"
#include "link/ReceiverLink.h"
#include "protocol/Framing.h"

namespace {

using Stage = PortProof::Stage;

// What the serial port runs at when the program opens it and after a break.
constexpr PortConfig powerOnSettings{0, 7, 3, 0, 0, 0, 0};

void waitFor(PortProof& proof, Stage stage)
{
    proof.stage = stage;
    proof.settled = false;
}

// Bytes read in the first tick after a switch may have crossed the line
// before it, so only reports after that tick count.
bool answered(const ReceiverLink& link)
{
    return link.proof.settled && link.validReports != link.proof.reportsAtStart;
}

bool proven(const ReceiverLink& link)
{
    return link.proof.settled && link.validReports - link.proof.reportsAtStart >= reportsToProve;
}

// A wait answered by a report: the settings hold once more reports follow.
void accept(ReceiverLink& link)
{
    link.proof.stage = proven(link) ? Stage::Idle : Stage::Unproven;
    link.proof.fromSetPort = false;
}

// A tick that comes this long after the one before found the tick stopped
// (a transfer, a break sequence): silence before it was not listened to.
constexpr double tickGapSeconds = 1.0;

// A line with a receiver at its far end that can be listened to; a replay
// has none.
bool listening(const SerialPort& port)
{
    return port.handle && port.handle->isOpen() && !port.handle->playback();
}

bool waitedOut(const PortProof& proof, double now, double seconds)
{
    return proof.settled && now - proof.since >= seconds;
}

void sendToReceiver(SerialPort& port, const PortConfig& settings)
{
    PortConfig receiver = settings;
    receiver.port = 0;
    receiver.inputProtocol = 2;
    receiver.outputProtocol = 2;
    sendPortConfig(port, receiver);
}

void detectAgain(ReceiverLink& link)
{
    // A raw line has no settings to go back to.
    if (!rawLinkOpen(link.port))
        reconfigurePcPort(link, powerOnSettings);
    restartDetection(link);
    waitFor(link.proof, Stage::Detecting);
}

void notFound(ReceiverLink& link, double now)
{
    PortProof& proof = link.proof;
    link.host.showSerialStatus(serialPortLabel(link.chosen) + ": receiver not found");
    if (proof.fromSetPort)
        link.host.showNotice("The receiver did not answer at " + describeSettings(proof.to, proof.from) +
                             ", nor back at " + lineSettingsText(proof.from) +
                             ", nor after a break. Skyvane32 looks for it again once a minute.");
    proof.fromSetPort = false;
    proof.stage = Stage::Searching;
    proof.settled = true;
    proof.since = now;
    proof.reportsAtStart = link.validReports;
}

} // namespace

void noteValidReport(ReceiverLink& link)
{
    ++link.validReports;
}

void changePort1(ReceiverLink& link, const PortConfig& to)
{
    const PortConfig from = link.pcPortSettings;
    sendPortConfig(link.port, to);
    switchPcPort(link, to);
    provePortChange(link, from, to);
    link.host.repeatStartupQueries();
}

void provePortChange(ReceiverLink& link, const PortConfig& from, const PortConfig& to)
{
    link.proof.from = from;
    link.proof.to = to;
    link.proof.fromSetPort = true;
    waitFor(link.proof, Stage::NewSettings);
}

void proveBreak(ReceiverLink& link)
{
    link.proof.fromSetPort = false;
    waitFor(link.proof, Stage::BreakSent);
}

void forgetPortProof(ReceiverLink& link)
{
    link.proof = PortProof{};
}

void checkPortProof(ReceiverLink& link, double now)
{
    PortProof& p = link.proof;
    LinkHost& host = link.host;
    if (now - p.lastTick > tickGapSeconds)
        p.heardAt = now;
    p.lastTick = now;
    if (link.validReports != p.reportsSeen) {
        p.reportsSeen = link.validReports;
        p.heardAt = now;
    }
    const double silence = now - p.heardAt;
    if (p.stage == Stage::Idle) {
        if (silence >= searchEverySeconds && listening(link.port)) {
            p.fromSetPort = false;
            detectAgain(link);
        }
        return;
    }
    if (!p.settled && p.stage != Stage::Detecting && p.stage != Stage::BreakSent) {
        p.settled = true;
        p.since = now;
        p.reportsAtStart = link.validReports;
        return;
    }
    switch (p.stage) {
    case Stage::NewSettings:
        if (answered(link)) {
            accept(link);
        } else if (waitedOut(p, now, portProofSeconds)) {
            // The receiver may have taken the change and the PC not, or the
            // other way round: tell it the old settings at both.
            sendToReceiver(link.port, p.from);
            switchPcPort(link, p.from);
            sendToReceiver(link.port, p.from);
            host.repeatStartupQueries();
            waitFor(p, Stage::OldSettings);
        }
        break;
    case Stage::OldSettings:
        if (answered(link)) {
            host.showSerialStatus(serialStatusText(serialPortLabel(link.chosen), p.from) + ", " +
                                  describeSettings(p.to, p.from) + " not answered");
            host.showNotice("The receiver did not answer at " + describeSettings(p.to, p.from) + "; back at " +
                            lineSettingsText(p.from) + ".");
            accept(link);
        } else if (waitedOut(p, now, portProofSeconds)) {
            detectAgain(link);
        }
        break;
    case Stage::Detecting:
        if (link.breakState < 0 && !host.breakTimerActive())
            waitFor(p, Stage::Detected);
        break;
    case Stage::Detected:
        if (answered(link)) {
            if (p.fromSetPort)
                host.showNotice("The receiver did not answer at " + describeSettings(p.to, p.from) +
                                ", nor back at " + lineSettingsText(p.from) + "; a break found it at " +
                                lineSettingsText(link.pcPortSettings) + ".");
            accept(link);
        } else if (waitedOut(p, now, portProofSeconds)) {
            notFound(link, now);
        }
        break;
    case Stage::BreakSent:
        if (!host.breakTimerActive())
            waitFor(p, Stage::AfterBreak);
        break;
    case Stage::AfterBreak:
        if (answered(link))
            accept(link);
        else if (waitedOut(p, now, portProofSeconds))
            notFound(link, now);
        break;
    case Stage::Searching:
        // A lone report ends no search: a stray can come through a line at
        // the wrong rate.
        if (proven(link)) {
            // A raw line's settings are not known: it is named as at its start.
            host.showSerialStatus(rawLinkOpen(link.port) ? serialPortLabel(link.chosen) + ", raw"
                                                         : serialStatusText(serialPortLabel(link.chosen),
                                                                            link.pcPortSettings));
            p.stage = Stage::Idle;
        } else if ((answered(link) && silence >= portProofSeconds) || waitedOut(p, now, searchEverySeconds)) {
            detectAgain(link);
        }
        break;
    case Stage::Unproven:
        if (proven(link))
            p.stage = Stage::Idle;
        else if (silence >= portProofSeconds)
            detectAgain(link);
        break;
    case Stage::Idle:
        break;
    }
}

bool rawLinkOpen(const SerialPort& port)
{
    return port.handle && port.handle->rawLine();
}

void startRawLink(ReceiverLink& link)
{
    // 0xFF: no setting known, as for a list with no selection.
    link.detectedSettings = PortConfig{0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
    link.pcPortSettings = link.detectedSettings;
    link.firstBreak = 0;
    link.breakState = -1;
    link.host.stopBreakTimer();
    link.host.showBusy(false);
    link.host.showSerialStatus(serialPortLabel(link.chosen) + ", raw");
    link.host.startPollingTimer();
    link.host.repeatStartupQueries();
}

void startDetection(ReceiverLink& link)
{
    if (rawLinkOpen(link.port)) {
        startRawLink(link);
        return;
    }
    link.breakState = 6;
    link.host.startBreakTimer();
    link.host.showBusy(true);
}

void restartDetection(ReceiverLink& link)
{
    if (rawLinkOpen(link.port)) {
        startRawLink(link);
        return;
    }
    // The break's reply is read into a buffer of zeros, as at start-up: what
    // the last poll left there would read as a receiver that answered
    // without its settings.
    std::fill(std::begin(link.port.readBuffer), std::end(link.port.readBuffer), uint8_t(0));
    // As at start-up: the tick waits for the break sequence to start it, so
    // that nothing reads the receiver's reply before the sequence does.
    link.host.stopPollingTimer();
    link.host.showBusy(true);
    link.firstBreak = 1;
    link.breakState = 6;
    link.host.startBreakTimer();
    link.host.repeatStartupQueries();
}

std::string describeSettings(const PortConfig& settings, const PortConfig& other)
{
    if (settings.dataBits == other.dataBits && settings.parity == other.parity && settings.stopBits == other.stopBits)
        return std::string(baudRateText(settings.baudRate)) + " baud";
    return lineSettingsText(settings);
}
