#pragma once

#include <cstdint>

#include "record/RecordFile.h"
#include "record/RecordFrame.h"

// Recording of the received packets: the record file chosen from the Record
// menu, and the frames the dispatcher hands over while recording is on
// (linkFlags.recordingOn).
class Recorder {
public:
    RecordFile& file() { return file_; }
    const RecordFile& file() const { return file_; }

    // Writes one dispatched packet, as it arrived, to the record file;
    // nothing when no file is open. False when the write failed: recording
    // is then to be switched off, and file().error() says why.
    bool record(uint8_t id, const uint8_t* payload, int32_t length);

    // Closes the record file; what was written stays. At exit, and before
    // another file is chosen.
    void close() { file_.close(); }

private:
    RecordFile file_;
    // A received payload of any length fits; the receive path allocates nothing.
    uint8_t buffer_[maxRecordFrameSize];
};
