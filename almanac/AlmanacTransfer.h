#pragma once

#include <chrono>
#include <cstdint>

#include "protocol/Framing.h"

// What the download and the upload share: the reply handler, the wait for
// the answer to each 0x38, and the hold on the polling tick.

// The transfer's own copy of the last 0x58 payload: the packet view is gone
// once the handler returns.
struct AlmanacReplyCopy {
    uint8_t payload[payloadSize] = {};
    int32_t length = 0;
};

extern AlmanacReplyCopy almanacReply;
extern int32_t almanacReplyReady;  // a 0x58 was noted and not yet examined
extern int32_t almanacReplyStatus; // byte 0 of the last reply that matched a wait

// How long one wait lasts without an answer; a dropped request or a silent
// receiver must not hang the program.
extern std::chrono::milliseconds almanacReplyBound;
// The time that bound is measured in: the machine's steady clock, or a
// virtual receiver's clock in tests.
using AlmanacClock = std::chrono::milliseconds (*)();
extern AlmanacClock almanacClock;

// The packet handler while a transfer polls: lights the Rx lamp for every
// packet and keeps a copy of each 0x58. Nothing is decoded or recorded.
void almanacReplyHandler(const ReportPacket& packet);

enum class AlmanacWait { Answered, NoAnswer };
// Polls until a 0x58 for this type and satellite arrives (almanacReply and
// almanacReplyStatus then hold it) or the bound passes. Replies for other
// blocks are passed over. The window repaints meanwhile; no timer runs.
AlmanacWait awaitAlmanacReply(uint8_t dataType, uint8_t prn);

// True while a download or upload runs.
bool almanacTransferRunning();

// For the length of a transfer: the polling tick (and a break sequence in
// progress) held, the almanac window shown in front. The tick is started
// again afterwards.
class AlmanacTransferScope {
public:
    AlmanacTransferScope();
    ~AlmanacTransferScope();
    AlmanacTransferScope(const AlmanacTransferScope&) = delete;
    AlmanacTransferScope& operator=(const AlmanacTransferScope&) = delete;

private:
    bool breakWasRunning_ = false;
};

// The filter of the almanac file dialogs.
extern const char* const almanacFileFilter;
