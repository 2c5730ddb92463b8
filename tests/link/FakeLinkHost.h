#pragma once

#include <string>
#include <vector>

#include "link/ReceiverLink.h"
#include "protocol/Framing.h"

// A link without a session: its timers are flags, what it says is kept.
class FakeLinkHost : public LinkHost {
public:
    std::vector<std::string> statuses;
    bool polling = true;
    bool breakTimer = false;

    void startBreakTimer() override { breakTimer = true; }
    void stopBreakTimer() override { breakTimer = false; }
    bool breakTimerActive() const override { return breakTimer; }
    void startPollingTimer() override { polling = true; }
    void stopPollingTimer() override { polling = false; }
    void showSerialStatus(const std::string& text) override { statuses.push_back(text); }
    void showBusy(bool) override {}
    void repeatStartupQueries() override {}
    void disableConfigurationCommands() override {}
    void showNotice(const std::string&) override {}
};

// A port, the host and the link on them, made together.
struct LinkOnFakeHost {
    SerialPort port;
    FakeLinkHost host;
    ReceiverLink link{port, host};
};
