#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

#include "config/CommandRecords.h"
#include "link/PortChoice.h"
#include "link/PortDriver.h"
#include "link/PortProof.h"
#include "link/PortWatch.h"

struct SerialPort;

// What the link needs of the session that runs it: its two timers, and a
// word to whoever shows what the link did.
class LinkHost {
public:
    virtual void startBreakTimer() = 0;
    virtual void stopBreakTimer() = 0;
    virtual bool breakTimerActive() const = 0;
    virtual void startPollingTimer() = 0;
    virtual void stopPollingTimer() = 0;
    virtual void showSerialStatus(const std::string& text) = 0;
    virtual void showBusy(bool busy) = 0;
    virtual void repeatStartupQueries() = 0;
    // An early receiver model does not understand "&GPS...", "&Filters..."
    // and "&Serial Ports...".
    virtual void disableConfigurationCommands() = 0;
    // A box that says what the link did, shown once the tick is over.
    virtual void showNotice(const std::string& text) = 0;
    // The port holds a device newly opened (a receiver's line, a replay).
    virtual void deviceOpened() {}

protected:
    ~LinkHost() = default;
};

// One receiver's link: the port chosen, the devices it is opened with, the
// break and detect, the proof of a changed line and the watch over a device
// that goes away. Made with its session and gone with it.
struct ReceiverLink {
    ReceiverLink(SerialPort& port, LinkHost& host, LinkDevices devices = {})
        : port(port), host(host), devices(std::move(devices))
    {
    }

    SerialPort& port;
    LinkHost& host;
    LinkDevices devices;
    ChosenPort chosen;

    // Step of the break-and-detect sequence, counting down from 6 on TimerBreak.
    int32_t breakState = 0;
    // 1 until the first sequence has run through; later breaks stop after
    // releasing the line.
    int32_t firstBreak = 1;
    char breakReply[201] = {};
    // Starts at 9600-8-N-1, so a reply that parses only in part can never
    // pick 5 data bits.
    PortConfig detectedSettings{0, 7, 3, 0, 0, 0, 0};

    PortProof proof;
    // The PC's port settings, as last set.
    PortConfig pcPortSettings{0, 7, 3, 0, 0, 0, 0};
    // Reports that decoded since the link was made.
    uint32_t validReports = 0;

    PortWatch watch;
    // The last start of the link failed.
    bool startFailed = false;
};
