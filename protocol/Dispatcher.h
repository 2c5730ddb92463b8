#pragma once

#include "protocol/Framing.h"

// The packet handler of the polling tick: lights the Rx lamp, hands each
// report to its decoder and, while recording, to the record file.
void dispatchReport(const ReportPacket& packet);

using ReportDecoder = void (*)(const uint8_t* payload, int length);

// The decoder for an id (and, for 0x8F, the sub-code in payload byte 0), or
// nullptr when the report is not decoded.
ReportDecoder decoderFor(int id, const uint8_t* payload, int length);
