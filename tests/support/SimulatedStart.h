#pragma once

#include "sim/SimulatedDevice.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

#include "link/PortDriver.h"
#include "platform/ScriptedDialogs.h"
#include "tests/support/AppFixture.h"
#include "tests/support/VirtualTicks.h"

// The whole program on a virtual receiver in virtual time: the two timers are
// fired by hand as the virtual clock moves, 200 ms a step.
class SimulatedStart : public testing::Test {
protected:
    ReceiverOptions options;
    std::shared_ptr<VirtualSimClock> clock;
    SimulatedDevice* sim = nullptr;
    ScriptedDialogs boxes;
    // What the windows' session opens its devices with: the virtual
    // receiver, with no pause around a switch.
    LinkDevices devices;

    void SetUp() override;
    void TearDown() override;

    // Starts the program with "SIM" on the command line.
    void start(const QStringList& arguments = {QStringLiteral("SIM")});
    // Lets `seconds` of virtual time pass, firing whichever timers run.
    void run(double seconds);
    VirtualReceiver& receiver() { return sim->receiver(); }
    // Puts every device the program opens inside a `Wrapper` built on the
    // virtual receiver's line; `latest` points at the last one.
    template <typename Wrapper>
    void wrapDevices(Wrapper*& latest)
    {
        DeviceMaker simulated = devices.makeDevice;
        devices.makeDevice = [&latest, simulated](const std::string& path) -> std::unique_ptr<SerialDevice> {
            auto device = std::make_unique<Wrapper>(simulated(path));
            latest = device.get();
            return device;
        };
    }

private:
    VirtualTicks ticks_;
};

// For the tools that show the program on a virtual receiver (screenshots,
// benchmarks): the "SIM" port at the program's own place in virtual time
// from 15 December 2026 12:00 UTC, and no pause in port switches, all in
// `devices`. Returns the clock to move.
std::shared_ptr<VirtualSimClock> useVirtualReceiver(LinkDevices& devices);
// The program's session, once made, reads `clock` for its views, data age
// and first fix.
void viewOnClock(const std::shared_ptr<VirtualSimClock>& clock);
