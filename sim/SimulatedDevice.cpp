/*
 * Joins a program to a virtual receiver, either directly or with the delays of a real serial line.
 * With line timing, written bytes wait in toReceiver_ until their last bit is in, and receiver
 * output is booked in toProgram_ as runs with a start time. The output bytes themselves stay in
 * the receiver; the runs only say how many may be read by now. settle() moves both directions up
 * to the clock, so the calls that depend on line state run it first.
 */
#include "sim/SimulatedDevice.h"

#include <algorithm>
#include <cmath>

// The receiver is built on *clock_, not on the moved-from parameter, so clock_ must stay declared
// before receiver_.
SimulatedDevice::SimulatedDevice(std::shared_ptr<SimClock> clock, double gpsUtcOffset,
                                 const ReceiverOptions& options)
    : clock_(std::move(clock)), receiver_(*clock_, gpsUtcOffset, options), lineTiming_(options.lineTiming)
{
}

double SimulatedDevice::byteSeconds() const
{
    // Start bit, data bits, parity bit, stop bits.
    const LineSettings& line = receiver_.programLine();
    // With 8 data bits, no parity and one stop bit this is 10 bits, about 1.04 ms a byte at 9600
    // baud.
    const int bits = 1 + line.byteSize + (line.parity == Parity::None ? 0 : 1)
        + (line.stopBits == StopBits::Two ? 2 : 1);
    // A line without a baud rate carries bytes in no time, which also avoids a division by zero.
    return line.baudRate > 0 ? double(bits) / double(line.baudRate) : 0.0;
}

void SimulatedDevice::settle()
{
    if (!lineTiming_) {
        receiver_.advance();
        return;
    }
    const double now = clock_->now();
    while (!toReceiver_.empty() && toReceiver_.front().due <= now) {
        const Chunk chunk = std::move(toReceiver_.front());
        toReceiver_.pop_front();
        receiver_.advance();
        // Output the receiver made on its own is booked before the command goes in; otherwise it
        // would be mistaken for part of the answer and dated to chunk.due.
        noteOutput(now);
        receiver_.receive(chunk.bytes.data(), static_cast<int>(chunk.bytes.size()));
        // The answer starts once the command is in, not when somebody looks.
        noteOutput(chunk.due);
    }
    receiver_.advance();
    noteOutput(now);
}

void SimulatedDevice::noteOutput(double emittedAt)
{
    // pendingOutput() counts everything unread, so only the part beyond noted_ is new. noted_ has
    // to fall with each read and purge, or later output would go unbooked.
    const int fresh = receiver_.pendingOutput() - noted_;
    if (fresh <= 0)
        return;
    // New output queues behind bytes still being sent, so runs never overlap and stay in time
    // order.
    const double start = std::max(programLineFreeAt_, emittedAt);
    toProgram_.push_back({start, fresh});
    programLineFreeAt_ = start + fresh * byteSeconds();
    noted_ += fresh;
}

int SimulatedDevice::arrived(double now) const
{
    const double t = byteSeconds();
    int total = 0;
    for (const Run& run : toProgram_) {
        // GPS seconds near 1.4e9 carry about 0.2 µs: a thousandth of a byte
        // time absorbs the rounding.
        const int k = t > 0 ? std::clamp(static_cast<int>(std::floor((now - run.start) / t + 1e-3)), 0, run.count)
                            : run.count;
        total += k;
        // Later runs start no earlier than this one ends, so nothing behind an unfinished run can
        // have arrived.
        if (k < run.count)
            break;
    }
    return total;
}

void SimulatedDevice::consume(int count)
{
    noted_ -= count;
    while (count > 0 && !toProgram_.empty()) {
        Run& run = toProgram_.front();
        const int k = std::min(count, run.count);
        run.count -= k;
        // Moving the start along with the bytes taken keeps the arrival times of the rest: after 4
        // of 10 are read, the next is still due 5 byte times after the old start.
        run.start += k * byteSeconds();
        count -= k;
        if (run.count == 0)
            toProgram_.pop_front();
    }
}

double SimulatedDevice::nextEvent(double now) const
{
    // The next byte to come in, the next command to reach the receiver, or
    // the next second, when the receiver reports of its own accord.
    double next = std::floor(now) + 1.0;
    if (!toReceiver_.empty())
        next = std::min(next, toReceiver_.front().due);
    if (!toProgram_.empty()) {
        // Skips the bytes already in and finds when the following one completes. With 3 of a run
        // of 10 in, that is start + 4 byte times.
        const int k = arrived(now);
        const double t = byteSeconds();
        double start = 0;
        int left = k;
        for (const Run& run : toProgram_) {
            if (left < run.count) {
                start = run.start + (left + 1) * t;
                break;
            }
            left -= run.count;
        }
        next = std::min(next, start);
    }
    return std::max(next, now);
}

