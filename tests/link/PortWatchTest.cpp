// A serial server on the network that goes away: tried again after 1 s, then
// after twice as long each time up to 30 s, and taken back when it answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "link/BreakSequence.h"
#include "link/PortChoice.h"
#include "link/PortDriver.h"
#include "link/PortProof.h"
#include "link/PortWatch.h"
#include "platform/TestSerialDevice.h"
#include "protocol/Framing.h"

namespace {

class Window : public LinkWindow {
public:
    std::vector<std::string> statuses;
    bool polling = true;
    bool breakTimer = false;
    SerialPort link;

    SerialPort& port() override { return link; }
    void startBreakTimer() override { breakTimer = true; }
    void stopBreakTimer() override { breakTimer = false; }
    bool breakTimerActive() const override { return breakTimer; }
    void startPollingTimer() override { polling = true; }
    void stopPollingTimer() override { polling = false; }
    void lightRxLamp() override {}
    void showSerialStatus(const std::string& text) override { statuses.push_back(text); }
    void showBusy(bool) override {}
    void repeatStartupQueries() override {}
    void disableConfigurationCommands() override {}
    void showNotice(const std::string&) override {}
};

class ServerWatch : public testing::Test {
protected:
    Window window;
    bool serverUp = true;
    std::vector<int> triedAtTick;
    int tick = 0;
    TestSerialDevice* device = nullptr;

    void SetUp() override
    {
        portName = "tcp://127.0.0.1:4001";
        portWatch = PortWatch{};
        makeDevice = [this](const std::string&) -> std::unique_ptr<SerialDevice> {
            triedAtTick.push_back(tick);
            auto made = std::make_unique<TestSerialDevice>();
            made->failOpen = !serverUp;
            device = made.get();
            return made;
        };
        ASSERT_EQ(openPort(window.link, portName, false), 0);
        triedAtTick.clear();
    }
    void TearDown() override
    {
        portWatch = PortWatch{};
        makeDevice = nullptr;
        portName.clear();
    }
    // One polling tick (200 ms).
    PortChange step()
    {
        ++tick;
        return watchPort(window);
    }
};

TEST_F(ServerWatch, TriedAfterOneSecondThenTwiceAsLongUpToThirtySeconds)
{
    device->pull();
    EXPECT_EQ(step(), PortChange::Lost);
    EXPECT_EQ(window.statuses.back(), "tcp://127.0.0.1:4001 lost");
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
    EXPECT_EQ(window.statuses.back(), "tcp://127.0.0.1:4001 lost, next try in 30 s");

    serverUp = true;
    PortChange change = PortChange::Steady;
    for (int i = 0; i < 150 && change == PortChange::Steady; ++i)
        change = step();
    EXPECT_EQ(change, PortChange::Reopened);
    EXPECT_TRUE(window.link.handle && window.link.handle->isOpen());
    EXPECT_EQ(window.statuses.back(), "tcp://127.0.0.1:4001 reopened");
    EXPECT_EQ(breakState, 6) << "the start-up sequence runs again";

    // Lost once more after a report came, it is tried after a second again.
    noteValidReport();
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
    EXPECT_EQ(window.statuses.back(), "tcp://127.0.0.1:4001 lost: \"Port already in use\"");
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
    EXPECT_EQ(window.statuses.back(), "tcp://127.0.0.1:4001 lost: \"Port already in use\", next try in 30 s");

    // One that brings a report is the server back: the next loss waits 1 s.
    while (step() != PortChange::Reopened) {
    }
    noteValidReport();
    step();
    device->pull();
    triedAtTick.clear();
    EXPECT_EQ(step(), PortChange::Lost);
    const int lostAt = tick;
    EXPECT_EQ(window.statuses.back(), "tcp://127.0.0.1:4001 lost");
    for (int i = 0; i < 10; ++i)
        step();
    ASSERT_FALSE(triedAtTick.empty());
    EXPECT_EQ(triedAtTick.front() - lostAt, 5);
}

} // namespace
