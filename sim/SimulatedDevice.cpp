#include "sim/SimulatedDevice.h"

#include <algorithm>

SimulatedDevice::SimulatedDevice(std::shared_ptr<SimClock> clock, double gpsUtcOffset,
                                 const ReceiverOptions& options)
    : clock_(std::move(clock)), receiver_(*clock_, gpsUtcOffset, options)
{
}

bool SimulatedDevice::open(std::string& /*error*/)
{
    open_ = true;
    receiver_.advance();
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
    receiver_.advance();
    receiver_.dropOutput();
}

bool SimulatedDevice::setLine(const LineSettings& settings)
{
    if (!open_)
        return false;
    receiver_.advance();
    receiver_.setProgramLine(settings);
    return true;
}

int SimulatedDevice::bytesWaiting()
{
    if (!open_)
        return 0;
    receiver_.advance();
    return receiver_.pendingOutput();
}

int SimulatedDevice::read(uint8_t* buffer, int maxBytes)
{
    if (!open_ || maxBytes <= 0)
        return 0;
    receiver_.advance();
    int n = std::min(maxBytes, receiver_.pendingOutput());
    if (receiver_.faults().splitFrames && n > 1) {
        // Leave a few bytes behind, so the read ends somewhere inside a frame.
        const int keep = 1 + (readCount_++ % 7);
        n = std::max(1, n - keep);
    }
    return receiver_.takeOutput(buffer, n);
}

bool SimulatedDevice::write(const uint8_t* data, int length)
{
    if (!open_)
        return false;
    receiver_.advance();
    receiver_.receive(data, length);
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
    receiver_.advance();
    receiver_.setBreak(on);
    return true;
}

bool SimulatedDevice::waitForData(int milliseconds)
{
    if (!open_)
        return false;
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
