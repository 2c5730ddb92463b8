#pragma once

#include <chrono>
#include <thread>

// Seconds on a clock that only goes forward, for pacing a replay. The program
// uses the machine's steady clock; tests step a virtual one.
class ReplayClock {
public:
    virtual ~ReplayClock() = default;
    virtual double now() const = 0;
    // Lets `seconds` pass: the steady clock sleeps, a virtual one moves on.
    virtual void sleep(double seconds) = 0;
};

class SteadyReplayClock : public ReplayClock {
public:
    double now() const override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void sleep(double seconds) override
    {
        if (seconds > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
};

class VirtualReplayClock : public ReplayClock {
public:
    double now() const override { return now_; }
    void sleep(double seconds) override { advance(seconds); }
    void advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};
