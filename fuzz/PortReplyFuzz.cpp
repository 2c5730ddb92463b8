// The receiver's reply to a break: parsed as a text of exactly its length,
// and the way start-up takes it, read from the port and cut at "PR".
//
// The fields are filled in wire order (baud rate, data bits, stop bits,
// parity) and stop at the first that fails: those reached hold a code of
// their table, the others and the rest of the record keep what they had.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/Require.h"
#include "link/BreakSequence.h"
#include "link/PortReply.h"
#include "platform/TestSerialDevice.h"
#include "protocol/Framing.h"

namespace {

constexpr uint8_t untouched = 0xEE;

void checkParse(const char* reply)
{
    PortConfig codes{0x55, untouched, untouched, untouched, untouched, 0x66, 0x77};
    parsePortReply(reply, codes);
    FUZZ_REQUIRE(codes.port == 0x55 && codes.inputProtocol == 0x66 && codes.outputProtocol == 0x77);

    const uint8_t fields[4] = {codes.baudRate, codes.dataBits, codes.stopBits, codes.parity};
    const uint8_t lowest[4] = {1, 2, 0, 0};
    const uint8_t highest[4] = {9, 3, 1, 2};
    int reached = 0;
    while (reached < 4 && fields[reached] != untouched) {
        FUZZ_REQUIRE(fields[reached] >= lowest[reached] && fields[reached] <= highest[reached]);
        ++reached;
    }
    for (int i = reached; i < 4; ++i)
        FUZZ_REQUIRE(fields[i] == untouched);

    // The same reply from other codes reaches the same fields.
    PortConfig zero{};
    parsePortReply(reply, zero);
    const uint8_t again[4] = {zero.baudRate, zero.dataBits, zero.stopBits, zero.parity};
    for (int i = 0; i < 4; ++i)
        FUZZ_REQUIRE(again[i] == (i < reached ? fields[i] : 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reply as a text of exactly its length, up to its first zero byte.
    const std::unique_ptr<char[]> text(new char[size + 1]);
    std::memcpy(text.get(), data, size);
    text[size] = '\0';
    checkParse(text.get());

    // As start-up reads it: one read into the port's buffer, zeros behind.
    if (size > readBufferSize)
        return 0;
    auto device = std::make_unique<TestSerialDevice>();
    std::string error;
    device->open(error);
    device->queueRead(std::vector<uint8_t>(data, data + size));
    SerialPort port;
    port.handle = std::move(device);
    char reply[201];
    std::memset(reply, 'x', sizeof reply);
    readBreakReply(port, reply);
    port.handle.reset();
    if (port.flags.detectResult == 2) {
        FUZZ_REQUIRE(std::memchr(reply, '\0', sizeof reply) != nullptr);
        FUZZ_REQUIRE(reply[0] == 'P' && reply[1] == 'R');
        checkParse(reply);
    } else {
        FUZZ_REQUIRE(port.flags.detectResult == 0 || port.flags.detectResult == 1);
    }
    return 0;
}
