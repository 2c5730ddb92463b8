#pragma once

// Time as the virtual receiver sees it: seconds of GPS time since the GPS
// epoch (6 January 1980 00:00:00). The receiver never reads a clock of its
// own; the host hands it one.
class SimClock {
public:
    virtual ~SimClock() = default;
    virtual double now() const = 0;
    // Lets `seconds` pass: a real clock sleeps, a virtual one moves on.
    virtual void pause(double seconds) = 0;
};

// Seconds between the Unix epoch and the GPS epoch, both counted in UTC.
constexpr double gpsEpochUnixSeconds = 315964800.0;

// The GPS−UTC offset in force since the start of 2017.
constexpr double currentGpsUtcOffset = 18.0;

// The machine's clock (UTC) turned into GPS time with an explicit offset.
class RealSimClock : public SimClock {
public:
    explicit RealSimClock(double gpsUtcOffset);
    double now() const override;
    void pause(double seconds) override;

private:
    double gpsUtcOffset_;
};

// Time that only moves when told to: tests step it.
class VirtualSimClock : public SimClock {
public:
    explicit VirtualSimClock(double startGpsSeconds) : now_(startGpsSeconds) {}
    double now() const override { return now_; }
    void pause(double seconds) override { advance(seconds); }
    void advance(double seconds) { now_ += seconds; }

private:
    double now_;
};

// GPS seconds of a UTC calendar moment, with the given GPS−UTC offset.
double gpsSecondsFromUtc(int year, int month, int day, int hour, int minute, double second,
                         double gpsUtcOffset);
