#include "record/Recording.h"

#include "record/RecordFrame.h"

RecordFile recordFile;

namespace {
// A received payload of any length fits; the receive path allocates nothing.
uint8_t recordBuffer[maxRecordFrameSize];
} // namespace

bool recordPacket(uint8_t id, const uint8_t* payload, int32_t length)
{
    if (!recordFile.isOpen())
        return true;
    const int size = encodeRecordFrame(id, payload, length, recordBuffer);
    return recordFile.write(recordBuffer, size);
}

void closeRecordFile()
{
    recordFile.close();
}
