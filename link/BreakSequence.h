#pragma once

#include <chrono>
#include <cstdint>

#include "config/CommandRecords.h"
#include "link/LinkWindow.h"

struct SerialPort;

// Step of the break-and-detect sequence, counting down from 6 on TimerBreak.
extern int32_t breakState;
// 1 until the first sequence has run through; later breaks stop after
// releasing the line.
extern int32_t firstBreak;
extern char breakReply[201];
// Starts at 9600-8-N-1, so a reply that parses only in part can never pick
// 5 data bits.
extern PortConfig detectedSettings;
// Each of the three pauses around a switch of the PC's port settings.
extern std::chrono::milliseconds switchPause;

// One TimerBreak tick.
void runBreakStep(LinkWindow& form);
// The receiver's reply to the break, from its "PR" on, into `reply`; sets
// detectResult.
void readBreakReply(SerialPort& port, char* reply);
// Sets the receiver's port 1 to `settings` (RNBX both ways), then the PC's.
void setReceiverAndPcPort(SerialPort& port, const PortConfig& settings);
// Stops TimerBreak and switches the PC's port to `settings`.
void reconfigurePcPort(SerialPort& port, const PortConfig& settings);
// The switch itself, with nothing sent or polled meanwhile: pause, status
// text, sending off, flush, pause, line settings, pause, sending on.
void switchPcPort(SerialPort& port, const PortConfig& settings);
