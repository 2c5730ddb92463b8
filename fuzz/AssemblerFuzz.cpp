// The receive assembler as the link drives it: a device hands the stream out
// in pieces of random size and pollPort assembles one piece per call.
//
// Framed input: packets framed at random, with bytes between the frames that
// hold no DLE, come back unchanged and in order, and nothing else comes.
// Raw input: any bytes give the same packets in pieces as in one go, and the
// decoder's stream reader hands on exactly the packets the link does.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "fuzz/Require.h"
#include "platform/TestSerialDevice.h"
#include "protocol/Framing.h"
#include "reports/StreamDecoder.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Packet {
    int id = 0;
    Bytes payload;
    bool operator==(const Packet&) const = default;
};

// Sizes of the reads a device hands out, drawn from the input.
class Pieces {
public:
    Pieces(uint32_t seed, int largest) : random_(seed), size_(1, largest) {}
    int next() { return size_(random_); }

private:
    std::minstd_rand random_;
    std::uniform_int_distribution<int> size_;
};

// Every packet pollPort hands over for `stream`, read in pieces.
std::vector<Packet> pollInPieces(const Bytes& stream, Pieces pieces)
{
    auto port = std::make_unique<SerialPort>();
    auto device = std::make_unique<TestSerialDevice>();
    TestSerialDevice& line = *device;
    std::string error;
    line.open(error);
    line.queueRead(stream);
    port->handle = std::move(device);

    std::vector<Packet> got;
    while (line.bytesWaiting() > 0) {
        line.maxReadChunk = pieces.next();
        pollPort(*port, [&](const ReportPacket& r) {
            FUZZ_REQUIRE(r.length >= 0 && r.length < payloadSize);
            got.push_back({r.id, Bytes(r.payload, r.payload + r.length)});
        });
        FUZZ_REQUIRE(port->readCursor == 0 && port->bytesRemaining == 0);
    }
    return got;
}

// The decoder's stream reader over `stream` in pieces of its own.
template <typename Handler>
StreamStats readInPieces(const Bytes& stream, uint32_t seed, Handler&& handler)
{
    StreamDecoder decoder;
    Pieces pieces(seed ^ 0x5A5A5A5Au, 64);
    for (std::size_t at = 0; at < stream.size();) {
        const std::size_t n = std::min<std::size_t>(std::size_t(pieces.next()), stream.size() - at);
        decoder.feed(stream.data() + at, n, handler);
        at += n;
    }
    decoder.finish();
    return decoder.stats();
}

void framedRoundTrip(FuzzedDataProvider& input, Pieces pieces, uint32_t seed)
{
    Bytes stream;
    std::vector<Packet> sent;
    uint64_t outside = 0;
    uint8_t frame[2 * payloadSize + 3];
    while (input.remaining_bytes() > 0) {
        Bytes between = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 2 * payloadSize));
        for (uint8_t& b : between)
            if (b == DLE)
                b = 0;
        stream.insert(stream.end(), between.begin(), between.end());
        outside += between.size();

        // DLE and ETX cannot open a frame; the longest payload the assembler
        // holds whole is one byte short of its buffer.
        uint8_t id = input.ConsumeIntegral<uint8_t>();
        if (id == DLE || id == ETX)
            id ^= 0x80;
        Bytes packet{id};
        const Bytes payload = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, payloadSize - 1));
        packet.insert(packet.end(), payload.begin(), payload.end());
        const int length = encodeFrame(int32_t(packet.size()), packet.data(), frame);
        stream.insert(stream.end(), frame, frame + length);
        sent.push_back({id, payload});
    }
    FUZZ_REQUIRE(pollInPieces(stream, pieces) == sent);

    // The reader finds the same packets and counts exactly the bytes between.
    std::size_t next = 0;
    const StreamStats stats = readInPieces(stream, seed, [&](uint64_t, int id, const uint8_t* payload, int length) {
        FUZZ_REQUIRE(next < sent.size() && sent[next] == (Packet{id, Bytes(payload, payload + length)}));
        ++next;
    });
    FUZZ_REQUIRE(next == sent.size() && stats.packets == sent.size());
    FUZZ_REQUIRE(stats.bytes == stream.size() && stats.bytesOutsideFrames == outside);
    FUZZ_REQUIRE(stats.framesCutShort == 0 && stats.framesOverrun == 0);
}

void rawInPieces(FuzzedDataProvider& input, Pieces pieces, uint32_t seed)
{
    const Bytes stream = input.ConsumeRemainingBytes<uint8_t>();

    std::vector<Packet> whole;
    PacketAssembler assembler;
    for (uint8_t b : stream)
        if (assembleByte(assembler, b))
            whole.push_back({assembler.packetId, Bytes(assembler.payload, assembler.payload + assembler.packetLength)});
    FUZZ_REQUIRE(pollInPieces(stream, pieces) == whole);

    // The decoder's reader hands on exactly what the link does, each packet
    // from the DLE that opened its frame.
    std::size_t next = 0;
    uint64_t lastOffset = 0;
    bool first = true;
    const StreamStats stats = readInPieces(stream, seed, [&](uint64_t offset, int id, const uint8_t* payload, int length) {
        FUZZ_REQUIRE(offset + 1 < stream.size() && stream[offset] == DLE && stream[offset + 1] == uint8_t(id));
        FUZZ_REQUIRE(first || offset > lastOffset);
        first = false;
        lastOffset = offset;
        FUZZ_REQUIRE(next < whole.size() && whole[next] == (Packet{id, Bytes(payload, payload + length)}));
        ++next;
    });
    FUZZ_REQUIRE(next == whole.size() && stats.packets == whole.size());
    FUZZ_REQUIRE(stats.bytes == stream.size() && stats.bytesOutsideFrames <= stream.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const bool raw = input.ConsumeBool();
    const uint32_t seed = input.ConsumeIntegral<uint32_t>();
    const int largest = input.ConsumeIntegralInRange<int>(1, readBufferSize);
    if (raw)
        rawInPieces(input, Pieces(seed, largest), seed);
    else
        framedRoundTrip(input, Pieces(seed, largest), seed);
    return 0;
}
