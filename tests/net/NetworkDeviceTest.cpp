// The tcp:// and rfc2217:// devices against a serial server written here: it
// runs in a thread of its own with Qt's blocking calls, so the device is
// driven as the program drives it, with or without an event loop.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/ComPortControl.h"
#include "net/NetworkDevice.h"
#include "tests/net/CountedAllocations.h"

namespace {

using Bytes = std::vector<uint8_t>;
using namespace telnet;
// Telnet's command byte, 0xFF. It opens the commands in the byte lists below, and as data it has
// to be sent twice.
constexpr uint8_t I = iac;

// Raw bypasses the Telnet decoder in serve(); the other kinds differ in what answer() replies.
// Bytes queued with send() go out whatever the kind, even from Speechless.
enum class ServerKind {
    Raw,         // bytes as they are
    ComPort,     // Telnet with COM port control, answering every command
    Refusing,    // Telnet that refuses COM port control
    Speechless,  // accepts, never says a word
};

// A loopback server that handles one client at a time on thread_. The sockets are created and used
// on that thread alone; the test thread reaches it through the atomics and the containers under
// mutex_.
class TestServer {
public:
    explicit TestServer(ServerKind kind)
        : kind_(kind)
    {
        // The constructor waits here for the port the system picked, so url() is valid as soon as
        // the object exists. run() has to fulfil the promise, or the constructor would never
        // return.
        std::promise<uint16_t> listening;
        auto port = listening.get_future();
        thread_ = std::thread([this, &listening] { run(listening); });
        port_ = port.get();
    }
    // The loops look at stop_ between short waits, so the join is brief. It cannot be left out:
    // destroying a std::thread that is still joinable ends the process.
    ~TestServer()
    {
        stop_ = true;
        thread_.join();
    }

    uint16_t port() const { return port_; }
    std::string url(const char* scheme) const { return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_); }

    // Only queues the bytes; serve() writes them on its next turn. With no client connected they
    // wait for the next one, so a test may queue them before the device opens.
    void send(const Bytes& bytes)
    {
        std::lock_guard lock(mutex_);
        outgoing_.insert(outgoing_.end(), bytes.begin(), bytes.end());
    }
    // Closes the current client, or the next one if none is connected, after the bytes queued
    // before this call. The server then accepts again.
    void drop() { drop_ = true; }

    // The bytes on the wire, the data among them, and the COM port commands
    // in order ("1 9600": SET-BAUDRATE 9600).
    Bytes wire() const { return locked(wire_); }
    // What is left of wire() once the Telnet commands are taken out; on a Raw server the two are
    // equal. Both grow over all connections and are not cleared between them.
    Bytes data() const { return locked(data_); }
    std::vector<std::string> commands() const { return locked(commands_); }
    int connections() const { return connections_; }

private:
    // The copy is made while the lock is held, so a test can walk through the result while the
    // server thread goes on appending.
    template <typename T>
    T locked(const T& value) const
    {
        std::lock_guard lock(mutex_);
        return value;
    }

    void run(std::promise<uint16_t>& listening)
    {
        // Created here and not in the constructor, because a Qt socket belongs to the thread that
        // creates it.
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        listening.set_value(server.serverPort());
        while (!stop_) {
            // Without an event loop this wait is what accepts connections; its 10 ms also bound
            // how long a set stop_ goes unseen here.
            if (!server.waitForNewConnection(10))
                continue;
            QTcpSocket* client = server.nextPendingConnection();
            ++connections_;
            serve(*client);
            delete client;
        }
    }

