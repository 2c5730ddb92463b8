/*
 * Makes framed streams out of packets and decodes a stream into its lines and counts. decodeStream
 * feeds a StreamDecoder, which hands each packet to decodeReport; a line writer then puts the
 * result into a buffer that is split at its newlines. The ReportState lives for one call, so
 * packets can affect later ones of their own stream but not those of the next.
 */
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "protocol/Framing.h"
#include "reports/ReportLines.h"
#include "reports/ReportTable.h"
#include "reports/StreamDecoder.h"

using Bytes = std::vector<uint8_t>;

// A frame of one packet, id first.
inline Bytes frameOf(const Bytes& packet)
{
    Bytes frame(2 * packet.size() + 3);
    frame.resize(std::size_t(encodeFrame(int(packet.size()), packet.data(), frame.data())));
    return frame;
}

inline Bytes packetOf(uint8_t id, const Bytes& payload)
{
    Bytes packet{id};
    packet.insert(packet.end(), payload.begin(), payload.end());
    return packet;
}

inline Bytes joined(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

enum class LineKind { Json, Text };

// What skyvane32-decode prints for a stream, fed in pieces of `piece` bytes
// as a port delivers them, and its counts.
struct Decoded {
    std::vector<std::string> lines;
    StreamStats stats;
};

inline Decoded decodeStream(const Bytes& input, LineKind kind = LineKind::Json, std::size_t piece = 4096)
{
    std::FILE* sink = std::tmpfile();
    Decoded result;
    {
        OutputBuffer buffer(sink);
        StreamDecoder decoder;
        ReportState state;
        // Shared by all calls and filled anew for each packet, so two calls must not run at the
        // same time.
        static ReportOutput out;
        auto onPacket = [&](uint64_t offset, int id, const uint8_t* payload, int length) {
            decodeReport(state, id, payload, length, out);
            const PacketLine line{offset, id, payload, length};
            if (kind == LineKind::Json)
                writeJsonLine(buffer, line, out);
            else
                writeTextLine(buffer, line, out);
        };
        for (std::size_t at = 0; at < input.size(); at += piece)
            decoder.feed(input.data() + at, std::min(piece, input.size() - at), onPacket);
        // Settles a frame still open when the input ends, so it comes before the counts are read.
        decoder.finish();
        result.stats = decoder.stats();
        // Read from memory while the buffer lives; the block then ends the buffer before its sink
        // is closed.
        const std::string_view all = buffer.pending();
        std::size_t start = 0;
        for (std::size_t end; (end = all.find('\n', start)) != std::string_view::npos; start = end + 1)
            result.lines.emplace_back(all.substr(start, end - start));
    }
    std::fclose(sink);
    return result;
}
