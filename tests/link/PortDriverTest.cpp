/*
 * Exercises opening, configuring and closing a port against a test device that records what is
 * done to it. The fixture replaces the link's device factory, so each openPort call builds a new
 * TestSerialDevice, lets the test prepare it, and hands it over while the fixture keeps a plain
 * pointer for inspection.
 */
#include <gtest/gtest.h>

#include "link/PortDriver.h"
#include "platform/TestSerialDevice.h"
#include "tests/link/FakeLinkHost.h"

namespace {

class PortDriver : public testing::Test {
protected:
    // Declared first because the references below bind to its members.
    LinkOnFakeHost on;
    SerialPort& port = on.port;
    ReceiverLink& link = on.link;
    // Not owned: it points at the latest device made, and may dangle once a failed open has
    // discarded that device.
    TestSerialDevice* device = nullptr;
    std::string openedPath;

    void SetUp() override
    {
        link.devices.makeDevice = [this](const std::string& path) {
            openedPath = path;
            auto d = std::make_unique<TestSerialDevice>();
            device = d.get();
            prepare(*d);
            return d;
        };
    }
    // Runs inside the factory, before openPort touches the device, so a test can arrange for the
    // open itself to fail. It is looked up at each call and may be replaced after SetUp.
    std::function<void(TestSerialDevice&)> prepare = [](TestSerialDevice&) {};
};

TEST_F(PortDriver, OpensExclusivelyAt9600EightNoneOne)
{
    // Leftovers of a half-received frame. Opening must clear them, or the first bytes from the new
    // device would be joined to the old frame.
    port.assembler.assembleLength = 7;
    port.assembler.dlePending = 1;
    port.assembler.inFrame = 1;
    ASSERT_EQ(openPort(link, "/dev/ttyS2"), 0);
    EXPECT_EQ(openedPath, "/dev/ttyS2");
    EXPECT_EQ(port.handle.get(), device);
    EXPECT_EQ(port.assembler.assembleLength, 0);
    EXPECT_EQ(port.assembler.dlePending, 0);
    EXPECT_EQ(port.assembler.inFrame, 0);
    EXPECT_EQ(device->inputQueueSize, 4096);
    EXPECT_EQ(device->outputQueueSize, 4096);
    LineSettings expected; // 9600-8-N-1, DTR and RTS on, no flow control
    EXPECT_EQ(device->line, expected);
    ASSERT_GE(device->events.size(), 4u);
    EXPECT_EQ(device->events[0].kind, TestSerialDevice::Event::Open);
    EXPECT_EQ(device->events[2].kind, TestSerialDevice::Event::Purge);
}

TEST_F(PortDriver, FailuresReturnMinusOneAndLeaveNoHandle)
{
    // The unary plus turns each lambda into a plain function pointer; without it the two would
    // have different types and the list could not be deduced.
    for (auto fail : {+[](TestSerialDevice& d) { d.failOpen = true; },
                      +[](TestSerialDevice& d) { d.failQueueSizes = true; }}) {
        prepare = fail;
        EXPECT_EQ(openPort(link, "/dev/ttyS0"), -1);
        EXPECT_EQ(port.handle, nullptr);
    }
    // A factory that yields no device at all counts as a failed open too.
    link.devices.makeDevice = [](const std::string&) { return std::unique_ptr<SerialDevice>(); };
    EXPECT_EQ(openPort(link, "\\\\.\\COMx"), -1);
}

TEST_F(PortDriver, ConfigureReportsRefusalAndCloseReleases)
{
    ASSERT_EQ(openPort(link, "/dev/ttyS0"), 0);
    EXPECT_EQ(configurePort(device, 19200, 7, Parity::Even, StopBits::Two), 0);
    EXPECT_EQ(device->line.baudRate, 19200u);
    EXPECT_EQ(device->line.byteSize, 7);
    device->failSetLine = true;
    EXPECT_EQ(configurePort(device, 4800, 8, Parity::None, StopBits::One), -1);
    EXPECT_EQ(configurePort(nullptr, 4800, 8, Parity::None, StopBits::One), -1);
    // The unread bytes must be gone after the close. The device is still read then, so closePort
    // may not destroy it.
    device->queueRead({1, 2, 3});
    EXPECT_EQ(closePort(port), 0);
    EXPECT_FALSE(device->isOpen());
    EXPECT_EQ(device->bytesWaiting(), 0);
}

} // namespace
