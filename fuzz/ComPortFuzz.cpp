// A serial server's stream as the COM port client reads it. The first byte
// says where the stream is cut into two reads; the rest is the stream.
//
// However the stream is cut (in two, or a byte a read), the client gives the
// same data, the same replies and the same state; it never gives more data
// than it read. And any bytes, escaped, decode to themselves.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/Require.h"
#include "net/ComPortControl.h"

namespace {

struct Outcome {
    std::vector<uint8_t> data;
    std::vector<uint8_t> replies;
    bool agreed = false, refused = false, allAnswered = false;
    int unreadable = 0;
    uint32_t answers[comport::codeCount] = {};
    bool answered[comport::codeCount] = {};

    bool operator==(const Outcome& o) const
    {
        return data == o.data && replies == o.replies && agreed == o.agreed && refused == o.refused
            && allAnswered == o.allAnswered && unreadable == o.unreadable
            && std::memcmp(answers, o.answers, sizeof answers) == 0
            && std::memcmp(answered, o.answered, sizeof answered) == 0;
    }
};

// Feeds `stream` to a client that greeted and sent its line settings, cut at
// each of `cuts`.
Outcome feed(const uint8_t* stream, size_t size, const std::vector<size_t>& cuts)
{
    comport::Client client;
    uint8_t out[comport::Client::maxLineBytes];
    client.greeting(out);
    client.line(LineSettings{}, out);
    Outcome o;
    o.data.resize(size);
    size_t at = 0, produced = 0;
    std::vector<size_t> ends = cuts;
    ends.push_back(size);
    for (const size_t end : ends) {
        const int n = client.receive(stream + at, int(end - at), o.data.data() + produced);
        FUZZ_REQUIRE(n >= 0 && size_t(n) <= end - at);
        produced += size_t(n);
        at = end;
    }
    o.data.resize(produced);
    o.replies.assign(client.replies(), client.replies() + client.replyLength());
    FUZZ_REQUIRE(client.replyLength() <= comport::Client::replyCapacity && client.replyLength() % 3 == 0);
    o.agreed = client.agreed();
    o.refused = client.refused();
    FUZZ_REQUIRE(!(o.agreed && o.refused));
    o.allAnswered = client.allAnswered();
    o.unreadable = client.unreadable();
    for (uint8_t code = 0; code < comport::codeCount; ++code) {
        FUZZ_REQUIRE(client.waiting(code) >= 0);
        o.answered[code] = client.answer(code, o.answers[code]);
    }
    return o;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 4096)
        return 0;
    const size_t cut = data[0];
    const uint8_t* stream = data + 1;
    const size_t length = size - 1;

    const Outcome whole = feed(stream, length, {});
    if (cut > 0 && cut < length)
        FUZZ_REQUIRE(feed(stream, length, {cut}) == whole);
    std::vector<size_t> everyByte;
    for (size_t at = 1; at < length; ++at)
        everyByte.push_back(at);
    FUZZ_REQUIRE(feed(stream, length, everyByte) == whole);

    // The stream taken as data: escaped, it decodes to itself.
    std::vector<uint8_t> escaped(2 * length);
    escaped.resize(size_t(telnet::escape(stream, int(length), escaped.data())));
    telnet::Decoder decoder;
    std::vector<uint8_t> back(escaped.size());
    const telnet::Decoded d = decoder.decode(escaped.data(), int(escaped.size()), back.data());
    FUZZ_REQUIRE(d.event.kind == telnet::Event::None && d.consumed == int(escaped.size()));
    FUZZ_REQUIRE(size_t(d.produced) == length && (length == 0 || std::memcmp(back.data(), stream, length) == 0));
    return 0;
}
