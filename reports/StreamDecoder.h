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
    uint64_t framesOverrun = 0;      // a frame longer than the assembler holds (not also cut short)
};

// Runs a byte stream (a record file, a capture, what a port delivers)
// through the receive assembler, in pieces of any size, and hands each
// complete packet on with the offset of its frame's first DLE.
class StreamDecoder {
public:
    // handler(uint64_t offset, int id, const uint8_t* payload, int length)
    template <typename Handler>
    void feed(const uint8_t* data, std::size_t count, Handler&& handler);
    // The end of the stream, once: a frame still open was cut short.
    void finish();

    const StreamStats& stats() const { return stats_; }
    const PacketAssembler& assembler() const { return assembler_; }

private:
    template <typename Handler>
    bool takePair(uint8_t second, uint64_t dleOffset, Handler& handler);

    // Bytes in a frame, a counted overrun's tail included, are not outside.
    bool outside() const { return assembler_.inFrame == 0 && !overrunTail_; }

    PacketAssembler assembler_;
    StreamStats stats_;
    uint64_t offset_ = 0; // of the next byte fed
    uint64_t frameStart_ = 0;
    // From an overrun to that frame's DLE ETX or the next start: its end is
    // no frame cut short, and its bytes are not outside frames.
    bool overrunTail_ = false;
};

// Works through the piece a plain run or a DLE pair at a time; the bytes
// go into the assembler exactly as assembleByte would take them one by one.
template <typename Handler>
void StreamDecoder::feed(const uint8_t* data, std::size_t count, Handler&& handler)
{
    const uint8_t* p = data;
    const uint8_t* const end = data + count;
    const uint64_t endOffset = offset_ + count;
    if (p != end && assembler_.dlePending != 0) {
        // The last piece ended with a DLE: this byte says what it was, and
        // the DLE was that piece's last byte.
        assembler_.dlePending = 0;
        ++p;
        takePair(data[0], offset_ - 1, handler);
    }
    while (p != end) {
        if (dropWhenFull(assembler_)) {
            ++stats_.framesOverrun;
            overrunTail_ = true;
        }
        // From here on the buffer has room and p is short of the end.
        for (;;) {
            if (*p != DLE) {
                const uint8_t* const from = p;
                const bool atDle = assemblePlainBytes(assembler_, p, end);
                if (outside())
                    stats_.bytesOutsideFrames += uint64_t(p - from);
                if (!atDle)
                    break; // the end of the piece, or a full buffer
            }
            if (p + 1 == end) {
                // The byte that says what this DLE is comes with the next piece.
                assembler_.dlePending = 1;
                p = end;
                break;
            }
            p += 2;
            const bool full = takePair(p[-1], endOffset - uint64_t(end - p) - 2, handler);
            if (full || p == end)
                break;
        }
    }
    offset_ = endOffset;
    stats_.bytes += count;
}

// The byte after a DLE at `dleOffset`; true when it filled the buffer.
template <typename Handler>
bool StreamDecoder::takePair(uint8_t second, uint64_t dleOffset, Handler& handler)
{
    const bool wasInFrame = assembler_.inFrame != 0;
    switch (assembleAfterDle(assembler_, second)) {
    case AssembleStep::Stored:
        if (outside())
            stats_.bytesOutsideFrames += 2; // a doubled DLE is two
        return assembler_.assembleLength == payloadSize;
    case AssembleStep::Start:
        if (wasInFrame)
            ++stats_.framesCutShort;
        overrunTail_ = false;
        frameStart_ = dleOffset;
        break;
    case AssembleStep::Complete:
        ++stats_.packets;
        ++stats_.packetsPerId[std::size_t(assembler_.packetId & 0xFF)];
        handler(frameStart_, assembler_.packetId, assembler_.payload, assembler_.packetLength);
        break;
    case AssembleStep::Unopened:
        if (overrunTail_) {
            overrunTail_ = false; // the end of a frame already counted
            break;
        }
        // The end of a frame whose start was lost, or came before the stream did.
        ++stats_.framesCutShort;
        stats_.bytesOutsideFrames += 2;
        break;
    case AssembleStep::Escape:
        break;
    }
    return false;
}
