#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/QtSerialDevice.h"
#include "platform/SystemDeviceIdentity.h"
#include "protocol/Framing.h"
#include "tests/support/PseudoTerminal.h"

// The real serial path end to end, over a pseudo-terminal: our side opens the
// slave as its serial device, the test plays the receiver on the master.
namespace {

class QtSerialDeviceOverPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.valid()) << "no pseudo-terminal: " << std::strerror(errno);
        auto owned = std::make_unique<QtSerialDevice>(pty.slavePath());
        device = owned.get();
        std::string error;
        ASSERT_TRUE(device->open(error)) << error;
        ASSERT_TRUE(device->setQueueSizes(4096, 4096));
        device->purge();
        ASSERT_TRUE(device->setLine(LineSettings{}));
        port.handle = std::move(owned);
    }
    void TearDown() override
    {
        if (port.handle)
            port.handle->close();
        port.flags.txEnabled = 0;
    }

    // Polls as the tick does, letting the device take in bytes first.
    std::vector<ReportPacket> pollFor(int expected, int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (static_cast<int>(received.size()) < expected && timer.elapsed() < ms) {
            device->waitForData(20);
            pollPort(port, [this](const ReportPacket& p) {
                received.push_back(p);
                payloads.emplace_back(p.payload, p.payload + p.length);
            });
        }
        return received;
    }

    PseudoTerminal pty;
    SerialPort port;
    QtSerialDevice* device = nullptr;
    std::vector<ReportPacket> received;
    std::vector<std::vector<uint8_t>> payloads;
};

// What the system tells about a path decides whether a lost device is opened
// again: a pseudo-terminal, also behind a link, says it is one.
TEST_F(QtSerialDeviceOverPty, TellsWhatTheSystemShowsAtAPath)
{
    const DeviceIdentity pseudoTerminal{true, true, {}, 0, 0};
    EXPECT_EQ(device->identity(), pseudoTerminal);

    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("ttyLINK"));
    ASSERT_TRUE(QFile::link(pty.slavePath(), link));
    EXPECT_EQ(systemDeviceIdentity(link.toStdString()), pseudoTerminal);
    // A device that is no pseudo-terminal and tells no numbers, and nothing at all.
    EXPECT_EQ(systemDeviceIdentity("/dev/null"), (DeviceIdentity{true, false, {}, 0, 0}));
    EXPECT_EQ(systemDeviceIdentity(dir.filePath(QStringLiteral("ttyGONE")).toStdString()), DeviceIdentity{});
}

TEST_F(QtSerialDeviceOverPty, SecondOpenOfTheSameDeviceFailsWithAReason)
{
    QtSerialDevice second(pty.slavePath());
    std::string error;
    EXPECT_FALSE(second.open(error));
    EXPECT_EQ(error, std::strerror(EBUSY));
    EXPECT_FALSE(second.isOpen());
    // The first one is untouched by the refusal.
    EXPECT_TRUE(device->isOpen());

    // Once the first lets go, the device can be opened again.
    device->close();
    EXPECT_TRUE(second.open(error)) << error;
}

TEST_F(QtSerialDeviceOverPty, OpenWhileAnotherProcessHoldsTheDeviceFailsAsBusy)
{
    QProcess other;
    other.start(QStringLiteral(SKYVANE_OPEN_SERIAL_DEVICE), {pty.slavePath()});
    ASSERT_TRUE(other.waitForFinished(10000));
    EXPECT_EQ(other.readAllStandardOutput().toStdString(), std::string("refused: ") + std::strerror(EBUSY) + "\n");
}

