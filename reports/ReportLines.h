#pragma once

#include <cstdint>

#include "reports/OutputBuffer.h"
#include "reports/ReportOutput.h"
#include "reports/StreamDecoder.h"

// One packet as a line: where it began in the input, its id and what it
// shows. `out` is the layer's result for this very packet.
struct PacketLine {
    uint64_t offset = 0;
    int id = 0;
    const uint8_t* payload = nullptr;
    int length = 0;
};

// JSON Lines: {"offset":..,"id":"0x41","name":..,"values":{..},"shown":{..}}.
void writeJsonLine(OutputBuffer& buffer, const PacketLine& packet, const ReportOutput& out);
// A readable line: offset, id, name, then each control and its text.
void writeTextLine(OutputBuffer& buffer, const PacketLine& packet, const ReportOutput& out);
// The summary of --stats.
void writeStats(OutputBuffer& buffer, const StreamStats& stats);
