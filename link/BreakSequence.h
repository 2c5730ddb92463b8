#pragma once

#include "config/CommandRecords.h"

struct ReceiverLink;
struct SerialPort;

// One TimerBreak tick: the step the link's breakState names.
void runBreakStep(ReceiverLink& link);
// The receiver's reply to the break, from its "PR" on, into `reply`; sets
// detectResult.
void readBreakReply(SerialPort& port, char* reply);
// Sets the receiver's port 1 to `settings` (RNBX both ways), then the PC's.
void setReceiverAndPcPort(ReceiverLink& link, const PortConfig& settings);
// Stops TimerBreak and switches the PC's port to `settings`.
void reconfigurePcPort(ReceiverLink& link, const PortConfig& settings);
// The switch itself, with nothing sent or polled meanwhile: pause, status
// text, sending off, flush, pause, line settings, pause, sending on.
void switchPcPort(ReceiverLink& link, const PortConfig& settings);
