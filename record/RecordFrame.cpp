/*
 * Builds a record frame in the caller's buffer; clamping the length first keeps the result within
 * maxRecordFrameSize.
 */
#include "record/RecordFrame.h"

int encodeRecordFrame(uint8_t id, const uint8_t* payload, int length, uint8_t* frame)
{
    if (length < 0)
        length = 0;
    if (length > payloadSize)
        length = payloadSize;
    int size = 0;
    frame[size++] = DLE;
    frame[size++] = id;
    for (int i = 0; i < length; ++i) {
        frame[size++] = payload[i];
        // Id 41 with payload 01 10 becomes 10 41 01 10 10 10 03.
        if (payload[i] == DLE)
            frame[size++] = DLE;
    }
    frame[size++] = DLE;
    frame[size++] = ETX;
    return size;
}
