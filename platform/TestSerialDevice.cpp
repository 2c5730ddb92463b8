/*
 * Imitates a serial port in memory: queued bytes wait in pending_ until read takes them from the
 * front, and successful actions on the device are appended to `events` in call order, so a test
 * can check sequence as well as content. The failure switches make open, setQueueSizes and setLine
 * return false before anything is changed or recorded. Reading and writing also need isOpen(),
 * which turns false after close() or pull().
 */
#include "platform/TestSerialDevice.h"

#include <algorithm>

void TestSerialDevice::queueRead(const std::vector<uint8_t>& bytes)
{
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
}

// Gathered from `events`, so clearEvents() also empties this result.
std::vector<uint8_t> TestSerialDevice::written() const
{
    std::vector<uint8_t> all;
    for (const auto& e : events)
        if (e.kind == Event::Write)
            all.insert(all.end(), e.bytes.begin(), e.bytes.end());
    return all;
}

// Keeps the boundaries between writes: after {1, 2} and then {3} this gives two entries, where
// written() gives 1, 2, 3.
std::vector<std::vector<uint8_t>> TestSerialDevice::writes() const
{
    std::vector<std::vector<uint8_t>> all;
    for (const auto& e : events)
        if (e.kind == Event::Write)
            all.push_back(e.bytes);
    return all;
}

bool TestSerialDevice::open(std::string& error)
{
    if (failOpen) {
        error = openError;
        return false;
    }
    opened = true;
    events.push_back({Event::Open, {}, {}});
    return true;
}

bool TestSerialDevice::setQueueSizes(int inputBytes, int outputBytes)
{
    if (failQueueSizes)
        return false;
    inputQueueSize = inputBytes;
    outputQueueSize = outputBytes;
    events.push_back({Event::QueueSizes, {}, {}});
    return true;
}

// Drops the queued bytes too, so a reply meant to be read after a purge has to be queued after it.
void TestSerialDevice::purge()
{
    pending_.clear();
    events.push_back({Event::Purge, {}, {}});
}

bool TestSerialDevice::setLine(const LineSettings& settings)
{
    if (failSetLine)
        return false;
    line = settings;
    events.push_back({Event::Line, {}, settings});
    return true;
}

int TestSerialDevice::bytesWaiting()
{
    return isOpen() ? static_cast<int>(pending_.size()) : 0;
}

int TestSerialDevice::read(uint8_t* buffer, int maxBytes)
{
    if (!isOpen())
        return 0;
    // The smallest of the three limits wins. With 10 bytes queued, maxBytes 8 and maxReadChunk 3,
    // successive reads return 3, 3, 3 and 1.
    int n = std::min<int>(maxBytes, static_cast<int>(pending_.size()));
    if (maxReadChunk > 0)
        n = std::min(n, maxReadChunk);
    std::copy_n(pending_.begin(), n, buffer);
    pending_.erase(pending_.begin(), pending_.begin() + n);
    return n;
}

bool TestSerialDevice::write(const uint8_t* data, int length)
{
    if (!isOpen())
        return false;
    events.push_back({Event::Write, std::vector<uint8_t>(data, data + length), {}});
    return true;
}

// The event is recorded even when the device is closed; only the result tells the difference.
// setBreak does the same.
bool TestSerialDevice::flush()
{
    events.push_back({Event::Flush, {}, {}});
    return isOpen();
}

bool TestSerialDevice::setBreak(bool on)
{
    breakOn = on;
    events.push_back({on ? Event::BreakOn : Event::BreakOff, {}, {}});
    return isOpen();
}

// The timeout is ignored and the answer comes at once, so a test never sleeps here.
bool TestSerialDevice::waitForData(int)
{
    return isOpen() && !pending_.empty();
}

void TestSerialDevice::close()
{
    opened = false;
    events.push_back({Event::Close, {}, {}});
}