    // One turn writes what was queued, closes if asked to, then reads for up to 5 ms and records
    // and answers what came. It returns when the client is gone, and run() waits for the next.
    void serve(QTcpSocket& client)
    {
        // Lives as long as the connection, so a command split between two reads can be finished by
        // the second, and the next client starts afresh.
        Decoder decoder;
        while (!stop_ && client.state() == QAbstractSocket::ConnectedState) {
            // Read before the queue is taken: if drop_ is already set, the bytes sent before it
            // are in outgoing_ and leave in this turn. Read after the swap, a send() and drop()
            // falling in between would close the connection with those bytes still queued.
            const bool dropNow = drop_; // after what was sent before it
            Bytes out;
            {
                // Held for the swap alone, so the test thread is not kept waiting while the socket
                // writes.
                std::lock_guard lock(mutex_);
                out.swap(outgoing_);
            }
            if (!out.empty()) {
                client.write(reinterpret_cast<const char*>(out.data()), qint64(out.size()));
                client.waitForBytesWritten(1000);
            }
            if (dropNow) {
                client.disconnectFromHost();
                // Cleared so that the next client is served and not closed at once.
                drop_ = false;
                return;
            }
            client.waitForReadyRead(5);
            const QByteArray in = client.readAll();
            // Held to the end of the turn, through answer() as well, which appends to commands_.
            // std::mutex is not recursive, so nothing called from here may lock it again.
            std::lock_guard lock(mutex_);
            wire_.insert(wire_.end(), in.begin(), in.end());
            if (kind_ == ServerKind::Raw) {
                data_.insert(data_.end(), in.begin(), in.end());
                continue;
            }
            const auto* at = reinterpret_cast<const uint8_t*>(in.data());
            int left = int(in.size());
            // One decode() call reports a single event and may stop short of the end, so the rest
            // is fed in again until nothing is left. The data in front of an event is stored
            // before the event is answered.
            while (left > 0) {
                uint8_t decoded[4096];
                const Decoded d = decoder.decode(at, left, decoded);
                data_.insert(data_.end(), decoded, decoded + d.produced);
                at += d.consumed;
                left -= d.consumed;
                answer(client, d.event);
            }
        }
    }

    // WILL is met with DO and DO with WILL. The COM port cases stand before the general WILL case,
    // which would otherwise accept the option for a Refusing server too. Events without a case
    // leave reply empty and nothing is written. The caller holds mutex_.
    void answer(QTcpSocket& client, const Event& event)
    {
        Bytes reply;
        if (event.kind == Event::Will && event.option == optionComPort && kind_ == ServerKind::ComPort)
            reply = {I, doOption, optionComPort};
        else if (event.kind == Event::Will && event.option == optionComPort && kind_ == ServerKind::Refusing)
            reply = {I, dont, optionComPort};
        else if (event.kind == Event::Will && kind_ != ServerKind::Speechless)
            reply = {I, doOption, event.option};
        else if (event.kind == Event::Do && kind_ != ServerKind::Speechless)
            reply = {I, will, event.option};
        else if (event.kind == Event::Subnegotiation && event.option == optionComPort && event.length >= 1) {
            uint32_t value = 0;
            // The first byte is the command and the rest its value; the length check above keeps
            // event.length - 1 from going negative. The same value goes back under the command's
            // code plus answerOffset, so SET-BAUDRATE 9600 is confirmed as 9600.
            comport::decodeValue(event.bytes[0], event.bytes + 1, event.length - 1, value);
            commands_.push_back(std::to_string(event.bytes[0]) + " " + std::to_string(value));
            // Room for the longest message first, then cut to the length encode() returns.
            reply.resize(comport::maxMessageBytes);
            reply.resize(size_t(comport::encode(uint8_t(event.bytes[0] + comport::answerOffset), value, reply.data())));
        }
        if (!reply.empty())
            client.write(reinterpret_cast<const char*>(reply.data()), qint64(reply.size()));
    }

    ServerKind kind_;
    uint16_t port_ = 0;
    // Started in the constructor's body, not in the initializer list, so the members declared
    // after it exist before run() touches them.
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> drop_{false};
    std::atomic<int> connections_{0};
    // Guards the four containers below; mutable because the const getters lock it.
    mutable std::mutex mutex_;
    Bytes outgoing_;
    Bytes wire_;
    Bytes data_;
    std::vector<std::string> commands_;
};

