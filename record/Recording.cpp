/*
 * Frames a packet in buffer_ and appends it to the file; having no open file counts as success.
 */
#include "record/Recording.h"

bool Recorder::record(uint8_t id, const uint8_t* payload, int32_t length)
{
    if (!file_.isOpen())
        return true;
    const int size = encodeRecordFrame(id, payload, length, buffer_);
    return file_.write(buffer_, size);
}
