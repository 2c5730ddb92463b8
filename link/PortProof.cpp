#include "link/PortProof.h"

#include <algorithm>
#include <iterator>

#include "config/Commands.h"
#include "link/BreakSequence.h"
#include "link/LinkWindow.h"
#include "link/PortChoice.h"
#include "link/PortCodes.h"
#include "link/PortDriver.h"
#include "protocol/Framing.h"

PortProof portProof;
PortConfig pcPortSettings{0, 7, 3, 0, 0, 0, 0};

namespace {

using Stage = PortProof::Stage;

uint32_t validReports = 0;

// What the serial port runs at when the program opens it and after a break.
constexpr PortConfig powerOnSettings{0, 7, 3, 0, 0, 0, 0};

void waitFor(Stage stage)
{
    portProof.stage = stage;
    portProof.settled = false;
}

// Bytes read in the first tick after a switch may have crossed the line
// before it, so only reports after that tick count.
bool answered()
{
    return portProof.settled && validReports != portProof.reportsAtStart;
}

bool proven()
{
    return portProof.settled && validReports - portProof.reportsAtStart >= reportsToProve;
}

// A wait answered by a report: the settings hold once more reports follow.
void accept()
{
    portProof.stage = proven() ? Stage::Idle : Stage::Unproven;
    portProof.fromSetPort = false;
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

bool waitedOut(double now, double seconds)
{
    return portProof.settled && now - portProof.since >= seconds;
}

void sendToReceiver(SerialPort& port, const PortConfig& settings)
{
    PortConfig receiver = settings;
    receiver.port = 0;
    receiver.inputProtocol = 2;
    receiver.outputProtocol = 2;
    sendPortConfig(port, receiver);
}

void detectAgain(LinkWindow& window)
{
    // A raw line has no settings to go back to.
    if (!rawLinkOpen(window.port()))
        reconfigurePcPort(window.port(), powerOnSettings);
    restartDetection(window);
    waitFor(Stage::Detecting);
}

void notFound(LinkWindow& window, double now)
{
    window.showSerialStatus(serialPortLabel() + ": receiver not found");
    if (portProof.fromSetPort)
        window.showNotice("The receiver did not answer at " + describeSettings(portProof.to, portProof.from) +
                          ", nor back at " + lineSettingsText(portProof.from) +
                          ", nor after a break. Skyvane32 looks for it again once a minute.");
    portProof.fromSetPort = false;
    portProof.stage = Stage::Searching;
    portProof.settled = true;
    portProof.since = now;
    portProof.reportsAtStart = validReports;
}

} // namespace

void noteValidReport()
{
    ++validReports;
}

uint32_t validReportCount()
{
    return validReports;
}

void changePort1(SerialPort& port, const PortConfig& to)
{
    const PortConfig from = pcPortSettings;
    sendPortConfig(port, to);
    switchPcPort(port, to);
    provePortChange(from, to);
    if (linkWindow)
        linkWindow->repeatStartupQueries();
}

void provePortChange(const PortConfig& from, const PortConfig& to)
{
    portProof.from = from;
    portProof.to = to;
    portProof.fromSetPort = true;
    waitFor(Stage::NewSettings);
}

void proveBreak()
{
    portProof.fromSetPort = false;
    waitFor(Stage::BreakSent);
}

void forgetPortProof()
{
    portProof = PortProof{};
}

void checkPortProof(LinkWindow& window, double now)
{
    PortProof& p = portProof;
    if (now - p.lastTick > tickGapSeconds)
        p.heardAt = now;
    p.lastTick = now;
    if (validReports != p.reportsSeen) {
        p.reportsSeen = validReports;
        p.heardAt = now;
    }
    const double silence = now - p.heardAt;
    if (p.stage == Stage::Idle) {
        if (silence >= searchEverySeconds && listening(window.port())) {
            p.fromSetPort = false;
            detectAgain(window);
        }
        return;
    }
    if (!p.settled && p.stage != Stage::Detecting && p.stage != Stage::BreakSent) {
        p.settled = true;
        p.since = now;
        p.reportsAtStart = validReports;
        return;
    }
    switch (p.stage) {
    case Stage::NewSettings:
        if (answered()) {
            accept();
        } else if (waitedOut(now, portProofSeconds)) {
            // The receiver may have taken the change and the PC not, or the
            // other way round: tell it the old settings at both.
            sendToReceiver(window.port(), p.from);
            switchPcPort(window.port(), p.from);
            sendToReceiver(window.port(), p.from);
            window.repeatStartupQueries();
            waitFor(Stage::OldSettings);
        }
        break;
    case Stage::OldSettings:
        if (answered()) {
            window.showSerialStatus(serialStatusText(serialPortLabel(), p.from) + ", " +
                                    describeSettings(p.to, p.from) + " not answered");
            window.showNotice("The receiver did not answer at " + describeSettings(p.to, p.from) + "; back at " +
                              lineSettingsText(p.from) + ".");
            accept();
        } else if (waitedOut(now, portProofSeconds)) {
            detectAgain(window);
        }
        break;
    case Stage::Detecting:
        if (breakState < 0 && !window.breakTimerActive())
            waitFor(Stage::Detected);
        break;
    case Stage::Detected:
        if (answered()) {
            if (p.fromSetPort)
                window.showNotice("The receiver did not answer at " + describeSettings(p.to, p.from) +
                                  ", nor back at " + lineSettingsText(p.from) + "; a break found it at " +
                                  lineSettingsText(pcPortSettings) + ".");
            accept();
        } else if (waitedOut(now, portProofSeconds)) {
            notFound(window, now);
        }
        break;
    case Stage::BreakSent:
        if (!window.breakTimerActive())
            waitFor(Stage::AfterBreak);
        break;
    case Stage::AfterBreak:
        if (answered())
            accept();
        else if (waitedOut(now, portProofSeconds))
            notFound(window, now);
        break;
    case Stage::Searching:
        // A lone report ends no search: a stray can come through a line at
        // the wrong rate.
        if (proven()) {
            // A raw line's settings are not known: it is named as at its start.
            window.showSerialStatus(rawLinkOpen(window.port()) ? serialPortLabel() + ", raw"
                                                  : serialStatusText(serialPortLabel(), pcPortSettings));
            p.stage = Stage::Idle;
        } else if ((answered() && silence >= portProofSeconds) || waitedOut(now, searchEverySeconds)) {
            detectAgain(window);
        }
        break;
    case Stage::Unproven:
        if (proven())
            p.stage = Stage::Idle;
        else if (silence >= portProofSeconds)
            detectAgain(window);
        break;
    case Stage::Idle:
        break;
    }
}

bool rawLinkOpen(const SerialPort& port)
{
    return port.handle && port.handle->rawLine();
}

void startRawLink(LinkWindow& window)
{
    // 0xFF: no setting known, as for a list with no selection.
    detectedSettings = PortConfig{0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
    pcPortSettings = detectedSettings;
    firstBreak = 0;
    breakState = -1;
    window.stopBreakTimer();
    window.showBusy(false);
    window.showSerialStatus(serialPortLabel() + ", raw");
    window.startPollingTimer();
    window.repeatStartupQueries();
}

void restartDetection(LinkWindow& window)
{
    if (rawLinkOpen(window.port())) {
        startRawLink(window);
        return;
    }
    // The break's reply is read into a buffer of zeros, as at start-up: what
    // the last poll left there would read as a receiver that answered
    // without its settings.
    std::fill(std::begin(window.port().readBuffer), std::end(window.port().readBuffer), uint8_t(0));
    // As at start-up: the tick waits for the break sequence to start it, so
    // that nothing reads the receiver's reply before the sequence does.
    window.stopPollingTimer();
    window.showBusy(true);
    firstBreak = 1;
    breakState = 6;
    window.startBreakTimer();
    window.repeatStartupQueries();
}

std::string describeSettings(const PortConfig& settings, const PortConfig& other)
{
    if (settings.dataBits == other.dataBits && settings.parity == other.parity && settings.stopBits == other.stopBits)
        return std::string(baudRateText(settings.baudRate)) + " baud";
    return lineSettingsText(settings);
}