// Waits, with no event loop, until `done`; the device lets bytes in.
bool waitUntil(SerialDevice& device, const std::function<bool()>& done, int ms = 3000)
{
    // done() is asked before each wait and once more at the end, so a condition met during the
    // last wait still counts. It therefore runs again after it first held and must bear being
    // repeated.
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        device.waitForData(10);
    return done();
}

// May return more than count: the predicate reads once more after it is satisfied, so surplus
// bytes already there show up in the comparison. On a timeout it returns what came so far.
Bytes readAll(SerialDevice& device, size_t count, int ms = 3000)
{
    Bytes got;
    waitUntil(device, [&] {
        uint8_t buffer[256];
        const int n = device.read(buffer, sizeof buffer);
        got.insert(got.end(), buffer, buffer + n);
        return got.size() >= count;
    }, ms);
    return got;
}

// 768 bytes with three 0xFF among them, two followed by 0x00 and one at the very end, so a doubled
// 0xFF is met both inside the stream and as its last bytes.
Bytes everyByte()
{
    Bytes all;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b)
            all.push_back(uint8_t(b));
    return all;
}

TEST(RawNetworkDevice, CarriesBytesBothWaysUnchangedAndCannotReachTheLine)
{
    TestServer server(ServerKind::Raw);
    auto device = makeNetworkDevice(server.url("tcp"));
    ASSERT_TRUE(device);
    std::string error;
    ASSERT_TRUE(device->open(error)) << error;
    EXPECT_TRUE(device->isOpen());
    EXPECT_TRUE(device->rawLine());
    EXPECT_TRUE(device->setQueueSizes(4096, 4096));
    // A raw connection has no way to tell the far port its speed or to send a break, so these
    // calls report failure while the device stays open.
    EXPECT_FALSE(device->setLine(LineSettings{}));
    EXPECT_FALSE(device->setBreak(true));
    EXPECT_FALSE(device->setBreak(false));

    uint8_t buffer[64];
    EXPECT_EQ(device->read(buffer, sizeof buffer), 0) << "nothing sent: read returns at once";
    EXPECT_EQ(device->bytesWaiting(), 0);
    EXPECT_FALSE(device->waitForData(50));

    const Bytes all = everyByte();
    ASSERT_TRUE(device->write(all.data(), int(all.size())));
    EXPECT_TRUE(device->flush());
    // The server records on its own thread, so a finished write and flush do not yet mean that the
    // bytes are in data().
    ASSERT_TRUE(waitUntil(*device, [&] { return server.data().size() >= all.size(); }));
    EXPECT_EQ(server.wire(), all) << "no escaping on a raw line";

    server.send(all);
    EXPECT_EQ(readAll(*device, all.size()), all);
    EXPECT_FALSE(device->lost());
    device->close();
    EXPECT_FALSE(device->isOpen());
}

