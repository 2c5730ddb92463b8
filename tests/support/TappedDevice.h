#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/SerialDevice.h"

// A device seen through a tap: every call goes to the device inside, and
// while `tap` points somewhere, every byte the program reads is also kept
// there, so a test knows exactly what the link was given.
class TappedDevice : public SerialDevice {
public:
    explicit TappedDevice(std::unique_ptr<SerialDevice> inner) : inner_(std::move(inner)) {}

    std::vector<uint8_t>* tap = nullptr;
    SerialDevice& inner() { return *inner_; }

    bool open(std::string& error) override { return inner_->open(error); }
    bool isOpen() const override { return inner_->isOpen(); }
    bool setQueueSizes(int in, int out) override { return inner_->setQueueSizes(in, out); }
    void purge() override { inner_->purge(); }
    bool setLine(const LineSettings& settings) override { return inner_->setLine(settings); }
    int bytesWaiting() override { return inner_->bytesWaiting(); }
    int read(uint8_t* buffer, int maxBytes) override
    {
        const int n = inner_->read(buffer, maxBytes);
        if (tap && n > 0)
            tap->insert(tap->end(), buffer, buffer + n);
        return n;
    }
    bool write(const uint8_t* data, int length) override { return inner_->write(data, length); }
    bool flush() override { return inner_->flush(); }
    bool setBreak(bool on) override { return inner_->setBreak(on); }
    bool waitForData(int milliseconds) override { return inner_->waitForData(milliseconds); }
    void close() override { inner_->close(); }
    bool lost() const override { return inner_->lost(); }

private:
    std::unique_ptr<SerialDevice> inner_;
};
