#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/SerialDevice.h"
#include "sim/SimClock.h"
#include "sim/VirtualReceiver.h"

// The serial line to one virtual receiver inside the program. Every call that
// looks at the line first brings the receiver up to its clock's time.
class SimulatedDevice : public SerialDevice {
public:
    SimulatedDevice(std::shared_ptr<SimClock> clock, double gpsUtcOffset, const ReceiverOptions& options);

    VirtualReceiver& receiver() { return receiver_; }
    SimClock& clock() { return *clock_; }

    // Bytes the program has written and read so far.
    uint64_t bytesWritten() const { return bytesWritten_; }
    uint64_t bytesRead() const { return bytesRead_; }

    bool open(std::string& error) override;
    bool isOpen() const override { return open_; }
    bool setQueueSizes(int inputBytes, int outputBytes) override;
    void purge() override;
    bool setLine(const LineSettings& settings) override;
    int bytesWaiting() override;
    int read(uint8_t* buffer, int maxBytes) override;
    bool write(const uint8_t* data, int length) override;
    bool flush() override;
    bool setBreak(bool on) override;
    bool waitForData(int milliseconds) override;
    void close() override;

private:
    // With line timing: bytes on their way to the program, as runs that
    // start on the wire at `start`, one byte time apart.
    struct Run {
        double start = 0;
        int count = 0;
    };
    // Bytes on their way to the receiver, handed over when the last is in.
    struct Chunk {
        double due = 0;
        std::vector<uint8_t> bytes;
    };

    double byteSeconds() const;
    // The receiver and the line brought up to the clock's time.
    void settle();
    void noteOutput(double emittedAt);
    int arrived(double now) const;
    void consume(int count);
    double nextEvent(double now) const;

    std::shared_ptr<SimClock> clock_;
    VirtualReceiver receiver_;
    bool open_ = false;
    int readCount_ = 0;
    bool lineTiming_ = false;
    std::deque<Run> toProgram_;
    int noted_ = 0; // receiver output already in toProgram_
    double programLineFreeAt_ = 0;
    std::deque<Chunk> toReceiver_;
    double receiverLineFreeAt_ = 0;
    uint64_t bytesWritten_ = 0;
    uint64_t bytesRead_ = 0;
};

// The program's "SIM" port: a normal receiver near defaultPlace() on the
// machine's clock, GPS−UTC offset 18 s.
std::unique_ptr<SerialDevice> makeSimulatedDevice();

// A line for tests and tools: any options, any clock. Keep the returned
// pointer's receiver() to read its state; the device owns the receiver.
std::unique_ptr<SimulatedDevice> makeSimulatedDevice(std::shared_ptr<SimClock> clock, double gpsUtcOffset,
                                                     const ReceiverOptions& options);