TEST(ComPortNetworkDevice, NegotiatesAndEscapes0xFFBothWays)
{
    TestServer server(ServerKind::ComPort);
    auto device = makeNetworkDevice(server.url("RFC2217"));
    ASSERT_TRUE(device);
    std::string error;
    ASSERT_TRUE(device->open(error)) << error;
    EXPECT_FALSE(device->rawLine());
    // control() is reached through the concrete type; the cast relies on makeNetworkDevice()
    // returning a NetworkDevice for such a name.
    auto& net = static_cast<NetworkDevice&>(*device);
    EXPECT_TRUE(net.control().agreed());
    // The device's opening requests: Telnet options 44 (COM port control), 0 (binary) and 3
    // (suppress go-ahead), 5 requests of 3 bytes. Their order is part of the check.
    const Bytes greeting{I, will, 44, I, will, 0, I, doOption, 0, I, will, 3, I, doOption, 3};
    const Bytes wire = server.wire();
    ASSERT_GE(wire.size(), greeting.size());
    EXPECT_EQ(Bytes(wire.begin(), wire.begin() + 15), greeting);

    const Bytes all = everyByte();
    ASSERT_TRUE(device->write(all.data(), int(all.size())));
    ASSERT_TRUE(waitUntil(*device, [&] { return server.data().size() >= all.size(); }));
    EXPECT_EQ(server.data(), all);
    // 15 bytes of greeting, 768 of data and 3 added for the three 0xFF make 786. The exact total
    // also shows that the device sent nothing further in reply to the server's agreement.
    EXPECT_EQ(server.wire().size(), greeting.size() + all.size() + 3) << "each 0xFF doubled";

    Bytes escaped(2 * all.size());
    // Sized for the worst case, each byte doubled, then cut to the 771 bytes written. The first
    // 0xFF pair lies at offsets 255 and 256, so the insertion at 300 splits no pair.
    escaped.resize(size_t(escape(all.data(), int(all.size()), escaped.data())));
    // With an answer in the middle, which is no data.
    escaped.insert(escaped.begin() + 300, {I, sb, 44, 106, 0x00, I, se});
    server.send(escaped);
    EXPECT_EQ(readAll(*device, all.size()), all);
    uint8_t more[8];
    // Nothing of the inserted answer is left behind to be taken for data.
    EXPECT_EQ(device->read(more, sizeof more), 0);
}

// Each setting goes out as its command, the server answers it, and the
// device reads the answer with the data.
TEST(ComPortNetworkDevice, LineSettingsAndBreakRoundTrips)
{
    TestServer server(ServerKind::ComPort);
    NetworkDevice device(server.url("rfc2217"));
    std::string error;
    ASSERT_TRUE(device.open(error)) << error;

    struct Row {
        LineSettings line;
        std::vector<std::string> commands;
    };
    // Commands 1 to 4 carry baud rate, data bits, parity (1 none, 2 odd, 3 even) and stop bits.
    // The three with 5 are SET-CONTROL in RFC 2217: no flow control, DTR on, RTS on. They follow
    // whatever the settings are.
    const Row rows[] = {
        {{9600, 8, Parity::None, StopBits::One}, {"1 9600", "2 8", "3 1", "4 1", "5 1", "5 8", "5 11"}},
        {{19200, 7, Parity::Even, StopBits::Two}, {"1 19200", "2 7", "3 3", "4 2", "5 1", "5 8", "5 11"}},
        {{110, 8, Parity::Odd, StopBits::One}, {"1 110", "2 8", "3 2", "4 1", "5 1", "5 8", "5 11"}},
        {{38400, 5, Parity::None, StopBits::Two}, {"1 38400", "2 5", "3 1", "4 2", "5 1", "5 8", "5 11"}},
    };
    // The server's list only grows, so this is the index of the first command not checked yet.
    size_t seen = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.commands[0]);
        ASSERT_TRUE(device.setLine(row.line));
        // Waiting for the answers also makes the server's list complete: a command is recorded
        // before its answer is written.
        ASSERT_TRUE(waitUntil(device, [&] { return device.control().allAnswered(); }));
        const auto commands = server.commands();
        EXPECT_EQ(std::vector<std::string>(commands.begin() + long(seen), commands.end()), row.commands);
        seen = commands.size();
        uint32_t value = 0;
        ASSERT_TRUE(device.control().answer(comport::SetBaudRate, value));
        EXPECT_EQ(value, row.line.baudRate);
        ASSERT_TRUE(device.control().answer(comport::SetParity, value));
        EXPECT_EQ(value, comport::parityValue(row.line.parity));
        ASSERT_TRUE(device.control().answer(comport::SetStopSize, value));
        EXPECT_EQ(value, comport::stopSizeValue(row.line.stopBits));
    }
    // Refused before anything is sent: the exact list compared after the break, which starts at
    // seen, holds no command of this call.
    EXPECT_FALSE(device.setLine({9600, 9, Parity::None, StopBits::One})) << "no such byte size";

    ASSERT_TRUE(device.setBreak(true));
    const uint8_t during[] = {0x10, 0x3F};
    device.write(during, 2);
    ASSERT_TRUE(device.setBreak(false));
    device.purge();
    // Data and commands share one stream, so once the purge is answered the two bytes sent before
    // it have been recorded and data() needs no wait of its own.
    ASSERT_TRUE(waitUntil(device, [&] { return device.control().allAnswered(); }));
    const auto commands = server.commands();
    // SET-CONTROL 5 and 6 turn the break on and off; 12 is PURGE-DATA, with 3 for both buffers.
    EXPECT_EQ(std::vector<std::string>(commands.begin() + long(seen), commands.end()),
              (std::vector<std::string>{"5 5", "5 6", "12 3"}));
    EXPECT_EQ(server.data(), (Bytes{0x10, 0x3F})) << "data and commands keep their order";
}

