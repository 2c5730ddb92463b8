#pragma once

#include <gtest/gtest.h>

#include <QString>

#include <memory>

#include "link/PortDriver.h"
#include "platform/ScriptedDialogs.h"
#include "tests/support/VirtualTicks.h"
#include "replay/ReplayClock.h"

class ReplayDevice;

// The whole program replaying a file in virtual time: the two timers and the
// serial panel's refresh are fired by hand as the clock moves, 200 ms a step.
class ReplayFixture : public testing::Test {
protected:
    std::shared_ptr<VirtualReplayClock> clock = std::make_shared<VirtualReplayClock>();
    ScriptedDialogs boxes;
    // What the windows' session opens its devices with; no pause around a
    // switch.
    LinkDevices devices{{}, {}, std::chrono::milliseconds(0)};

    void TearDown() override;

    // As `skyvane32 --replay FILE --speed SPEED`.
    void start(const QString& file, double speed);
    void run(double seconds);
    // Steps until the whole file is in and its last bytes dispatched.
    void runToEnd(double limitSeconds = 600);
    ReplayDevice& replay();

private:
    VirtualTicks ticks_;
};