bool SimulatedDevice::open(std::string& /*error*/)
{
    open_ = true;
    settle();
    return true;
}

bool SimulatedDevice::setQueueSizes(int /*inputBytes*/, int /*outputBytes*/)
{
    return open_;
}

void SimulatedDevice::purge()
{
    if (!open_)
        return;
    // Settling first brings out what is already due, so it is discarded too instead of turning up
    // after the purge.
    settle();
    receiver_.dropOutput();
    toProgram_.clear();
    toReceiver_.clear();
    // The receiver's output is now empty, and noted_ has to agree with it.
    noted_ = 0;
}

bool SimulatedDevice::setLine(const LineSettings& settings)
{
    if (!open_)
        return false;
    // Commands already due are handed over under the old settings before the line changes.
    settle();
    receiver_.setProgramLine(settings);
    return true;
}

int SimulatedDevice::bytesWaiting()
{
    if (!open_)
        return 0;
    settle();
    return lineTiming_ ? arrived(clock_->now()) : receiver_.pendingOutput();
}

int SimulatedDevice::read(uint8_t* buffer, int maxBytes)
{
    if (!open_ || maxBytes <= 0)
        return 0;
    settle();
    const int waiting = lineTiming_ ? arrived(clock_->now()) : receiver_.pendingOutput();
    int n = std::min(maxBytes, waiting);
    // The number held back runs through 1 to 7 from read to read, but at least one byte is
    // returned: with 20 available, the first read gives 19.
    if (receiver_.faults().splitFrames && n > 1) {
        // Leave a few bytes behind, so the read ends somewhere inside a frame.
        const int keep = 1 + (readCount_++ % 7);
        n = std::max(1, n - keep);
    }
    n = receiver_.takeOutput(buffer, n);
    if (lineTiming_)
        consume(n);
    bytesRead_ += static_cast<uint64_t>(n);
    return n;
}

bool SimulatedDevice::write(const uint8_t* data, int length)
{
    if (!open_)
        return false;
    bytesWritten_ += static_cast<uint64_t>(std::max(length, 0));
    if (!lineTiming_) {
        receiver_.advance();
        receiver_.receive(data, length);
        return true;
    }
    settle();
    // A write starts when the previous one has left the line. Ten bytes at 1.04 ms each are due
    // 10.4 ms after that, and the whole chunk arrives together.
    const double due = std::max(receiverLineFreeAt_, clock_->now()) + length * byteSeconds();
    receiverLineFreeAt_ = due;
    toReceiver_.push_back({due, std::vector<uint8_t>(data, data + length)});
    return true;
}

bool SimulatedDevice::flush()
{
    return open_;
}

bool SimulatedDevice::setBreak(bool on)
{
    if (!open_)
        return false;
    settle();
    receiver_.setBreak(on);
    // A released break is answered at once: the reply is on the wire from
    // now, not from whenever somebody next looks.
    if (lineTiming_)
        noteOutput(clock_->now());
    return true;
}

bool SimulatedDevice::waitForData(int milliseconds)
{
    if (!open_)
        return false;
    if (lineTiming_) {
        // Sleeps until exactly the next thing on the line, so the line adds
        // its own time and no more.
        const double deadline = clock_->now() + milliseconds / 1000.0;
        for (;;) {
            settle();
            const double now = clock_->now();
            if (arrived(now) > 0)
                return true;
            if (now >= deadline)
                return false;
            // The lower bound of 1 µs keeps the loop moving when the next event is now; it is
            // still large enough to change a clock value near 1.4e9 s.
            clock_->pause(std::max(std::min(nextEvent(now), deadline) - now, 1e-6));
        }
    }
    // Without line timing, time passes in 10 ms steps and the wait is rounded up to them: 25 ms
    // takes three pauses. A wait of 0 checks once.
    constexpr double step = 0.01;
    double waited = 0;
    for (;;) {
        receiver_.advance();
        if (receiver_.pendingOutput() > 0)
            return true;
        if (waited * 1000.0 >= milliseconds)
            return false;
        clock_->pause(step);
        waited += step;
    }
}

void SimulatedDevice::close()
{
    // Queues and receiver are left as they are, so open() carries on with the same state.
    open_ = false;
}

std::unique_ptr<SerialDevice> makeSimulatedDevice()
{
    ReceiverOptions options;
    options.place = defaultPlace();
    return makeSimulatedDevice(std::make_shared<RealSimClock>(currentGpsUtcOffset), currentGpsUtcOffset,
                               options);
}

std::unique_ptr<SimulatedDevice> makeSimulatedDevice(std::shared_ptr<SimClock> clock, double gpsUtcOffset,
                                                     const ReceiverOptions& options)
{
    return std::make_unique<SimulatedDevice>(std::move(clock), gpsUtcOffset, options);
}
