#pragma once

#include "tests/support/TappedDevice.h"

// The virtual receiver's line, which a test can make fall silent: what the
// receiver sends meanwhile is lost, as on a cut cable. It counts the breaks
// the program sends, which still reach the receiver.
class SilencedDevice : public TappedDevice {
public:
    using TappedDevice::TappedDevice;
    bool silent = false;
    int breaks = 0;

    int bytesWaiting() override
    {
        if (silent) {
            uint8_t lost[512];
            while (inner().read(lost, sizeof lost) > 0) {
            }
            return 0;
        }
        return TappedDevice::bytesWaiting();
    }
    int read(uint8_t* buffer, int maxBytes) override { return silent ? 0 : TappedDevice::read(buffer, maxBytes); }
    bool setBreak(bool on) override
    {
        if (on)
            ++breaks;
        return TappedDevice::setBreak(on);
    }
};
