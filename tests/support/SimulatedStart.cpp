/*
 * Runs the whole program on a simulated receiver in virtual time. SetUp puts a device maker into
 * `devices`, start hands it to createWindows, and run moves the clock and then the timers, step by
 * step. One shared clock serves the devices and the views, so their times agree. The two free
 * functions give callers without the fixture the same arrangement.
 */
#include "tests/support/SimulatedStart.h"

#include <QTimer>

#include <chrono>

#include "app/MainWindow.h"
#include "link/PortDriver.h"
#include "tests/support/AppFixture.h"

void SimulatedStart::SetUp()
{
    // Tuesday 15 December 2026, 12:00 UTC.
    clock = std::make_shared<VirtualSimClock>(gpsSecondsFromUtc(2026, 12, 15, 12, 0, 0, currentGpsUtcOffset));
    // Reads `options` when a device is made, so a test can still change them between SetUp and
    // start. The caller owns the device; `sim` just points at the latest one.
    devices.makeDevice = [this](const std::string&) -> std::unique_ptr<SerialDevice> {
        auto device = makeSimulatedDevice(clock, currentGpsUtcOffset, options);
        sim = device.get();
        return device;
    };
    devices.switchPause = std::chrono::milliseconds(0);
}

void SimulatedStart::TearDown()
{
    resetProgramState();
}

void SimulatedStart::start(const QStringList& arguments)
{
    createWindows(arguments, devices);
    // The views and the data age read the virtual time too.
    viewOnClock(clock);
    ticks_.reset();
}

void SimulatedStart::run(double seconds)
{
    // Adding 0.5 makes the cast round to the nearest step: 6.0 s gives 30.5, so 30 steps, even if
    // the division lands just under 30.
    const int steps = static_cast<int>(seconds / 0.2 + 0.5);
    for (int i = 0; i < steps; ++i) {
        clock->advance(0.2);
        ticks_.step();
    }
}

std::shared_ptr<VirtualSimClock> useVirtualReceiver(LinkDevices& devices)
{
    auto clock = std::make_shared<VirtualSimClock>(gpsSecondsFromUtc(2026, 12, 15, 12, 0, 0, currentGpsUtcOffset));
    devices.makeDevice = [clock](const std::string&) -> std::unique_ptr<SerialDevice> {
        ReceiverOptions options;
        options.place = defaultPlace();
        return makeSimulatedDevice(clock, currentGpsUtcOffset, options);
    };
    devices.switchPause = std::chrono::milliseconds(0);
    return clock;
}

void viewOnClock(const std::shared_ptr<VirtualSimClock>& clock)
{
    programSession().setViewClock([clock] { return clock->now(); });
}
