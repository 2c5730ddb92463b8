#pragma once

#include <cstdint>
#include <string>

#include "platform/DeviceIdentity.h"

// Line settings as the device takes them: rate in baud, byte size 5..8,
// parity and stop bits in the platform-neutral values below.
enum class Parity : uint8_t { None, Odd, Even };
enum class StopBits : uint8_t { One, Two };

struct LineSettings {
    uint32_t baudRate = 9600;
    uint8_t byteSize = 8;
    Parity parity = Parity::None;
    StopBits stopBits = StopBits::One;
    // DTR and RTS are always held on and flow control is always off; a device
    // reports them so a test can see they were asked for.
    bool dtr = true;
    bool rts = true;
    bool flowControl = false;

    bool operator==(const LineSettings&) const = default;
};

// The serial line as the link uses it. Every call returns at once except
// flush(), which blocks until what was written has left the port.
class SerialDevice {
public:
    virtual ~SerialDevice() = default;

    // Opens the device for exclusive use. On failure `error` says why.
    virtual bool open(std::string& error) = 0;
    virtual bool isOpen() const = 0;
    virtual bool setQueueSizes(int inputBytes, int outputBytes) = 0;
    // Drops pending input and output.
    virtual void purge() = 0;
    virtual bool setLine(const LineSettings& settings) = 0;
    // Clears any pending line error and tells how many bytes wait to be read.
    virtual int bytesWaiting() = 0;
    // Non-blocking: copies at most `maxBytes` of what is waiting.
    virtual int read(uint8_t* buffer, int maxBytes) = 0;
    // Not awaited. The device copies the bytes, so the caller's buffer is free
    // again as soon as this returns.
    virtual bool write(const uint8_t* data, int length) = 0;
    virtual bool flush() = 0;
    virtual bool setBreak(bool on) = 0;
    // Lets bytes arrive while no event loop runs (the almanac transfer).
    // Returns when data waits or after `milliseconds`.
    virtual bool waitForData(int milliseconds) = 0;
    virtual void close() = 0;
    // True once the device has gone away while open (an adapter pulled out):
    // it is then as good as closed, and the same path may come back later.
    virtual bool lost() const { return false; }
    // What the system told about the device when it was opened; a device
    // that was lost is reopened only when the same one is back.
    virtual DeviceIdentity identity() const { return {}; }
    // True for a line that carries bytes only (a raw network stream): line
    // settings and break cannot reach the far end, so setLine and setBreak
    // return false.
    virtual bool rawLine() const { return false; }
    // True for bytes played back from a file: nothing at the far end hears
    // what is sent, and a silence there is no receiver lost.
    virtual bool playback() const { return false; }
    // What the far end said before it went away, when it sent a short text
    // and nothing else (a serial server refusing the connection); empty
    // otherwise.
    virtual std::string closingWords() const { return {}; }
};
