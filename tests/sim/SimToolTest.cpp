// The stand-alone receiver, started as a process and reached over its
// pseudo-terminal through the program's own serial device.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <csignal>
#include <string>
#include <vector>

#include "net/NetworkDevice.h"
#include "platform/QtSerialDevice.h"
#include "protocol/Framing.h"
#include "tests/support/ToolProcess.h"

namespace {

TEST(SimTool, HelpAndAWrongOption)
{
    ToolProcess help(SKYVANE_SIM_TOOL, {"--help"});
    const std::string text = help.rest();
    // The tool has to end by itself after printing; stop is given SIGTERM only in the tests where
    // the tool serves until told to end.
    EXPECT_EQ(help.stop(0), 0);
    for (const char* word : {"--model", "--place", "--fault", "drop-replies", "no-almanac", "--version", "--tcp PORT",
                             "--rfc2217 PORT", "--seed=N"})
        EXPECT_NE(text.find(word), std::string::npos) << word;

    // The rows cover an unknown model, missing values, values that are no whole number and values
    // out of range: 65536 is one past the highest port, 4294967296 one past what 32 bits hold.
    // Port 0 is accepted alone, as the tests below show, so the row with both options fails for
    // naming two ways to serve.
    const std::vector<std::vector<std::string>> wrongs = {
        {"--model=unheard-of"}, {"--tcp"}, {"--tcp", "65536"}, {"--rfc2217=-1"}, {"--tcp", "http"},
        {"--tcp=1.5"}, {"--tcp", "0", "--rfc2217", "0"}, {"--seed=-1"}, {"--seed=2.5"}, {"--seed=4294967296"},
        {"--seed"}};
    for (const auto& args : wrongs) {
        ToolProcess wrong(SKYVANE_SIM_TOOL, args);
        EXPECT_EQ(wrong.stop(0), 2) << args[0];
    }
}

TEST(SimTool, AnswersAQueryOverItsPseudoTerminal)
{
    // QCoreApplication keeps referring to argc and argv, so they are declared before it and
    // outlive it. Only one application object may exist at a time, so this one lives and ends with
    // the test.
    int argc = 1;
    char name[] = "test_sim_tool";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    ToolProcess tool(SKYVANE_SIM_TOOL, {"--place=48.8584,2.2945,35"});
    const std::string path = tool.line();
    ASSERT_EQ(path.rfind("/dev/", 0), 0u) << path;

    SerialPort port;
    port.handle = std::make_unique<QtSerialDevice>(QString::fromStdString(path));
    std::string error;
    ASSERT_TRUE(port.handle->open(error)) << error;
    ASSERT_TRUE(port.handle->setLine(LineSettings{}));

    // The port-settings reply comes by itself once the device is open.
    std::string text;
    QElapsedTimer timer;
    timer.start();
    // Two limits apply: 50 ms for a wait, so the text is looked at again as it grows, and 3 s in
    // all, so a silent tool fails the checks below instead of hanging the test.
    while (text.find("\r\n") == std::string::npos && timer.elapsed() < 3000) {
        port.handle->waitForData(50);
        uint8_t buffer[512];
        const int n = port.handle->read(buffer, sizeof buffer);
        text.append(reinterpret_cast<const char*>(buffer), n);
    }
    const auto at = text.find("PR");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_NE(text.find(",9600,8,1,N,", at), std::string::npos) << text;

    // A frame written by hand: 0x10 opens it, 0x35 is the id, 0x10 0x03 close it. Without option
    // bytes the command asks for the options and does not set them.
    const uint8_t query[] = {0x10, 0x35, 0x10, 0x03};
    port.handle->write(query, sizeof query);
    std::vector<uint8_t> options;
    timer.restart();
    while (options.empty() && timer.elapsed() < 3000) {
        port.handle->waitForData(50);
        pollPort(port, [&](const ReportPacket& p) {
            if (p.id == 0x55)
                options.assign(p.payload, p.payload + p.length);
        });
    }
    EXPECT_EQ(options, (std::vector<uint8_t>{0x02, 0x02, 0x00, 0x00}));

    port.handle->close();
    EXPECT_EQ(tool.stop(SIGTERM), 0);
}

// Reads until `done` says the text so far is enough, or `ms` passed.
template <typename Done>
std::string readText(SerialDevice& device, Done done, int ms)
{
    // The text is judged before each read, so on a timeout the caller gets what came so far and
    // must check it. What was read is gone from the device: a packet behind the awaited text is
    // not seen by a later pollPort.
    std::string text;
    QElapsedTimer timer;
    timer.start();
    while (!done(text) && timer.elapsed() < ms) {
        device.waitForData(20);
        uint8_t buffer[512];
        const int n = device.read(buffer, sizeof buffer);
        text.append(reinterpret_cast<const char*>(buffer), size_t(n));
    }
    return text;
}

bool hasReply(const std::string& text)
{
    // The line end is looked for from "PR" on, so one that came earlier does not count: a line end
    // followed by "PR" is not yet a reply.
    return text.find("PR") != std::string::npos && text.find("\r\n", text.find("PR")) != std::string::npos;
}

// The I/O options (0x55) in answer to their query, or nothing.
std::vector<uint8_t> queryOptions(SerialPort& port, int ms)
{
    const uint8_t query[] = {0x10, 0x35, 0x10, 0x03};
    port.handle->write(query, sizeof query);
    std::vector<uint8_t> options;
    QElapsedTimer timer;
    timer.start();
    // The query is sent once; an empty result means that no 0x55 came in time, which the callers
    // take as no answer.
    while (options.empty() && timer.elapsed() < ms) {
        port.handle->waitForData(20);
        pollPort(port, [&](const ReportPacket& p) {
            if (p.id == 0x55)
                options.assign(p.payload, p.payload + p.length);
        });
    }
    return options;
}

// A raw socket carries no break: the port-settings reply comes to every
// client right after it connects, and the next client after one left is
// served as the first was.
TEST(SimTool, ServesOneRawClientAfterAnother)
{
    int argc = 1;
    char name[] = "test_sim_tool";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    // Port 0 lets the system choose a free port, so the test learns the real one from the address
    // the tool prints.
    ToolProcess tool(SKYVANE_SIM_TOOL, {"--tcp", "0"});
    const std::string url = tool.line();
    ASSERT_EQ(url.rfind("tcp://127.0.0.1:", 0), 0u) << url;
    for (int client = 0; client < 2; ++client) {
        SCOPED_TRACE(client);
        SerialPort port;
        port.handle = makeNetworkDevice(url);
        std::string error;
        ASSERT_TRUE(port.handle->open(error)) << error;
        const std::string text = readText(*port.handle, hasReply, 3000);
        EXPECT_NE(text.find(",9600,8,1,N,", text.find("PR")), std::string::npos) << text;
        EXPECT_EQ(queryOptions(port, 3000), (std::vector<uint8_t>{0x02, 0x02, 0x00, 0x00}));
        port.handle->close();
    }
    EXPECT_EQ(tool.stop(SIGTERM), 0);
}

// With COM port control the line is the client's: the break brings the
// reply, and a rate the receiver is not at garbles every byte until the
// client comes back to its rate.
TEST(SimTool, HonoursTheLineAndTheBreakOverComPortControl)
{
    int argc = 1;
    char name[] = "test_sim_tool";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    ToolProcess tool(SKYVANE_SIM_TOOL, {"--rfc2217=0"});
    const std::string url = tool.line();
    ASSERT_EQ(url.rfind("rfc2217://127.0.0.1:", 0), 0u) << url;
    SerialPort port;
    port.handle = makeNetworkDevice(url);
    auto& device = static_cast<NetworkDevice&>(*port.handle);
    std::string error;
    ASSERT_TRUE(device.open(error)) << error;
    ASSERT_TRUE(device.setLine(LineSettings{}));

    // Silence is the pass here, so this waits out the whole 800 ms.
    EXPECT_FALSE(hasReply(readText(device, hasReply, 800))) << "no reply without a break";
    ASSERT_TRUE(device.setBreak(true));
    ASSERT_TRUE(device.setBreak(false));
    const std::string text = readText(device, hasReply, 3000);
    EXPECT_NE(text.find(",9600,8,1,N,", text.find("PR")), std::string::npos) << text;
    EXPECT_TRUE(device.control().allAnswered());
    uint32_t value = 0;
    // The last control request sent was the end of the break, so its answer is the one expected
    // here.
    ASSERT_TRUE(device.control().answer(comport::SetControl, value));
    EXPECT_EQ(value, comport::controlBreakOff);

    // Each row differs from 9600, 8, none, one in a single setting, so each setting is shown to
    // matter by itself.
    for (const LineSettings& wrong : {LineSettings{19200, 8, Parity::None, StopBits::One},
                                      LineSettings{9600, 8, Parity::Even, StopBits::One},
                                      LineSettings{9600, 7, Parity::None, StopBits::One},
                                      LineSettings{9600, 8, Parity::None, StopBits::Two}}) {
        SCOPED_TRACE(wrong.baudRate);
        ASSERT_TRUE(device.setLine(wrong));
        // Drops bytes that came under the former settings, which could otherwise be taken for an
        // answer.
        device.purge();
        EXPECT_EQ(queryOptions(port, 1500), std::vector<uint8_t>{}) << "at settings the receiver is not at";
        ASSERT_TRUE(device.setLine(LineSettings{}));
        device.purge();
        // Shows that the wrong setting alone kept the answer away, and leaves the line right for
        // the next row.
        EXPECT_EQ(queryOptions(port, 3000), (std::vector<uint8_t>{0x02, 0x02, 0x00, 0x00}));
    }
    ASSERT_TRUE(device.control().answer(comport::SetBaudRate, value));
    EXPECT_EQ(value, 9600u);
    device.close();
    EXPECT_EQ(tool.stop(SIGTERM), 0);
}

} // namespace
