#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/SerialDevice.h"

// A serial device for tests: records everything the link does to it and hands
// out bytes a test has queued. A test keeps a pointer to it after giving the
// port ownership.
class TestSerialDevice : public SerialDevice {
public:
    struct Event {
        enum Kind { Write, BreakOn, BreakOff, Line, Purge, Flush, QueueSizes, Open, Close } kind;
        std::vector<uint8_t> bytes; // for Write
        LineSettings line;          // for Line
    };

    // Failure switches.
    bool failOpen = false;
    std::string openError = "No such file or directory";
    bool failQueueSizes = false;
    bool failSetLine = false;
    // What the system would tell about this device.
    DeviceIdentity identityAtOpen{true, false, {}, 0, 0}; // there, no numbers told
    // When set, each read hands out at most this many bytes (frames split
    // across reads).
    int maxReadChunk = 0;

    std::vector<Event> events;
    bool opened = false;
    bool breakOn = false;
    LineSettings line;
    int inputQueueSize = 0;
    int outputQueueSize = 0;

    void queueRead(const std::vector<uint8_t>& bytes);
    // Every byte written so far, concatenated.
    std::vector<uint8_t> written() const;
    // Each write as it was issued.
    std::vector<std::vector<uint8_t>> writes() const;
    void clearEvents() { events.clear(); }
    // The device goes away under the program: closed for good, lost() true.
    void pull() { pulled_ = true; }
    // What the far end said before it went away.
    std::string lastWords;

    bool open(std::string& error) override;
    bool isOpen() const override { return opened && !pulled_; }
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
    bool lost() const override { return pulled_; }
    DeviceIdentity identity() const override { return identityAtOpen; }
    std::string closingWords() const override { return lastWords; }

private:
    std::deque<uint8_t> pending_;
    bool pulled_ = false;
};
