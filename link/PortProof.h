#pragma once

#include <cstdint>
#include <string>

#include "config/CommandRecords.h"

struct ReceiverLink;
struct SerialPort;

// A change of the line that must prove itself: after "&Set Port 1" and after
// "Send &Break" a valid report has to come at the new settings, or the
// program finds its way back to the receiver instead of staying deaf.
struct PortProof {
    enum class Stage : uint8_t {
        Idle,
        NewSettings, // "&Set Port 1" switched both sides
        OldSettings, // no answer: both sides told to go back
        Detecting,   // a break-and-detect sequence runs
        Detected,    // it ran; a report must follow
        BreakSent,   // "Send &Break": the break runs
        AfterBreak,  // it ran; a report must follow
        Searching,   // not found: detection again once a minute
        Unproven,    // answered once; more reports must follow
    };
    Stage stage = Stage::Idle;
    bool settled = false;     // the first tick after a switch has passed
    double since = 0;         // when the present wait began
    uint32_t reportsAtStart = 0;
    PortConfig from{};        // the settings before "&Set Port 1"
    PortConfig to{};          // the ones it asked for
    bool fromSetPort = false; // a box tells the outcome; after a break only the status does
    // The silence, counted while the tick runs: when a report was last seen,
    // the reports seen so far and the tick before this one.
    double heardAt = 0;
    uint32_t reportsSeen = 0;
    double lastTick = -1e300;
};

// How long a new setting has to bring a valid report, and how often a lost
// receiver is looked for again.
constexpr double portProofSeconds = 3.0;
constexpr double searchEverySeconds = 60.0;
// A single report may be a stray (bytes that crossed before a switch, a
// frame that a wrong rate let through): settings are proven by this many.
constexpr uint32_t reportsToProve = 3;

// A report that decoded: proof that the line carries the receiver's packets.
void noteValidReport(ReceiverLink& link);

// "&Set Port 1" has switched both sides from `from` to `to`.
void provePortChange(ReceiverLink& link, const PortConfig& from, const PortConfig& to);
// Sends port 1 the settings `to`, moves the PC's port with it and proves the
// change; the start-up queries then ask again at the new settings.
void changePort1(ReceiverLink& link, const PortConfig& to);
// "Send &Break" has started its break.
void proveBreak(ReceiverLink& link);
// Every polling tick, after the tick's read: moves the proof on. Whatever
// the stage, the link is never left silent: a minute without a report
// brings the break and detection again, and so does a silence of
// portProofSeconds after a report while the settings are unproven.
void checkPortProof(ReceiverLink& link, double now);
// The device went away: nothing is left to prove on it.
void forgetPortProof(ReceiverLink& link);

// The port has just been opened: the break-and-detect sequence starts, the
// tick waiting for it; on a raw line the polling starts at once instead.
void startDetection(ReceiverLink& link);
// The full break-and-detect sequence again, as at start-up, on a port that is
// open: the tick stops until the sequence starts it. On a raw line, where no
// break can reach the receiver, the polling starts at once instead.
void restartDetection(ReceiverLink& link);

// True when the open port carries bytes only: no line setting or break
// reaches the receiver's port.
bool rawLinkOpen(const SerialPort& port);
// A raw line's start: the settings stay unknown, the status text says
// "tcp://host:4001, raw", and the polling and start-up queries begin at once.
void startRawLink(ReceiverLink& link);

// "110 baud" when only the rate differs from `other`, else the whole setting
// ("19200, 7-Odd-1").
std::string describeSettings(const PortConfig& settings, const PortConfig& other);
