/*
 * Checks that a telnet byte stream gives the same data and the same events however it is cut into
 * reads, and that escaping bytes for sending is undone by decoding. decodeInPieces drives one
 * decoder over all the pieces and collects its output as a Decoding, with the events turned into
 * text so that they compare and print easily. The table of rows goes through it whole, cut once at
 * each inner offset, and one byte at a time. The escape test sends its output through the same
 * function, while the test of kept state calls the decoder directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/TelnetStream.h"

namespace {

using Bytes = std::vector<uint8_t>;
using namespace telnet;

// What a decoder made of a stream: data bytes and events in order.
struct Decoding {
    Bytes data;
    std::vector<std::string> events;
    bool operator==(const Decoding&) const = default;
};

// googletest finds this overload through the argument's namespace and uses it when a comparison
// fails. The bytes go out as int, since an ostream would write a uint8_t as a character.
void PrintTo(const Decoding& d, std::ostream* os)
{
    *os << "data[";
    for (uint8_t b : d.data)
        *os << ' ' << int(b);
    *os << " ] events[";
    for (const auto& e : d.events)
        *os << " {" << e << '}';
    *os << " ]";
}

std::string describe(const Event& e)
{
    // Indexed by the event's kind, so the order must follow the enumerators' values. The empty
    // first entry stands for None, which decodeInPieces does not pass on.
    static const char* const verbs[] = {"", "WILL", "WONT", "DO", "DONT", "SB"};
    std::string text = std::string(verbs[e.kind]) + " " + std::to_string(e.option);
    for (int i = 0; i < e.length; ++i)
        text += " " + std::to_string(e.bytes[i]);
    return text;
}

// Feeds `in` cut at `cuts` (offsets, ascending) into separate reads.
Decoding decodeInPieces(const Bytes& in, std::vector<size_t> cuts)
{
    Decoder decoder;
    Decoding result;
    size_t at = 0;
    // The end of the input acts as the last cut, so the tail is decoded too, and an empty list of
    // cuts means one single read.
    cuts.push_back(in.size());
    for (const size_t end : cuts) {
        // A call may stop early to hand over an event. The rest of the piece is then given to the
        // same decoder, starting after the bytes it consumed.
        while (at < end) {
            uint8_t out[512];
            const Decoded d = decoder.decode(in.data() + at, int(end - at), out);
            // Decoding never lengthens the stream, as a doubled 0xFF shrinks to one byte and
            // commands vanish, so an output as large as the input is enough.
            EXPECT_LE(d.produced, d.consumed);
            result.data.insert(result.data.end(), out, out + d.produced);
            at += size_t(d.consumed);
            if (d.event.kind != Event::None)
                result.events.push_back(describe(d.event));
            else
                EXPECT_EQ(at, end) << "a run ended early without an event";
        }
    }
    return result;
}

struct Row {
    const char* name;
    Bytes in;
    Decoding out;
};

constexpr uint8_t I = iac;

// Each row holds a name, the input, and the expected data and events. Event bytes are written in
// decimal: 0x25 0x80 appears as "37 128", and a doubled 0xFF in a subnegotiation as a single 255.
const Row rows[] = {
    {"plain data", {0x10, 0x41, 0x00, 0x10, 0x03}, {{0x10, 0x41, 0x00, 0x10, 0x03}, {}}},
    {"0xFF in data is doubled", {0x01, I, I, 0x02, I, I}, {{0x01, 0xFF, 0x02, 0xFF}, {}}},
    {"negotiation between data", {0x41, I, will, 44, 0x42, I, dont, 3, 0x43},
     {{0x41, 0x42, 0x43}, {"WILL 44", "DONT 3"}}},
    {"each verb", {I, will, 0, I, wont, 1, I, doOption, 3, I, dont, 44},
     {{}, {"WILL 0", "WONT 1", "DO 3", "DONT 44"}}},
    {"an answer to SET-BAUDRATE", {I, sb, 44, 101, 0x00, 0x00, 0x25, 0x80, I, se, 0x10},
     {{0x10}, {"SB 44 101 0 0 37 128"}}},
    {"0xFF escaped inside a subnegotiation", {I, sb, 44, 101, 0x00, 0x00, 0x00, I, I, I, se},
     {{}, {"SB 44 101 0 0 0 255"}}},
    {"an empty subnegotiation", {I, sb, 44, I, se}, {{}, {"SB 44"}}},
    {"other commands are dropped (NOP, GA, AYT)", {0x01, I, 241, 0x02, I, 249, I, 246, 0x03},
     {{0x01, 0x02, 0x03}, {}}},
    {"IAC before a byte no command uses", {0x01, I, 0x41, 0x02}, {{0x01, 0x02}, {}}},
    {"a stray SE outside a subnegotiation", {0x01, I, se, 0x02}, {{0x01, 0x02}, {}}},
    {"a subnegotiation broken off by a command",
     {I, sb, 44, 101, 0x00, I, will, 3, 0x05},
     {{0x05}, {"WILL 3"}}},
    {"a subnegotiation broken off by plain IAC x: both dropped", {I, sb, 44, 1, I, 0x41, 0x07}, {{0x07}, {}}},
    {"a subnegotiation longer than the buffer is dropped whole",
     [] {
         // Five bytes too many, then a data byte and a short subnegotiation: these show that the
         // decoder finds the end of the dropped one and starts the next with an empty buffer.
         Bytes b{I, sb, 44};
         b.insert(b.end(), Decoder::subnegotiationCapacity + 5, 0x33);
         b.insert(b.end(), {I, se, 0x09, I, sb, 44, 102, 8, I, se});
         return b;
     }(),
     {{0x09}, {"SB 44 102 8"}}},
    {"a subnegotiation exactly as long as the buffer",
     [] {
         // The option byte does not count towards the capacity: that many bytes still fit after
         // it.
         Bytes b{I, sb, 5};
         b.insert(b.end(), Decoder::subnegotiationCapacity, 0x33);
         b.insert(b.end(), {I, se});
         return b;
     }(),
     {{}, {"SB 5" + [] {
               std::string s;
               for (int i = 0; i < Decoder::subnegotiationCapacity; ++i)
                   s += " 51";
               return s;
           }()}}},
};

TEST(TelnetDecoder, ReadsEachSequenceWholeAndSplitAtEveryByte)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(decodeInPieces(row.in, {}), row.out);
        // Cuts run from 1 to size - 1, so neither read is empty.
        for (size_t cut = 1; cut < row.in.size(); ++cut) {
            SCOPED_TRACE("cut at " + std::to_string(cut));
            EXPECT_EQ(decodeInPieces(row.in, {cut}), row.out);
        }
        std::vector<size_t> everyByte;
        for (size_t at = 1; at < row.in.size(); ++at)
            everyByte.push_back(at);
        EXPECT_EQ(decodeInPieces(row.in, everyByte), row.out) << "one byte a read";
    }
}

// The decoder's state between reads: a stream that ends on IAC, and one
// that ends inside a subnegotiation, are finished by the next read.
TEST(TelnetDecoder, KeepsItsStateAcrossReadsAndCanBeReset)
{
    Decoder decoder;
    uint8_t out[16];
    const uint8_t first[] = {0x01, I};
    Decoded d = decoder.decode(first, 2, out);
    EXPECT_EQ(d.produced, 1);
    const uint8_t second[] = {I, 0x02};
    d = decoder.decode(second, 2, out);
    // Fatal on failure, because out[1] holds a decoded byte only if two were produced.
    ASSERT_EQ(d.produced, 2);
    EXPECT_EQ(out[0], 0xFF);
    EXPECT_EQ(out[1], 0x02);

    const uint8_t open[] = {I, sb, 44, 105};
    d = decoder.decode(open, 4, out);
    EXPECT_EQ(d.event.kind, Event::None);
    decoder.reset(); // a new connection begins with data
    // Without the reset these two bytes would still belong to the open subnegotiation and would
    // not come out as data.
    const uint8_t fresh[] = {0x05, 0x06};
    d = decoder.decode(fresh, 2, out);
    EXPECT_EQ(d.produced, 2);
    EXPECT_EQ(d.event.kind, Event::None);
}

TEST(TelnetEscape, DoublesEvery0xFFAndTheDecoderUndoesIt)
{
    struct EscapeRow {
        Bytes in, out;
    };
    const EscapeRow escapeRows[] = {
        {{}, {}},
        {{0x10, 0x02}, {0x10, 0x02}},
        {{0xFF}, {0xFF, 0xFF}},
        {{0xFF, 0xFF, 0x00, 0xFE}, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xFE}},
    };
    for (const EscapeRow& row : escapeRows) {
        // Room for the worst case, every byte doubled. The extra one keeps the buffer from being
        // empty for the empty row; the returned length then trims it.
        Bytes out(2 * row.in.size() + 1);
        out.resize(size_t(escape(row.in.data(), int(row.in.size()), out.data())));
        EXPECT_EQ(out, row.out);
        EXPECT_EQ(decodeInPieces(out, {}).data, row.in);
    }
    // Every byte value through the escape and back, cut at every place.
    Bytes all;
    for (int b = 0; b < 256; ++b)
        all.push_back(uint8_t(b));
    Bytes wire(512);
    wire.resize(size_t(escape(all.data(), 256, wire.data())));
    // The 256 values with only 0xFF doubled make 257 bytes. The cut at 256 falls between the two
    // halves of that pair.
    EXPECT_EQ(wire.size(), 257u);
    for (size_t cut = 1; cut < wire.size(); ++cut)
        ASSERT_EQ(decodeInPieces(wire, {cut}).data, all) << "cut at " << cut;
}

} // namespace
