#pragma once

#include <QObject>

#include "protocol/Framing.h"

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
// and the polling tick's counters.
// Whatever talks to the receiver is handed this session, or its port, when
// it is made; two sessions never share a byte of state.
class ReceiverSession : public QObject {
    Q_OBJECT
public:
    explicit ReceiverSession(QObject* parent = nullptr);
    ~ReceiverSession() override;

    SerialPort& port() { return port_; }
    const SerialPort& port() const { return port_; }
    LinkFlags& linkFlags() { return port_.flags; }
    const LinkFlags& linkFlags() const { return port_.flags; }
    TickCounters& tick() { return tick_; }

private:
    SerialPort port_;
    TickCounters tick_;
};
