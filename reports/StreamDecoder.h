#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "protocol/Assembler.h"

// What a stream of bytes held, counted while it was read.
struct StreamStats {
    uint64_t bytes = 0;
    uint64_t packets = 0;
    std::array<uint64_t, 256> packetsPerId{};
    uint64_t bytesOutsideFrames = 0; // before the first frame, between frames, after the last
    uint64_t framesCutShort = 0;     // a frame whose start or end never came
    uint64_t framesOverrun = 0;      // a frame longer than the assembler holds
};

// Runs a byte stream (a record file, a capture, what a port delivers)
// through the receive assembler, in pieces of any size, and hands each
// complete packet on with the offset of its frame's first DLE.
class StreamDecoder {
public:
    // handler(uint64_t offset, int id, const uint8_t* payload, int length)
    template <typename Handler>
    void feed(const uint8_t* data, std::size_t count, Handler&& handler);
    // The end of the stream: a frame still open was cut short.
    void finish();

    const StreamStats& stats() const { return stats_; }
    const PacketAssembler& assembler() const { return assembler_; }

private:
    PacketAssembler assembler_;
    StreamStats stats_;
    uint64_t offset_ = 0;
    uint64_t dleOffset_ = 0;
    uint64_t frameStart_ = 0;
    bool inFrame_ = false;
    bool afterEscape_ = false;
};

template <typename Handler>
void StreamDecoder::feed(const uint8_t* data, std::size_t count, Handler&& handler)
{
    for (std::size_t i = 0; i < count; ++i, ++offset_) {
        // Runs of plain bytes go in at once; the state table sees the rest.
        const int chunk = count - i < std::size_t(payloadSize) ? int(count - i) : payloadSize;
        const int run = assemblePlainRun(assembler_, data + i, chunk);
        if (run > 0) {
            if (!inFrame_)
                stats_.bytesOutsideFrames += uint64_t(run);
            i += std::size_t(run);
            offset_ += uint64_t(run);
            if (i == count)
                break;
        }
        bool overran;
        const AssembleStep step = assembleByte(assembler_, data[i], overran);
        if (overran && inFrame_) {
            ++stats_.framesOverrun;
            inFrame_ = false;
        }
        switch (step) {
        case AssembleStep::Stored:
            if (!inFrame_)
                stats_.bytesOutsideFrames += afterEscape_ ? 2 : 1; // a doubled DLE is two
            break;
        case AssembleStep::Escape:
            dleOffset_ = offset_;
            break;
        case AssembleStep::Start:
            if (inFrame_)
                ++stats_.framesCutShort;
            inFrame_ = true;
            frameStart_ = dleOffset_;
            break;
        case AssembleStep::Complete:
            if (!inFrame_) {
                // The end of a frame whose start came before the stream did.
                ++stats_.framesCutShort;
                stats_.bytesOutsideFrames += 2;
                break;
            }
            inFrame_ = false;
            ++stats_.packets;
            ++stats_.packetsPerId[std::size_t(assembler_.packetId & 0xFF)];
            handler(frameStart_, assembler_.packetId, assembler_.payload, assembler_.packetLength);
            break;
        }
        afterEscape_ = step == AssembleStep::Escape;
    }
    stats_.bytes += count;
}
