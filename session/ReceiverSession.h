#pragma once

#include <QObject>

#include "protocol/Framing.h"

// One receiver's session: its port with the assembler and the link's flags.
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

private:
    SerialPort port_;
};
