#pragma once

#include <string>

struct SerialPort;

// What the break-and-detect sequence, the port switch and the almanac
// transfers need of the window that runs the link: its two timers, the Rx
// lamp, the serial status text, the busy cursors, the start-up queries and
// the menu items an early receiver cannot take.
class LinkWindow {
public:
    virtual ~LinkWindow() = default;
    // The port of the session the window shows.
    virtual SerialPort& port() = 0;
    virtual void startBreakTimer() = 0;
    virtual void stopBreakTimer() = 0;
    virtual bool breakTimerActive() const = 0;
    virtual void startPollingTimer() = 0;
    virtual void stopPollingTimer() = 0;
    virtual void lightRxLamp() = 0;
    virtual void showSerialStatus(const std::string& text) = 0;
    virtual void showBusy(bool busy) = 0;
    virtual void repeatStartupQueries() = 0;
    virtual void disableConfigurationCommands() = 0;
    // A box that says what the link did, shown once the tick is over.
    virtual void showNotice(const std::string& text) = 0;
};

// The window the link reports to; set while the main window lives.
extern LinkWindow* linkWindow;
