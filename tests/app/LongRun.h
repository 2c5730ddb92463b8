#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "link/PortDriver.h"
#include "sim/SimulatedDevice.h"
#include "tests/support/TappedDevice.h"

class ScriptedDialogs;

// The whole program on the virtual receiver for a long stretch of virtual
// time, its faults on and recording on: garbage between frames, reads that
// end inside frames, every third reply dropped, and in every other minute
// (the even ones) every report cut to half its payload. The line keeps time
// at 9600 baud. The timers are fired by hand, 200 ms of virtual time a tick,
// and events are processed between ticks as the event loop would.
class LongRun {
public:
    // `keepWhatIsRead`: keep every byte the link reads once recording is on
    // (a test compares it with the record file; a memory benchmark leaves it).
    LongRun(const QString& recordPath, bool keepWhatIsRead);
    ~LongRun();
    LongRun(const LongRun&) = delete;
    LongRun& operator=(const LongRun&) = delete;

    // Start-up on "SIM" through the break sequence, then recording on. False
    // when the program did not come up as it should.
    bool start();
    // Lets `seconds` of virtual time pass.
    void run(double seconds);

    VirtualReceiver& receiver() { return sim_->receiver(); }
    VirtualSimClock& clock() { return *clock_; }

    // What the run saw.
    int64_t ticks = 0;
    int64_t ticksWithTimerStopped = 0;
    int maxWaitingAfterTick = 0; // bytes the tick left unread
    double maxTickSeconds = 0;   // real time of the longest tick
    // The bytes the link read since recording went on, and the assembler as
    // it stood then, so they can be assembled exactly as the link did.
    std::vector<uint8_t> read;
    PacketAssembler assemblerAtStart;

private:
    void tick();

    QString recordPath_;
    bool keep_;
    std::unique_ptr<ScriptedDialogs> boxes_;
    std::shared_ptr<VirtualSimClock> clock_;
    SimulatedDevice* sim_ = nullptr;
    TappedDevice* tapped_ = nullptr;
    LinkDevices devices_;
};
