#pragma once

#include <cstdint>

#include "protocol/Framing.h"

// One frame of a record file: DLE, the packet id, the payload as received
// with every 0x10 doubled, DLE, ETX. The id is written as it is: the
// assembler never yields id 0x10.

// A full payload buffer of 0x10 bytes, doubled, with the four framing bytes.
constexpr int maxRecordFrameSize = 4 + 2 * payloadSize;

// Builds the frame into `frame` (maxRecordFrameSize bytes) and returns its
// length. `length` is clamped to 0..payloadSize.
int encodeRecordFrame(uint8_t id, const uint8_t* payload, int length, uint8_t* frame);