// Without an event loop, as the almanac transfer waits: the answers to
// settings alone do not end a wait for data.
TEST(ComPortNetworkDevice, WaitsForDataNotForAnswers)
{
    TestServer server(ServerKind::ComPort);
    NetworkDevice device(server.url("rfc2217"));
    std::string error;
    ASSERT_TRUE(device.open(error)) << error;
    device.setLine(LineSettings{});
    // The answers to the settings arrive during these 300 ms. They have to be read and consumed
    // without being reported as data, or a caller would wake up with nothing to read.
    EXPECT_FALSE(device.waitForData(300));
    EXPECT_TRUE(device.control().allAnswered()) << "the answers were read while waiting";
    server.send({0x10, 0x46, 0x10, 0x03});
    EXPECT_TRUE(device.waitForData(2000));
    EXPECT_EQ(device.bytesWaiting(), 4);
}

TEST(NetworkDevice, OpenFailsSayingWhy)
{
    // A port nobody listens on: one the system just gave out and took back.
    uint16_t closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    TestServer refusing(ServerKind::Refusing);
    TestServer speechless(ServerKind::Speechless);
    struct Row {
        std::string name;
        std::string error;
    };
    const std::string closed = std::to_string(closedPort);
    const Row rows[] = {
        {"tcp://127.0.0.1:" + closed, "connection refused (nothing listens on port " + closed + " of 127.0.0.1)"},
        {"rfc2217://127.0.0.1:" + closed, "connection refused (nothing listens on port " + closed + " of 127.0.0.1)"},
        {"tcp://no-such-host.invalid:4001", "host no-such-host.invalid not found"},
        {"tcp://127.0.0.1", "The address has no port: write tcp://HOST:PORT or rfc2217://HOST:PORT."},
        {refusing.url("rfc2217"), "the server refuses COM port control (for a raw serial server, write tcp://)"},
        {speechless.url("rfc2217"),
         "no COM port control from the server within 3 seconds (for a raw serial server, write tcp://)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto device = makeNetworkDevice(row.name);
        ASSERT_TRUE(device);
        std::string error;
        // The reason belongs in error alone; a failed open() prints nothing itself.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(device->open(error));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(error, row.error);
        EXPECT_FALSE(device->isOpen());
        // Lost is kept for a connection that had been open; a failed open() does not count as one.
        EXPECT_FALSE(device->lost());
    }
    // Without a network scheme there is no device at all, in contrast to a bad network address.
    EXPECT_FALSE(makeNetworkDevice("/dev/ttyUSB0"));
    EXPECT_FALSE(makeNetworkDevice("COM3"));
}

// The server goes away: the device is lost, says so once, hands out what
// had arrived, and takes nothing more. With the event loop running, as in
// the program, and with only waitForData.
TEST(NetworkDevice, ADroppedConnectionIsALostDevice)
{
    for (const bool eventLoop : {true, false}) {
        for (const char* scheme : {"tcp", "rfc2217"}) {
            SCOPED_TRACE(std::string(scheme) + (eventLoop ? ", event loop" : ", no event loop"));
            TestServer server(std::string(scheme) == "tcp" ? ServerKind::Raw : ServerKind::ComPort);
            const std::string url = server.url(scheme);
            auto device = makeNetworkDevice(url);
            std::string error;
            ASSERT_TRUE(device->open(error)) << error;
            // Started after open(), so what is captured is the message about the loss.
            testing::internal::CaptureStderr();
            // No 0xFF among these bytes, so the same list serves both schemes without escaping.
            server.send({0x10, 0x46, 0x00, 0x00, 0x10, 0x03});
            server.drop();
            // Without the event loop, what waits is read as it comes: a
            // wait returns at once while bytes wait.
            Bytes got;
            uint8_t buffer[16];
            QDeadlineTimer deadline(3000);
            while (!device->lost() && !deadline.hasExpired()) {
                if (eventLoop) {
                    // Nothing is read in this branch, so the six bytes must outlast the loss
                    // inside the device and are fetched by the read after the loop.
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                } else {
                    device->waitForData(10);
                    got.insert(got.end(), buffer, buffer + device->read(buffer, sizeof buffer));
                }
            }
            // Fetched before the assertion below can leave the test: a capture still running would
            // get in the way of the next one.
            const std::string said = testing::internal::GetCapturedStderr();
            ASSERT_TRUE(device->lost());
            EXPECT_FALSE(device->isOpen());
            // rfind() from position 0 matches at the start or not at all, which makes this a test
            // for a prefix.
            EXPECT_EQ(said.rfind("Skyvane32: lost the connection to " + url + " (", 0), 0u) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            got.insert(got.end(), buffer, buffer + device->read(buffer, sizeof buffer));
            EXPECT_EQ(got, (Bytes{0x10, 0x46, 0x00, 0x00, 0x10, 0x03})) << "what arrived before the drop";
            const uint8_t poll[] = {0x10, 0x35, 0x10, 0x03};
            EXPECT_FALSE(device->write(poll, 4));
            EXPECT_FALSE(device->setBreak(true));
            EXPECT_FALSE(device->waitForData(20));
            device->close();
            // The server accepts again after a drop, so a device that had connected anew by itself
            // would be counted as 2.
            EXPECT_EQ(server.connections(), 1);
        }
    }
}

// A server that takes a connection only to refuse it (its port held by
// another client) says why before it closes: the device keeps the words,
// cleaned, says them on standard error, and claims nothing about what
// happens next, which is for the link to say.
TEST(NetworkDevice, KeepsWhatTheServerSaidBeforeClosing)
{
    const std::string text = "Port already in use\r\n";
    for (const char* scheme : {"tcp", "rfc2217"}) {
        SCOPED_TRACE(scheme);
        TestServer server(std::string(scheme) == "tcp" ? ServerKind::Raw : ServerKind::ComPort);
        const std::string url = server.url(scheme);
        auto device = makeNetworkDevice(url);
        std::string error;
        ASSERT_TRUE(device->open(error)) << error;
        // Empty while the connection stands; the words are there once it is lost.
        EXPECT_EQ(device->closingWords(), "");
        testing::internal::CaptureStderr();
        server.send(Bytes(text.begin(), text.end()));
        server.drop();
        QDeadlineTimer deadline(3000);
        while (!device->lost() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(device->lost());
        // The line end the server sent is gone from the words.
        EXPECT_EQ(device->closingWords(), "Port already in use");
        EXPECT_EQ(said.rfind("Skyvane32: lost the connection to " + url + " (", 0), 0u) << said;
        EXPECT_NE(said.find("; the server said \"Port already in use\".\n"), std::string::npos) << said;
        EXPECT_EQ(said.find("nothing more"), std::string::npos) << said;
    }

    // Closed while COM port control is being agreed: open() says what the
    // server said.
    TestServer server(ServerKind::Speechless);
    // Queued before a client exists: the first turn of serve() writes the text and closes, while
    // open() is still waiting for an answer about COM port control.
    server.send(Bytes(text.begin(), text.end()));
    server.drop();
    auto device = makeNetworkDevice(server.url("rfc2217"));
    std::string error;
    EXPECT_FALSE(device->open(error));
    EXPECT_EQ(error, "the server closed the connection, saying \"Port already in use\"");
}

// What the socket holds is decoded and handed out through fixed buffers:
// reading allocates nothing, on a raw line or through the Telnet decoder.
TEST(NetworkDevice, ReadingAllocatesNothing)
{
    if (!allocationsCounted())
        GTEST_SKIP() << "allocations are counted with glibc's own heap only";
    for (const char* scheme : {"tcp", "rfc2217"}) {
        SCOPED_TRACE(scheme);
        TestServer server(std::string(scheme) == "tcp" ? ServerKind::Raw : ServerKind::ComPort);
        auto device = makeNetworkDevice(server.url(scheme));
        std::string error;
        ASSERT_TRUE(device->open(error)) << error;
        Bytes sent;
        // 7 is odd, so the pattern runs through all 256 values before it repeats. 0xFF comes first
        // at i = 73 (7 * 73 = 511) and then every 256 bytes, 156 times in all, so the escaped form
        // has 40156 bytes.
        for (int i = 0; i < 40000; ++i)
            sent.push_back(uint8_t(i * 7));
        Bytes wire = sent;
        if (std::string(scheme) == "rfc2217") {
            wire.resize(2 * sent.size());
            wire.resize(size_t(escape(sent.data(), int(sent.size()), wire.data())));
            // An answer among the data, as a server sends them.
            wire.insert(wire.begin() + 1000, {I, sb, 44, 105, 6, I, se});
        }
        server.send(wire);
        // Into the socket's buffer first: arriving is Qt's business.
        QDeadlineTimer deadline(1000);
        // Runs for the whole second with no early end, so that everything is in the socket's
        // buffer before counting starts.
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

        // Allocated before counting starts. The 16 spare bytes leave room for a read after the
        // last expected byte: it must return 0, and surplus data would show in the comparison.
        Bytes got(sent.size() + 16);
        size_t at = 0;
        startCountingAllocations();
        // n starts at 1 only to enter the loop, and at grows by what the read returned. The read
        // that finds nothing adds 0 and ends it. The counter is per thread, so the server's own
        // allocations do not disturb it.
        for (int n = 1; n > 0; at += size_t(n)) {
            device->bytesWaiting();
            n = device->read(got.data() + at, std::min(1500, int(got.size() - at)));
        }
        // Stopped before the checks, which may allocate themselves.
        const long allocations = stopCountingAllocations();
        EXPECT_EQ(allocations, 0);
        got.resize(at);
        EXPECT_EQ(got, sent);
    }
}

// A device closed and opened again connects again: the server takes the
// next client.
TEST(NetworkDevice, ReopensAfterClose)
{
    TestServer server(ServerKind::ComPort);
    NetworkDevice device(server.url("rfc2217"));
    for (int round = 0; round < 2; ++round) {
        std::string error;
        ASSERT_TRUE(device.open(error)) << error;
        const uint8_t byte = uint8_t(0xF0 + round);
        device.write(&byte, 1);
        // Waiting for the byte before close() makes sure it has arrived. The server keeps its data
        // from one client to the next, so the expected size is 1 in the first round and 2 in the
        // second.
        ASSERT_TRUE(waitUntil(device, [&] { return server.data().size() == size_t(round + 1); }));
        device.close();
    }
    EXPECT_EQ(server.data(), (Bytes{0xF0, 0xF1}));
    EXPECT_EQ(server.connections(), 2);
}

} // namespace
