#pragma once

#include <QObject>
#include <QString>

#include <string>

#include "link/ReceiverLink.h"
#include "protocol/Framing.h"

class QTimer;

// The polling tick's counters.
struct TickCounters {
    int32_t startupCountdown = 0; // start-up queries still to send, 4 to 0
    int32_t pollSlot = 0;         // slot of the five-slot query rotation
    int32_t recordBlink = 0;      // step of the recording animation
    int32_t txLampLit = 0;        // the Tx lamp was found lit on the previous tick
    int32_t rxLampLit = 0;        // the Rx lamp was found lit on the previous tick
    // A tick under way: a decoder's message box runs no tick into it.
    bool running = false;
};

// One receiver's session: its port with the assembler and the link's flags,
// the link itself with its two timers, and the polling tick's counters.
// Whatever talks to the receiver is handed this session, or its port, when
// it is made; two sessions never share a byte of state.
class ReceiverSession : public QObject, private LinkHost {
    Q_OBJECT
public:
    // The link opens its devices with `devices`: the system's, or a test's.
    explicit ReceiverSession(LinkDevices devices = {}, QObject* parent = nullptr);
    ~ReceiverSession() override;

    SerialPort& port() { return port_; }
    const SerialPort& port() const { return port_; }
    LinkFlags& linkFlags() { return port_.flags; }
    const LinkFlags& linkFlags() const { return port_.flags; }
    TickCounters& tick() { return tick_; }

    // The link: port choice, break and detect, port proof and port watch.
    ReceiverLink& link() { return link_; }
    const ReceiverLink& link() const { return link_; }
    // "Timer_RNBX", the 200 ms polling tick, and "TimerBreak", the 400 ms
    // steps of the break and detect: stopped until the link starts them.
    QTimer* pollingTimer() const { return pollingTimer_; }
    QTimer* breakTimer() const { return breakTimer_; }
    void startBreakTimer() override;
    void stopBreakTimer() override;
    bool breakTimerActive() const override;
    void startPollingTimer() override;
    void stopPollingTimer() override;
    // The next ticks send the start-up queries again.
    void repeatStartupQueries() override;

signals:
    // The serial status text, each time the link names the line anew.
    void serialStatusChanged(const QString& text);
    // The break sequence runs (the window shows it busy) or has ended.
    void busyChanged(bool busy);
    // An early receiver answered the break: configuration it cannot take
    // is to be refused from now on.
    void configurationCommandsRefused();
    // What the link did, for a box; it comes inside a tick, so whoever shows
    // it lets the tick end first.
    void noticeRaised(const QString& text);

private:
    void showSerialStatus(const std::string& text) override;
    void showBusy(bool busy) override;
    void disableConfigurationCommands() override;
    void showNotice(const std::string& text) override;

    SerialPort port_;
    TickCounters tick_;

    // The link's own block.
    ReceiverLink link_;
    QTimer* pollingTimer_ = nullptr;
    QTimer* breakTimer_ = nullptr;
};
