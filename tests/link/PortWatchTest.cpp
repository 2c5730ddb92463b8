// A serial server on the network that goes away: tried again after 1 s, then
// after twice as long each time up to 30 s, and taken back when it answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "link/PortDriver.h"
#include "link/PortProof.h"
#include "link/PortWatch.h"
#include "platform/TestSerialDevice.h"
#include "tests/link/FakeLinkHost.h"

namespace {

class ServerWatch : public testing::Test {
protected:
    LinkOnFakeHost on;
    ReceiverLink& link = on.link;
    FakeLinkHost& host = on.host;
    bool serverUp = true;
    std::vector<int> triedAtTick;
    int tick = 0;
    TestSerialDevice* device = nullptr;

    void SetUp() override
    {
        link.chosen.portName = "tcp://127.0.0.1:4001";
        link.devices.makeDevice = [this](const std::string&) -> std::unique_ptr<SerialDevice> {
            triedAtTick.push_back(tick);
            auto made = std::make_unique<TestSerialDevice>();
            made->failOpen = !serverUp;
            device = made.get();
            return made;
        };
        ASSERT_EQ(openPort(link, link.chosen.portName, false), 0);
        triedAtTick.clear();
    }
    // One polling tick (200 ms).
    PortChange step()
    {
        ++tick;
        return watchPort(link);
    }
};

TEST_F(ServerWatch, TriedAfterOneSecondThenTwiceAsLongUpToThirtySeconds)
{
    device->pull();
    EXPECT_EQ(step(), PortChange::Lost);
    EXPECT_EQ(host.statuses.back(), "tcp://127.0.0.1:4001 lost");
    serverUp = false;
    for (int i = 0; i < 5 * 150; ++i)
        step();
    // Ticks of 200 ms: 1 s, then 2, 4, 8, 16, 30, 30 ... seconds apart.
    std::vector<int> gaps;
    int last = 1;
    for (int at : triedAtTick) {
        gaps.push_back(at - last);
        last = at;
    }
    EXPECT_EQ(gaps, (std::vector<int>{5, 10, 20, 40, 80, 150, 150, 150})) << "ticks between tries";
    EXPECT_EQ(host.statuses.back(), "tcp://127.0.0.1:4001 lost, next try in 30 s");

    serverUp = true;
    PortChange change = PortChange::Steady;
    for (int i = 0; i < 150 && change == PortChange::Steady; ++i)
        change = step();
    EXPECT_EQ(change, PortChange::Reopened);
    EXPECT_TRUE(link.port.handle && link.port.handle->isOpen());
    EXPECT_EQ(host.statuses.back(), "tcp://127.0.0.1:4001 reopened");
    EXPECT_EQ(link.breakState, 6) << "the start-up sequence runs again";

    // Lost once more after a report came, it is tried after a second again.
    noteValidReport(link);
    step();
    device->pull();
    triedAtTick.clear();
    EXPECT_EQ(step(), PortChange::Lost);
    const int lostAt = tick;
    serverUp = false;
    for (int i = 0; i < 10; ++i)
        step();
    ASSERT_FALSE(triedAtTick.empty());
    EXPECT_EQ(triedAtTick.front() - lostAt, 5);
}

// A server that takes each connection and closes it at once, as one whose
// port another client holds: the connection opens, so the waits go on
// growing until one brings a report; what the server said is shown.
TEST_F(ServerWatch, AConnectionClosedBeforeAnyReportEndsNoBackoff)
{
    device->lastWords = "Port already in use";
    device->pull();
    EXPECT_EQ(step(), PortChange::Lost);
    EXPECT_EQ(host.statuses.back(), "tcp://127.0.0.1:4001 lost: \"Port already in use\"");
    for (int i = 0; i < 5 * 150; ++i) {
        if (step() == PortChange::Reopened) {
            device->lastWords = "Port already in use";
            device->pull();
        }
    }
    std::vector<int> gaps;
    int last = 1;
    for (int at : triedAtTick) {
        gaps.push_back(at - last);
        last = at;
    }
    // Each try opens, and its loss is noticed on the tick after.
    EXPECT_EQ(gaps, (std::vector<int>{5, 11, 21, 41, 81, 151, 151, 151})) << "ticks between tries";
    EXPECT_EQ(host.statuses.back(), "tcp://127.0.0.1:4001 lost: \"Port already in use\", next try in 30 s");

    // One that brings a report is the server back: the next loss waits 1 s.
    while (step() != PortChange::Reopened) {
    }
    noteValidReport(link);
    step();
    device->pull();
    triedAtTick.clear();
    EXPECT_EQ(step(), PortChange::Lost);
    const int lostAt = tick;
    EXPECT_EQ(host.statuses.back(), "tcp://127.0.0.1:4001 lost");
    for (int i = 0; i < 10; ++i)
        step();
    ASSERT_FALSE(triedAtTick.empty());
    EXPECT_EQ(triedAtTick.front() - lostAt, 5);
}

} // namespace
