// The report layer over a sequence of reports, with the state the displays
// keep carried from one to the next, and both line writers on each result.
//
// Input: records of an id byte, two bytes whose top bit runs the
// channel-aging pass first and whose low ten bits give the payload length
// (at most what the assembler holds), then the payload. Each payload is
// handed over in a buffer of exactly its length, so a decoder that reads
// beyond its report is caught.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "fuzz/JsonCheck.h"
#include "fuzz/Require.h"
#include "protocol/Assembler.h"
#include "reports/ReportLines.h"
#include "reports/ReportTable.h"
#include "reports/TrackingReports.h"

namespace {

// Nothing a report shows may fill the fixed storage: the last slot would be
// overwritten.
void checkOutput(const ReportOutput& out)
{
    FUZZ_REQUIRE(out.itemCount() < ReportOutput::maxItems);
    FUZZ_REQUIRE(out.valueCount() < ReportOutput::maxValues);
    std::size_t textBytes = 0;
    for (int i = 0; i < out.itemCount(); ++i) {
        FUZZ_REQUIRE(!out.item(i).control.name().empty());
        textBytes += out.textOf(out.item(i)).size();
    }
    for (int i = 0; i < out.valueCount(); ++i) {
        FUZZ_REQUIRE(!out.valueAt(i).key.name().empty());
        textBytes += out.textOf(out.valueAt(i)).size();
    }
    FUZZ_REQUIRE(textBytes < std::size_t(ReportOutput::textCapacity));
}

void checkTextLine(std::string_view line)
{
    FUZZ_REQUIRE(!line.empty() && line.back() == '\n' && isUtf8(line));
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        FUZZ_REQUIRE(static_cast<unsigned char>(line[i]) >= 0x20);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::FILE* const sink = std::fopen("/dev/null", "w");
    static OutputBuffer lines(sink);
    static ReportOutput out;
    ReportState state;

    uint64_t offset = 0;
    std::size_t at = 0;
    while (at + 3 <= size) {
        const int id = data[at];
        const unsigned word = unsigned(data[at + 1]) << 8 | data[at + 2];
        at += 3;
        const bool aging = (word & 0x8000) != 0;
        const std::size_t length = std::min<std::size_t>({word & 0x3FF, std::size_t(payloadSize - 1), size - at});
        const std::unique_ptr<uint8_t[]> payload(new uint8_t[length]);
        std::memcpy(payload.get(), data + at, length);
        at += length;

        if (aging) {
            out.clear();
            ageChannels(state, out);
            checkOutput(out);
        }

        decodeReport(state, id, payload.get(), int(length), out);
        checkOutput(out);
        if (out.status == ReportStatus::Decoded)
            FUZZ_REQUIRE(out.kind != nullptr && int(length) >= out.kind->layoutLength);
        if (out.kind && int(length) < out.kind->layoutLength)
            FUZZ_REQUIRE(out.status == ReportStatus::Short);
        if (out.status != ReportStatus::Decoded)
            FUZZ_REQUIRE(out.itemCount() == 0 && out.valueCount() == 0);

        const PacketLine packet{offset, id, payload.get(), int(length)};
        lines.flush();
        writeJsonLine(lines, packet, out);
        FUZZ_REQUIRE(JsonCheck::isObjectLine(lines.pending()));
        lines.flush();
        writeTextLine(lines, packet, out);
        checkTextLine(lines.pending());
        lines.flush();
        offset += length + 4;
    }
    return 0;
}
