/*
 * Runs the whole program against a simulated receiver on a virtual clock, with the timer handlers
 * called by hand instead of by an event loop. The constructor only prepares the clock and a device
 * factory; start() creates the windows, steps through the break sequence, and turns on faults,
 * recording and the byte tap. After that, run() moves the clock on and ticks, gathering the
 * figures that the callers read. start() has to succeed before run() or receiver() is used, as
 * both go through device pointers that the factory fills in.
 */
#include "tests/app/LongRun.h"

#include <QCoreApplication>
#include <QTimer>

#include "app/MainWindow.h"
#include "link/PortDriver.h"
#include "platform/ScriptedDialogs.h"
#include "protocol/Framing.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Program.h"

LongRun::LongRun(const QString& recordPath, bool keepWhatIsRead)
    : recordPath_(recordPath), keep_(keepWhatIsRead), boxes_(std::make_unique<ScriptedDialogs>())
{
    clock_ = std::make_shared<VirtualSimClock>(gpsSecondsFromUtc(2026, 12, 15, 12, 0, 0, currentGpsUtcOffset));
    ReceiverOptions options;
    options.place = defaultPlace();
    options.speed = 12.0;
    options.lineTiming = true;
    devices_.switchPause = std::chrono::milliseconds(0);
    devices_.makeDevice = [this, options](const std::string&) -> std::unique_ptr<SerialDevice> {
        auto sim = makeSimulatedDevice(clock_, currentGpsUtcOffset, options);
        // The tap owns the simulator and the caller owns the tap; these raw pointers only observe,
        // and are replaced if another device is made.
        sim_ = sim.get();
        auto tapped = std::make_unique<TappedDevice>(std::move(sim));
        tapped_ = tapped.get();
        return tapped;
    };
}

LongRun::~LongRun()
{
    resetProgramState();
}

bool LongRun::start()
{
    createWindows({QStringLiteral("SIM")}, devices_);
    if (linkStartFailed())
        return false;
    // The break sequence: seven steps 400 ms apart, the tick from the fourth.
    for (int step = 0; step < 14; ++step) {
        // Fourteen steps of 0.2 s make 2.8 s, so a break step on each odd one gives seven, 0.4 s
        // apart.
        clock_->advance(0.2);
        if (step % 2 == 1 && breakTimer()->isActive())
            breakStep();
        else if (pollingTimer()->isActive())
            tick();
    }
    if (breakTimer()->isActive() || !pollingTimer()->isActive() || programSession().linkFlags().detectResult != 2)
        return false;
    // The faults come on once the receiver is found: a break reply dropped
    // among other replies would have the program take it for an early model
    // at 8-O-1, as it should, and hear garble for the hour.
    ReceiverFaults& faults = receiver().faults();
    faults.garbageBetweenFrames = true;
    faults.splitFrames = true;
    faults.dropEveryNthReply = 3;
    boxes_->queueFileName(recordPath_);
    trigger("RecordDataOn");
    if (programSession().linkFlags().recordingOn != 1)
        return false;
    // Copied before the tap goes on, so that replaying the tapped bytes starts from the same
    // partial packet.
    assemblerAtStart = programSession().port().assembler;
    if (keep_)
        tapped_->tap = &read;
    // The ticks made during start-up are not part of the run's figures.
    ticks = ticksWithTimerStopped = 0;
    maxWaitingAfterTick = 0;
    maxTickSeconds = 0;
    return true;
}

void LongRun::tick()
{
    const auto began = std::chrono::steady_clock::now();
    ::tick();
    QCoreApplication::processEvents();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    maxTickSeconds = std::max(maxTickSeconds, took);
    ++ticks;
}

void LongRun::run(double seconds)
{
    // Adding 0.5 rounds to the nearest step: 3600 s gives 18000 even if the division falls just
    // short.
    const int64_t steps = static_cast<int64_t>(seconds / 0.2 + 0.5);
    const double startedAt = clock_->now();
    for (int64_t i = 0; i < steps; ++i) {
        clock_->advance(0.2);
        const int minute = static_cast<int>((clock_->now() - startedAt) / 60.0);
        receiver().faults().shortPayloads = minute % 2 == 0;
        if (!pollingTimer()->isActive()) {
            ++ticksWithTimerStopped;
            continue;
        }
        tick();
        maxWaitingAfterTick = std::max(maxWaitingAfterTick, tapped_->bytesWaiting());
    }
}
