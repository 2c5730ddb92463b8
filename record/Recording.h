#pragma once

#include <cstdint>

#include "record/RecordFile.h"

// Recording of the received packets: the record file chosen from the Record
// menu, and the frames the dispatcher hands over while recording is on
// (linkFlags.recordingOn).

extern RecordFile recordFile;

// Writes one dispatched packet, as it arrived, to the record file; nothing
// when no file is open. False when the write failed: recording is then to
// be switched off, and recordFile.error() says why.
bool recordPacket(uint8_t id, const uint8_t* payload, int32_t length);

// Closes the record file; what was written stays. At exit, and before another
// file is chosen.
void closeRecordFile();