TEST(QtSerialDevice, OpenOfAMissingDeviceSaysWhy)
{
    QtSerialDevice device(QStringLiteral("/dev/skyvane-no-such-port"));
    std::string error;
    EXPECT_FALSE(device.open(error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    // Everything on a device that is not open fails quietly.
    uint8_t byte = 0x10;
    EXPECT_EQ(device.bytesWaiting(), 0);
    EXPECT_EQ(device.read(&byte, 1), 0);
    EXPECT_FALSE(device.write(&byte, 1));
    EXPECT_FALSE(device.flush());
    EXPECT_FALSE(device.waitForData(1));
}

TEST_F(QtSerialDeviceOverPty, SentPacketArrivesFramedAtTheOtherEnd)
{
    port.flags.txEnabled = 1;
    const uint8_t packet[] = {0x1E, 0x4B};
    sendPacket(2, packet, port);
    EXPECT_EQ(pty.readMaster(5, 2000), (std::vector<uint8_t>{0x10, 0x1E, 0x4B, 0x10, 0x03}));

    // The device copied the frame: the port's frame buffer may be reused at
    // once without changing what goes out.
    const uint8_t next[] = {0x3C, 0x10};
    sendPacket(2, next, port);
    sendPacket(2, packet, port);
    EXPECT_EQ(pty.readMaster(11, 2000),
              (std::vector<uint8_t>{0x10, 0x3C, 0x10, 0x10, 0x10, 0x03, 0x10, 0x1E, 0x4B, 0x10, 0x03}));
}

// The settings switch and the almanac transfer run no event loop.
TEST_F(QtSerialDeviceOverPty, FlushAndWaitForDataSendWithoutAnEventLoop)
{
    const uint8_t frame[] = {0x10, 0x1E, 0x4B, 0x10, 0x03};
    ASSERT_TRUE(device->write(frame, 5));
    EXPECT_TRUE(device->flush());
    EXPECT_EQ(pty.readMaster(5, 500, false), std::vector<uint8_t>(frame, frame + 5));

    // A request goes out while the loop waits for its answer.
    ASSERT_TRUE(device->write(frame, 5));
    EXPECT_FALSE(device->waitForData(50));
    EXPECT_EQ(pty.readMaster(5, 500, false), std::vector<uint8_t>(frame, frame + 5));
}

TEST_F(QtSerialDeviceOverPty, FramesFromTheOtherEndAreDeliveredByPollPort)
{
    // A frame whose payload carries an escaped 10 03, then a second one split
    // across two writes.
    ASSERT_TRUE(pty.writeMaster({0x10, 0x3C, 0x10, 0x10, 0x03, 0x10, 0x03, 0x10, 0x41, 0x01}));
    pollFor(1, 2000);
    ASSERT_TRUE(pty.writeMaster({0x02, 0x10, 0x03}));
    pollFor(2, 2000);

    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].id, 0x3C);
    EXPECT_EQ(payloads[0], (std::vector<uint8_t>{0x10, 0x03}));
    EXPECT_EQ(received[1].id, 0x41);
    EXPECT_EQ(payloads[1], (std::vector<uint8_t>{0x01, 0x02}));
}

TEST_F(QtSerialDeviceOverPty, PurgeDropsWhatWaits)
{
    ASSERT_TRUE(pty.writeMaster({0x10, 0x41, 0x01, 0x10, 0x03}));
    ASSERT_TRUE(device->waitForData(2000));
    device->purge();
    EXPECT_EQ(device->bytesWaiting(), 0);
    uint8_t buffer[16];
    EXPECT_EQ(device->read(buffer, sizeof buffer), 0);
}

TEST_F(QtSerialDeviceOverPty, LineSettingsAreTakenOrRefused)
{
    struct Row { const char* name; LineSettings line; bool ok; };
    // A pseudo-terminal holds 8 data bits whatever it is told, so the rows
    // that it can take keep the byte size at 8.
    const Row rows[] = {
        {"9600 8-None-1", {9600, 8, Parity::None, StopBits::One}, true},
        {"110 8-Odd-2", {110, 8, Parity::Odd, StopBits::Two}, true},
        {"38400 8-Even-1", {38400, 8, Parity::Even, StopBits::One}, true},
        {"byte size 4", {9600, 4, Parity::None, StopBits::One}, false},
        {"byte size 9", {9600, 9, Parity::None, StopBits::One}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(device->setLine(row.line), row.ok);
        EXPECT_TRUE(device->isOpen());
    }
    EXPECT_TRUE(device->setBreak(true));
    EXPECT_TRUE(device->setBreak(false));
}

TEST_F(QtSerialDeviceOverPty, LostDeviceFailsQuietlyAndSaysSoOnce)
{
    port.flags.txEnabled = 1;
    ::testing::internal::CaptureStderr();
    pty.closeMaster();

    const uint8_t packet[] = {0x1E, 0x4B};
    uint8_t buffer[64];
    // Keep using the link as the program would, the tick polling and
    // sending, until the device notices the loss.
    QDeadlineTimer deadline(10000);
    while (!device->lost() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        device->waitForData(10);
        pollPort(port, [this](const ReportPacket& p) { received.push_back(p); });
        sendPacket(2, packet, port);
    }
    ASSERT_TRUE(device->lost());
    // Used on after the loss, it says nothing more.
    for (int i = 0; i < 3; ++i) {
        pollPort(port, [this](const ReportPacket& p) { received.push_back(p); });
        sendPacket(2, packet, port);
        device->bytesWaiting();
        device->read(buffer, sizeof buffer);
    }
    EXPECT_FALSE(device->write(packet, 2));
    EXPECT_EQ(device->read(buffer, sizeof buffer), 0);
    EXPECT_EQ(device->bytesWaiting(), 0);
    EXPECT_FALSE(device->flush());
    device->setBreak(true);
    device->purge();
    port.handle->close();
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_TRUE(device->lost());
    EXPECT_TRUE(received.empty());
    size_t lines = 0;
    for (size_t at = err.find("lost the serial device"); at != std::string::npos;
         at = err.find("lost the serial device", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << err;
    EXPECT_NE(err.find(pty.slavePath().toStdString()), std::string::npos) << err;
}

} // namespace
