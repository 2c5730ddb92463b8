// The windows and the record file get what pollPort hands on; the decoder
// gets what its stream reader hands on. On any stream the two must give the
// same packets, or a record file decodes to reports that were never shown
// (or shows reports the decoder says never came).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/TestSerialDevice.h"
#include "protocol/Framing.h"
#include "reports/StreamDecoder.h"
#include "tests/support/DeliveredPacket.h"

namespace {

// What the link hands its handler, the device giving out at most `chunk`
// bytes per read.
std::vector<Packet> throughTheLink(const Bytes& stream, int chunk)
{
    auto port = std::make_unique<SerialPort>();
    auto device = std::make_unique<TestSerialDevice>();
    TestSerialDevice& line = *device;
    std::string error;
    line.open(error);
    line.maxReadChunk = chunk;
    line.queueRead(stream);
    port->handle = std::move(device);
    std::vector<Packet> got;
    while (line.bytesWaiting() > 0)
        pollPort(*port, [&](const ReportPacket& r) { got.push_back({r.id, Bytes(r.payload, r.payload + r.length)}); });
    return got;
}

// What the decoder's reader hands on, fed in pieces of `piece` bytes.
std::vector<Packet> throughTheDecoder(const Bytes& stream, std::size_t piece)
{
    StreamDecoder decoder;
    std::vector<Packet> got;
    for (std::size_t at = 0; at < stream.size(); at += piece)
        decoder.feed(stream.data() + at, std::min(piece, stream.size() - at),
                     [&](uint64_t, int id, const uint8_t* payload, int length) {
                         got.push_back({id, Bytes(payload, payload + length)});
                     });
    decoder.finish();
    return got;
}

Bytes readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every kept fuzz input, of every target: frames, garbage, cut frames,
// overruns, text and almanac files.
std::vector<std::filesystem::path> corpusInputs()
{
    std::vector<std::filesystem::path> inputs;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SKYVANE_FUZZ_CORPUS_DIR))
        if (entry.is_regular_file())
            inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

TEST(LinkAndDecoder, GiveTheSamePacketsForEveryCorpusInput)
{
    const auto inputs = corpusInputs();
    ASSERT_GT(inputs.size(), 50u) << "the fuzz corpus is not at " << SKYVANE_FUZZ_CORPUS_DIR;
    for (const auto& path : inputs) {
        const Bytes input = readFile(path);
        // The input as it is, and followed by itself with its first bytes
        // lost, as a line loses the start of a frame.
        std::vector<std::pair<std::string, Bytes>> streams{{"as it is", input}};
        for (std::size_t lost = 1; lost <= std::min<std::size_t>(8, input.size()); ++lost) {
            Bytes s = input;
            s.insert(s.end(), input.begin() + std::ptrdiff_t(lost), input.end());
            streams.emplace_back("then again without its first " + std::to_string(lost) + " bytes", std::move(s));
        }
        for (const auto& [how, stream] : streams) {
            SCOPED_TRACE(path.filename().string() + ", " + how);
            const std::vector<Packet> decoded = throughTheDecoder(stream, stream.size() + 1);
            for (const int chunk : {1, 5, readBufferSize})
                ASSERT_EQ(throughTheLink(stream, chunk), decoded) << "link reads of " << chunk;
            for (const std::size_t piece : {std::size_t(1), std::size_t(3)})
                ASSERT_EQ(throughTheDecoder(stream, piece), decoded) << "decoder pieces of " << piece;
        }
    }
}

} // namespace
